/*
 * Forwards drawing to another surface, multiplying the pen width for dots only. Callers set scale
 * and pen on this object, so ready() copies them to the target before each call.
 */
#include "presentation/thickerdots.h"

namespace presentation {

ThickerDots::ThickerDots(surface::Surface &target, int factor)
    : surface::Surface(target.Persistent())
    , m_target(target)
    , m_factor(factor < 1 ? 1 : factor)
{
}

// With factor 2 a pen of 4 reaches the target as 8 for dots and 4 for lines; this object's own
// width stays 4, so the factor never builds up.
surface::Surface &ThickerDots::ready(bool dots)
{
    m_target.selectUnit(unit());
    m_target.setUserWidth(UserWidth());
    m_target.setUserHeight(UserHeight());
    m_target.setPenWidth(dots ? PenWidth() * m_factor : PenWidth());
    return m_target;
}

void ThickerDots::PlotPoint(float x, float y)
{
    ready(true).PlotPoint(x, y);
}

void ThickerDots::PlotPoint(float x, float y, QRgb colour)
{
    ready(true).PlotPoint(x, y, colour);
}

void ThickerDots::PlotPoints(const surface::DotAt *dots, std::size_t count, std::optional<QRgb> colour)
{
    ready(true).PlotPoints(dots, count, colour);
}

void ThickerDots::DrawLine(float x1, float y1, float x2, float y2, QRgb colour)
{
    ready(false).DrawLine(x1, y1, x2, y2, colour);
}

void ThickerDots::Clear()
{
    ready(false).Clear();
}

} // namespace presentation

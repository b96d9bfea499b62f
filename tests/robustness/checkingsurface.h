#pragma once

#include "support/recordingsurface.h"
#include "surface/surfacewidget.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace robustness {

// Stands in for a window's drawing surface: checks every operation as it
// arrives, keeps it for the checks that follow the handler, and passes it on
// to the window's own surface so that the real rasteriser draws it too.
//
// Checked at once: every coordinate and the scale in force are finite
// numbers, the scale is positive, and a colour handed over is one of the 16
// palette colours (a dot without a colour takes the foreground colour).
class CheckingSurface : public testsupport::RecordingSurface
{
public:
    explicit CheckingSurface(surface::SurfaceWidget &target)
        : RecordingSurface(target.Persistent())
        , m_target(target)
    {
    }

    void PlotPoint(float x, float y) override
    {
        check("PlotPoint", {x, y});
        RecordingSurface::PlotPoint(x, y);
        sync();
        m_target.PlotPoint(x, y);
    }
    void PlotPoint(float x, float y, QRgb colour) override
    {
        check("PlotPoint", {x, y});
        checkColour(colour);
        RecordingSurface::PlotPoint(x, y, colour);
        sync();
        m_target.PlotPoint(x, y, colour);
    }
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override
    {
        check("DrawLine", {x1, y1, x2, y2});
        checkColour(colour);
        RecordingSurface::DrawLine(x1, y1, x2, y2, colour);
        sync();
        m_target.DrawLine(x1, y1, x2, y2, colour);
    }
    void Clear() override
    {
        RecordingSurface::Clear();
        sync();
        m_target.Clear();
    }

    // What went wrong since the last takeFaults(), the first few only.
    QStringList takeFaults() { return std::exchange(m_faults, {}); }

private:
    void fault(const QString &what)
    {
        if (m_faults.size() < 8)
            m_faults.append(what);
    }

    void check(const char *operation, std::initializer_list<float> coordinates)
    {
        for (float v : coordinates) {
            if (!std::isfinite(v)) {
                fault(QStringLiteral("%1 handed a coordinate that is not finite (%2)")
                          .arg(QLatin1String(operation))
                          .arg(double(v)));
                break;
            }
        }
        if (!std::isfinite(UserWidth()) || !std::isfinite(UserHeight()) || !(UserWidth() > 0.0f)
            || !(UserHeight() > 0.0f))
            fault(QStringLiteral("%1 under a scale of %2 x %3")
                      .arg(QLatin1String(operation))
                      .arg(double(UserWidth()))
                      .arg(double(UserHeight())));
    }

    void checkColour(QRgb colour)
    {
        static const std::array<QRgb, 16> palette = [] {
            std::array<QRgb, 16> colours{};
            for (int index = 0; index < 16; ++index)
                colours[size_t(index)] = *surface::PaletteColour(index);
            return colours;
        }();
        if (std::find(palette.begin(), palette.end(), colour) != palette.end())
            return;
        fault(QStringLiteral("a colour outside the palette: #%1").arg(colour, 8, 16, QLatin1Char('0')));
    }

    // The window's surface takes the scale and pen in force.
    void sync()
    {
        m_target.selectUnit(unit());
        m_target.setUserWidth(UserWidth());
        m_target.setUserHeight(UserHeight());
        m_target.setPenWidth(PenWidth());
    }

    surface::SurfaceWidget &m_target;
    QStringList m_faults;
};

} // namespace robustness

/*
 * Gives the cosines and sines of the plot's angles, sets the user scale of a surface, and works
 * out and draws the three axis lines. setPlotScale must come first: the origin it returns places
 * the ends in axisEnds, and drawAxes draws in the units it set.
 */
#include "plot/projection.h"

#include "surface/surface.h"

#include <cmath>

namespace plot {

Coefficients coefficients(float P1, double alfa, double beta)
{
    const double a = double(P1) * alfa;
    const double b = double(P1) * beta;
    return {std::cos(a), std::sin(a), std::cos(b), std::sin(b)};
}

Origin setPlotScale(surface::Surface &surface, double ratio)
{
    surface.SelectUnit(surface::ScaleUnit::Centimetre);
    surface.setPenWidth(kLinePenWidth);
    surface.setUserWidth(kPlotWidth);
    surface.setUserHeight(float(ratio * double(surface.UserWidth())));
    const float cx = surface.UserWidth() / 2.0f + kOriginShift;
    const float cy = surface.UserHeight() / 2.0f;
    return {cx, cy};
}

AxisEnds axisEnds(const Origin &o, const Coefficients &c)
{
    // With CX = 110, CY = 50 and both angles 0, M = -110 + 50 = -60 and N = 0, so the second end
    // is (50, 50) and the third (110, -10).
    const Image image = project({double(o.CX), double(o.CY), 0.0}, c);
    return {image, surfacePoint(o, image.M, image.N), surfacePoint(o, image.N, image.M)};
}

namespace {

void finiteLine(surface::Surface &surface, SurfacePoint from, SurfacePoint to)
{
    if (std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y))
        surface.DrawLine(from.x, from.y, to.x, to.y, surface::kBlack);
}

} // namespace

void drawAxes(surface::Surface &surface, const Origin &o, const AxisEnds &ends)
{
    const SurfacePoint origin{o.CX, o.CY};
    finiteLine(surface, {o.CX, 0.0f}, origin);
    finiteLine(surface, origin, ends.second);
    finiteLine(surface, origin, ends.third);
}

} // namespace plot

/*
 * Computes the points of a surface whose levels are ellipses, hyperbolas or parabolas, and plots
 * them. plotSurface takes the samples of walkSurface in order, each with its mirror after it, and
 * returns the model point and image of the last one taken, or nothing when none was.
 */
#include "plot/sampling.h"

#include "surface/surface.h"

namespace plot {

Figure chosenFigure(bool ellipse, bool hyperbola, bool parabola)
{
    if (ellipse)
        return Figure::Ellipse;
    if (hyperbola)
        return Figure::Hyperbola;
    if (parabola)
        return Figure::Parabola;
    return Figure::Ellipse;
}

Sweep sweep(float P1, int J)
{
    const double a = radians(P1, J);
    return {std::cos(a), std::sin(a), std::tan(a)};
}

std::optional<ModelPoint> modelPoint(const SurfaceRun &run, double SI, const Sweep &s)
{
    // At SI = 0 the figure has its full size at height 0; at SI = 0.25 it has 0.75 of it at height
    // PP / 4.
    const double k = 1.0 - SI;
    const double Z = SI * run.PP;
    switch (run.figure) {
    case Figure::Ellipse:
        return ModelPoint{(k * run.PQ) * s.CJ, (k * run.PM) * s.SJ, Z};
    case Figure::Hyperbola:
        if (s.CJ < 0.0)
            return std::nullopt;
        return ModelPoint{(k * run.PQ) / s.CJ, (k * run.PM) * s.TJ, Z};
    case Figure::Parabola: {
        if (s.TJ <= 0.0)
            return std::nullopt;
        const double twoQk = 2.0 * run.PQ * k;
        return ModelPoint{twoQk / (s.TJ * s.TJ), twoQk / s.TJ, Z};
    }
    }
    return std::nullopt;
}

std::optional<WorkingValues> plotSurface(surface::Surface &surface, const SurfaceRun &run, QRgb levelColour)
{
    std::optional<WorkingValues> last;
    const auto plot = [&](const Projected &p, int I) {
        if (p.fate == Fate::NotTaken)
            return;
        // Kept before the test for plotted, so a point that was taken but not plotted still counts
        // as the last.
        last = WorkingValues{p.model, p.image};
        if (p.fate != Fate::Plotted)
            return;
        if (I < 1) {
            surface.setPenWidth(kBasePenWidth);
            surface.PlotPoint(p.at.x, p.at.y);
            surface.setPenWidth(kLinePenWidth);
        } else {
            surface.PlotPoint(p.at.x, p.at.y, levelColour);
        }
    };
    surface.setPenWidth(kLinePenWidth);
    walkSurface(run, [&](const Sample &s) {
        plot(s.first, s.I);
        plot(s.mirror, s.I);
    });
    return last;
}

std::int16_t nextColourIndex(std::int16_t index)
{
    const int next = int(index) + 1;
    // 14 gives 15, 15 gives 1, and an index below -1 gives 1 as well.
    if (next < 0 || next > 15)
        return 1;
    return std::int16_t(next);
}

} // namespace plot

#include "render/plotdrawing.h"

#include "geometry/angles.h"
#include "geometry/sampling.h"
#include "surface/surface.h"

#include <vector>

namespace render {

namespace {

// One activation's work, with the values it is done on under the names the
// program was designed with. Where a value is single precision (P1, CX, CY,
// the user scale, the coordinates handed to the surface) it is rounded
// there on purpose: those are the rounding points the figure's dots are
// placed by, and widening them would move dots by a pixel.
class PlotDrawing
{
public:
    explicit PlotDrawing(const lesson::Plot &plot)
        : m_plot(plot)
    {
    }

    // Scale, origin and axes; the surface may be null to lay out only.
    // The axis lines are drawn when lines says so.
    Drawn axes(surface::Surface *s, bool lines = true);
    // Samples the cone and plots every sample inside the box.
    void CALCOLA(surface::Surface &s);

private:
    // The walk over the cone for this plot's values.
    geometry::ConeRun coneRun() const;

    // Projects (X, Y, Z) into (M, N).
    void TRASFORM()
    {
        const geometry::Image image = geometry::project({X, Y, Z}, {CA, SA, CB, SB});
        M = image.M;
        N = image.N;
    }

    const lesson::Plot &m_plot;
    float P1 = 0.0f;
    double CA = 0.0, SA = 0.0, CB = 0.0, SB = 0.0;
    float CX = 0.0f, CY = 0.0f;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double M = 0.0, N = 0.0;
};

Drawn PlotDrawing::axes(surface::Surface *s, bool lines)
{
    P1 = geometry::degreesToRadiansFactor();
    const geometry::Coefficients c = geometry::coefficients(P1, m_plot.alfa, m_plot.beta);
    CA = c.CA;
    SA = c.SA;
    CB = c.CB;
    SB = c.SB;

    // The scale: centimetres, 200 units across and Incr x 200 down, in
    // single precision; the origin's image from the values read back.
    Drawn drawn;
    drawn.userWidth = geometry::kPlotWidth;
    drawn.userHeight = float(m_plot.ratio * double(drawn.userWidth));
    if (s) {
        s->selectUnit(surface::ScaleUnit::Centimetre);
        s->setPenWidth(geometry::kLinePenWidth);
        s->setUserWidth(drawn.userWidth);
        s->setUserHeight(drawn.userHeight);
        drawn.userWidth = s->UserWidth();
        drawn.userHeight = s->UserHeight();
    }
    drawn.origin = geometry::originOf(drawn.userWidth, drawn.userHeight);
    CX = drawn.origin.CX;
    CY = drawn.origin.CY;

    // The axes run to the image of the model point (CX, CY, 0).
    X = double(CX);
    Y = double(CY);
    Z = 0.0;
    TRASFORM();
    drawn.axes = geometry::axisLines(drawn.origin, {M, N});
    if (s && lines) {
        for (const geometry::Segment &line : drawn.axes) {
            if (geometry::isFinite(line))
                s->DrawLine(line.from.x, line.from.y, line.to.x, line.to.y, surface::kBlack);
        }
    }
    return drawn;
}

geometry::ConeRun PlotDrawing::coneRun() const
{
    geometry::ConeRun run;
    run.figure = m_plot.figure;
    run.PQ = m_plot.q;
    run.PM = m_plot.m;
    run.PP = m_plot.p;
    run.coefficients = {CA, SA, CB, SB};
    run.origin = {CX, CY};
    run.P1 = P1;
    return run;
}

void PlotDrawing::CALCOLA(surface::Surface &s)
{
    // The base level (I = 0) in dots of pen width 4 in the foreground
    // colour, the other levels in dots of pen width 2 in the palette colour.
    // The walk gives the dots in the order they are drawn in, and the
    // surface takes them as runs of one pen width and colour.
    const QRgb colour = surface::PaletteColour(m_plot.paletteIndex).value_or(surface::kBlack);
    // Kept from plot to plot: a plot's dots are many kilobytes, and asking
    // the heap for them anew at every plot costs more than placing them. A
    // surface never draws a plot while it takes another's dots.
    thread_local std::vector<surface::DotAt> run;
    run.clear();
    run.reserve(size_t(2 * geometry::kLevels * geometry::kSweeps));
    bool base = true;
    const auto flush = [&] {
        if (run.empty())
            return;
        if (base) {
            s.setPenWidth(geometry::kBasePenWidth);
            s.PlotPoints(run.data(), run.size(), std::nullopt);
        } else {
            s.setPenWidth(geometry::kLinePenWidth);
            s.PlotPoints(run.data(), run.size(), colour);
        }
        run.clear();
    };
    const auto plotPoint = [&](const geometry::Projected &p, int I) {
        if (p.fate != geometry::Fate::Plotted)
            return;
        if ((I < 1) != base) {
            flush();
            base = I < 1;
        }
        run.push_back({p.at.x, p.at.y});
    };
    geometry::walkCone(coneRun(), [&](const geometry::Sample &sample) {
        plotPoint(sample.first, sample.I);
        plotPoint(sample.mirror, sample.I);
    });
    flush();
    s.setPenWidth(geometry::kLinePenWidth);
}

} // namespace

Drawn drawPlot(surface::Surface &surface, const lesson::Plot &plot)
{
    return drawPlot(surface, plot, true);
}

Drawn drawPlot(surface::Surface &surface, const lesson::Plot &plot, bool ownLines)
{
    PlotDrawing drawing(plot);
    const Drawn drawn = drawing.axes(&surface, ownLines);
    drawing.CALCOLA(surface);
    return drawn;
}

Drawn layoutOf(const lesson::Plot &plot)
{
    return PlotDrawing(plot).axes(nullptr);
}

} // namespace render

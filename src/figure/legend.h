#pragma once

#include "geometry/sampling.h"

#include <QLocale>
#include <QRgb>
#include <QString>

#include <optional>

// One row of the plot window's legend: a plot since the last clear, with
// the values it was drawn from.
namespace figure {

struct PlotEntry
{
    plot::Figure figure = plot::Figure::Ellipse;
    double q = 0.0, m = 0.0, p = 0.0;
    double alfa = 0.0, beta = 0.0;
    // The screen ratio (Incr) the plot's scale was set from.
    double ratio = 0.0;
    // The palette colour of the levels above the base; none past the palette.
    std::optional<QRgb> colour;
};

// "Ellisse", "Iperbole" or "Parabola", as the figure choice names them.
QString figureName(plot::Figure figure);

// The row's text: the figure's name and its values, numbers by the regional
// settings, e.g. "Iperbole  q = 25  m = 20  p = 40  α = 30°  β = 60°". The
// parabola takes no m.
QString legendText(const PlotEntry &entry, const QLocale &locale = QLocale::system());

} // namespace figure

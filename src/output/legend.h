#pragma once

#include "lesson/plot.h"

#include <QLocale>
#include <QRgb>
#include <QString>

#include <optional>

// The plot window's legend has a row for each plot since the last clear,
// with the values it was drawn from.
namespace output {

// "Ellisse", "Iperbole" or "Parabola", as the figure choice names them.
QString figureName(geometry::Figure figure);

// The row's text: the figure's name and its values, numbers by the regional
// settings, e.g. "Iperbole  q = 25  m = 20  p = 40  α = 30°  β = 60°". The
// parabola takes no m.
QString legendText(const lesson::Plot &entry, const QLocale &locale = QLocale::system());

// The colour of a row's swatch: the plot's palette colour, none past the
// palette.
std::optional<QRgb> swatchColour(const lesson::Plot &entry);

} // namespace output

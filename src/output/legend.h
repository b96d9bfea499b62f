#pragma once

#include "lesson/plot.h"

#include <QLocale>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

class QFontMetricsF;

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

// A text broken into lines no wider than the width at the metrics given:
// between a legend row's items (two blanks apart: the figure's name, each
// value with its unit) first, between words where one item is wider, and
// within a word only where one word is wider still; every character kept,
// the blanks at a break left out. The text itself, one line, where it fits
// or the width is not positive.
QStringList brokenLines(const QString &text, const QFontMetricsF &metrics, double width);

} // namespace output

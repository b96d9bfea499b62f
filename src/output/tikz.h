#pragma once

#include <QByteArray>

namespace output {

struct Source;

// The width a TikZ figure takes on a worksheet unless told otherwise.
inline constexpr double kTikzDefaultWidthCentimetres = 12.0;

// The figure as a TikZ picture for a LaTeX worksheet to \input (the
// worksheet loads the tikz package): one tikzpicture, widthCentimetres
// across and as high as the drawing area's proportions make it. Its
// colours are defined once with xcolor, inside the picture; the dots are
// filled circles, a path for each colour and size; the plots' lines are
// lines; the axis names and the legend are nodes, where they are shown.
// Numbers are written with a decimal point whatever the regional settings;
// the file is UTF-8. Empty when the progress said to stop.
QByteArray tikzPicture(const Source &source, double widthCentimetres = kTikzDefaultWidthCentimetres);

} // namespace output

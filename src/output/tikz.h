#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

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
// the file is UTF-8. Dots of a colour that coincide at the figure's
// resolution (closer than a quarter of their diameter) are written once.
// Empty when the progress said to stop, and when the figure has more
// shapes than TeX holds in a picture: then refusal says so, for the user.
QByteArray tikzPicture(const Source &source, double widthCentimetres = kTikzDefaultWidthCentimetres,
                       QString *refusal = nullptr);

// The most dots and lines a picture holds: Debian's pdfLaTeX (5 000 000
// words of main memory) keeps a picture whole until it writes it, some 26
// words a dot written as PDF's own path, and the worksheet around it needs
// room too.
inline constexpr std::size_t kTikzMostShapes = 100000;

// Why a figure of that many shapes is not written as TikZ.
QString tikzRefusal(std::size_t shapes);

} // namespace output

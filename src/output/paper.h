#pragma once

#include <QImage>
#include <QRgb>

// The figure on paper: every export (the clipboard, PNG, SVG, PDF, print)
// is on white, whatever the window's background, and keeps every colour it
// draws in distinguishable from that white.
namespace output {

inline constexpr QRgb kPaper = 0xffffffff;

// A colour as it is put on paper. A colour whose contrast with white is at
// least 3 to 1 (the usual least contrast for lines and marks to be seen)
// stays as it is; a lighter one is darkened, its hue and saturation kept,
// until its contrast is exactly that. Of the palette this darkens silver
// (7), lime (10), light cyan (11), yellow (14) and white (15); white and
// silver then both come out as the same mid grey, distinct from the paper
// though not from each other. The window never shows these: it keeps the
// palette's own colours on its own background.
QRgb paperColour(QRgb colour);

// The window's picture on paper: its background white, its colours their
// paper colours, pixel by pixel (the window draws without blending, so each
// pixel is exactly one of the drawing's few colours). A palette colour the
// window's background happens to share is white too: the window does not
// show those dots either.
QImage onPaper(const QImage &picture, QRgb background);

} // namespace output

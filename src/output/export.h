#pragma once

#include "output/overlay.h"

#include <QImage>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <optional>

class QPageLayout;
class QPainter;
class QPagedPaintDevice;

namespace surface {
class DrawingRecord;
}

// The plot window's figure as it leaves the window: an image (to the
// clipboard or a PNG file), a vector picture (SVG) or a page (PDF, paper).
namespace output {

// What a figure is made of.
struct Source
{
    // What was drawn since the last clear; vector output draws it again.
    const surface::DrawingRecord *record = nullptr;
    // The same drawing as the window shows it, at the window's ratio: the
    // picture the image is made of, and what vector output falls back to
    // when the record no longer holds everything.
    QImage picture;
    // The drawing area in logical pixels, and its background.
    QSizeF size;
    QRgb background = 0xffffffff;
    // The legend and axis names, shown or not as in the window.
    Overlay overlay;
    // Points to the window's logical pixels.
    double pixelsPerPoint = 96.0 / 72.0;
    // For a figure that leaves on its own (the command line's export): its
    // size on paper in millimetres. An SVG picture then takes it as its
    // width and height, and a PDF is one page of that size holding the
    // figure as the SVG picture does, legend and all, instead of the
    // A4 page with the title.
    std::optional<QSizeF> paperSize;
};

// Whether vector output can draw the figure again dot by dot.
bool hasVectors(const Source &source);

enum class Format { Png, Svg, Pdf };

// The file suffix of a format, and the format of a suffix (PNG for one the
// program does not write).
QString suffix(Format format);
Format formatOfSuffix(const QString &suffix);

// The picture with the legend and axis names painted over it where they
// are shown, at the picture's device pixel ratio: what is copied and what a
// PNG file holds.
QImage image(const Source &source);

// Paints the drawing area in its own logical pixels: background, the dots
// and lines (as circles and lines, or the picture when the record is
// incomplete), clipped to the area. The axis names too where they are shown.
void paintFigure(QPainter &painter, const Source &source);

// Paints one page (in the painter's units, the rectangle given): the title
// line, the figure fitted with its proportions kept, and beneath it the
// legend, always, and the screen ratio the plots were scaled with.
void paintPage(QPainter &painter, const QRectF &page, const Source &source);

// The page every printed and PDF figure is laid on: A4 landscape, margins of
// 15 mm.
QPageLayout pageLayout();

// Prints the page on a printer (or any paged device).
bool printPage(QPagedPaintDevice &device, const Source &source);

// Writes the figure to a file in the format, through a temporary file that
// takes the name only once all of it is written. Gives an empty text when
// saved, else what went wrong, in Italian, for the user.
QString save(const QString &path, Format format, const Source &source);

} // namespace output

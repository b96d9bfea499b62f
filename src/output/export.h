#pragma once

#include "files/progress.h"

#include "output/composition.h"
#include "output/formats.h"
#include "output/overlay.h"

#include "lesson/plot.h"
#include "lesson/sectionplane.h"
#include "output/vectordrawing.h"

#include <QImage>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <functional>
#include <span>
#include <vector>

class QIODevice;
class QPageLayout;
class QPainter;
class QPagedPaintDevice;

// The plot window's figure as it leaves the window: an image (to the
// clipboard or a PNG file), a vector picture (SVG) or a page (PDF, paper).
namespace output {

// How far it has gone, and whether it is to stop (files/progress.h).
using Progress = files::Progress;

// What a figure is made of.
struct Source
{
    // The plots since the last clear, in the order they were drawn: vector
    // output draws them again, through the same drawing as the window.
    std::span<const lesson::Plot> plots;
    // The plane that cuts the last plot's cone, drawn over the plots as the
    // window draws it; none without a section.
    std::optional<lesson::SectionPlane> section;
    // The same drawing as the window shows it, at the window's ratio: the
    // picture the image is made of.
    QImage picture;
    // The drawing area in logical pixels, its background, and the colour of
    // the dots drawn without one (the base figures).
    QSizeF size;
    // The window's background, which on paper becomes white.
    QRgb background = 0xffffffff;
    QRgb foreground = 0xff000000;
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
    // Told how far a long export has gone; the export stops, and writes
    // nothing, when it says so. None: the export runs to its end.
    const Progress *progress = nullptr;
    // The screen's logical dots per inch: with the picture's ratio, the
    // resolution a PNG file states.
    double logicalDpi = 96.0;
    // On a page, the figure's width in page units (1/96 inch), at most the
    // room the page leaves it; 0 for all of that room.
    double figureWidth = 0.0;
};

// The plots drawn again as the window draws them, as the shapes vector
// output paints: a layer for each colour and size, in painting order.
// Nothing when the progress said to stop.
std::optional<std::vector<VectorLayer>> figureLayers(const Source &source);

// Whether vector output draws the figure again dot by dot: always, at any
// number of plots, since it draws them from their values.
bool hasVectors(const Source &source);

// Where the figure's parts stand for the medium (composition.h), the
// drawing's ink read from the source's picture.
Composition composeFigure(const Source &source, const Medium &medium);
// An image the given width in pixels (0: the window's), its type as many
// pixels high as the window's.
Composition composeImage(const Source &source, int width = 0);
// A vector figure the drawing of which is that wide on paper (0: at 96
// logical pixels an inch), its type in points on paper.
Composition composeOnPaper(const Source &source, double widthCentimetres);

// The picture on paper (white, with the paper's colours) and with the
// legend and axis names where the image's composition puts them, at the
// picture's device pixel ratio, grown where the legend needs the room:
// what is copied and what a PNG file holds.
QImage image(const Source &source);

// Paints the drawing area in its own logical pixels, on paper: white, the
// dots and lines (as round dots and lines, a path for each colour and size)
// in their paper colours, clipped to the area. The axes and their names too
// where they are shown, the names' type scaled by namesPixelsPerPoint (the
// source's own when not given). Stops, with the figure unfinished, where
// the source's progress says to stop.
void paintFigure(QPainter &painter, const Source &source, double namesPixelsPerPoint = 0.0);

// Where one page of the figure puts everything, in the page's units: the
// title line on the first page, the figure's frame under it, a fixed share
// of the page however long the legend is; the legend's rows that fit under
// the figure, the rest on further pages of their own; after the last row
// the screen ratio the plots were scaled with. The axis names and the
// legend are the figure's composition (composePage): the names where every
// other way out puts them, the legend's rows whole, its type smaller where
// one is wider than the page, and broken onto further lines where even the
// least type is too wide.
struct PagePlan
{
    QRectF title;  // null on the pages after the first
    QRectF figure; // the figure's frame; null on the pages after the first
    // The axis names and their arrows over the frame, on the first page.
    std::optional<std::array<AxisMark, 3>> axes;
    double namesPixelsPerPoint = 0.0;
    // The scene's axes with their scale over the frame, on the first page.
    std::optional<ScaledAxes> scaledAxes;
    QRectF legend; // null when this page has no rows
    LegendRows rows;
    // The legend's type in the page's units: smaller than the page's own
    // where a row is wider than the page, down to the paper's least.
    double legendPixelsPerPoint = 0.0;
    QRectF ratio; // the ratio line, on the last page; null elsewhere
    QString ratioText;
};

// The figure's composition on a page, in the page's units, for a frame of
// the given size: the names at the page's size, the legend, always shown,
// below the frame and no wider than the page.
Composition composePage(const Source &source, const QSizeF &frame, double pageWidth);

// The pages a figure takes on a page of the given rectangle: at least one.
std::vector<PagePlan> pagesOf(const QRectF &page, const Source &source);

// The figure's share of the page's height under the title.
inline constexpr double kFigureShare = 0.72;
// The axis names' size on a page, in points.
inline constexpr double kPageNamePoints = 10.0;

// Paints one page (in the painter's units, the rectangle given).
void paintPage(QPainter &painter, const QRectF &page, const Source &source, const PagePlan &plan);

// The width, in centimetres, the figure takes on the page when it is given
// all the room the page leaves it.
double figureWidthOnPage(const Source &source);

// The page every printed and PDF figure is laid on: A4 landscape, margins of
// 15 mm.
QPageLayout pageLayout();

// Prints the figure's pages on a printer (or any paged device).
bool printPage(QPagedPaintDevice &device, const Source &source);

// How a figure is written, beyond its format.
struct SaveOptions
{
    // For an image: the image format Qt writes it in ("png", "jpg", "bmp"...).
    QByteArray imageFormat = "png";
    // The image's width in pixels; 0 for the window's.
    int widthPixels = 0;
    // An SVG picture's width, a PDF figure's width on its page, in
    // centimetres; 0 for the window's, for the page's.
    double widthCentimetres = 0.0;
};

// The image formats, other than PNG, a name's suffix can ask for: those Qt
// writes here (jpg, bmp, ...), in lower case.
QStringList otherImageSuffixes();

// Writes the figure to a device open for writing. Every byte the writers
// give is checked on its way to the device: a write refused or cut short
// (a full disk) is noticed even where the writers themselves go on as if
// nothing happened. Gives an empty text when all of it reached the device,
// else what went wrong, in Italian, for the user.
QString write(QIODevice &device, Format format, const Source &source, const SaveOptions &options = {});

// Writes the figure to a file in the format, through a temporary file that
// takes the name only once all of it is written: a write that fails leaves
// the old file as it was and no temporary file. Gives an empty text when
// saved, else the message for the user ("L'immagine non è stata salvata:
// ..."). Stopped through the source's progress it writes nothing, leaves
// any file of that name as it was, and gives an empty text.
QString save(const QString &path, Format format, const Source &source, const SaveOptions &options = {});

// Writes the page as a PDF file the way save() writes a file, on the page
// and at the resolution given (a printer's, printing to a file); gives an
// empty text, or the message for the user.
QString savePage(const QString &path, const QPageLayout &layout, int resolution, const Source &source);

// The resolution an image states, in dots per metre: the window's device
// pixels to the logical pixel times the screen's logical dots per inch.
int dotsPerMetre(double devicePixelRatio, double logicalDpi);

} // namespace output

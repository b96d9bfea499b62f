#pragma once

#include "output/overlay.h"
#include "output/scaledaxes.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

class QPainter;

// Where everything a figure shows stands, worked out once and handed to
// every writer: the drawing, the model's axes with their names and the
// legend, in the figure's own units (the drawing area's logical pixels).
namespace output {

// Where the figure is shown.
struct Medium
{
    // Type sizes in points to the figure's units.
    double pixelsPerPoint = 96.0 / 72.0;
    // The window: it cannot grow, so its legend keeps to the lower right
    // corner with the most recent rows that fit and a line for the others.
    // Elsewhere (paper, files) the legend shows every row whole.
    bool bounded = false;
    // How far the legend's type may shrink, as a share of its size, before
    // its rows break onto further lines instead.
    double smallestType = 1.0;
    // The axis names' type where it is not the legend's (a page's names
    // are smaller): points to the figure's units, 0 for pixelsPerPoint.
    double namesPixelsPerPoint = 0.0;
    // A page: the legend always below the drawing, never over it, in a box
    // no wider than this (the page's width), 0 for the drawing's width
    // within its margins.
    bool legendBelow = false;
    double legendRoom = 0.0;
};

// The window's medium, and paper's (a file, the clipboard, a page) at a
// ratio of points to the figure's units: the legend's type no smaller than
// 6 points, or than 9 pixels for an image on the screen.
Medium windowMedium(double pixelsPerPoint);
Medium paperMedium(double pixelsPerPoint, bool screenImage = false);

struct Composition
{
    // The whole figure, from (0, 0): the drawing area and, where it does
    // not fit over the drawing, the legend below it.
    QSizeF size;
    // The drawing area, at the figure's top left corner.
    QRectF drawing;
    std::optional<std::array<AxisMark, 3>> axes;
    // The scene's axes with their scale, when shown.
    std::optional<ScaledAxes> scaledAxes;
    // Null when the legend is not shown or has no rows.
    QRectF legendBox;
    LegendRows legendRows;
    // The names' type, the medium's, and the legend's, which may be
    // smaller.
    double pixelsPerPoint = 96.0 / 72.0;
    double legendPixelsPerPoint = 96.0 / 72.0;
};

// The picture the drawing is made of, to tell where it has ink: pixels
// other than its background.
struct Ink
{
    QImage picture;
    QRgb background = 0xffffffff;

    // Whether anything is drawn inside the rectangle of the drawing area's
    // logical pixels.
    bool inside(const QRectF &area, const QSizeF &drawingSize) const;
};

// The figure's parts for a drawing area of the given size, as the overlay
// asks for them. On paper the legend stands in the lower right corner where
// all of it fits there clear of the axes, their names and the drawing's
// ink; else below the drawing, its type smaller where it is wider than the
// drawing (down to the medium's least), its rows broken onto further lines
// where even that is too wide (LegendRows::wrap), and the figure taller to
// hold it: every row whole, the figure as wide as its drawing.
Composition compose(const QSizeF &drawingSize, const Overlay &overlay, const Medium &medium, const Ink &ink = {});

// The legend's type, in the figure's units, for rows no wider than the
// room: the type given where they fit, else smaller, down to the medium's
// least share of it.
double fittedLegendType(Entries entries, double pixelsPerPoint, double room, double smallestType,
                        const LegendContent &content = {});

// Paints the axes and the legend where the composition puts them.
void paintComposition(QPainter &painter, const Composition &composition, const Overlay &overlay, bool onPaper);

} // namespace output

#pragma once

#include "output/legend.h"
#include "typefaces/typefaces.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QFont;
class QPainter;

// What the plot window can show over its drawing without painting into it:
// the legend of the plots since the last clear, and the names of the three
// axes beside their ends. The same painting serves the window and the
// exported pictures.
namespace output {

using Entries = std::span<const lesson::Plot>;

struct Overlay
{
    // The lesson's plots, which the legend has a row for each of.
    Entries entries;
    // The last plot's axis lines in logical pixels of the drawing area, in
    // the order they are drawn: z (from the top edge down), then x and y.
    std::optional<std::array<QLineF, 3>> axes;
    bool showLegend = false;
    bool showAxisNames = false;

    bool showsAnything() const { return showLegend || showAxisNames; }
};

// The plot's three axis lines as drawn on a drawing area of the given size
// in logical pixels.
std::array<QLineF, 3> axesInPixels(const lesson::Plot &plot, const QSizeF &area);

// What a drawing area of that size shows over the lesson's plots: the
// legend's rows, and the last plot's axes placed for the area as it is now.
Overlay overlayOf(Entries plots, bool showLegend, bool showAxisNames, const QSizeF &area);

// A typeface at a size in points, in the painter's units: the legend's,
// the axis names' and the page's type.
QFont sized(typefaces::Typeface face, double points, double pixelsPerPoint, bool bold = false, bool italic = false);

// Lengths below are in the painter's units, which the caller chooses: the
// window's logical pixels, or a page's. Type sizes are given in points and
// turned into those units by pixelsPerPoint (the window's logical
// resolution over 72, or 96 / 72 for a page laid out at 96 units an inch).

// The legend's size: a swatch and a text a row, and a line that says the
// base figures are black; empty without rows.
QSizeF legendSize(Entries entries, double pixelsPerPoint);

// The legend's box in a drawing area of the given size: in its lower right
// corner, where the windows have no control; null without rows.
QRectF legendRect(const QSizeF &area, Entries entries, double pixelsPerPoint);

// Paints the legend in its box: for each row a swatch of its colour, its
// text; under the rows, the line about the base figures.
void paintLegend(QPainter &painter, const QRectF &box, Entries entries,
                 double pixelsPerPoint);

// Where an axis name stands: beside the end of the axis line that lies
// farthest along it inside the area (the z axis ends at the top, the other
// two where they run out), or nothing where no part of it is inside.
std::optional<QPointF> axisNameAnchor(const QLineF &axis, bool endsAtStart, const QSizeF &area);

// Paints what the overlay shows over a drawing area of the given size.
void paintOverlay(QPainter &painter, const QSizeF &area, const Overlay &overlay, double pixelsPerPoint);

// Paints the axis names alone.
void paintAxisNames(QPainter &painter, const QSizeF &area, const std::array<QLineF, 3> &axes,
                    double pixelsPerPoint);

} // namespace output

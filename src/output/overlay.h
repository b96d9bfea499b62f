#pragma once

#include "lesson/lesson.h"
#include "output/legend.h"
#include "typefaces/typefaces.h"

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class QFont;
class QPainter;

// What the plot window can show over its drawing without painting into it:
// the legend of the plots since the last clear, and the model's own x, y
// and z directions drawn from the origin's image as thin arrows with their
// names at the ends. The same painting serves the window and the exported
// pictures.
namespace output {

using Entries = std::span<const lesson::Plot>;

// The model's axes as they run on the drawing: from the origin's image
// along x (−cos alfa, sin alfa), y (cos beta, sin beta) and z (straight
// up), in user units turned into logical pixels by the plot's user scale.
// They are not the three lines the plot draws: those run to the image of
// the point (CX, CY, 0) and to that image with its offsets exchanged.
struct ModelAxes
{
    QPointF origin;
    // The arrows' tips, in the order x, y, z.
    std::array<QPointF, 3> ends;
    // The model length each arrow is the image of, in model units: the
    // scaled axes' ticks are placed along the arrows by it.
    double length = 0.0;
};

// What the legend's rows and its last line say besides the plots' values.
struct LegendContent
{
    // Each row with its base conic's equation, and with its cone's.
    bool equations = false;
    bool coneEquations = false;
    // The plot, counted from 1, whose angles the scaled axes follow, said
    // in the last line when the plots' angles differ; 0 says nothing.
    std::size_t axesOf = 0;

    bool operator==(const LegendContent &) const = default;
};

// A row's text: legendText, then its base conic's equation and its cone's
// where the content asks for them, numbers by the regional settings:
// "Ellisse  q = 30  m = 15  p = 40  α = 30°  β = 30°   x²/30² + y²/15² = 1".
QString legendRowText(const lesson::Plot &entry, const LegendContent &content,
                      const QLocale &locale = QLocale::system());
// The equations a row gives, as plain text and as LaTeX math, in order:
// none, the base conic's, or the base conic's and the cone's.
struct RowEquation
{
    QString plain;
    QString latex;
};
std::vector<RowEquation> rowEquations(const lesson::Plot &entry, const LegendContent &content,
                                      const QLocale &locale = QLocale::system());
// The legend's last line: the line about the base figures, and which plot
// the scaled axes follow when the content says so ("… ; assi del disegno 3").
QString legendNoteText(const LegendContent &content);

// The names written at the arrows' tips, in the same order.
inline constexpr std::array<const char *, 3> kAxisNames = {"x", "y", "z"};

struct Overlay
{
    // The lesson's plots, which the legend has a row for each of.
    Entries entries;
    // The last plot's model axes, placed for the drawing area as it is now.
    std::optional<ModelAxes> axes;
    bool showLegend = false;
    // The arrows and their names.
    bool showAxisNames = false;
    // The scene's model axes with their ticks and numbers ("Assi con
    // scala"), along the same directions as the arrows.
    bool showScaledAxes = false;
    // Whether each plot draws its own three axis lines.
    bool ownLines = true;
    // What the legend says besides the plots' values.
    LegendContent legend;

    // The section's readout (sectionreadout.h): empty without a section.
    QStringList section;
    // The section's true shape in the plane's coordinates (sectionreadout.h).
    std::vector<QPolygonF> sectionShape;

    bool showsAnything() const { return showLegend || showAxisNames || showScaledAxes || !section.isEmpty(); }
};

// The plot's model axes on a drawing area of the given size in logical
// pixels. Each arrow is the image of a model segment of the same length
// from the origin, long enough to read and short enough that every arrow
// stays inside the plot's box whatever the angles.
ModelAxes modelAxesInPixels(const lesson::Plot &plot, const QSizeF &area);

// What a drawing area of that size shows over the lesson's plots: the
// legend's rows, and the last plot's axes placed for the area as it is now.
Overlay overlayOf(Entries plots, bool showLegend, bool showAxisNames, const QSizeF &area);
// The same with every option of the lesson: the scaled axes, the plots'
// own lines, the equations and the note on which plot the axes follow.
Overlay overlayOf(Entries plots, const lesson::Options &options, const QSizeF &area);

// A typeface at a size in points, in the painter's units: the legend's,
// the axis names' and the page's type.
QFont sized(typefaces::Typeface face, double points, double pixelsPerPoint, bool bold = false, bool italic = false);

// Lengths below are in the painter's units, which the caller chooses: the
// window's logical pixels, or a page's. Type sizes are given in points and
// turned into those units by pixelsPerPoint (the window's logical
// resolution over 72, or 96 / 72 for a page laid out at 96 units an inch).

// Which of the legend's rows a box shows: a run of consecutive rows, the
// line that says how many earlier rows it leaves out when it starts past
// the first, and the line about the base figures under the last row.
struct LegendRows
{
    std::size_t first = 0;
    std::size_t count = 0;
    bool note = true;
    // Whether the rows before the first are said to be left out; a page
    // whose rows continue from the page before does not say it.
    bool earlier = true;
    // On paper, where a row is wider than the room even in the least type:
    // the width its text and the lines are broken at, continuing on lines
    // under the row's first (brokenLines). None (0): each on one line, cut
    // short with an ellipsis where the box is narrower (the window).
    double wrap = 0.0;
    // What the rows and the last line say besides the plots' values.
    LegendContent content{};

    bool saysEarlier() const { return earlier && first > 0; }

    bool operator==(const LegendRows &) const = default;
};

// The line over the rows a legend leaves out: "… 3 disegni precedenti non
// mostrati", singular for one.
QString earlierRowsText(std::size_t earlier);

// The height of the legend's rows and lines, and the height a box of the
// given rows takes.
double legendRowHeight(double pixelsPerPoint);
double legendHeight(Entries entries, const LegendRows &rows, double pixelsPerPoint);
// The width a box takes to show every row in full.
double legendWidth(Entries entries, double pixelsPerPoint, const LegendContent &content = {});
// The width a box of the given rows takes, each row on its lines.
double legendWidth(Entries entries, const LegendRows &rows, double pixelsPerPoint);
// What a box leaves a row's text beside its swatch, and the other lines,
// of its width: the width rows break at in a box that wide.
double legendTextRoom(double boxWidth, double pixelsPerPoint);
// The lines a row's text takes in the rows' type.
QStringList legendRowLines(const lesson::Plot &entry, const LegendRows &rows, double pixelsPerPoint);
// The lines a note over or under the rows takes (earlierRowsText,
// legendNote), in the notes' type, as wide as the box's inside.
QStringList legendNoteLines(const QString &text, const LegendRows &rows, double pixelsPerPoint);

// The legend's size with every row: a swatch and a text a row, and a line
// that says the base figures are black; empty without rows.
QSizeF legendSize(Entries entries, double pixelsPerPoint, const LegendContent &content = {});

// Paints the legend's box and the given rows in it: for each row a swatch
// of its colour and its text; over them, when the rows start past the first,
// how many are left out; under them, when asked, the line about the base
// figures. On paper the swatches take their paper colours.
void paintLegend(QPainter &painter, const QRectF &box, Entries entries, const LegendRows &rows, double pixelsPerPoint,
                 bool onPaper = false);

// The line under the legend's rows, about the base figures.
QString legendNote();

// An arrow of the overlay and its name as placed on an area.
struct AxisMark
{
    QString name;
    QLineF arrow;   // from the origin's image to the tip
    QRectF nameBox; // the name's box, beyond the tip, inside the area
};

// Where everything the overlay shows stands on an area of a given size.
struct OverlayLayout
{
    // The three arrows with their names, when shown and laid out.
    std::optional<std::array<AxisMark, 3>> axes;
    // The legend's box, null when not shown or without rows; its rows are
    // the most recent that fit between the area's bottom and whatever
    // stands above it (the top margin, or an axis name).
    QRectF legendBox;
    LegendRows legendRows;
};

OverlayLayout layoutOverlay(const QSizeF &area, const Overlay &overlay, double pixelsPerPoint);

// The overlay's colours: the arrows, the names and texts, the boxes behind
// them and their outline.
inline constexpr QRgb kArrowColour = 0xffc85000;
inline constexpr QRgb kTextColour = 0xff000000;
inline constexpr QRgb kBoxFill = 0xffffffff;
inline constexpr QRgb kBoxOutline = 0xff808080;

// Paints what the overlay shows over a drawing area of the given size.
void paintOverlay(QPainter &painter, const QSizeF &area, const Overlay &overlay, double pixelsPerPoint,
                  bool onPaper = false);

// Paints the arrows and their names alone; the names at the type size the
// second ratio gives (a page scales the figure down and keeps its names
// readable).
void paintAxes(QPainter &painter, const std::array<AxisMark, 3> &marks, double pixelsPerPoint);
std::optional<std::array<AxisMark, 3>> layoutAxes(const QSizeF &area, const ModelAxes &axes, double pixelsPerPoint);

} // namespace output

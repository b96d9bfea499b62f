/*
 * Lays out and paints what stands over the drawing: the arrows and names of the model axes, and
 * the legend with its notes. An overlay is first gathered from the plots and options, then laid
 * out for an area, then painted from that layout. Sizes are in points and scaled by ppp, the
 * pixels per point, so measuring and painting must use the same value. The legend's measuring and
 * painting walk the same lines in the same order; a change to one must be made in the other. Axis
 * names are placed before the legend, which gives way to them.
 */
#include "output/overlay.h"

#include <QCoreApplication>

#include "geometry/angles.h"
#include "conics/equations.h"
#include "geometry/projection.h"
#include "numbers/numbertext.h"
#include "output/paper.h"
#include "render/plotdrawing.h"
#include "surface/userscale.h"
#include "typefaces/typefaces.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// In points, like the type.
constexpr double kMargin = 6.0;  // from the area's edges
constexpr double kPadding = 4.5; // inside the legend's box
constexpr double kSwatch = 8.0;  // a row's colour square
constexpr double kSwatchGap = 4.5;
// At 4/3 pixels per point the head is about 9.3 pixels long and 6.7 wide across its base.
constexpr double kArrowHead = 7.0; // an arrow's head, along it
constexpr double kArrowHalfWidth = 2.5;
constexpr double kNameGap = 2.0; // between a tip and its name's box
// The arrows' length as a share of the shortest way from the origin's
// image to the plot box's edges (up, down and to the right).
constexpr double kArrowShare = 0.8;


QFont legendFont(double ppp)
{
    return sized(typefaces::Typeface::MsSansSerif, 9.0, ppp);
}

QFont noteFont(double ppp)
{
    return sized(typefaces::Typeface::MsSansSerif, 8.0, ppp, false, true);
}

QFont axisFont(double ppp)
{
    return sized(typefaces::Typeface::TimesNewRoman, 14.0, ppp, false, true);
}

QString baseNote()
{
    return QCoreApplication::translate("Export", "In nero la figura base di ogni disegno.");
}

// A vector of no length gives a null point instead of a division by zero, so an arrow with no
// extent has no direction.
QPointF unit(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF();
}

// Moves the box the least that puts it inside the rectangle (its top left
// corner when it is the larger).
QRectF keptInside(QRectF box, const QRectF &inside)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A box wider than the rectangle thus lands on its left edge.
    box.moveLeft(std::clamp(box.left(), inside.left(), std::max(inside.left(), inside.right() - box.width())));
    box.moveTop(std::clamp(box.top(), inside.top(), std::max(inside.top(), inside.bottom() - box.height())));
    return box;
}

} // namespace

QFont sized(typefaces::Typeface face, double points, double pixelsPerPoint, bool bold, bool italic)
{
    QFont font = typefaces::font(face, points, bold, italic);
    // A size in pixels keeps the type independent of the paint device's resolution. It is a whole
    // number of at least 1, since Qt refuses a pixel size of zero: 9 points at 4/3 give 12 pixels,
    // 14 points give 18.67, so 19.
    font.setPixelSize(std::max(1, int(std::lround(points * pixelsPerPoint))));
    return font;
}

// Works in the plot's own user units, with the layout the window's drawing uses, and converts to
// pixels only at the end, so the arrows follow the area's size.
ModelAxes modelAxesInPixels(const lesson::Plot &plot, const QSizeF &area)
{
    const render::Drawn drawn = render::layoutOf(plot);
    const surface::UserScale scale{drawn.userWidth, drawn.userHeight, area};
    const float P1 = geometry::degreesToRadiansFactor();
    const geometry::Coefficients c = geometry::coefficients(P1, plot.alfa, plot.beta);
    const double CX = double(drawn.origin.CX), CY = double(drawn.origin.CY);
    // A model length that keeps every direction inside the box around the
    // origin, which reaches CY up and down and to the surface's right edge.
    const double length = kArrowShare * std::max(0.0, std::min(CY, double(drawn.userWidth) - CX));
    const auto at = [&](double M, double N) { return scale.toPixels(float(CX + M), float(CY + N)); };
    ModelAxes axes;
    axes.origin = at(0.0, 0.0);
    // TRASFORM of a unit along each model axis: x gives (−CA, SA), y gives
    // (CB, SB), z gives (0, −1).
    axes.ends = {at(-c.CA * length, c.SA * length), at(c.CB * length, c.SB * length), at(0.0, -length)};
    axes.length = length;
    return axes;
}

Overlay overlayOf(Entries plots, const lesson::Options &options, const QSizeF &area)
{
    Overlay overlay = overlayOf(plots, options.showLegend, options.showAxisNames, area);
    overlay.showScaledAxes = options.scaledAxes;
    // The plots' own lines are left out only while the scaled axes are shown to replace them; the
    // option to hide them has no effect alone.
    overlay.ownLines = !(options.scaledAxes && options.hideOwnLines);
    overlay.legend.equations = options.showEquations;
    overlay.legend.coneEquations = options.showEquations && options.showConeEquations;
    // The axes are the last plot's: said where another plot has other
    // angles, which a turn of the whole scene never leaves.
    if (options.scaledAxes && !plots.empty()) {
        const lesson::Plot &last = plots.back();
        for (const lesson::Plot &p : plots) {
            if (p.alfa != last.alfa || p.beta != last.beta) {
                // Numbers the last plot from 1, as legendNoteText says it; 0 there means that no
                // plot needs naming. With three plots of which only the first has other angles,
                // this is 3. One differing plot is enough, hence the break.
                overlay.legend.axesOf = plots.size();
                break;
            }
        }
    }
    return overlay;
}

std::vector<RowEquation> rowEquations(const lesson::Plot &entry, const LegendContent &content, const QLocale &locale)
{
    std::vector<RowEquation> equations;
    if (!content.equations)
        return equations;
    const conics::Cone cone{entry.figure, entry.q, entry.m, entry.p};
    // Holds the locale by reference, so it must not outlive this call.
    const conics::NumberText number = [&locale](double v) { return numbers::numberToText(v, locale).toStdString(); };
    const auto add = [&](const conics::EquationText &text) {
        // An equation with an empty plain text adds no entry, so the result can be shorter than
        // the options suggest.
        if (!text.plain.empty())
            equations.push_back({QString::fromStdString(text.plain), QString::fromStdString(text.latex)});
    };
    add(conics::baseEquationText(cone, number));
    if (content.coneEquations)
        add(conics::coneEquationText(cone, number));
    return equations;
}

QString legendRowText(const lesson::Plot &entry, const LegendContent &content, const QLocale &locale)
{
    QString text = legendText(entry, locale);
    // Three blanks set an equation off from the values. They also contain the double blank at
    // which brokenLines breaks first, so a wrapped row tends to break before an equation and not
    // inside it.
    for (const RowEquation &e : rowEquations(entry, content, locale))
        text += QStringLiteral("   ") + e.plain;
    return text;
}

QString legendNoteText(const LegendContent &content)
{
    if (content.axesOf == 0)
        return baseNote();
    return QCoreApplication::translate("Export", "In nero la figura base di ogni disegno; assi del disegno %1.")
        .arg(content.axesOf);
}

Overlay overlayOf(Entries plots, bool showLegend, bool showAxisNames, const QSizeF &area)
{
    Overlay overlay;
    overlay.entries = plots;
    // Without plots the axes stay unset, and layoutOverlay then places no names even where they
    // are asked for.
    if (!plots.empty())
        overlay.axes = modelAxesInPixels(plots.back(), area);
    overlay.showLegend = showLegend;
    overlay.showAxisNames = showAxisNames;
    return overlay;
}

QString earlierRowsText(std::size_t earlier)
{
    if (earlier == 1)
        return QCoreApplication::translate("Export", "… 1 disegno precedente non mostrato");
    return QCoreApplication::translate("Export", "… %1 disegni precedenti non mostrati").arg(earlier);
}

double legendRowHeight(double ppp)
{
    return QFontMetricsF(legendFont(ppp)).lineSpacing();
}

QStringList legendNoteLines(const QString &text, const LegendRows &rows, double ppp)
{
    if (!(rows.wrap > 0.0))
        return {text};
    // A note starts at the box's padding, where a row's text starts after its swatch, so it has
    // the swatch and gap as extra room. A wrap of 200 at 4/3 pixels per point gives 200 + 12.5 ×
    // 4/3, about 216.7.
    return brokenLines(text, QFontMetricsF(noteFont(ppp)), rows.wrap + (kSwatch + kSwatchGap) * ppp);
}

namespace {

double widestLine(const QStringList &lines, const QFontMetricsF &metrics)
{
    double width = 0.0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

} // namespace

QStringList legendRowLines(const lesson::Plot &entry, const LegendRows &rows, double ppp)
{
    const QString text = legendRowText(entry, rows.content);
    if (!(rows.wrap > 0.0))
        return {text};
    return brokenLines(text, QFontMetricsF(legendFont(ppp)), rows.wrap);
}

// The reverse of what legendWidth adds around a row's text: 21.5 points in all. A box 300 pixels
// wide at 4/3 pixels per point leaves about 271.3 for the text.
double legendTextRoom(double boxWidth, double ppp)
{
    return boxWidth - (2 * kPadding + kSwatch + kSwatchGap) * ppp;
}

// Adds up the lines paintLegend will draw: the note on earlier rows, the rows, the note under
// them, each at its own font's spacing. Three unwrapped rows of 14 pixels, one note of 12 and the
// padding of 6 above and below at 4/3 pixels per point come to 42 + 12 + 12 = 66.
double legendHeight(Entries entries, const LegendRows &rows, double ppp)
{
    const double note = QFontMetricsF(noteFont(ppp)).lineSpacing();
    const double over = rows.saysEarlier() ? double(legendNoteLines(earlierRowsText(rows.first), rows, ppp).size())
                                           : 0.0;
    const double under = rows.note ? double(legendNoteLines(legendNoteText(rows.content), rows, ppp).size()) : 0.0;
    // Without wrapping a row is one line, cut short if need be, so the count does; wrapped rows
    // must be broken here exactly as they will be painted.
    double lines = double(rows.count);
    if (rows.wrap > 0.0) {
        lines = 0.0;
        for (std::size_t i = rows.first; i < rows.first + rows.count && i < entries.size(); ++i)
            lines += double(legendRowLines(entries[i], rows, ppp).size());
    }
    const double height = over * note + lines * legendRowHeight(ppp) + under * note;
    return std::ceil(height + 2 * kPadding * ppp);
}

// The widest of the lines shown, rounded up. Rows count the swatch and its gap beside the text,
// while notes do not, so a long note can set the width when the rows are short.
double legendWidth(Entries entries, const LegendRows &rows, double ppp)
{
    const QFontMetricsF text(legendFont(ppp));
    const QFontMetricsF note(noteFont(ppp));
    double width = rows.note ? widestLine(legendNoteLines(legendNoteText(rows.content), rows, ppp), note) : 0.0;
    if (rows.saysEarlier())
        width = std::max(width, widestLine(legendNoteLines(earlierRowsText(rows.first), rows, ppp), note));
    for (std::size_t i = rows.first; i < rows.first + rows.count && i < entries.size(); ++i)
        width = std::max(width, (kSwatch + kSwatchGap) * ppp + widestLine(legendRowLines(entries[i], rows, ppp), text));
    return std::ceil(width + 2 * kPadding * ppp);
}

double legendWidth(Entries entries, double ppp, const LegendContent &content)
{
    LegendRows all{0, entries.size(), true};
    all.content = content;
    return legendWidth(entries, all, ppp);
}

QSizeF legendSize(Entries entries, double ppp, const LegendContent &content)
{
    // No entries give a default QSizeF, which in Qt is an invalid size of -1 by -1 and not zero by
    // zero; test it with isEmpty or isValid before adding it to anything.
    if (entries.empty())
        return {};
    LegendRows all{0, entries.size(), true};
    all.content = content;
    return QSizeF(legendWidth(entries, all, ppp), legendHeight(entries, all, ppp));
}

void paintLegend(QPainter &painter, const QRectF &box, Entries entries, const LegendRows &rows, double ppp,
                 bool onPaper)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic: the outline stays one device pixel wide whatever the painter's
    // scale.
    painter.setPen(QPen(QColor::fromRgb(kBoxOutline), 0));
    painter.setBrush(QColor::fromRgb(kBoxFill));
    painter.drawRect(box);

    const QFont font = legendFont(ppp);
    const QFontMetricsF metrics(font);
    const QFont small = noteFont(ppp);
    const QFontMetricsF smallMetrics(small);
    const double padding = kPadding * ppp;
    const double swatchSide = kSwatch * ppp;
    // The top of the next line, moved down by each line drawn, notes included. Qt draws text from
    // its baseline, so the font's ascent is added at each call.
    double y = box.top() + padding;
    // A note on its lines, or cut short to the box.
    const auto paintNote = [&](const QString &text) {
        painter.setFont(small);
        painter.setPen(QColor::fromRgb(kTextColour));
        if (rows.wrap > 0.0) {
            for (const QString &line : legendNoteLines(text, rows, ppp)) {
                painter.drawText(QPointF(box.left() + padding, y + smallMetrics.ascent()), line);
                y += smallMetrics.lineSpacing();
            }
            return;
        }
        painter.drawText(QPointF(box.left() + padding, y + smallMetrics.ascent()),
                         smallMetrics.elidedText(text, Qt::ElideRight, box.width() - 2 * padding + 1.0));
        y += smallMetrics.lineSpacing();
    };
    if (rows.saysEarlier())
        paintNote(earlierRowsText(rows.first));
    // The note above leaves the small font set on the painter.
    painter.setFont(font);
    for (std::size_t i = rows.first; i < rows.first + rows.count && i < entries.size(); ++i) {
        const lesson::Plot &e = entries[i];
        // Centres the square in the height of the row's first line: at a spacing of 16 and a side
        // of 10.67 it starts 2.67 below the line's top.
        const QRectF swatch(box.left() + padding, y + (metrics.lineSpacing() - swatchSide) / 2.0, swatchSide,
                            swatchSide);
        painter.setPen(QPen(QColor::fromRgb(kBoxOutline), 0));
        const std::optional<QRgb> colour = swatchColour(e);
        // On paper the swatch takes the same conversion figureLayers applies to the shapes, so
        // that the two still match. A plot without a palette colour keeps only the outline.
        painter.setBrush(colour ? QColor::fromRgb(onPaper ? paperColour(*colour) : *colour) : QColor(Qt::transparent));
        painter.drawRect(swatch);
        painter.setPen(QColor::fromRgb(kTextColour));
        const double textLeft = swatch.right() + kSwatchGap * ppp;
        if (rows.wrap > 0.0) {
            // Its continuation lines under its first, beside no swatch.
            painter.setFont(font);
            for (const QString &line : legendRowLines(e, rows, ppp)) {
                painter.drawText(QPointF(textLeft, y + metrics.ascent()), line);
                y += metrics.lineSpacing();
            }
            continue;
        }
        painter.drawText(QPointF(textLeft, y + metrics.ascent()),
                         metrics.elidedText(legendRowText(e, rows.content), Qt::ElideRight,
                                            box.right() - padding - textLeft + 1.0));
        y += metrics.lineSpacing();
    }
    if (rows.note)
        paintNote(legendNoteText(rows.content));
    painter.restore();
}

// Gives nothing when the margins leave no room: at 4/3 pixels per point the margin is 8, so an
// area 16 pixels wide or less has no marks.
std::optional<std::array<AxisMark, 3>> layoutAxes(const QSizeF &area, const ModelAxes &axes, double ppp)
{
    const double margin = std::round(kMargin * ppp);
    const QRectF inside(margin, margin, area.width() - 2 * margin, area.height() - 2 * margin);
    if (inside.isEmpty())
        return std::nullopt;
    const QFontMetricsF metrics(axisFont(ppp));
    std::array<AxisMark, 3> marks;
    for (std::size_t i = 0; i < 3; ++i) {
        AxisMark &mark = marks[i];
        mark.name = QString::fromLatin1(kAxisNames[i]);
        mark.arrow = QLineF(axes.origin, axes.ends[i]);
        const QSizeF size(std::ceil(metrics.horizontalAdvance(mark.name) + 4.0 * ppp), std::ceil(metrics.height()));
        // Beyond the tip along the arrow, its nearest side a little off it.
        const QPointF along = unit(axes.ends[i] - axes.origin);
        // Half the box's extent measured along the arrow, plus the gap. For an arrow straight up
        // and a box 20 by 24 at 4/3 pixels per point it is 12 + 2.67 = 14.67, which leaves the
        // box's lower side 2.67 above the tip.
        const double reach = std::abs(along.x()) * size.width() / 2.0 + std::abs(along.y()) * size.height() / 2.0
                             + kNameGap * ppp;
        const QPointF centre = axes.ends[i] + along * reach;
        // Near an edge the box is pushed back inside and may then cover the arrow's tip.
        mark.nameBox = keptInside(QRectF(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size), inside);
    }
    return marks;
}

// Paints the three arrows first and the names after them, so that a name's box covers any arrow
// passing under it.
void paintAxes(QPainter &painter, const std::array<AxisMark, 3> &marks, double ppp)
{
    painter.save();
    // Thin and unblended, in a colour of their own: never taken for the
    // plot's black axis lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor arrowColour = QColor::fromRgb(kArrowColour);
    for (const AxisMark &mark : marks) {
        const QLineF &arrow = mark.arrow;
        if (arrow.length() <= 0.0)
            continue;
        const QPointF along = unit(arrow.p2() - arrow.p1());
        const QPointF across(-along.y(), along.x());
        // An arrow shorter than a full head is all head, and its base falls on the origin.
        const double head = std::min(kArrowHead * ppp, arrow.length());
        const QPointF base = arrow.p2() - along * head;
        painter.setPen(QPen(arrowColour, std::max(1.0, std::round(ppp)), Qt::SolidLine, Qt::FlatCap));
        // The shaft ends at the head's base, with a flat cap, so its thickness does not blunt the
        // point.
        painter.drawLine(arrow.p1(), base);
        painter.setPen(Qt::NoPen);
        painter.setBrush(arrowColour);
        painter.drawPolygon(
            QPolygonF({arrow.p2(), base + across * (kArrowHalfWidth * ppp), base - across * (kArrowHalfWidth * ppp)}));
    }
    // Smoothing comes back for the rounded corners of the names' boxes.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = axisFont(ppp);
    painter.setFont(font);
    for (const AxisMark &mark : marks) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kBoxFill));
        painter.drawRoundedRect(mark.nameBox, 2.0 * ppp, 2.0 * ppp);
        painter.setPen(QColor::fromRgb(kTextColour));
        painter.drawText(mark.nameBox, Qt::AlignCenter, mark.name);
    }
    painter.restore();
}

namespace {

// The legend's box in the area's lower right corner, as high as the top
// margin and the axis names over it let it be; its rows the most recent
// that fit.
struct LegendPlace
{
    QRectF box;
    LegendRows rows;
};

// Settles the width first, from the most rows the area could hold, then the top that the axis
// names leave, then the rows that fit under it. The width is not taken again when rows are
// dropped. A place with a null box means that there is no legend to paint.
LegendPlace placeLegend(const QSizeF &area, Entries entries, double ppp,
                        const std::optional<std::array<AxisMark, 3>> &marks, const LegendContent &content)
{
    LegendPlace place;
    const double margin = std::round(kMargin * ppp);
    const double bottom = area.height() - margin;
    const double rowHeight = legendRowHeight(ppp);
    const double note = QFontMetricsF(noteFont(ppp)).lineSpacing();
    const double frame = 2 * kPadding * ppp + 1.0;
    // As many rows as the area's height takes, for the width.
    const double most = std::floor((bottom - margin - frame - 2 * note) / rowHeight);
    // The max comes before the cast because converting a negative double to an unsigned type is
    // undefined.
    const std::size_t fits = std::size_t(std::max(0.0, most));
    const std::size_t count = std::min(entries.size(), fits);
    LegendRows candidate{entries.size() - count, count, true};
    candidate.content = content;
    // Never wider than the area: a narrow window's rows are cut short with
    // an ellipsis inside the box instead of running off its edge.
    const double width = std::min(legendWidth(entries, candidate, ppp), std::floor(area.width() - 2 * margin));
    if (width <= frame)
        return place;
    const double left = std::round(area.width() - margin - width);
    // Nothing above it but the top margin and the axis names.
    double top = margin;
    if (marks) {
        for (const AxisMark &m : *marks) {
            const QRectF name = m.nameBox.adjusted(-margin / 2, -margin / 2, margin / 2, margin / 2);
            // Only a name that reaches into the legend's columns lowers the top; one wholly to its
            // left is passed by. Names were widened by half a margin on each side, which keeps
            // them clear of the box.
            if (name.right() > left && name.left() < left + width && name.top() < bottom)
                top = std::max(top, name.bottom());
        }
    }
    // The most recent rows that fit between that top and the bottom.
    const auto rowsOf = [&](std::size_t n) {
        LegendRows rows{entries.size() - n, n, true};
        rows.content = content;
        return rows;
    };
    const auto heightOf = [&](std::size_t n) { return legendHeight(entries, rowsOf(n), ppp); };
    std::size_t n = count;
    // The height is measured anew for each count, since the notes take room too. Testing n first
    // keeps the unsigned count from wrapping below zero.
    while (n > 0 && heightOf(n) > bottom - top)
        --n;
    if (n == 0)
        return place;
    place.rows = rowsOf(n);
    const double height = heightOf(n);
    place.box = QRectF(left, std::round(bottom - height), width, height);
    return place;
}

} // namespace

OverlayLayout layoutOverlay(const QSizeF &area, const Overlay &overlay, double ppp)
{
    OverlayLayout layout;
    // The axes must come first: placeLegend reads their name boxes, and without them the legend
    // may rise to the top margin.
    if (overlay.showAxisNames && overlay.axes)
        layout.axes = layoutAxes(area, *overlay.axes, ppp);
    if (overlay.showLegend && !overlay.entries.empty()) {
        // In the lower right corner, where the windows have no control.
        const LegendPlace place = placeLegend(area, overlay.entries, ppp, layout.axes, overlay.legend);
        layout.legendBox = place.box;
        layout.legendRows = place.rows;
    }
    return layout;
}

void paintOverlay(QPainter &painter, const QSizeF &area, const Overlay &overlay, double ppp, bool onPaper)
{
    const OverlayLayout layout = layoutOverlay(area, overlay, ppp);
    if (layout.axes)
        paintAxes(painter, *layout.axes, ppp);
    // A null box is how placeLegend says that nothing fits. Painted last, the legend covers any
    // arrow that runs under it.
    if (!layout.legendBox.isNull())
        paintLegend(painter, layout.legendBox, overlay.entries, layout.legendRows, ppp, onPaper);
}

QString legendNote()
{
    return baseNote();
}

} // namespace output

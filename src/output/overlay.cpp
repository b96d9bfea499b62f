#include "output/overlay.h"

#include "geometry/clip.h"
#include "render/plotdrawing.h"
#include "surface/userscale.h"
#include "typefaces/typefaces.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// In points, like the type.
constexpr double kMargin = 6.0;   // from the area's edges
constexpr double kPadding = 4.5;  // inside the legend's box
constexpr double kSwatch = 8.0;   // a row's colour square
constexpr double kSwatchGap = 4.5;
const QColor kBoxColour(255, 255, 255, 235);
const QColor kBoxLine(128, 128, 128);
const QColor kText(0, 0, 0);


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
    return QStringLiteral("In nero la figura base di ogni disegno.");
}

// Cuts the line to the rectangle, keeping its direction; false when nothing
// of it lies inside.
bool clip(QLineF &line, const QRectF &r)
{
    double x0 = line.x1(), y0 = line.y1(), x1 = line.x2(), y1 = line.y2();
    if (!geometry::clipSegment(x0, y0, x1, y1, r.left(), r.top(), r.right(), r.bottom()))
        return false;
    line = QLineF(x0, y0, x1, y1);
    return true;
}

} // namespace

QFont sized(typefaces::Typeface face, double points, double pixelsPerPoint, bool bold, bool italic)
{
    QFont font = typefaces::font(face, points, bold, italic);
    font.setPixelSize(std::max(1, int(std::lround(points * pixelsPerPoint))));
    return font;
}

std::array<QLineF, 3> axesInPixels(const lesson::Plot &plot, const QSizeF &area)
{
    const render::Drawn drawn = render::layoutOf(plot);
    const surface::UserScale scale{drawn.userWidth, drawn.userHeight, area};
    std::array<QLineF, 3> lines;
    for (size_t i = 0; i < 3; ++i) {
        const plot::Segment &a = drawn.axes[i];
        lines[i] = QLineF(scale.toPixels(a.from.x, a.from.y), scale.toPixels(a.to.x, a.to.y));
    }
    return lines;
}

Overlay overlayOf(Entries plots, bool showLegend, bool showAxisNames, const QSizeF &area)
{
    Overlay overlay;
    overlay.entries = plots;
    if (!plots.empty())
        overlay.axes = axesInPixels(plots.back(), area);
    overlay.showLegend = showLegend;
    overlay.showAxisNames = showAxisNames;
    return overlay;
}

QSizeF legendSize(Entries entries, double ppp)
{
    if (entries.empty())
        return {};
    const QFontMetricsF rows(legendFont(ppp));
    const QFontMetricsF note(noteFont(ppp));
    double width = note.horizontalAdvance(baseNote());
    for (const lesson::Plot &e : entries)
        width = std::max(width, (kSwatch + kSwatchGap) * ppp + rows.horizontalAdvance(legendText(e)));
    const double height = double(entries.size()) * rows.lineSpacing() + note.lineSpacing();
    return QSizeF(std::ceil(width + 2 * kPadding * ppp), std::ceil(height + 2 * kPadding * ppp));
}

QRectF legendRect(const QSizeF &area, Entries entries, double ppp)
{
    const QSizeF box = legendSize(entries, ppp);
    if (box.isEmpty())
        return {};
    const double margin = std::round(kMargin * ppp);
    return QRectF(QPointF(std::round(area.width() - margin - box.width()), std::round(area.height() - margin - box.height())),
                  box);
}

void paintLegend(QPainter &painter, const QRectF &box, Entries entries, double ppp)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kBoxLine, 0));
    painter.setBrush(kBoxColour);
    painter.drawRect(box);

    const QFont font = legendFont(ppp);
    const QFontMetricsF metrics(font);
    const double padding = kPadding * ppp;
    const double swatchSide = kSwatch * ppp;
    painter.setFont(font);
    double y = box.top() + padding;
    for (const lesson::Plot &e : entries) {
        const QRectF swatch(box.left() + padding, y + (metrics.lineSpacing() - swatchSide) / 2.0, swatchSide,
                            swatchSide);
        painter.setPen(QPen(kBoxLine, 0));
        const std::optional<QRgb> colour = swatchColour(e);
        painter.setBrush(colour ? QColor::fromRgb(*colour) : QColor(Qt::transparent));
        painter.drawRect(swatch);
        painter.setPen(kText);
        painter.drawText(QPointF(swatch.right() + kSwatchGap * ppp, y + metrics.ascent()), legendText(e));
        y += metrics.lineSpacing();
    }
    const QFont small = noteFont(ppp);
    painter.setFont(small);
    painter.setPen(kText);
    painter.drawText(QPointF(box.left() + padding, y + QFontMetricsF(small).ascent()), baseNote());
    painter.restore();
}

std::optional<QPointF> axisNameAnchor(const QLineF &axis, bool endsAtStart, const QSizeF &area)
{
    const double inset = 14.0;
    const QRectF inside(inset, inset, area.width() - 2 * inset, area.height() - 2 * inset);
    if (inside.isEmpty())
        return std::nullopt;
    // Oriented from the origin's image towards the end the name stands at.
    QLineF line = endsAtStart ? QLineF(axis.p2(), axis.p1()) : axis;
    if (line.length() <= 0.0 || !clip(line, inside))
        return std::nullopt;
    // A little beside the line, on its counter-clockwise side.
    const QLineF normal = line.normalVector().unitVector();
    const QPointF side(normal.dx() * 9.0, normal.dy() * 9.0);
    QPointF at = line.p2() + side;
    at.setX(std::clamp(at.x(), inside.left(), inside.right()));
    at.setY(std::clamp(at.y(), inside.top(), inside.bottom()));
    return at;
}

void paintAxisNames(QPainter &painter, const QSizeF &area, const std::array<QLineF, 3> &axes, double ppp)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = axisFont(ppp);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    static const char *const kNames[3] = {"z", "x", "y"};
    for (int i = 0; i < 3; ++i) {
        const std::optional<QPointF> at = axisNameAnchor(axes[size_t(i)], i == 0, area);
        if (!at)
            continue;
        const QString name = QString::fromLatin1(kNames[i]);
        const double w = metrics.horizontalAdvance(name) + 4.0 * ppp;
        const double h = metrics.height();
        const QRectF box(at->x() - w / 2.0, at->y() - h / 2.0, w, h);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBoxColour);
        painter.drawRoundedRect(box, 2.0 * ppp, 2.0 * ppp);
        painter.setPen(kText);
        painter.drawText(box, Qt::AlignCenter, name);
    }
    painter.restore();
}

void paintOverlay(QPainter &painter, const QSizeF &area, const Overlay &overlay, double ppp)
{
    if (overlay.showAxisNames && overlay.axes)
        paintAxisNames(painter, area, *overlay.axes, ppp);
    if (overlay.showLegend) {
        const QRectF box = legendRect(area, overlay.entries, ppp);
        if (!box.isNull())
            paintLegend(painter, box, overlay.entries, ppp);
    }
}

} // namespace output

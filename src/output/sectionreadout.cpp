/*
 * Describes the cut of a plane through the last plot's cone, as lines of text and as a curve, and
 * paints both in one box. sectionReadout and sectionShape each work from the plots and the plane,
 * and addSection stores their results in the overlay. sectionReadoutBox then measures the box and
 * paintSectionReadout fills it. These last two share the font, the paddings and the view's height,
 * so a change to the layout in one must be made in the other, with the same lines, shape and
 * pixels per point passed to both.
 */
#include "output/sectionreadout.h"

#include "conics/section.h"
#include "numbers/numbertext.h"
#include "output/overlay.h"
#include "render/sectiondrawing.h"

#include <QCoreApplication>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// In points, as the legend's.
constexpr double kMargin = 6.0;
constexpr double kPadding = 4.5;
// The true shape's view, under the lines.
constexpr double kViewWidth = 120.0;
constexpr double kViewHeight = 72.0;
constexpr QRgb kViewAxes = 0xffa0a0a0;

// The kinds' names as conics::kindName writes them, marked here for the
// translation (the conics layer has no Qt).
[[maybe_unused]] const char *const kKindNames[] = {
    QT_TRANSLATE_NOOP("Section", "ellisse"),   QT_TRANSLATE_NOOP("Section", "circonferenza"),
    QT_TRANSLATE_NOOP("Section", "parabola"),  QT_TRANSLATE_NOOP("Section", "iperbole"),
    QT_TRANSLATE_NOOP("Section", "un punto"),  QT_TRANSLATE_NOOP("Section", "una retta"),
    QT_TRANSLATE_NOOP("Section", "due rette"),
};

QFont readoutFont(double ppp)
{
    return sized(typefaces::Typeface::MsSansSerif, 9.0, ppp);
}

} // namespace

QString readoutNumber(double value, const QLocale &locale)
{
    // Zero has no logarithm to scale by, and infinities and NaN no digits to round, so they skip
    // the rounding. The inner test also turns negative zero into plain zero.
    if (value == 0.0 || !std::isfinite(value))
        return numbers::numberToText(value == 0.0 ? 0.0 : value, locale);
    // The scale brings four digits before the point: 0.012346 has exponent -2, so it is multiplied
    // by 10⁵ to 1234.6, rounded to 1235 and divided back to 0.01235. For 123456 the scale is 0.01
    // and the result 123500.
    const double scale = std::pow(10.0, 3 - int(std::floor(std::log10(std::abs(value)))));
    return numbers::numberToText(std::round(value * scale) / scale, locale);
}

QStringList sectionReadout(std::span<const lesson::Plot> plots, const std::optional<lesson::SectionPlane> &plane,
                           const QLocale &locale)
{
    if (!plane || plots.empty())
        return {};
    QStringList lines;
    lines << QCoreApplication::translate("Section", "Sezione  h = %1  θ = %2°  asse %3")
                 .arg(numbers::numberToText(plane->h, locale), numbers::numberToText(plane->theta, locale),
                      plane->aboutX ? QStringLiteral("x") : QStringLiteral("y"));
    const std::optional<conics::Section> cut = conics::section(render::coneOf(plots.back()), render::planeOf(*plane));
    if (!cut)
        return lines;
    // kindName's text serves as the key for the translation, so it must match an entry of
    // kKindNames letter for letter; otherwise it is shown untranslated.
    lines << QCoreApplication::translate("Section", "%1  e = %2")
                 .arg(QCoreApplication::translate("Section", conics::kindName(cut->kind)),
                      readoutNumber(cut->eccentricity, locale));
    // The numbers pass through std::string as UTF-8, which fromStdString reads back, so a regional
    // separator outside ASCII survives.
    const conics::NumberText number = [&](double v) { return readoutNumber(v, locale).toStdString(); };
    lines << QString::fromStdString(conics::conicText(cut->equation, number).plain);
    return lines;
}

std::vector<QPolygonF> sectionShape(std::span<const lesson::Plot> plots,
                                    const std::optional<lesson::SectionPlane> &plane)
{
    if (!plane || plots.empty())
        return {};
    const conics::Plane cut = render::planeOf(*plane);
    const conics::Frame frame = conics::frameOf(cut);
    std::vector<QPolygonF> shape;
    for (const conics::Polyline &line : conics::sectionOnSurface(render::coneOf(plots.back()), cut, 1.0)) {
        QPolygonF polygon;
        for (const geometry::ModelPoint &p : line) {
            const double x = p.X - frame.origin.X, y = p.Y - frame.origin.Y, z = p.Z - frame.origin.Z;
            // The offset from the frame's origin projected on u and v. Lengths and angles come out
            // true as long as the two are perpendicular unit vectors.
            const double u = x * frame.u.X + y * frame.u.Y + z * frame.u.Z;
            const double v = x * frame.v.X + y * frame.v.Y + z * frame.v.Z;
            // One infinite or NaN coordinate would spoil the bounds from which the painting takes
            // its scale.
            if (std::isfinite(u) && std::isfinite(v))
                polygon << QPointF(u, v);
        }
        // A single point makes no line to draw, so a cut that comes down to one leaves the shape
        // empty while the text still names it.
        if (polygon.size() > 1)
            shape.push_back(polygon);
    }
    return shape;
}

void addSection(Overlay &overlay, std::span<const lesson::Plot> plots, const std::optional<lesson::SectionPlane> &plane)
{
    overlay.section = sectionReadout(plots, plane);
    overlay.sectionShape = sectionShape(plots, plane);
}

QRectF sectionReadoutBox(const QStringList &lines, const std::vector<QPolygonF> &shape, const QRectF &area, double ppp)
{
    if (lines.isEmpty())
        return {};
    const QFontMetricsF metrics(readoutFont(ppp));
    // The view sets a least width, and a longer line of text widens the box and the view with it.
    double width = shape.empty() ? 0.0 : kViewWidth * ppp;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double padding = kPadding * ppp;
    const double margin = std::round(kMargin * ppp);
    const double wide = std::ceil(width + 2 * padding);
    // The extra padding separates the text from the view. An empty shape drops both, which is how
    // the TikZ figure gets a box for the text alone.
    const double view = shape.empty() ? 0.0 : kViewHeight * ppp + padding;
    return QRectF(std::round(area.right() - margin - wide), area.top() + margin, wide,
                  std::ceil(double(lines.size()) * metrics.lineSpacing() + view + 2 * padding));
}

void paintSectionReadout(QPainter &painter, const QRectF &box, const QStringList &lines,
                         const std::vector<QPolygonF> &shape, double ppp)
{
    if (box.isNull() || lines.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(render::kSectionOutlineColour), 0));
    painter.setBrush(QColor::fromRgb(kBoxFill));
    painter.drawRect(box);
    const QFont font = readoutFont(ppp);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const double padding = kPadding * ppp;
    double y = box.top() + padding;
    for (int i = 0; i < lines.size(); ++i) {
        // The kind and its equation in the dots' colour, the plane in the
        // outline's.
        painter.setPen(QColor::fromRgb(i == 0 ? render::kSectionOutlineColour : kTextColour));
        // drawText takes the baseline, while y is the line's top, hence the ascent.
        painter.drawText(QPointF(box.left() + padding, y + metrics.ascent()), lines[i]);
        y += metrics.lineSpacing();
    }
    if (!shape.empty()) {
        // The shape as it is: one scale for u and v, v upward.
        const QRectF view(box.left() + padding, y + padding, box.width() - 2 * padding,
                          box.bottom() - padding - y - padding);
        QRectF bounds;
        for (const QPolygonF &polygon : shape)
            bounds = bounds.isNull() ? polygon.boundingRect() : bounds.united(polygon.boundingRect());
        // The model width that the view must span for the shape to fit both ways. In a view of 120
        // by 72, a shape 20 wide and 18 high needs 18 × 120 / 72 = 30, more than its own 20, so
        // the scale is 4 and the height fills the view. The 1e-9 keeps the division sound for a
        // shape without extent.
        const double across = std::max({bounds.width(), bounds.height() * view.width() / view.height(), 1e-9});
        const double scale = view.width() / across;
        const QPointF centre = bounds.center();
        const auto at = [&](const QPointF &p) {
            return QPointF(view.center().x() + (p.x() - centre.x()) * scale,
                           view.center().y() - (p.y() - centre.y()) * scale);
        };
        painter.save();
        // Intersecting respects a clip the caller has set. The plane's origin may lie outside the
        // view, and an axis that misses it is then cut away.
        painter.setClipRect(view, Qt::IntersectClip);
        painter.setPen(QPen(QColor::fromRgb(kViewAxes), 0));
        const QPointF origin = at(QPointF());
        painter.drawLine(QPointF(view.left(), origin.y()), QPointF(view.right(), origin.y()));
        painter.drawLine(QPointF(origin.x(), view.top()), QPointF(origin.x(), view.bottom()));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor::fromRgb(render::kSectionDotColour), std::max(1.0, 1.5 * ppp), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF &polygon : shape) {
            QPolygonF placed;
            for (const QPointF &p : polygon)
                placed << at(p);
            // A polyline is not closed from last point to first, so the open branches of a
            // parabola or hyperbola stay open.
            painter.drawPolyline(placed);
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace output

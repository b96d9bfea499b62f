#include "output/sectionreadout.h"

#include "conics/section.h"
#include "numbers/numbertext.h"
#include "output/overlay.h"
#include "render/sectiondrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace output {

namespace {

// In points, as the legend's.
constexpr double kMargin = 6.0;
constexpr double kPadding = 4.5;

QFont readoutFont(double ppp)
{
    return sized(typefaces::Typeface::MsSansSerif, 9.0, ppp);
}

} // namespace

QString readoutNumber(double value, const QLocale &locale)
{
    if (value == 0.0 || !std::isfinite(value))
        return numbers::numberToText(value == 0.0 ? 0.0 : value, locale);
    const double scale = std::pow(10.0, 3 - int(std::floor(std::log10(std::abs(value)))));
    return numbers::numberToText(std::round(value * scale) / scale, locale);
}

QStringList sectionReadout(std::span<const lesson::Plot> plots, const std::optional<lesson::SectionPlane> &plane,
                           const QLocale &locale)
{
    if (!plane || plots.empty())
        return {};
    QStringList lines;
    lines << QStringLiteral("Sezione  h = %1  θ = %2°  asse %3")
                 .arg(numbers::numberToText(plane->h, locale), numbers::numberToText(plane->theta, locale),
                      plane->aboutX ? QStringLiteral("x") : QStringLiteral("y"));
    const std::optional<conics::Section> cut = conics::section(render::coneOf(plots.back()), render::planeOf(*plane));
    if (!cut)
        return lines;
    lines << QStringLiteral("%1  e = %2")
                 .arg(QString::fromUtf8(conics::kindName(cut->kind)), readoutNumber(cut->eccentricity, locale));
    const conics::NumberText number = [&](double v) { return readoutNumber(v, locale).toStdString(); };
    lines << QString::fromStdString(conics::conicText(cut->equation, number).plain);
    return lines;
}

QRectF sectionReadoutBox(const QStringList &lines, const QRectF &area, double ppp)
{
    if (lines.isEmpty())
        return {};
    const QFontMetricsF metrics(readoutFont(ppp));
    double width = 0.0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double padding = kPadding * ppp;
    const double margin = std::round(kMargin * ppp);
    const double wide = std::ceil(width + 2 * padding);
    return QRectF(std::round(area.right() - margin - wide), area.top() + margin, wide,
                  std::ceil(double(lines.size()) * metrics.lineSpacing() + 2 * padding));
}

void paintSectionReadout(QPainter &painter, const QRectF &box, const QStringList &lines, double ppp)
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
        painter.drawText(QPointF(box.left() + padding, y + metrics.ascent()), lines[i]);
        y += metrics.lineSpacing();
    }
    painter.restore();
}

} // namespace output

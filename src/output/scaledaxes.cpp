/*
 * Lays out three axes with ticks, numbers and names, and paints the result. layoutScaledAxes takes
 * the names and their boxes from layoutAxes, has tickStep choose one step for all three axes, then
 * walks each axis placing ticks and number boxes. paintScaledAxes draws those stored positions and
 * measures no text, so both must be given the same pixels per point: the font and the tick length
 * are worked out from it in each.
 */
#include "output/scaledaxes.h"

#include "numbers/numbertext.h"
#include "typefaces/typefaces.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// In points, like the type.
constexpr double kTickHalf = 2.5;
constexpr double kTickGap = 1.5;
constexpr double kNumberPoints = 8.0;

QFont numberFont(double ppp)
{
    return sized(typefaces::Typeface::MsSansSerif, kNumberPoints, ppp);
}

// A vector of no length gives the zero vector, so nothing is divided by zero.
QPointF unit(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF();
}

// The tick's value k × mantissa × 10ⁿ, worked out so that it is the
// nearest double to the decimal number: 0.2 × 3 gives 0.6, not
// 0.6000000000000001.
double tickValue(int k, double step)
{
    // The small term keeps a step such as 1000 in its own decade should its logarithm come out a
    // hair under 3.
    const int n = int(std::floor(std::log10(step) + 1e-9));
    const double mantissa = std::round(step / std::pow(10.0, n));
    const double whole = double(k) * mantissa;
    // Negative powers divide by a whole power of ten, since 0.1 has no exact double. For k = 3 and
    // step 0.2, n is -1 and the mantissa 2, so the value is 6 / 10.
    return n >= 0 ? whole * std::pow(10.0, n) : whole / std::pow(10.0, -n);
}

} // namespace

double tickStep(double pixelsPerUnit, double leastSpacing)
{
    if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit) || !(leastSpacing > 0.0))
        return 0.0;
    // The least model length that spans leastSpacing, then the round step
    // at or above it.
    const double least = leastSpacing / pixelsPerUnit;
    int n = int(std::floor(std::log10(least)));
    // With 15 pixels a unit and a spacing of 40, least is 2.67 and n is 0: steps 1 and 2 span 15
    // and 30, too little, and 5 spans 75 and is returned. When 5 falls short too, 1 of the next
    // decade is tried.
    for (int tries = 0; tries < 3; ++tries, ++n) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = n >= 0 ? mantissa * std::pow(10.0, n) : mantissa / std::pow(10.0, -n);
            // The tolerance accepts a step that meets the spacing exactly but for rounding;
            // without it the next larger step would be taken.
            if (step * pixelsPerUnit >= leastSpacing * (1.0 - 1e-12))
                return step;
        }
    }
    return 0.0;
}

std::optional<ScaledAxes> layoutScaledAxes(const QSizeF &area, const ModelAxes &model, double ppp,
                                           const QLocale &locale)
{
    if (!(model.length > 0.0))
        return std::nullopt;
    // The names where the arrows have theirs.
    const std::optional<std::array<AxisMark, 3>> marks = layoutAxes(area, model, ppp);
    if (!marks)
        return std::nullopt;
    // One step for the three axes, from the most shortened of them.
    double shortest = 0.0;
    // An axis seen end on has no length in the figure and is passed over, as no step could space
    // its ticks. If all three are so, shortest stays 0, tickStep gives 0 and there is no layout.
    for (const QPointF &end : model.ends) {
        const double pixels = QLineF(model.origin, end).length() / model.length;
        if (pixels > 0.0 && (shortest == 0.0 || pixels < shortest))
            shortest = pixels;
    }
    ScaledAxes scaled;
    scaled.step = tickStep(shortest);
    if (scaled.step <= 0.0)
        return std::nullopt;
    const QFontMetricsF metrics(numberFont(ppp));
    const double half = kTickHalf * ppp;
    const double gap = kTickGap * ppp;
    for (std::size_t i = 0; i < 3; ++i) {
        ScaledAxis &axis = scaled.axes[i];
        axis.name = (*marks)[i].name;
        axis.line = QLineF(model.origin, model.ends[i]);
        axis.nameBox = (*marks)[i].nameBox;
        const QPointF along = unit(model.ends[i] - model.origin);
        const QPointF perModelUnit = (model.ends[i] - model.origin) / model.length;
        // The numbers on the side across the axis that looks down, or left
        // for an axis that runs up.
        QPointF across(-along.y(), along.x());
        // The figure's y runs down. An axis running right has across (0, 1), which points down and
        // stays; one running straight up has (1, 0), which is turned to the left. The 0.3 decides
        // when an axis is steep enough for the left and right test.
        if (std::abs(across.y()) > 0.3 ? across.y() < 0.0 : across.x() > 0.0)
            across = -across;
        for (int k = 1;; ++k) {
            const double value = tickValue(k, scaled.step);
            // Ticks start at one step, so the origin has none, and the tolerance keeps a tick that
            // falls on the axis's very end.
            if (value > model.length * (1.0 + 1e-12))
                break;
            ScaleTick tick;
            tick.value = value;
            tick.at = model.origin + perModelUnit * value;
            tick.text = numbers::numberToText(value, locale);
            const QSizeF size(std::ceil(metrics.horizontalAdvance(tick.text)), std::ceil(metrics.height()));
            // Half the box's extent measured along across: half the height for a number straight
            // below, half the width for one straight to the left. The box then clears the tick's
            // end by the gap, whatever the slope.
            const double reach = std::abs(across.x()) * size.width() / 2.0 + std::abs(across.y()) * size.height() / 2.0;
            const QPointF centre = tick.at + across * (half + gap + reach);
            tick.textBox = QRectF(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size);
            axis.ticks.push_back(tick);
        }
    }
    return scaled;
}

void paintScaledAxes(QPainter &painter, const ScaledAxes &scaled, double ppp)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour = QColor::fromRgb(kScaleColour);
    const double half = kTickHalf * ppp;
    // At least one pixel wide and whole, so that without antialiasing the lines stay even.
    painter.setPen(QPen(colour, std::max(1.0, std::round(ppp)), Qt::SolidLine, Qt::FlatCap));
    for (const ScaledAxis &axis : scaled.axes) {
        if (axis.line.length() <= 0.0)
            continue;
        painter.drawLine(axis.line);
        const QPointF along = unit(axis.line.p2() - axis.line.p1());
        // The side is not chosen again here, because a tick reaches equally far both ways.
        const QPointF across(-along.y(), along.x());
        for (const ScaleTick &tick : axis.ticks)
            painter.drawLine(tick.at - across * half, tick.at + across * half);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(numberFont(ppp));
    painter.setPen(QColor::fromRgb(kTextColour));
    for (const ScaledAxis &axis : scaled.axes) {
        for (const ScaleTick &tick : axis.ticks)
            painter.drawText(tick.textBox, Qt::AlignCenter, tick.text);
    }
    painter.setFont(sized(typefaces::Typeface::TimesNewRoman, 14.0, ppp, false, true));
    // The names come last so that their filled boxes cover any line or number beneath them.
    for (const ScaledAxis &axis : scaled.axes) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kBoxFill));
        painter.drawRoundedRect(axis.nameBox, 2.0 * ppp, 2.0 * ppp);
        painter.setPen(QColor::fromRgb(kTextColour));
        painter.drawText(axis.nameBox, Qt::AlignCenter, axis.name);
    }
    painter.restore();
}

} // namespace output

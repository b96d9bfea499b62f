#pragma once

#include "output/overlay.h"

#include <QLineF>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QPainter;

// The scene's model axes with a scale ("Assi con scala"): the x, y and z
// directions from the origin's image, as the arrows run, each with ticks at
// a round step of model units, the numbers at the ticks and the axis's name
// at its end. Laid out in the figure's units, for every way out.
namespace output {

// Ticks stand at least this far apart, in the figure's units.
inline constexpr double kLeastTickSpacing = 40.0;

// The round step, 1, 2 or 5 × 10ⁿ model units: the least whose ticks stand
// at least leastSpacing apart where a model unit is pixelsPerUnit long. 0
// when the length is not a positive finite number.
double tickStep(double pixelsPerUnit, double leastSpacing = kLeastTickSpacing);

struct ScaleTick
{
    // The model length from the origin, its place on the axis and its number
    // in the regional format.
    double value = 0.0;
    QPointF at;
    QString text;
    QRectF textBox;
};

struct ScaledAxis
{
    QString name;
    // From the origin's image to the axis's end.
    QLineF line;
    QRectF nameBox;
    std::vector<ScaleTick> ticks;
};

struct ScaledAxes
{
    // The step shared by the three axes, in model units.
    double step = 0.0;
    std::array<ScaledAxis, 3> axes;
};

// The axes along the model axes' images, as long as the arrows, with the
// step that keeps the ticks of the most shortened axis kLeastTickSpacing
// apart. Nothing when the area is too small or the axes have no length.
std::optional<ScaledAxes> layoutScaledAxes(const QSizeF &area, const ModelAxes &axes, double pixelsPerPoint,
                                           const QLocale &locale = QLocale::system());

// The scaled axes' colour: a dark grey, apart from the plots' black lines
// and the arrows' orange.
inline constexpr QRgb kScaleColour = 0xff404040;

void paintScaledAxes(QPainter &painter, const ScaledAxes &axes, double pixelsPerPoint);

} // namespace output

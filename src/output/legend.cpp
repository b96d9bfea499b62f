#include "output/legend.h"

#include "geometry/figures.h"

#include "numbers/numbertext.h"
#include "surface/surface.h"

namespace output {

QString figureName(geometry::Figure figure)
{
    return QString::fromUtf8(geometry::figureCaption(figure));
}

QString legendText(const lesson::Plot &entry, const QLocale &locale)
{
    const auto value = [&](const char *name, double v, const char *unit = "") {
        return QStringLiteral("  %1 = %2%3")
            .arg(QString::fromUtf8(name), numbers::numberToText(v, locale), QString::fromUtf8(unit));
    };
    QString text = figureName(entry.figure) + value("q", entry.q);
    if (entry.figure != geometry::Figure::Parabola)
        text += value("m", entry.m);
    text += value("p", entry.p) + value("α", entry.alfa, "°") + value("β", entry.beta, "°");
    return text;
}

std::optional<QRgb> swatchColour(const lesson::Plot &entry)
{
    return surface::PaletteColour(entry.paletteIndex);
}

} // namespace output

/*
 * Turns a plot into its legend row, a text and a swatch colour, and breaks long texts into lines
 * that fit a width. Breaking is recursive: a text too wide is split at double blanks, a piece
 * still too wide at single blanks, and what is left too wide between characters. Widths come from
 * the metrics passed in, so callers must measure with the font they paint with.
 */
#include "output/legend.h"

#include "geometry/figures.h"

#include "numbers/numbertext.h"
#include "surface/surface.h"

#include <QCoreApplication>
#include <QFontMetricsF>

namespace {

// The figures' captions, which the geometry layer holds with no Qt, marked
// here for the translations: the parameter window's option buttons and the
// legend show them in the program's language ("Layout" context).
[[maybe_unused]] constexpr const char *kFigureCaptions[] = {
    QT_TRANSLATE_NOOP("Layout", "Ellisse"),
    QT_TRANSLATE_NOOP("Layout", "Iperbole"),
    QT_TRANSLATE_NOOP("Layout", "Parabola"),
};

} // namespace

namespace output {

QString figureName(geometry::Figure figure)
{
    return QCoreApplication::translate("Layout", geometry::figureCaption(figure));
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

namespace {

// The parts joined again by the separator, as many on a line as fit.
QStringList fitted(const QString &text, const QFontMetricsF &metrics, double width, int level);

// Fills each line until the next character would pass the width. A character wider than the width
// still gets a line to itself, so the loop moves on, and an empty text gives one empty line.
QStringList byCharacters(const QString &text, const QFontMetricsF &metrics, double width)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair stays together.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = line + text.mid(i, n);
        if (!line.isEmpty() && metrics.horizontalAdvance(next) > width) {
            lines << line;
            line = text.mid(i, n);
        } else {
            line = next;
        }
        i += n;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// The level picks the separator: 0 two blanks, 1 one blank, above that single characters. With
// room for ten characters of equal width, "aaaa  bbbb  cc" gives "aaaa  bbbb" and "cc".
QStringList fitted(const QString &text, const QFontMetricsF &metrics, double width, int level)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    if (level > 1)
        return byCharacters(text, metrics, width);
    const QString separator = level == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
    const QStringList parts = text.split(separator, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return fitted(text, metrics, width, level + 1);
    QStringList lines;
    QString line;
    for (const QString &part : parts) {
        const QString joined = line.isEmpty() ? part : line + separator + part;
        // A line's first part is taken unmeasured; the call on the finished line breaks it at the
        // next level if it is too wide.
        if (line.isEmpty() || metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        lines << fitted(line, metrics, width, level + 1);
        line = part;
    }
    lines << fitted(line, metrics, width, level + 1);
    return lines;
}

} // namespace

QStringList brokenLines(const QString &text, const QFontMetricsF &metrics, double width)
{
    // Written as a negation so that a NaN width also leaves the text whole.
    if (!(width > 0.0))
        return {text};
    return fitted(text, metrics, width, 0);
}

} // namespace output

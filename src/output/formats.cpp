/*
 * Answers what the rest of the export asks about a format from one constexpr table, a row per
 * format. Lookups scan the rows in order, by format in one direction and by suffix in the other,
 * and the text helpers build on the same rows. The table is static, so the spans and references
 * handed out stay valid for the whole run.
 */
#include "output/formats.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace output {

namespace {

// clang-format off
constexpr std::array<FormatRow, 4> kFormats = {{
    {Format::Png,  "png", QT_TRANSLATE_NOOP("Export", "Immagine PNG (*.png)"),              WidthUnit::Pixels,      16, 10000, 0},
    {Format::Svg,  "svg", QT_TRANSLATE_NOOP("Export", "Disegno SVG (*.svg)"),               WidthUnit::Centimetres, 1,  100,   1},
    {Format::Pdf,  "pdf", QT_TRANSLATE_NOOP("Export", "Pagina PDF A4 con legenda (*.pdf)"), WidthUnit::Centimetres, 1,  100,   1},
    {Format::Tikz, "tex", QT_TRANSLATE_NOOP("Export", "TikZ per LaTeX (*.tex)"),            WidthUnit::Centimetres, 1,  100,   1},
}};
// clang-format on

} // namespace

std::span<const FormatRow> formats()
{
    return kFormats;
}

// Falls back to the first row, PNG, when no row matches, so the reference returned always points
// to a row.
const FormatRow &rowOf(Format format)
{
    for (const FormatRow &row : kFormats) {
        if (row.format == format)
            return row;
    }
    return kFormats.front();
}

QString suffix(Format format)
{
    return QString::fromLatin1(rowOf(format).suffix);
}

std::optional<Format> formatOfSuffix(const QString &text)
{
    // The rows hold lower-case suffixes, so "PNG" finds "png"; a text with its dot, ".png", finds
    // none.
    const QString s = text.toLower();
    for (const FormatRow &row : kFormats) {
        if (s == QLatin1String(row.suffix))
            return row.format;
    }
    return std::nullopt;
}

QString unitText(WidthUnit unit)
{
    return unit == WidthUnit::Pixels ? QStringLiteral("pixel") : QStringLiteral("cm");
}

QString suffixList()
{
    QStringList names;
    for (const FormatRow &row : kFormats)
        names << QLatin1Char('.') + QLatin1String(row.suffix);
    const QString last = names.takeLast();
    //: The suffixes listed: "%1" all but the last, joined by commas, "%2" the last.
    return QCoreApplication::translate("Export", "%1 o %2").arg(names.join(QStringLiteral(", ")), last);
}

} // namespace output

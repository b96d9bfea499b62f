/*
 * Turns the save dialog's answer into a path, a format and save options, or into a refusal
 * message. The typed suffix outranks the chosen type: saveTarget has formatOfName settle the
 * format first, takes the unit from that format's row and reads the width in it. Both functions
 * test the suffix in the same order, the table and then the other images, and must stay in step or
 * path and format would disagree.
 */
#include "output/savetarget.h"

#include <QCoreApplication>

#include <cmath>

namespace output {

namespace {

// The name's suffix: what follows its last dot, in its last part.
QString suffixOf(const QString &name)
{
    // A dot in a folder's name does not count: "a.b/nome" has no suffix.
    const QString last = name.section(QLatin1Char('/'), -1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : last.mid(dot + 1);
}

} // namespace

// A format the table does not list gives 0, the same as the first row.
std::size_t indexOf(Format format)
{
    const std::span<const FormatRow> rows = formats();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].format == format)
            return i;
    }
    return 0;
}

Format formatOfName(const QString &name, Format chosen, const QStringList &otherImages)
{
    const QString suffix = suffixOf(name).toLower();
    if (suffix.isEmpty())
        return chosen;
    if (const std::optional<Format> format = formatOfSuffix(suffix))
        return *format;
    if (otherImages.contains(suffix))
        return Format::Png;
    return chosen;
}

SaveTarget saveTarget(const QString &typed, Format chosen, double width, std::span<const double> proposed,
                      const QStringList &otherImages, bool isFolder)
{
    SaveTarget target;
    const QString suffix = suffixOf(typed);
    const QString lower = suffix.toLower();
    target.format = formatOfName(typed, chosen, otherImages);
    target.unit = rowOf(target.format).unit;
    if (suffix.isEmpty()) {
        target.path = typed;
        if (!isFolder) {
            if (!target.path.endsWith(QLatin1Char('.')))
                target.path += QLatin1Char('.');
            target.path += output::suffix(target.format);
        }
    } else if (formatOfSuffix(lower)) {
        target.path = typed;
    } else if (otherImages.contains(lower)) {
        target.path = typed;
        // "foto.JPG" keeps its path as typed, with format Png and imageFormat "jpg".
        target.options.imageFormat = lower.toLatin1();
    } else {
        target.refusal
            = QCoreApplication::translate("Export",
                                          "L'immagine non è stata salvata: i file «.%1» non si possono scrivere; "
                                          "scegliere un nome che finisca in %2.")
                  .arg(suffix, suffixList());
        return target;
    }
    const std::size_t index = indexOf(target.format);
    // The comparison is exact, so an untouched width leaves the options at their defaults; a
    // format without a proposed width takes any positive one.
    if (width > 0 && (index >= proposed.size() || width != proposed[index])) {
        if (target.unit == WidthUnit::Pixels)
            target.options.widthPixels = int(std::lround(width));
        else
            target.options.widthCentimetres = width;
    }
    return target;
}

} // namespace output

#pragma once

#include "output/export.h"
#include "output/formats.h"

#include <QString>
#include <QStringList>

#include <span>

// Where "Salva immagine..." writes and how, from what the user gave the
// save dialog: the name typed, the type chosen in its list and the width
// entered. Nothing here looks at the file system.
namespace output {

// What the name typed asks for, whatever the list shows: a suffix of the
// table its format; another image suffix Qt writes (otherImages: jpg,
// bmp...) an image in that format; any other name, or none, the type chosen.
Format formatOfName(const QString &name, Format chosen, const QStringList &otherImages);

// The format's place in the table.
std::size_t indexOf(Format format);

struct SaveTarget
{
    // The file written: the name typed, or with the chosen type's suffix
    // when it has none ("nome." takes only the letters). Empty when the
    // name is refused.
    QString path;
    Format format = Format::Png;
    // The width's unit for that format: the dialog's width is read in it.
    WidthUnit unit = WidthUnit::Pixels;
    // The image format, and the width asked for where it is not the one
    // proposed (a width left as proposed gives the figure as it was before
    // sizes could be chosen).
    SaveOptions options;
    // The message for a name whose suffix no writer takes.
    QString refusal;
};

// The dialog's answer made into a target. The width is in the unit of the
// name's format, as the dialog shows it; proposed holds the width the
// dialog proposed for each format, in the table's order. isFolder: the name
// is that of a folder, which keeps it as it is (writing to it then fails
// with its own message).
SaveTarget saveTarget(const QString &typed, Format chosen, double width, std::span<const double> proposed,
                      const QStringList &otherImages, bool isFolder = false);

} // namespace output

#pragma once

#include <QString>

#include <optional>
#include <span>

// The formats a figure is exported in, one row each: what a file's suffix
// asks for, how the save dialog names it, the unit of its width and the
// width's limits. The save dialog, the command line and its help all read
// this table; the bash completion and the manual page list the same
// suffixes (a test compares them).
namespace output {

// Tikz: a TikZ picture for a LaTeX worksheet (tikz.h).
enum class Format { Png, Svg, Pdf, Tikz };

enum class WidthUnit { Pixels, Centimetres };

struct FormatRow
{
    Format format;
    const char *suffix; // without the dot, lower case
    const char *filter; // the save dialog's type, its pattern included
    WidthUnit unit;
    // The width's limits in that unit, on the command line and in the
    // dialog; a PNG's a whole number of pixels. In the window a PDF is an A4
    // page, whose figure is also at most as wide as the page leaves it.
    double minimum;
    double maximum;
    int decimals;
};

// Every format, in the save dialog's order.
std::span<const FormatRow> formats();

const FormatRow &rowOf(Format format);

// The file suffix of a format ("tex" for TikZ).
QString suffix(Format format);

// The format a suffix asks for, in any case; none for a suffix the table
// does not hold.
std::optional<Format> formatOfSuffix(const QString &suffix);

// The unit as the dialog shows it beside the width ("pixel", "cm") and as
// a message names it ("pixel", "centimetri").
QString unitText(WidthUnit unit);

// The suffixes as a text lists them: ".png, .svg, .pdf o .tex".
QString suffixList();

} // namespace output

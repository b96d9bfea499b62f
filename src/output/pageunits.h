#pragma once

#include "common/programinfo.h"

#include <QString>

// What the page and the files share of the page's measures: a page is laid
// out in units of 1/96 inch, the type in points; the program's title heads
// a page and names a vector file.
namespace output {

inline constexpr double kPageUnitsPerInch = 96.0;
inline constexpr double kPagePixelsPerPoint = kPageUnitsPerInch / 72.0;

inline QString title()
{
    return QString::fromUtf8(common::kProgramTitle);
}

} // namespace output

#include "numbers/numbertext.h"

#include <cmath>

namespace numbers {

QString numberToText(double value, const QLocale &locale)
{
    // A whole number, as most of the program's values are, reads the same
    // through the integer conversion, which spares the search for the
    // shortest digits (a plot's legend row and undo step name five).
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return locale.toString(qint64(value));
    return locale.toString(value, 'g', 15);
}

} // namespace numbers

/*
 * Writes at most 15 significant digits, so 0.1 + 0.2 shows as 0.3.
 */
#include "app/numbertext.h"

namespace app {

QString numberToText(double value, const QLocale &locale)
{
    return locale.toString(value, 'g', 15);
}

} // namespace app

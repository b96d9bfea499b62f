#include "numbers/numbertext.h"

namespace numbers {

QString numberToText(double value, const QLocale &locale)
{
    return locale.toString(value, 'g', 15);
}

} // namespace numbers

#include "parameters/numberreader.h"

#include <cmath>

namespace parameters {

std::optional<double> readNumber(QStringView text, const QLocale &locale)
{
    // QLocale reads the whole text or fails, checks where group separators
    // stand and reports overflow and underflow; it does take "inf" and
    // "nan" as numbers, which the program has no use for.
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace parameters

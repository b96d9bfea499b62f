#include "numbers/numberreader.h"

#include <cmath>

namespace numbers {

namespace {

// Whether the text writes its integer part in digit groups whose first group
// starts with 0, as "0.123" or "01.234" under Italian settings: no way of
// writing a number, though QLocale reads "0.123" there as 123.
bool groupsAfterLeadingZero(QStringView text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    if (group.isEmpty())
        return false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+' || text[i] == QChar(0x2212)))
        ++i;
    if (i >= n || text[i] != u'0')
        return false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    return text.sliced(i).startsWith(group);
}

} // namespace

std::optional<double> readNumber(QStringView text, const QLocale &locale)
{
    // QLocale reads the whole text or fails, checks where group separators
    // stand and reports overflow and underflow; it does take "inf" and
    // "nan" as numbers, which the program has no use for.
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || groupsAfterLeadingZero(text, locale))
        return std::nullopt;
    return value;
}

} // namespace numbers

// Coverage-guided fuzzing of the number reader, the one place where text the
// user typed becomes a number.
//
// For every input, read as UTF-8 (and, for odd lengths too, as UTF-16), the
// reader must not crash, and:
//  - a text it accepts gives a finite double;
//  - it gives the same answer every time for the same text;
//  - Italian and C settings are the same rules with the decimal point and the
//    group separator exchanged, so a text read under Italian settings gives
//    exactly what the text with '.' and ',' swapped gives under C settings;
//  - a plain decimal text without separators reads the same under both, and
//    as strtod reads it;
//  - an accepted value shown as text and read back gives the value again
//    (to the 15 digits the program shows).
#include "parameters/numberreader.h"
#include "app/numbertext.h"

#include <QLocale>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const QLocale &italian()
{
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

const QLocale &c()
{
    static const QLocale locale = QLocale::c();
    return locale;
}

[[noreturn]] void fault(const char *what, const QString &text)
{
    std::fprintf(stderr, "number reader fault: %s for text \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

QString swapSeparators(const QString &text)
{
    QString swapped = text;
    for (QChar &ch : swapped) {
        if (ch == QLatin1Char('.'))
            ch = QLatin1Char(',');
        else if (ch == QLatin1Char(','))
            ch = QLatin1Char('.');
    }
    return swapped;
}

bool plainDecimal(const QString &text)
{
    // Digits, at most one point, an optional leading minus and an exponent
    // of digits: what both settings and strtod agree on.
    static const auto isDigit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    int i = 0;
    const int n = int(text.size());
    if (i < n && text[i] == QLatin1Char('-'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && text[i] == QLatin1Char('-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

void check(const QString &text)
{
    const std::optional<double> it = parameters::readNumber(text, italian());
    const std::optional<double> cc = parameters::readNumber(text, c());

    for (const auto &value : {it, cc})
        if (value && !std::isfinite(*value))
            fault("accepted a value that is not finite", text);

    if (parameters::readNumber(text, italian()) != it)
        fault("two reads of the same text differ", text);

    const std::optional<double> swapped = parameters::readNumber(swapSeparators(text), c());
    if (swapped != it)
        fault("Italian reading differs from the C reading with separators swapped", text);

    if (plainDecimal(text)) {
        if (it != cc)
            fault("a plain decimal reads differently under the two settings", text);
        errno = 0;
        const std::string utf8 = text.toStdString();
        const double reference = std::strtod(utf8.c_str(), nullptr);
        const bool outOfRange = errno == ERANGE;
        if (cc && *cc != reference)
            fault("a plain decimal reads otherwise than strtod reads it", text);
        if (!cc && !outOfRange && reference != 0.0)
            fault("a plain decimal that strtod reads was refused", text);
    }

    for (const auto *locale : {&italian(), &c()}) {
        const std::optional<double> value = parameters::readNumber(text, *locale);
        if (!value)
            continue;
        const QString shown = app::numberToText(*value, *locale);
        const std::optional<double> again = parameters::readNumber(shown, *locale);
        if (!again)
            fault("the text a value is shown as does not read back", text);
        const double tolerance = std::abs(*value) * 1e-14;
        if (std::abs(*again - *value) > tolerance)
            fault("a value shown and read back changed", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Keep single runs short; long texts are tested on their own.
    if (size > 4096)
        return 0;
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (size % 2 == 0)
        check(QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2)));
    return 0;
}

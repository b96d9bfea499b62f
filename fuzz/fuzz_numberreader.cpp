// Coverage-guided fuzzing of the number reader, the one place where text the
// user typed becomes a number.
//
// Every input is read as UTF-8 and, at even lengths, as UTF-16 too. For each
// text the reader must not crash, and:
//  - under Italian and under C settings it accepts exactly the texts that
//    the written rules of those settings accept, and gives the value those
//    rules give (a reader of its own below, parametrised by the decimal and
//    group separators, with the digits then read by strtod);
//  - a text it accepts gives a finite double;
//  - it gives the same answer every time for the same text;
//  - Italian and C settings are the same rules with the decimal point and the
//    group separator exchanged;
//  - an accepted value shown as text and read back gives the value again
//    (to the 15 digits the program shows);
//  - for one input in 64, the text buried in thousands of blanks, and
//    with thousands of zeros before its first digit, is still read whole by
//    the same rules: nothing is read from a shortened text.
#include "numbers/numberreader.h"
#include "numbers/numbertext.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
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

[[noreturn]] void fault(const char *what, const QString &text, const char *settings = "")
{
    QString shown = text;
    if (shown.size() > 200)
        shown = shown.left(100) + QStringLiteral("...(%1 characters)...").arg(text.size()) + shown.right(100);
    std::fprintf(stderr, "number reader fault%s%s: %s for text \"%s\"\n", *settings ? " under " : "", settings, what,
                 shown.toUtf8().constData());
    std::abort();
}

// The rules a text must follow to be a number, for one decimal separator
// and one group separator:
//   blanks, an optional sign, the integer digits, optionally the decimal
//   separator and the fraction digits, optionally an exponent, blanks;
// with at least one digit before the exponent. The integer digits are
// either plain, or one to three digits, the first of them not 0, followed
// by groups of a separator and exactly three digits. The exponent is e or E, an optional sign and at
// least one digit. A sign is '+', '-' or the minus sign U+2212. Blanks are
// what QChar::isSpace() counts as blank. Only the digits 0 to 9 count.
// The value is then what strtod gives for the digits with the separators
// taken out; a text whose value overflows, or underflows to zero while a
// digit of it is not 0, is not a number.
struct Separators
{
    char16_t decimal;
    char16_t group;
};

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool isSign(QChar ch)
{
    return ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == QChar(0x2212);
}

char signOf(QChar ch)
{
    return ch == QLatin1Char('+') ? '+' : '-';
}

std::optional<double> byTheRules(const QString &text, Separators s)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i].isSpace())
        ++i;
    while (end > i && text[end - 1].isSpace())
        --end;

    std::string plain; // the text as strtod reads it
    plain.reserve(size_t(end - i) + 1);
    bool nonZeroDigit = false;
    const auto takeDigits = [&](int *count) {
        while (i < end && isDigit(text[i])) {
            const char digit = char(text[i].unicode());
            nonZeroDigit = nonZeroDigit || digit != '0';
            plain += digit;
            ++i;
            ++*count;
        }
    };

    if (i < end && isSign(text[i]))
        plain += signOf(text[i++]);

    int integerDigits = 0;
    const qsizetype integerStart = i;
    takeDigits(&integerDigits);
    if (i < end && text[i] == QChar(s.group)) {
        if (integerDigits < 1 || integerDigits > 3 || text[integerStart] == QLatin1Char('0'))
            return std::nullopt;
        while (i < end && text[i] == QChar(s.group)) {
            ++i;
            int group = 0;
            takeDigits(&group);
            if (group != 3)
                return std::nullopt;
            integerDigits += group;
        }
    }
    int fractionDigits = 0;
    if (i < end && text[i] == QChar(s.decimal)) {
        ++i;
        plain += '.';
        takeDigits(&fractionDigits);
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    const bool mantissaNonZero = nonZeroDigit;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        plain += 'e';
        if (i < end && isSign(text[i]))
            plain += signOf(text[i++]);
        int exponentDigits = 0;
        takeDigits(&exponentDigits);
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    const double value = std::strtod(plain.c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0 && mantissaNonZero)
        return std::nullopt;
    return value;
}

constexpr Separators kItalianSeparators{u',', u'.'};
constexpr Separators kCSeparators{u'.', u','};

// Same answer, to the bit: a refusal both ways, or the same double (the
// sign of a zero included).
bool same(std::optional<double> a, std::optional<double> b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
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

void checkAgainstTheRules(const QString &text)
{
    const std::optional<double> it = numbers::readNumber(text, italian());
    const std::optional<double> cc = numbers::readNumber(text, c());
    if (!same(it, byTheRules(text, kItalianSeparators)))
        fault(it ? "accepted a text the rules refuse, or read another value" : "refused a number", text, "Italian");
    if (!same(cc, byTheRules(text, kCSeparators)))
        fault(cc ? "accepted a text the rules refuse, or read another value" : "refused a number", text, "C");
}

void check(const QString &text)
{
    const std::optional<double> it = numbers::readNumber(text, italian());
    const std::optional<double> cc = numbers::readNumber(text, c());

    for (const auto &value : {it, cc})
        if (value && !std::isfinite(*value))
            fault("accepted a value that is not finite", text);

    if (!same(numbers::readNumber(text, italian()), it))
        fault("two reads of the same text differ", text);

    checkAgainstTheRules(text);

    if (!same(numbers::readNumber(swapSeparators(text), c()), it))
        fault("Italian reading differs from the C reading with separators swapped", text);

    // A value shown with 15 significant digits reads back, unless those
    // digits round it past the largest double.
    constexpr double kLargestShown = 1.79769313486231e308;
    for (const auto *locale : {&italian(), &c()}) {
        const std::optional<double> value = numbers::readNumber(text, *locale);
        if (!value || std::abs(*value) > kLargestShown)
            continue;
        const QString shown = numbers::numberToText(*value, *locale);
        const std::optional<double> again = numbers::readNumber(shown, *locale);
        if (!again)
            fault("the text a value is shown as does not read back", text);
        const double tolerance = std::abs(*value) * 1e-14;
        if (std::abs(*again - *value) > tolerance)
            fault("a value shown and read back changed", text);
    }
}

// The same text made long: well past any buffer a reader might keep.
void checkLong(const QString &text)
{
    constexpr qsizetype kLength = 5000;
    const QString blanks(kLength, QLatin1Char(' '));
    checkAgainstTheRules(blanks + text + blanks);

    // Zeros before the first digit, after any blanks and sign.
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    if (at < text.size() && isSign(text[at]))
        ++at;
    checkAgainstTheRules(text.left(at) + QString(kLength, QLatin1Char('0')) + text.mid(at));
    // And zeros after the last character, where they belong to whatever
    // the text ends with.
    checkAgainstTheRules(text + QString(kLength, QLatin1Char('0')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Long inputs only slow the search down; long texts are made below.
    if (size > 4096)
        return 0;
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    check(utf8);
    // One input in 64, chosen by its content so that a run replays.
    std::uint32_t hash = 2166136261u;
    for (std::size_t k = 0; k < size; ++k)
        hash = (hash ^ data[k]) * 16777619u;
    const bool makeLong = (hash & 63u) == 0;
    if (makeLong)
        checkLong(utf8);
    if (size % 2 == 0) {
        const QString utf16 = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
        check(utf16);
        if (makeLong)
            checkLong(utf16);
    }
    return 0;
}

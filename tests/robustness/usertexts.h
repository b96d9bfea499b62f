#pragma once

// The random source of the random sessions and the texts a user types or
// pastes into the boxes, some of them made to be known numbers or known
// refusals.
#include "numbers/numbertext.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>

namespace robustness {

// The random source: one engine, its draws in a fixed order.

class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    int below(int n) { return int(m_engine() % std::uint64_t(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    double unit() { return double(m_engine() >> 11) * 0x1.0p-53; }
    template<typename T>
    T pick(std::initializer_list<T> choices)
    {
        return *(choices.begin() + below(int(choices.size())));
    }

private:
    std::mt19937_64 m_engine;
};

// Texts a user types or pastes.

// What a text is known to read as, when it was made to read so.
struct Known
{
    bool number = false;
    double value = 0.0;
    double tolerance = 0.0; // relative; 0 means exactly
};

struct Text
{
    QString text;
    std::optional<Known> known;
};

inline Known exactly(double value)
{
    return {true, value, 0.0};
}

inline const Known kRefused{false, 0.0, 0.0};

inline QString blanks(Random &random, int count)
{
    static const char16_t kinds[] = {u' ', u' ', u' ', 0x00A0, 0x2009, 0x202F, 0x3000};
    QString s;
    s.reserve(count);
    for (int i = 0; i < count; ++i)
        s += QChar(kinds[random.below(int(std::size(kinds)))]);
    return s;
}

// A number written under the regional settings, as a user would type it.
inline Text numberText(Random &random)
{
    const QLocale locale = QLocale::system();
    switch (random.below(8)) {
    case 0: {
        const qlonglong v = random.between(-400, 400);
        return {locale.toString(v), exactly(double(v))};
    }
    case 1: {
        // With the locale's digit grouping where it groups.
        const qlonglong v = qlonglong(random.between(-10000000, 10000000));
        return {locale.toString(v), exactly(double(v))};
    }
    case 2: {
        const double v = std::round((random.unit() * 2000.0 - 1000.0) * 1000.0) / 1000.0;
        return {numbers::numberToText(v), Known{true, v, 1e-14}};
    }
    case 3: {
        // From the very small to the very large, either sign.
        const double sign = random.percent(50) ? -1.0 : 1.0;
        const double mantissa = 1.0 + random.unit() * 9.0;
        const double v = sign * mantissa * std::pow(10.0, random.between(-300, 300));
        return {numbers::numberToText(v), Known{true, v, 1e-14}};
    }
    case 4: {
        const int v = random.between(-90, 400);
        const QString sign = v >= 0 && random.percent(50) ? QStringLiteral("+") : QString();
        const QString before = blanks(random, random.between(0, 2));
        const QString after = blanks(random, random.between(0, 2));
        return {before + sign + QString::number(v) + after, exactly(v)};
    }
    case 5: {
        // Close to the largest double: the projection overflows.
        const double sign = random.percent(50) ? -1.0 : 1.0;
        const double v = sign * (1.0 + random.unit() * 0.79) * 1e308;
        return {numbers::numberToText(v), Known{true, v, 1e-14}};
    }
    case 6: {
        // Below the smallest normal double.
        const double sign = random.percent(50) ? -1.0 : 1.0;
        const double v = sign * (1.0 + random.unit() * 9.0) * std::pow(10.0, -random.between(308, 322));
        return {numbers::numberToText(v), Known{true, v, 1e-14}};
    }
    default: {
        const int v = random.between(0, 360);
        return {QString::number(v), exactly(v)};
    }
    }
}

// Texts that are never numbers.
inline Text refusedText(Random &random)
{
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    const QString texts[] = {
        QStringLiteral("abc"),   QStringLiteral("inf"),
        QStringLiteral("-inf"),  QStringLiteral("nan"),
        QStringLiteral("1e999"), QStringLiteral("--1"),
        QStringLiteral("   "),   QStringLiteral("1e"),
        QStringLiteral("3 4"),   comma ? QStringLiteral("2.5") : QStringLiteral("2,5"),
        QStringLiteral("1,2,3"), QStringLiteral("1.2.3"),
        QStringLiteral("x30"),   QString::fromUtf8("\u0663\u0660"),
    };
    return {texts[random.below(int(std::size(texts)))], kRefused};
}

// Characters a user may type: digits, separators, signs, letters, digits of
// other scripts (one beyond the basic plane), blanks.
inline char32_t typedCharacter(Random &random)
{
    switch (random.below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return U'0' + char32_t(random.below(10));
    case 4:
        return random.pick({U'.', U','});
    case 5:
        return random.pick({U'-', U'+', char32_t(0x2212)});
    case 6:
        return random.pick({U'e', U'E', U'a', U'x', U'i', U'n', U'f', U'N'});
    case 7: {
        const char32_t zeros[] = {0x0660, 0x06F0, 0x0966, 0xFF10, 0x1D7CE};
        return zeros[random.below(int(std::size(zeros)))] + char32_t(random.below(10));
    }
    default:
        return random.pick({U' ', char32_t(0x00A0), char32_t(0x2009), char32_t(0x202F), char32_t(0x3000)});
    }
}

// Pasted texts may hold anything a clipboard holds, control characters, a
// lone surrogate and invisible characters too.
inline char32_t pastedCharacter(Random &random)
{
    if (random.percent(85))
        return typedCharacter(random);
    return random.pick({U'\t', U'\n', U'\r', U'\0', char32_t(0xD800), char32_t(0x200B), char32_t(0xFEFF)});
}

inline QString randomText(Random &random, int length, bool pasted)
{
    QString s;
    for (int i = 0; i < length; ++i) {
        const char32_t ch = pasted ? pastedCharacter(random) : typedCharacter(random);
        if (ch >= 0xD800 && ch < 0xE000)
            s += QChar(char16_t(ch));
        else
            s += QString::fromUcs4(&ch, 1);
    }
    return s;
}

// Pastes of thousands of characters: numbers behind or before long runs of
// zeros and blanks, a number with a long tail that spoils it, values beyond
// the double range, or anything at all.
inline Text longText(Random &random)
{
    // A quarter of them 100 000 characters long, the others from 2000 to
    // 40 000, most of them short: the boxes lay out their whole text again
    // at each key.
    const int n = random.percent(25) ? 100000 : int(2000.0 * std::pow(20.0, random.unit()));
    const QString decimal = QLocale::system().decimalPoint();
    switch (random.below(8)) {
    case 0:
        return {QString(n, QLatin1Char('0')) + QStringLiteral("30"), exactly(30)};
    case 1: {
        const QString before = blanks(random, n);
        const QString after = blanks(random, n / 2);
        return {before + QStringLiteral("7") + after, exactly(7)};
    }
    case 2:
        return {QStringLiteral("1") + decimal + QStringLiteral("5") + QString(n, QLatin1Char('0'))
                    + QStringLiteral("e2"),
                exactly(150)};
    case 3:
        return {QStringLiteral("30") + blanks(random, n) + QStringLiteral("x"), kRefused};
    case 4:
        return {QStringLiteral("1") + QString(n, QLatin1Char('0')), kRefused}; // beyond the largest double
    case 5:
        return {QStringLiteral("0") + decimal + QString(n, QLatin1Char('0')) + QStringLiteral("1"),
                kRefused}; // too small to be told from zero
    case 6: {
        QString digits = QString::number(random.between(1, 9));
        digits.reserve(n);
        for (int i = 0; i < n; ++i)
            digits += QChar(u'0' + random.below(10));
        return {digits, kRefused};
    }
    default:
        return {randomText(random, n, true), std::nullopt};
    }
}

inline QString shortened(const QString &text)
{
    QString s = text.size() > 40 ? text.left(20) + QStringLiteral("...(%1)...").arg(text.size()) + text.right(12)
                                 : text;
    QString visible;
    for (QChar ch : s) {
        if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7f && ch.unicode() < 0xa0) || ch.isSurrogate()
            || ch.unicode() >= 0x2000)
            visible += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            visible += ch;
    }
    return QLatin1Char('"') + visible + QLatin1Char('"');
}

} // namespace robustness

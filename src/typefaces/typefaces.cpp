/*
 * Maps each typeface of the program to a ranked list of font families and builds QFont objects
 * from it. font() takes its list from families(), and defaultWindowFont() is one fixed call of
 * font().
 */
#include "typefaces/typefaces.h"

namespace typefaces {

QStringList families(Typeface face)
{
    switch (face) {
    case Typeface::MsSansSerif:
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Sans Serif")};
    case Typeface::CourierNew:
        return {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono"),
                QStringLiteral("Monospace")};
    case Typeface::TimesNewRoman:
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif"),
                QStringLiteral("Serif")};
    case Typeface::Symbol:
        // URW's metric clone of the Symbol typeface (Symbol-encoded: Greek
        // and signs at their byte codes), else a Unicode face with Greek
        // italic and the brace pieces.
        return {QStringLiteral("Standard Symbols PS"), QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")};
    }
    // Reached only with a value outside the enumeration, since each named face returns inside the
    // switch.
    return {};
}

QFont font(Typeface face, double pointSize, bool bold, bool italic)
{
    QFont result;
    result.setFamilies(families(face));
    result.setPointSizeF(pointSize);
    result.setBold(bold);
    result.setItalic(italic);
    // The hint guides Qt's substitution when none of the listed families is found; Symbol shares
    // the serif hint with TimesNewRoman.
    result.setStyleHint(face == Typeface::CourierNew    ? QFont::TypeWriter
                        : face == Typeface::MsSansSerif ? QFont::SansSerif
                                                        : QFont::Serif);
    return result;
}

QFont defaultWindowFont()
{
    // The fraction survives because font() sets the size as a real number: at 96 dots per inch it
    // comes to 11 pixels.
    return font(Typeface::MsSansSerif, 8.25);
}

} // namespace typefaces

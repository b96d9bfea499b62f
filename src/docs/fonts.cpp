/*
 * Turns text in a face into positioned glyphs, measured in ems. For each face the font book keeps
 * a queue of family names and a list of fonts already loaded; shaping walks the loaded fonts,
 * loads another when none fits, and stops at the first that covers the whole text. Raw fonts are
 * held at one pixel per font unit, so dividing by the units per em gives ems. Slants a family
 * lacks are recorded as a shear, and symbol-encoded families are reached through translated codes.
 */
#include "docs/fonts.h"

#include "typefaces/typefaces.h"

#include <QFont>
#include <QFontDatabase>

namespace docs {

namespace {

// The shear FreeType gives a face shown oblique (about 12 degrees).
constexpr double kSyntheticSlant = 0x0366A / 65536.0;

bool isItalic(Face face)
{
    return face == Face::SerifItalic || face == Face::Greek;
}

// Upright and italic faces share a typeface here; isItalic() tells them apart. The return after
// the switch covers values outside the enumeration.
typefaces::Typeface typefaceOf(Face face)
{
    switch (face) {
    case Face::Prose:
        return typefaces::Typeface::CourierNew;
    case Face::Serif:
    case Face::SerifItalic:
        return typefaces::Typeface::TimesNewRoman;
    case Face::Symbol:
    case Face::Greek:
        return typefaces::Typeface::Symbol;
    }
    return typefaces::Typeface::TimesNewRoman;
}

bool hasItalicStyle(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString &style : styles) {
        if (QFontDatabase::italic(family, style))
            return true;
    }
    return false;
}

// The 2048 pixel size only serves to obtain a raw font; it is then reset to the font's own units
// per em, so a 1000-unit font ends at 1000 pixels. On failure the family stays empty and raw is
// invalid, which callers must test.
FaceFont makeFaceFont(const QFont &request, const QString &family, bool symbolEncoded, double slant)
{
    QFont font = request;
    font.setPixelSize(2048);
    font.setHintingPreference(QFont::PreferNoHinting);
    FaceFont face;
    face.raw = QRawFont::fromFont(font);
    if (!face.raw.isValid())
        return face;
    face.raw.setPixelSize(face.raw.unitsPerEm());
    face.family = family;
    face.symbolEncoded = symbolEncoded;
    face.slant = slant;
    return face;
}

FaceFont installedFamily(const QString &family, bool italic)
{
    // Three outcomes: upright wanted, no slant; italic wanted and present, the real style; italic
    // wanted but absent, the upright style plus the synthetic shear. The two never combine, or
    // letters would lean twice.
    const bool realItalic = italic && hasItalicStyle(family);
    QFont request(family);
    request.setItalic(realItalic);
    const bool symbolEncoded = QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
    return makeFaceFont(request, family, symbolEncoded, italic && !realItalic ? kSyntheticSlant : 0.0);
}

// Maps character for character, so the length is unchanged and glyph counts can still be compared
// with the original text.
QString encodeFor(const FaceFont &face, const QString &text)
{
    if (!face.symbolEncoded)
        return text;
    QString encoded;
    encoded.reserve(text.size());
    for (QChar c : text)
        encoded.append(symbolEncoding(c));
    return encoded;
}

// Glyph 0 stands for a missing character. The count must match too, so a surrogate pair, two
// QChars for one glyph, is refused. Empty text passes.
bool hasEveryGlyph(const QList<quint32> &glyphs, qsizetype characters)
{
    if (glyphs.size() != characters)
        return false;
    for (quint32 g : glyphs) {
        if (g == 0)
            return false;
    }
    return true;
}

} // namespace

QChar symbolEncoding(QChar unicode)
{
    switch (unicode.unicode()) {
    case 0x03B1:
        return QChar(0x61); // α
    case 0x03B2:
        return QChar(0x62); // β
    case 0x03BC:
        return QChar(0x6D); // μ
    case 0x2212:
        return QChar(0x2D); // minus
    case 0x2264:
        return QChar(0xA3); // ≤
    case 0x00B0:
        return QChar(0xB0); // °
    case 0x23A7:
        return QChar(0xEC); // brace, upper hook
    case 0x23A8:
        return QChar(0xED); // brace, middle piece
    case 0x23A9:
        return QChar(0xEE); // brace, lower hook
    case 0x23AA:
        return QChar(0xEF); // brace, extension
    default:
        break;
    }
    // Blanks, digits and most ASCII signs keep their codes; the few that
    // the Symbol encoding puts elsewhere have no place here.
    const char16_t u = unicode.unicode();
    // Letters fall outside this range and yield a null QChar. "=" (0x3D) keeps its code, while the
    // ASCII hyphen (0x2D) is refused because that code holds the true minus, mapped above from
    // U+2212.
    if (u >= 0x20 && u <= 0x3F && u != 0x22 && u != 0x24 && u != 0x27 && u != 0x2A && u != 0x2D)
        return unicode;
    return QChar();
}

QStringList FontBook::programFamilies(Face face)
{
    return typefaces::families(typefaceOf(face));
}

FontBook::FontBook()
    : FontBook(&FontBook::programFamilies)
{
}

FontBook::FontBook(FamilyList families)
    : m_families(std::move(families))
{
}

// Asks for a face's family list on first use and keeps the entry. The reference points into the
// hash, where a later insertion for another face may move it, so it should not be held across
// calls for different faces.
FontBook::Candidates &FontBook::candidates(Face face) const
{
    const int key = int(face);
    auto it = m_candidates.find(key);
    if (it == m_candidates.end())
        it = m_candidates.insert(key, Candidates{m_families(face), false, {}});
    return *it;
}

// Appends exactly one font when it returns true and none when it returns false; shape() relies on
// this. Names leave the queue as they are tried, so an unusable family is not tried again.
bool FontBook::loadNext(Face face, Candidates &c) const
{
    // Asking the font configuration about a family is slow; the installed
    // families' own names are known at once, and only an alias (such as
    // "Monospace") needs the question.
    static const QStringList installed = QFontDatabase::families();
    while (!c.families.isEmpty()) {
        const QString family = c.families.takeFirst();
        // The cheap list lookup comes first, so the slow question is put only for names not found
        // there.
        if (!installed.contains(family) && !QFontDatabase::hasFamily(family))
            continue;
        FaceFont f = installedFamily(family, isItalic(face));
        if (!f.raw.isValid())
            continue;
        c.loaded.append(f);
        return true;
    }
    if (c.lastResortTried)
        return false;
    // Set before the attempt, so that a failure is not repeated on the next call.
    c.lastResortTried = true;
    // Whatever the font configuration offers for the list, as a last resort.
    QFont request;
    // The list is asked for afresh, because the queue has been emptied by now.
    request.setFamilies(m_families(face));
    request.setItalic(isItalic(face));
    request.setStyleHint(face == Face::Prose ? QFont::TypeWriter : QFont::Serif);
    FaceFont last = makeFaceFont(request, QString(), false, 0.0);
    if (!last.raw.isValid())
        return false;
    // The family is known only once the request has been resolved, so the name and the encoding
    // are filled in afterwards.
    last.family = last.raw.familyName();
    last.symbolEncoded = QFontDatabase::writingSystems(last.family).contains(QFontDatabase::Symbol);
    c.loaded.append(last);
    return true;
}

ShapedText FontBook::shape(Face face, const QString &text) const
{
    // The first family, in the face's order, that has every character of
    // the text; the first one there is when none has them all.
    Candidates &c = candidates(face);
    ShapedText shaped;
    const FaceFont *chosen = nullptr;
    QList<quint32> glyphs;
    // Either font i is already loaded, or loadNext() appends it, so the index is valid in the
    // body. The loop ends once a font is chosen, so no later append can move the one chosen points
    // to.
    for (qsizetype i = 0; i < c.loaded.size() || loadNext(face, c); ++i) {
        const FaceFont &candidate = c.loaded[i];
        QList<quint32> g = candidate.raw.glyphIndexesForString(encodeFor(candidate, text));
        if (hasEveryGlyph(g, text.size())) {
            chosen = &candidate;
            glyphs = std::move(g);
            break;
        }
    }
    // With no complete match, the first loaded font is used and some characters may show as
    // missing glyphs. With no font at all the result is empty: no glyphs, zero advance.
    if (!chosen) {
        if (c.loaded.isEmpty())
            return shaped;
        chosen = &c.loaded.front();
        glyphs = chosen->raw.glyphIndexesForString(encodeFor(*chosen, text));
    }

    const double unitsPerEm = chosen->raw.unitsPerEm();
    shaped.font = *chosen;
    shaped.glyphs = glyphs;
    shaped.ascent = chosen->raw.ascent() / unitsPerEm;
    shaped.descent = chosen->raw.descent() / unitsPerEm;

    // Plain advances, without kerning, one per glyph.
    const QList<QPointF> advances = chosen->raw.advancesForGlyphIndexes(glyphs);
    const double s = chosen->slant;
    double pen = 0.0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        shaped.offsets.append(pen);
        const QRectF b = chosen->raw.boundingRect(glyphs[i]);
        // A blank has no outline: it moves the pen but adds no ink.
        if (!b.isEmpty()) {
            // Outline box in ems, sheared: x' = x - s * y (y down).
            const double top = b.top() / unitsPerEm, bottom = b.bottom() / unitsPerEm;
            // With y down, points above the baseline have negative y and move right. The left edge
            // therefore takes its shift from the bottom and the right edge from the top: with a
            // slant of 0.2126 and a box from −0.7 to 0, the left edge stays and the right moves
            // out by about 0.149 em.
            const double left = pen + b.left() / unitsPerEm - s * bottom;
            const double right = pen + b.right() / unitsPerEm - s * top;
            const QRectF glyphInk(QPointF(left, top), QPointF(right, bottom));
            shaped.ink = shaped.ink.isNull() ? glyphInk : shaped.ink.united(glyphInk);
        }
        pen += advances.value(i).x() / unitsPerEm;
    }
    shaped.advance = pen;
    return shaped;
}

} // namespace docs

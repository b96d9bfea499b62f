#pragma once

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace docs {

// The faces the documents are set in.
enum class Face {
    Prose,       // Courier New: the documents' prose
    Serif,       // Times New Roman upright: blanks, digits, function names, parentheses
    SerifItalic, // Times New Roman italic: the formulas' Latin letters
    Symbol,      // the symbol typeface upright: =, +, −, ≤, °, brace pieces
    Greek,       // the symbol typeface italic: α, β, μ
};

// One family a face resolved to: a raw font at design size (one pixel per
// font unit, no hinting) and how its characters are reached.
struct FaceFont
{
    QRawFont raw;
    QString family;
    bool symbolEncoded = false; // Greek and signs sit at the Symbol byte codes
    double slant = 0.0;         // horizontal shear for an italic the family lacks
};

// Text shaped in one face, in ems of that face (x to the right, y down,
// from the baseline origin of the first glyph).
struct ShapedText
{
    FaceFont font;
    QList<quint32> glyphs;
    QList<double> offsets; // pen position of each glyph
    double advance = 0.0;  // of the whole text
    QRectF ink;            // union of the glyphs' outlines, the slant applied
    double ascent = 0.0;   // the face's ascent and descent
    double descent = 0.0;
};

// Resolves the program's faces onto installed families and shapes text in
// them. For each face it tries the families in turn and takes the first
// installed one that has every character of the text; the Symbol-encoded
// "Standard Symbols PS" is reached through its byte codes, a Unicode face
// through the characters themselves.
class FontBook
{
public:
    using FamilyList = std::function<QStringList(Face)>;

    // The program's typefaces (typefaces::families).
    FontBook();
    // Other family lists, e.g. to see how the documents fall back.
    explicit FontBook(FamilyList families);

    ShapedText shape(Face face, const QString &text) const;

    static QStringList programFamilies(Face face);

private:
    // The families of a face, loaded one at a time as shaping needs them:
    // most texts find every character in the first one.
    struct Candidates
    {
        QStringList families; // still to try, in order
        bool lastResortTried = false;
        QList<FaceFont> loaded;
    };
    Candidates &candidates(Face face) const;
    // Loads the next family of the face; false when none is left.
    bool loadNext(Face face, Candidates &c) const;

    FamilyList m_families;
    mutable QHash<int, Candidates> m_candidates;
};

// The character a Symbol-encoded face holds the given character at, or a
// null QChar when it has none.
QChar symbolEncoding(QChar unicode);

} // namespace docs

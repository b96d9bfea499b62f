#pragma once

#include "docs/fonts.h"

#include <QRgb>
#include <QSizeF>
#include <QString>

#include <initializer_list>
#include <variant>
#include <vector>

// The documents as data: paragraphs of runs and formulas, the formulas as
// trees of boxes.
namespace docs {

// How a formula atom spaces itself from its neighbours.
enum class MathClass {
    Ord,   // letters, digits, signs with no space of their own
    Op,    // function names: cos, sin, tan, sen
    Bin,   // +, −
    Rel,   // =, ≤
    Open,  // (
    Close, // )
};

struct MathNode
{
    enum class Kind {
        Text,        // a run of characters in one face
        Row,         // boxes side by side
        Fraction,    // children[0] over children[1], a rule between
        Subscript,   // children[0] with children[1] below it, small
        Superscript, // children[0] with children[1] above it, small
        Overbar,     // children[0] with a rule over it
        BracedLines, // the children stacked, left-aligned, behind a left brace
    };

    Kind kind = Kind::Row;
    QString text;                  // Text only
    Face face = Face::SerifItalic; // Text only
    MathClass mathClass = MathClass::Ord;
    std::vector<MathNode> children;
};

// Building formulas.
namespace math {
MathNode letters(const QString &text);        // italic Latin letters
MathNode greek(const QString &text);          // italic Greek
MathNode upright(const QString &text);        // digits and upright letters
MathNode function(const QString &name);       // an upright function name
MathNode italicFunction(const QString &name); // letters spaced like a function name
MathNode relation(const QString &sign);       // =, ≤
MathNode binary(const QString &sign);         // +, −
MathNode sign(const QString &sign);           // °
MathNode open(const QString &bracket);
MathNode close(const QString &bracket);
MathNode row(std::initializer_list<MathNode> children);
MathNode fraction(MathNode numerator, MathNode denominator);
MathNode subscript(MathNode base, MathNode script);
MathNode superscript(MathNode base, MathNode script);
MathNode overbar(MathNode content);
MathNode bracedLines(std::initializer_list<MathNode> lines);
} // namespace math

// A run of prose: one face, size and colour.
struct TextRun
{
    Face face = Face::Prose;
    double pointSize = 9.0;
    QString text;
    QRgb colour = 0xff000000;
};

struct Formula
{
    MathNode root;
};

using Inline = std::variant<TextRun, Formula>;

struct Paragraph
{
    double indent = 0.0;        // left indent, mm
    double markPointSize = 9.0; // the paragraph mark's size: the height of an empty line
    std::vector<Inline> content;
};

struct DocumentContent
{
    QSizeF size;            // the picture, mm
    double topMargin = 0.0; // above the first line, mm
    std::vector<Paragraph> paragraphs;
};

} // namespace docs

/*
 * Makes the nodes of formula trees without measuring anything. Leaf builders pair a run of
 * characters with a face and a spacing class; the others wrap finished nodes as children, so a
 * formula is written from the inside out. The class chosen here later decides the gaps between
 * neighbours in a row.
 */
#include "docs/document.h"

namespace docs::math {

namespace {

MathNode text(const QString &characters, Face face, MathClass mathClass)
{
    MathNode node;
    node.kind = MathNode::Kind::Text;
    node.text = characters;
    node.face = face;
    node.mathClass = mathClass;
    return node;
}

// Text and face keep their defaults, as they mean nothing for a composite. The class is Ord unless
// the caller passes another.
MathNode composite(MathNode::Kind kind, std::vector<MathNode> children, MathClass mathClass = MathClass::Ord)
{
    MathNode node;
    node.kind = kind;
    node.mathClass = mathClass;
    node.children = std::move(children);
    return node;
}

// The two children of a fraction or a script, in order.
std::vector<MathNode> pair(MathNode first, MathNode second)
{
    // Moved in one at a time, because an initializer list would copy whole subtrees.
    std::vector<MathNode> children;
    children.push_back(std::move(first));
    children.push_back(std::move(second));
    return children;
}

} // namespace

MathNode letters(const QString &t)
{
    return text(t, Face::SerifItalic, MathClass::Ord);
}
MathNode greek(const QString &t)
{
    return text(t, Face::Greek, MathClass::Ord);
}
MathNode upright(const QString &t)
{
    return text(t, Face::Serif, MathClass::Ord);
}
MathNode function(const QString &t)
{
    return text(t, Face::Serif, MathClass::Op);
}
MathNode italicFunction(const QString &t)
{
    return text(t, Face::SerifItalic, MathClass::Op);
}
MathNode relation(const QString &t)
{
    return text(t, Face::Symbol, MathClass::Rel);
}
MathNode binary(const QString &t)
{
    return text(t, Face::Symbol, MathClass::Bin);
}
MathNode sign(const QString &t)
{
    // Same face as relation() and binary(), but class Ord, so the character adds no space of its
    // own: 80° stays together.
    return text(t, Face::Symbol, MathClass::Ord);
}
MathNode open(const QString &t)
{
    return text(t, Face::Serif, MathClass::Open);
}
MathNode close(const QString &t)
{
    return text(t, Face::Serif, MathClass::Close);
}

MathNode row(std::initializer_list<MathNode> children)
{
    // The list's elements are constant, so the children are copied into the node; a node used in
    // several rows stays independent in each.
    return composite(MathNode::Kind::Row, children);
}

MathNode fraction(MathNode numerator, MathNode denominator)
{
    return composite(MathNode::Kind::Fraction, pair(std::move(numerator), std::move(denominator)));
}

MathNode subscript(MathNode base, MathNode script)
{
    // The result takes the base's class, not the script's: a function name with an index still
    // spaces itself as a function.
    const MathClass c = base.mathClass;
    return composite(MathNode::Kind::Subscript, pair(std::move(base), std::move(script)), c);
}

MathNode superscript(MathNode base, MathNode script)
{
    // As for a subscript: cos² remains an Op, so the thin space before its argument survives.
    const MathClass c = base.mathClass;
    return composite(MathNode::Kind::Superscript, pair(std::move(base), std::move(script)), c);
}

MathNode overbar(MathNode content)
{
    // One child only; the result is Ord whatever the content's class was.
    std::vector<MathNode> children;
    children.push_back(std::move(content));
    return composite(MathNode::Kind::Overbar, std::move(children));
}

MathNode bracedLines(std::initializer_list<MathNode> lines)
{
    return composite(MathNode::Kind::BracedLines, lines);
}

} // namespace docs::math

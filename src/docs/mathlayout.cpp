/*
 * Sets a formula tree as glyph runs and rules at fixed positions in mm. The setter recurses from
 * the root: each node sets its children as boxes with their origins on their own baselines, then
 * places them in a new box, so coordinates are shifted once per level on the way up. Faces'
 * ascents and descents govern stacking, while ink governs rules, braces and the final outline. The
 * last step shifts the finished root sideways to leave a margin around its ink.
 */
#include "docs/mathlayout.h"

#include <algorithm>
#include <cmath>

namespace docs {

namespace {

// A point is 1/72 inch, so 9 points come to 3.175 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// A box being set: its extent for stacking (the faces' ascents and
// descents), the ink it paints, and what it paints, all relative to its
// origin on its baseline.
struct Box
{
    // Set by whoever builds the box; add() does not widen it.
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    QRectF ink;
    MathClass mathClass = MathClass::Ord;
    std::vector<GlyphRun> runs;
    std::vector<Rule> rules;
    // Baselines of a braced group's lines, measured from this box's baseline. add() does not carry
    // them over, so a group placed inside a row passes none up.
    std::vector<double> lines;

    void uniteInk(const QRectF &r)
    {
        // Blanks have null ink; skipping it keeps their position from stretching the union.
        if (r.isNull())
            return;
        ink = ink.isNull() ? r : ink.united(r);
    }

    // Puts a child with its origin at (x, y) of this box.
    void add(const Box &child, double x, double y)
    {
        const QPointF d(x, y);
        for (GlyphRun run : child.runs) {
            run.origin += d;
            run.ink.translate(d);
            runs.push_back(std::move(run));
        }
        for (Rule rule : child.rules) {
            rule.rect.translate(d);
            rules.push_back(rule);
        }
        uniteInk(child.ink.translated(d));
        // Since y points down, a child raised by 2 (y = −2) with ascent 3 reaches 5 above this
        // baseline, while its descent shrinks by 2. The maximum keeps what earlier children
        // needed.
        ascent = std::max(ascent, child.ascent - y);
        descent = std::max(descent, child.descent + y);
    }

    void addRule(const QRectF &rect)
    {
        // Extends the ink but not the ascent or descent; a rule that should count for stacking
        // needs its builder to raise them, as overbar() does.
        rules.push_back(Rule{rect, 0xff000000});
        uniteInk(rect);
    }
};

enum Space { None, Thin, Medium, Thick };

// The space between two neighbouring atoms, by their kinds.
Space spaceBetween(MathClass left, MathClass right)
{
    using C = MathClass;
    // The order of the tests ranks the classes: Rel before Bin before Op. So "=" followed by cos
    // gets the thick space, not the thin one, and two relations in a row get none.
    if (left == C::Rel || right == C::Rel)
        return (left == C::Rel && right == C::Rel) || left == C::Open || right == C::Close ? None : Thick;
    if (left == C::Bin || right == C::Bin)
        return left == C::Open || right == C::Close ? None : Medium;
    // A function name is set off from what precedes it, so ")" before cos gets a thin space, but
    // "(" before it gets none.
    if (right == C::Op)
        return left == C::Open ? None : Thin;
    if (left == C::Op)
        return right == C::Open ? None : Thin;
    return None;
}

// Keeps references to the fonts and the style, so it must not outlive either; layOutFormula() uses
// it within one expression.
class Setter
{
public:
    Setter(const FontBook &fonts, const MathStyle &style)
        : m_fonts(fonts)
        , m_style(style)
    {
    }

    // Dispatches on the node's kind and is called again by each composite for its children. Once
    // script is true it stays true below, so a script within a script is no smaller than the
    // first.
    Box set(const MathNode &node, bool script) const
    {
        switch (node.kind) {
        case MathNode::Kind::Text:
            return text(node, script);
        case MathNode::Kind::Row:
            return row(node, script);
        case MathNode::Kind::Fraction:
            return fraction(node, script);
        case MathNode::Kind::Subscript:
        case MathNode::Kind::Superscript:
            return scripts(node, script);
        case MathNode::Kind::Overbar:
            return overbar(node, script);
        case MathNode::Kind::BracedLines:
            return bracedLines(node, script);
        }
        return Box();
    }

private:
    // There are just two sizes, both taken from the style.
    double sizeOf(bool script) const { return script ? m_style.scriptPointSize : m_style.pointSize; }

    double spaceWidth(Space space) const
    {
        switch (space) {
        case None:
            return 0.0;
        case Thin:
            return m_style.thinSpace;
        case Medium:
            return m_style.mediumSpace;
        case Thick:
            return m_style.thickSpace;
        }
        return 0.0;
    }

    Box glyphs(Face face, const QString &characters, double pointSize) const
    {
        const ShapedText shaped = m_fonts.shape(face, characters);
        // Shaping measures in ems; multiplying by this turns every length into mm.
        const double em = pointSize * kMmPerPoint;
        Box box;
        box.width = shaped.advance * em;
        box.ascent = shaped.ascent * em;
        box.descent = shaped.descent * em;
        GlyphRun run;
        run.face = face;
        run.font = shaped.font;
        run.pointSize = pointSize;
        run.glyphs = shaped.glyphs;
        for (double offset : shaped.offsets)
            run.offsets.append(offset * em);
        run.advance = box.width;
        run.text = characters;
        // Text without ink, such as blanks, keeps a null rectangle but still has its width.
        if (!shaped.ink.isNull()) {
            run.ink = QRectF(shaped.ink.left() * em, shaped.ink.top() * em, shaped.ink.width() * em,
                             shaped.ink.height() * em);
        }
        box.ink = run.ink;
        box.runs.push_back(std::move(run));
        return box;
    }

    Box text(const MathNode &node, bool script) const
    {
        Box box = glyphs(node.face, node.text, sizeOf(script));
        box.mathClass = node.mathClass;
        return box;
    }

    // Children are all set before any is placed. The row itself counts as Ord, whatever it
    // contains, so a nested row hides its members' classes from its neighbours.
    Box row(const MathNode &node, bool script) const
    {
        Box box;
        double x = 0.0;
        const Box *previous = nullptr;
        std::vector<Box> children;
        children.reserve(node.children.size());
        for (const MathNode &child : node.children)
            children.push_back(set(child, script));
        for (const Box &child : children) {
            // Class spacing is dropped in scripts, which are set tight. The previous pointer
            // refers into children, which no longer changes here.
            if (previous && !script)
                x += spaceWidth(spaceBetween(previous->mathClass, child.mathClass));
            box.add(child, x, 0.0);
            x += child.width;
            previous = &child;
        }
        box.width = x;
        box.mathClass = MathClass::Ord;
        return box;
    }

    Box fraction(const MathNode &node, bool script) const
    {
        // at() throws if a fraction was built without both children; fraction() in the builders
        // always supplies two.
        const Box numerator = set(node.children.at(0), script);
        const Box denominator = set(node.children.at(1), script);
        const double t = m_style.ruleThickness;
        const double inner = std::max(numerator.width, denominator.width);
        const double width = inner + 2.0 * m_style.fractionOverhang;
        // Centres the rule on the axis, which lies above the baseline and so has negative y. With
        // axis 0.8 and thickness 0.2 the rule runs from −0.9 to −0.7.
        const double ruleTop = -(m_style.axis + t / 2.0);
        const double ruleBottom = ruleTop + t;

        Box box;
        box.addRule(QRectF(0.0, ruleTop, width, t));
        // Gaps are measured from the rule to the faces' extents, not to the ink, so they do not
        // vary with the letters. With rule top −0.9, gap 0.1 and descent 0.3 the numerator's
        // baseline is at −1.3.
        const double numeratorBaseline = ruleTop - m_style.numeratorGap - numerator.descent;
        const double denominatorBaseline = ruleBottom + m_style.denominatorGap + denominator.ascent;
        // The narrower part is centred over or under the wider; the rule projects past the wider
        // one by the overhang on each side.
        box.add(numerator, (width - numerator.width) / 2.0, numeratorBaseline);
        box.add(denominator, (width - denominator.width) / 2.0, denominatorBaseline);
        box.width = width;
        box.mathClass = MathClass::Ord;
        return box;
    }

    Box scripts(const MathNode &node, bool script) const
    {
        Box base = set(node.children.at(0), script);
        // The script is set small even at full size; the base keeps the size of its surroundings.
        const Box small = set(node.children.at(1), true);
        const double x = base.width + m_style.scriptGap;
        double y;
        if (node.kind == MathNode::Kind::Superscript) {
            // Raised the usual height; after a bar over letters, up by the
            // bar so that the exponent stands beside its top.
            double rise = m_style.superscriptRise;
            // overbar() adds its rule after those of its content, so the last rule is the bar.
            // With the bar's top at −4 and a drop of 1 the rise is 3, unless the usual rise is
            // greater.
            if (node.children.at(0).kind == MathNode::Kind::Overbar && !base.rules.empty())
                rise = std::max(rise, -base.rules.back().rect.top() - m_style.superscriptDrop);
            y = -rise;
        } else {
            y = m_style.subscriptDrop;
        }
        // Starts from a copy of the base, so its runs, rules and extents need no shifting.
        Box box = base;
        box.add(small, x, y);
        box.width = x + small.width + m_style.scriptSpace;
        box.mathClass = base.mathClass;
        return box;
    }

    Box overbar(const MathNode &node, bool script) const
    {
        const Box content = set(node.children.at(0), script);
        Box box;
        box.add(content, 0.0, 0.0);
        // The bar clears the letters' full height (their face's ascent) and
        // spans their ink.
        const double t = m_style.ruleThickness;
        // Content without ink falls back to its full width, so the bar still has a length.
        const QRectF ink = content.ink.isNull() ? QRectF(0, 0, content.width, 0) : content.ink;
        const double bottom = -content.ascent - m_style.barGap;
        box.addRule(QRectF(ink.left(), bottom - t, ink.width(), t));
        // The bar's top becomes the ascent: with bottom at −3 and thickness 0.2 it is 3.2. A line
        // above, or a fraction's rule, then clears the bar.
        box.ascent = std::max(box.ascent, t - bottom);
        // Slanted letters may lean past their advance; the wider value keeps the next atom clear
        // of the bar.
        box.width = std::max(content.width, ink.right());
        box.mathClass = MathClass::Ord;
        return box;
    }

    Box bracedLines(const MathNode &node, bool script) const
    {
        std::vector<Box> lines;
        for (const MathNode &line : node.children)
            lines.push_back(set(line, script));
        // The steps below use the first and last line, so an empty group has to leave here.
        if (lines.empty())
            return Box();

        // Baselines from the first line's, each line's ascent a gap below
        // the descent of the line above.
        std::vector<double> baselines{0.0};
        // With a descent of 1, a gap of 0.5 and an ascent of 3, the next baseline lies 4.5 lower.
        for (size_t i = 1; i < lines.size(); ++i)
            baselines.push_back(baselines.back() + lines[i - 1].descent + m_style.lineGap + lines[i].ascent);
        const double top = -lines.front().ascent;
        const double bottom = baselines.back() + lines.back().descent;

        // An odd number of lines stands on the middle line's baseline; an
        // even number is centred on the axis.
        double shift;
        if (lines.size() % 2 == 1)
            shift = -baselines[lines.size() / 2];
        else
            shift = -m_style.axis - (top + bottom) / 2.0;

        // The brace reaches as far above the axis as below it, covering
        // the lines.
        const double axisY = -m_style.axis;
        // The larger of the two distances serves both sides, since an odd group need not be
        // symmetric about the axis.
        const double half = std::max(axisY - (top + shift), (bottom + shift) - axisY);
        Box box = brace(axisY - half, axisY + half, script);
        // The lines start a gap after the brace; a letter reaching back
        // (the tail of y) keeps that gap too.
        double reach = 0.0;
        // Stays at 0 or goes negative. If a tail reaches 0.3 left of its origin, all lines move
        // 0.3 further right together, so they remain aligned.
        for (const Box &line : lines)
            reach = std::min(reach, line.ink.isNull() ? 0.0 : line.ink.left());
        const double x = box.width + m_style.braceGap - reach;
        double width = 0.0;
        for (size_t i = 0; i < lines.size(); ++i) {
            box.add(lines[i], x, baselines[i] + shift);
            // Recorded after the shift, so the values are relative to the formula's own baseline.
            box.lines.push_back(baselines[i] + shift);
            width = std::max(width, lines[i].width);
        }
        box.width = x + width;
        box.mathClass = MathClass::Ord;
        return box;
    }

    // A left brace from the symbol typeface's pieces, its ink from top to
    // bottom: the upper and lower hooks at the ends, the middle piece at the
    // centre, extension pieces between them where they do not meet.
    Box brace(double top, double bottom, bool script) const
    {
        // The pieces keep their type size; a taller brace gets more extension pieces rather than
        // larger hooks.
        const double size = sizeOf(script);
        const Box upper = glyphs(Face::Symbol, QStringLiteral("\u23A7"), size);
        const Box middle = glyphs(Face::Symbol, QStringLiteral("\u23A8"), size);
        const Box lower = glyphs(Face::Symbol, QStringLiteral("\u23A9"), size);
        const Box extension = glyphs(Face::Symbol, QStringLiteral("\u23AA"), size);

        Box box;
        const double centre = (top + bottom) / 2.0;
        // Pieces are positioned by their ink, so the glyph's own offset from its baseline is
        // subtracted each time.
        const double middleY = centre - middle.ink.center().y();
        box.add(upper, 0.0, top - upper.ink.top());
        box.add(middle, 0.0, middleY);
        box.add(lower, 0.0, bottom - lower.ink.bottom());

        // Covers one gap with extension pieces, overlapping them instead of leaving a break or
        // running past the ends.
        auto fill = [&](double from, double to) {
            const double gap = to - from;
            const double h = extension.ink.height();
            // Nothing to fill when hook and middle already meet; a piece without ink would also
            // make the division below meaningless.
            if (gap <= 0.0 || h <= 0.0)
                return;
            // For a gap of 5 and pieces of height 2 the count is 3 and the step 1.5: tops at 0,
            // 1.5 and 3, the last ending exactly at 5. A single piece taller than its gap is
            // centred and overlaps both neighbours equally.
            const int count = int(std::ceil(gap / h));
            const double step = count > 1 ? (gap - h) / (count - 1) : 0.0;
            for (int i = 0; i < count; ++i) {
                const double inkTop = count > 1 ? from + i * step : from + (gap - h) / 2.0;
                box.add(extension, 0.0, inkTop - extension.ink.top());
            }
        };
        fill(top + upper.ink.height(), middleY + middle.ink.top());
        fill(middleY + middle.ink.bottom(), bottom - lower.ink.height());

        // Replaces the extents add() gathered from the typeface, which would reach beyond the
        // brace's ink.
        box.ascent = -top;
        box.descent = bottom;
        box.width = box.ink.isNull() ? upper.width : box.ink.right();
        return box;
    }

    const FontBook &m_fonts;
    const MathStyle &m_style;
};

} // namespace

// Returns the formula with its baseline still at y = 0, ready to stand on a line of text. Extents
// come from the ink plus margins, not from the faces' ascents.
LaidFormula layOutFormula(const MathNode &root, const FontBook &fonts, const MathStyle &style)
{
    const Box content = Setter(fonts, style).set(root, false);
    LaidFormula laid;
    const QRectF ink = content.ink.isNull() ? QRectF(0, 0, content.width, 0) : content.ink;
    // The box holds the ink with a margin all round; the content moves so
    // that its ink starts one margin from the box's left edge.
    const double dx = style.marginX - ink.left();
    laid.width = ink.width() + 2.0 * style.marginX;
    laid.ascent = -ink.top() + style.marginY;
    laid.descent = ink.bottom() + style.marginY;
    for (GlyphRun run : content.runs) {
        // The origin and the ink have to move together; y is left alone, so the baseline is kept.
        run.origin.rx() += dx;
        run.ink.translate(dx, 0.0);
        laid.runs.push_back(std::move(run));
    }
    for (Rule rule : content.rules) {
        rule.rect.translate(dx, 0.0);
        laid.rules.push_back(rule);
    }
    // These are heights only, so the sideways shift does not touch them.
    laid.lines = content.lines;
    return laid;
}

} // namespace docs

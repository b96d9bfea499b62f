/*
 * Turns a document's paragraphs into one picture measured in millimetres. For each paragraph a
 * ParagraphSetter first flattens the content into atoms, one per character or formula, with text
 * already shaped and formulas already laid out. Its set() then chooses the line breaks from the
 * atoms' widths alone, and places each line's runs and formulas on a common baseline. The y
 * coordinate is threaded through the calls: each line returns its bottom, which becomes the top of
 * the next line or paragraph. The formula counter is shared across paragraphs in the same way.
 */
#include "docs/typesetter.h"

#include <algorithm>
#include <cmath>

namespace docs {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kTabStop = 12.5; // default tab stops, mm apart
constexpr QChar kObjectMark(0xFFFC);

// One unit of a paragraph for breaking it into lines: a character of a
// run, or a whole formula.
struct Atom
{
    int run = -1;      // index into the paragraph's shaped runs, or -1
    int character = 0; // within the run
    int formula = -1;  // index into the paragraph's formulas, or -1
    double width = 0.0;
    QChar ch;
    // Only a space or a tab separates words. A no-break space is not blank here, so it holds its
    // neighbours on one line, though placeRun() gives it no glyph.
    bool blank() const { return formula < 0 && (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')); }
    bool tab() const { return formula < 0 && ch == QLatin1Char('\t'); }
};

// The shaped offsets, ascent and descent are in ems, so they become millimetres only when
// multiplied by em. The source points into the paragraph's content, which must outlive the setter.
struct ShapedRun
{
    const TextRun *source = nullptr;
    ShapedText shaped;
    double em = 0.0; // mm
};

// One line's last is the next line's first, so no atom is lost or set twice, blanks at the break
// included.
struct Line
{
    int first = 0, last = 0; // atoms [first, last)
};

class ParagraphSetter
{
public:
    // Does the shaping and the formula layout once, so that breaking and placing only read the
    // results. formulaNumber is the caller's counter and is raised here, which makes the numbers
    // run on from paragraph to paragraph.
    ParagraphSetter(const Paragraph &paragraph, const FontBook &fonts, const MathStyle &style, int &formulaNumber)
        : m_paragraph(paragraph)
        , m_fonts(fonts)
    {
        for (const Inline &item : paragraph.content) {
            if (const auto *run = std::get_if<TextRun>(&item)) {
                ShapedRun shaped;
                shaped.source = run;
                QString text = run->text;
                // One character replaces one character, so indices into the shaped text still
                // match run->text. The atoms keep the original character, and tab() can still
                // recognise it.
                text.replace(QLatin1Char('\t'), QLatin1Char(' '));
                shaped.shaped = fonts.shape(run->face, text);
                shaped.em = run->pointSize * kMmPerPoint;
                const int r = int(m_runs.size());
                m_runs.push_back(std::move(shaped));
                const ShapedRun &s = m_runs.back();
                for (int i = 0; i < run->text.size(); ++i) {
                    Atom a;
                    a.run = r;
                    a.character = i;
                    a.ch = run->text.at(i);
                    // A character's width is the distance to the next offset, or to the whole
                    // advance for the last one. With offsets 0 and 0.5, an advance of 1.1 and an
                    // em of 4 mm, the two widths are 2 mm and 2.4 mm.
                    const double end = i + 1 < s.shaped.offsets.size() ? s.shaped.offsets[i + 1] : s.shaped.advance;
                    a.width = (end - s.shaped.offsets.value(i)) * s.em;
                    m_atoms.push_back(a);
                }
            } else {
                const auto &formula = std::get<Formula>(item);
                Atom a;
                a.formula = int(m_formulas.size());
                a.ch = kObjectMark;
                m_formulas.push_back(layOutFormula(formula.root, fonts, style));
                m_formulaNumbers.push_back(++formulaNumber);
                a.width = m_formulas.back().width;
                m_atoms.push_back(a);
            }
        }
    }

    // Breaks the paragraph into lines within the width and adds them to the
    // picture from the top y; returns the bottom of the last line.
    double set(Picture &picture, int paragraphNumber, double width, double y) const
    {
        const std::vector<Line> lines = breakLines(width - m_paragraph.indent);
        for (size_t i = 0; i < lines.size(); ++i)
            y = setLine(picture, paragraphNumber, lines[i], i + 1 == lines.size(), y);
        return y;
    }

private:
    // x is measured from the indent, but tab stops count from the picture's left edge, so the
    // indent is added and taken off again. With an indent of 5 and x at 10, the pen stands at 15,
    // the next stop is 25 and the tab is 10 wide. The 1e-9 makes a pen standing on a stop, give or
    // take rounding, go on to the following one.
    double atomWidth(const Atom &a, double x) const
    {
        if (a.tab())
            return (std::floor((m_paragraph.indent + x) / kTabStop + 1e-9) + 1.0) * kTabStop - m_paragraph.indent - x;
        return a.width;
    }

    // Greedy breaking: a line is closed when a visible atom would cross the edge, at the last
    // place where a word began. With 10 available, letters of 2.5 and a blank of 2, "aa bb"
    // reaches 9.5 after the first b; the second b would make 12, so the line ends after the blank
    // and x restarts at 2.5. A word with no break before it on its line runs past the edge whole.
    // An empty paragraph gives one empty line.
    std::vector<Line> breakLines(double available) const
    {
        std::vector<Line> lines;
        Line line;
        double x = 0.0;
        int breakAt = -1; // a line may end before this atom
        for (int i = 0; i < int(m_atoms.size()); ++i) {
            const Atom &a = m_atoms[i];
            const double w = atomWidth(a, x);
            if (!a.blank() && x + w > available && breakAt > line.first) {
                line.last = breakAt;
                lines.push_back(line);
                line.first = breakAt;
                x = 0.0;
                for (int j = breakAt; j < i; ++j)
                    x += atomWidth(m_atoms[j], x);
                breakAt = -1;
            }
            x += atomWidth(a, x);
            // Only the last of several blanks allows a break, so a new line starts with a visible
            // atom. Text touching a formula without a blank stays with it.
            if (a.blank() && (i + 1 == int(m_atoms.size()) || !m_atoms[i + 1].blank()))
                breakAt = i + 1;
        }
        line.last = int(m_atoms.size());
        lines.push_back(line);
        return lines;
    }

    // Works in two passes, because the baseline depends on the tallest atom and must be known
    // before anything is placed. With top 20, ascent 4 and descent 1, the baseline is 24 and the
    // returned bottom 25.
    double setLine(Picture &picture, int paragraphNumber, const Line &line, bool lastLine, double top) const
    {
        // The line's height: its runs' faces, its formulas' boxes and, on the
        // paragraph's last line, the paragraph mark.
        double ascent = 0.0, descent = 0.0;
        // The mark gives an empty paragraph its height, since such a line has no atoms to measure.
        if (lastLine || line.first == line.last) {
            const ShapedText mark = m_fonts.shape(Face::Prose, QStringLiteral(" "));
            const double em = m_paragraph.markPointSize * kMmPerPoint;
            ascent = mark.ascent * em;
            descent = mark.descent * em;
        }
        for (int i = line.first; i < line.last; ++i) {
            const Atom &a = m_atoms[i];
            if (a.formula >= 0) {
                ascent = std::max(ascent, m_formulas[a.formula].ascent);
                descent = std::max(descent, m_formulas[a.formula].descent);
            } else {
                const ShapedRun &r = m_runs[a.run];
                ascent = std::max(ascent, r.shaped.ascent * r.em);
                descent = std::max(descent, r.shaped.descent * r.em);
            }
        }
        const double baseline = top + ascent;

        TextLine textLine;
        textLine.paragraph = paragraphNumber;
        textLine.baseline = baseline;
        textLine.left = m_paragraph.indent;
        textLine.right = m_paragraph.indent;

        double x = m_paragraph.indent;
        int i = line.first;
        while (i < line.last) {
            const Atom &a = m_atoms[i];
            if (a.formula >= 0) {
                placeFormula(picture, a.formula, x, baseline);
                textLine.text.append(kObjectMark);
                x += a.width;
                textLine.right = x;
                ++i;
                continue;
            }
            // A stretch of one run.
            int j = i;
            const double start = x;
            while (j < line.last && m_atoms[j].formula < 0 && m_atoms[j].run == a.run) {
                // x includes the indent here, while atomWidth() expects it without.
                x += atomWidth(m_atoms[j], x - m_paragraph.indent);
                textLine.text.append(m_atoms[j].ch);
                if (!m_atoms[j].blank())
                    textLine.right = x;
                ++j;
            }
            placeRun(picture, m_runs[a.run], a.character, m_atoms[j - 1].character + 1, start, baseline);
            i = j;
        }
        picture.lines.push_back(textLine);
        return baseline + descent;
    }

    // Sets characters [from, to) of a shaped run. A run broken over lines comes here once for each
    // piece, so offsets are taken relative to the piece's first character.
    void placeRun(Picture &picture, const ShapedRun &r, int from, int to, double x, double baseline) const
    {
        GlyphRun run;
        run.face = r.source->face;
        run.font = r.shaped.font;
        run.pointSize = r.source->pointSize;
        run.colour = r.source->colour;
        run.origin = QPointF(x, baseline);
        const double base = r.shaped.offsets.value(from);
        for (int i = from; i < to; ++i) {
            const QChar c = r.source->text.at(i);
            run.text.append(c);
            if (c.isSpace())
                continue; // blanks and tabs paint nothing
            run.glyphs.append(r.shaped.glyphs.value(i));
            run.offsets.append((r.shaped.offsets.value(i) - base) * r.em);
            const QRectF ink = r.shaped.font.raw.boundingRect(r.shaped.glyphs.value(i));
            if (!ink.isEmpty()) {
                // The glyph's box is taken in font units. For 12 pt, em is 4.233 mm; with 1000
                // units per em, ink 500 units wide becomes 2.117 mm.
                const double scale = r.em / r.shaped.font.raw.unitsPerEm();
                const QRectF glyphInk(x + run.offsets.back() + ink.left() * scale, baseline + ink.top() * scale,
                                      ink.width() * scale, ink.height() * scale);
                run.ink = run.ink.isNull() ? glyphInk : run.ink.united(glyphInk);
            }
        }
        const double end = to < r.shaped.offsets.size() ? r.shaped.offsets[to] : r.shaped.advance;
        run.advance = (end - base) * r.em;
        // A piece made only of blanks adds no run; its characters still stand in the TextLine.
        if (!run.glyphs.isEmpty())
            picture.runs.push_back(std::move(run));
    }

    void placeFormula(Picture &picture, int index, double x, double baseline) const
    {
        const LaidFormula &f = m_formulas[index];
        const QPointF at(x, baseline);
        // Runs and rules are copied before being moved, as set() is const and the stored formula
        // stays relative to its own baseline. The glyph offsets need no shift, being relative to
        // the run's origin.
        for (GlyphRun run : f.runs) {
            run.origin += at;
            run.ink.translate(at);
            picture.runs.push_back(std::move(run));
        }
        for (Rule rule : f.rules) {
            rule.rect.translate(at);
            picture.rules.push_back(rule);
        }
        FormulaPlace place;
        place.number = m_formulaNumbers[index];
        place.box = QRectF(x, baseline - f.ascent, f.width, f.ascent + f.descent);
        place.baseline = baseline;
        for (double l : f.lines)
            place.lines.push_back(baseline + l);
        picture.formulas.push_back(place);
    }

    const Paragraph &m_paragraph;
    const FontBook &m_fonts;
    std::vector<ShapedRun> m_runs;
    std::vector<Atom> m_atoms;
    std::vector<LaidFormula> m_formulas;
    std::vector<int> m_formulaNumbers;
};

} // namespace

// Paragraphs follow each other without extra space, and only the width of content.size limits the
// setting.
Picture layOut(const DocumentContent &content, const FontBook &fonts, const MathStyle &style)
{
    Picture picture;
    picture.size = content.size;
    double y = content.topMargin;
    int formulaNumber = 0;
    int paragraphNumber = 0;
    for (const Paragraph &paragraph : content.paragraphs) {
        const ParagraphSetter setter(paragraph, fonts, style, formulaNumber);
        y = setter.set(picture, ++paragraphNumber, content.size.width(), y);
    }
    return picture;
}

} // namespace docs

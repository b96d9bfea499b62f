/*
 * Holds the wording and formulas of two fixed documents and turns them into paragraph data for
 * layout. Small helpers make runs of text, blanks and paragraphs; the numbered formula functions
 * compose trees from the math builders; the two make functions append both in reading order. The
 * public functions build their document on the first call and hand out the same object afterwards.
 * Text is translated during that build, so the translator has to be installed before the first
 * call.
 */
#include "docs/contents.h"

#include "common/colours.h"

#include <QCoreApplication>

namespace docs {

namespace {

using namespace math;

// A twip is 1/1440 inch, and an inch is 25.4 mm.
constexpr double twipsToMm(int twips)
{
    return twips * 25.4 / 1440.0;
}

// 601 × 25.4 / 1440 gives about 10.6 mm.
constexpr double kIndent = twipsToMm(601);
using common::kRed;

// The first line stands this far below the top of either picture.
constexpr double kTopMargin = 0.08;

// The text passed in is also the translation key, so it must match the marked literal exactly,
// blanks and punctuation included. A text with no translation, such as a lone colon, comes back
// unchanged.
TextRun prose(const char *utf8, double pointSize = 9.0, QRgb colour = 0xff000000)
{
    // The documents' prose is marked with QT_TRANSLATE_NOOP("Documents", ...)
    // and shown in the program's language.
    return TextRun{Face::Prose, pointSize, QCoreApplication::translate("Documents", utf8), colour};
}

// Blanks in Times New Roman, narrower than the prose's.
TextRun serifBlanks(int count)
{
    // Used as horizontal space between formulas on one line, so the count and the 9 point size
    // together set the gap.
    return TextRun{Face::Serif, 9.0, QString(count, QLatin1Char(' ')), 0xff000000};
}

// The literals hold characters outside ASCII, such as − and μ, which have to be decoded as UTF-8
// to reach the typefaces as single characters.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// With no content the paragraph is still a line: its height then comes from markPointSize, which
// is why even empty paragraphs are given one.
Paragraph paragraph(double indent, double markPointSize, std::initializer_list<Inline> content = {})
{
    return Paragraph{indent, markPointSize, std::vector<Inline>(content)};
}

// The sine as the document's language writes it: "sen" in Italian.
QString sine()
{
    // The key doubles as the fallback, so an untranslated program shows the Italian form.
    return QCoreApplication::translate("Documents", "sen");
}

// OX cos α = x = OA(1 − sen μ) cos β and its companions.
MathNode formula1()
{
    // Built once and copied into each of the three lines below. The parentheses carry their own
    // classes, so no space opens just inside them.
    const MathNode oneMinusSinMu = row(
        {open(u("(")), upright(u("1")), binary(u("−")), italicFunction(sine()), greek(u("μ")), close(u(")"))});
    // Three lines behind one brace, each a chain of equalities. The third reads z = OA(1 − sen μ)
    // / tan α₃ = p sen μ; its "psen" is a single translated word, so no function space falls
    // between the p and the sine.
    return bracedLines({
        row({letters(u("OX")), function(u("cos")), subscript(greek(u("α")), upright(u("1"))), relation(u("=")),
             letters(u("x")), relation(u("=")), letters(u("OA")), oneMinusSinMu, function(u("cos")), greek(u("β"))}),
        row({letters(u("OX")), function(u("cos")), subscript(greek(u("α")), upright(u("2"))), relation(u("=")),
             letters(u("y")), relation(u("=")), letters(u("OA")), oneMinusSinMu, italicFunction(sine()),
             greek(u("β"))}),
        row({letters(u("OX")), function(u("cos")), subscript(greek(u("α")), upright(u("3"))), relation(u("=")),
             letters(u("z")), relation(u("=")),
             fraction(row({letters(u("OA")), oneMinusSinMu}),
                      row({function(u("tan")), subscript(greek(u("α")), upright(u("3")))})),
             relation(u("=")), italicFunction(QCoreApplication::translate("Documents", "psen")), greek(u("μ"))}),
    });
}

// The squared length of CA.
MathNode formula2()
{
    // The exponent sits on the whole barred group, not on the A alone. A superscript keeps its
    // base's class, so cos² is still spaced as a function before α. With the ellipse's x = q cos α
    // and y = m sin α, the sum is x² + y².
    return row({superscript(overbar(letters(u("CA"))), upright(u("2"))), relation(u("=")),
                superscript(letters(u("q")), upright(u("2"))), superscript(function(u("cos")), upright(u("2"))),
                greek(u("α")), binary(u("+")), superscript(letters(u("m")), upright(u("2"))),
                superscript(function(u("sin")), upright(u("2"))), greek(u("α"))});
}

MathNode formula3()
{
    // A single line without a brace, short enough to stand inside a sentence.
    return row({letters(u("z")), relation(u("=")), letters(u("p"))});
}

// The ellipse.
MathNode formula4()
{
    // Squaring x/q and y/m and adding gives 1 for any α.
    return bracedLines({
        row({letters(u("x")), relation(u("=")), letters(u("q")), function(u("cos")), greek(u("α"))}),
        row({letters(u("y")), relation(u("=")), letters(u("m")), function(u("sin")), greek(u("α"))}),
    });
}

// The hyperbola.
MathNode formula5()
{
    // Here (x/q)² − (y/m)² is 1, since 1/cos² α − tan² α = 1. The denominator is a row, so that
    // function and angle are set as one box under the rule.
    return bracedLines({
        row({letters(u("x")), relation(u("=")), fraction(letters(u("q")), row({function(u("cos")), greek(u("α"))}))}),
        row({letters(u("y")), relation(u("=")), letters(u("m")), function(u("tan")), greek(u("α"))}),
    });
}

// The parabola.
MathNode formula6()
{
    // Shared numerator of both fractions. The lines satisfy y² = 2px: with p = 1 and α = 45° both
    // x and y are 2, and 4 = 2 · 1 · 2.
    const MathNode twoP = row({upright(u("2")), letters(u("p"))});
    return bracedLines({
        row({letters(u("x")), relation(u("=")),
             fraction(twoP, row({superscript(function(u("tan")), upright(u("2"))), greek(u("α"))}))}),
        row({letters(u("y")), relation(u("=")), fraction(twoP, row({function(u("tan")), greek(u("α"))}))}),
    });
}

// The range of the level angle.
MathNode formula7()
{
    // The degree sign is made with sign(), not relation(), so it stands close to the 80 while each
    // ≤ gets space on both sides.
    return row({upright(u("0")), relation(u("≤")), greek(u("μ")), relation(u("≤")), upright(u("80")), sign(u("°"))});
}

// Paragraphs are appended in the order they are read, top to bottom. Sizes and indents are in mm,
// type sizes in points.
DocumentContent makeIntroduction()
{
    DocumentContent d;
    d.size = QSizeF(190.38, 152.92);
    d.topMargin = kTopMargin;
    auto &p = d.paragraphs;
    p.push_back(paragraph(kIndent, 12.0, {prose(" ", 12.0)}));
    p.push_back(paragraph(kIndent, 18.0, {prose(QT_TRANSLATE_NOOP("Documents", "CONO IN ASSONOMETRIA:"), 18.0)}));
    p.push_back(paragraph(kIndent, 9.0,
                          {prose(QT_TRANSLATE_NOOP("Documents", "Dal Cap. VI – Bis  “SUPERFICI DI ROTAZIONE”."))}));
    p.push_back(paragraph(kIndent, 9.0));
    // Two formulas share this line with nothing between them, so the distance between them comes
    // from the formulas' own margins.
    p.push_back(paragraph(kIndent, 9.0, {Formula{formula1()}, Formula{formula2()}}));
    // The blank at the end of the sentence separates it from the formula; a translation has to
    // keep it.
    p.push_back(paragraph(kIndent, 9.0,
                          {prose(QT_TRANSLATE_NOOP("Documents", "Se OA è il vettore di una ellisse dovrà essere per ")),
                           Formula{formula3()}, prose(":")}));
    // This line drops the indent and is positioned by its blanks instead: 18 before the ellipse,
    // then smaller groups between the pieces. Changing a count moves everything to its right.
    p.push_back(
        paragraph(0.0, 9.0,
                  {serifBlanks(18), Formula{formula4()}, serifBlanks(4),
                   prose(QT_TRANSLATE_NOOP("Documents", "o di una iperbole.")), serifBlanks(1), Formula{formula5()},
                   serifBlanks(5), prose(QT_TRANSLATE_NOOP("Documents", "o di una parabola ")), Formula{formula6()}}));
    p.push_back(
        paragraph(kIndent, 9.0,
                  {prose(QT_TRANSLATE_NOOP("Documents",
                                           "Ad ogni valore di μ si avranno tutti i valori di α, che formeranno una "
                                           "intera figura: per un valore di z=0 è mostrato un cono sul piano XOY "
                                           "avendo per base  la figura base  assegnata (ellisse, iperbole, "
                                           "parabola): la figura base è segnata in nero."))}));
    p.push_back(
        paragraph(kIndent, 9.0,
                  {prose(QT_TRANSLATE_NOOP("Documents", "Nel nostro esempio abbiamo posto ")), Formula{formula7()},
                   prose(QT_TRANSLATE_NOOP("Documents", " per cui si avrà un tronco di cono."))}));
    // Seven empty paragraphs close the document; the last holds a tab.
    p.push_back(paragraph(kIndent, 9.0));
    for (int i = 0; i < 5; ++i)
        p.push_back(paragraph(0.0, 12.0));
    // Unlike the five before it, this paragraph has a run, so its content is not empty although it
    // shows no letters.
    p.push_back(paragraph(0.0, 12.0, {prose("\t", 12.0)}));
    return d;
}

DocumentContent makeHelpNote()
{
    DocumentContent d;
    d.size = QSizeF(190.11, 42.59);
    d.topMargin = kTopMargin;
    // Takes the literal already wrapped in QT_TRANSLATE_NOOP, because the extraction tool finds
    // marked literals in the source and cannot see through a variable.
    auto line = [](const char *text) { return paragraph(0.0, 12.0, {prose(text, 12.0)}); };
    auto &p = d.paragraphs;
    p.push_back(line(QT_TRANSLATE_NOOP("Documents",
                                       "I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla "
                                       "figura:sono fissi e normalmente non si variano.")));
    p.push_back(line(QT_TRANSLATE_NOOP("Documents", "Essi sono nell’ordine dall’alto: 45-45.")));
    p.push_back(line(QT_TRANSLATE_NOOP("Documents", "Tuttavia possono essere variati per migliorare la prospettiva.")));
    // A run has one colour, so the red words split the sentence into three runs. Each is
    // translated separately, and the blanks at the joins belong to the first and last pieces.
    p.push_back(paragraph(0.0, 12.0,
                          {prose(QT_TRANSLATE_NOOP("Documents", "Provare con "), 12.0),
                           prose(QT_TRANSLATE_NOOP("Documents", "VALORI DELLE COSTANTI"), 12.0, kRed),
                           prose(QT_TRANSLATE_NOOP("Documents", " 30-15-30 e 30-15-0"), 12.0)}));
    p.push_back(
        line(QT_TRANSLATE_NOOP("Documents", "IL PARAMETRO (p) è l’altezza Z. Le figure sono a tronco di cono.")));
    p.push_back(line(QT_TRANSLATE_NOOP("Documents", "La longitudine è la larghezza.  La latitudine è l’ altezza ")));
    return d;
}

} // namespace

const DocumentContent &introductionContent()
{
    // Built once, under the language's guarantee for local statics, and kept until the program
    // ends, so callers may hold the reference. A language change after this point does not alter
    // the text.
    static const DocumentContent content = makeIntroduction();
    return content;
}

const DocumentContent &helpNoteContent()
{
    // Same lifetime and same fixed language as the introduction, but built separately, on its own
    // first use.
    static const DocumentContent content = makeHelpNote();
    return content;
}

} // namespace docs

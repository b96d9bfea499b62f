// The two documents as laid out: lines, baselines, formula boxes and type,
// against the figures the documents were drawn to.
#include "docs/contents.h"
#include "docs/documentpanel.h"
#include "docs/picture.h"
#include "docs/typesetter.h"

#include <QFontDatabase>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace docs;

namespace {

// Baselines are held tighter than formula boxes, whose size adds up from many glyphs. The stated
// figures are themselves rounded to a tenth of a millimetre.
constexpr double kBaselineTolerance = 0.2; // mm
constexpr double kBoxTolerance = 0.5;      // mm
// The object replacement character, which holds a formula's place in a line's text.
constexpr QChar kObject(0xFFFC);

const Picture &introduction()
{
    return documentPicture(Document::Introduction);
}

const Picture &helpNote()
{
    return documentPicture(Document::HelpNote);
}

// A missing number aborts the whole program through qFatal, so callers use the result unchecked,
// unlike that of proseRun, which may be null.
const FormulaPlace &formula(const Picture &p, int number)
{
    for (const FormulaPlace &f : p.formulas) {
        if (f.number == number)
            return f;
    }
    qFatal("no formula %d", number);
}

// The prose run whose text starts with the given text.
const GlyphRun *proseRun(const Picture &p, const QString &start)
{
    // The first match in the order of the runs wins and case counts, so the start given must tell
    // the run apart from earlier ones.
    for (const GlyphRun &run : p.runs) {
        if (run.face == Face::Prose && run.text.startsWith(start))
            return &run;
    }
    return nullptr;
}

// The runs painted inside a formula's box.
std::vector<const GlyphRun *> runsIn(const Picture &p, const FormulaPlace &f)
{
    // A run belongs to the box that holds its origin, not its whole ink. The pointers refer into
    // the picture's own runs and are good only as long as that picture lives.
    std::vector<const GlyphRun *> runs;
    for (const GlyphRun &run : p.runs) {
        if (run.face != Face::Prose && f.box.contains(run.origin))
            runs.push_back(&run);
    }
    return runs;
}

// The range is Unicode's curly bracket pieces: U+23A7 to U+23A9 are the left upper hook, middle
// piece and lower hook, U+23AA the extension, and U+23AB to U+23AD the right-hand pieces.
bool isBracePiece(const GlyphRun &run)
{
    return run.text.size() == 1 && run.text.at(0).unicode() >= 0x23A7 && run.text.at(0).unicode() <= 0x23AD;
}

bool installed(const char *family)
{
    return QFontDatabase::hasFamily(QString::fromLatin1(family));
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Most
// tests read the shared pictures of documentPicture; the two about substitute faces lay out
// pictures of their own, so they leave the shared ones as they are.
class DocLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void introductionBaselines_data();
    void introductionBaselines();
    void introductionLineTexts_data();
    void introductionLineTexts();
    void textPlacesAroundFormulas_data();
    void textPlacesAroundFormulas();
    void proseAdvancesPerCharacter_data();
    void proseAdvancesPerCharacter();

    void formulaBoxes_data();
    void formulaBoxes();
    void stackedLineBaselines_data();
    void stackedLineBaselines();
    void formulasStandOnTheTextBaseline();
    void bracedFormulasShareOneMiddle();
    void bracesAreAsTallAsTheirGroups();
    void rulesAreThinAndTheBarCoversCA();
    void formulaTypeSizes();
    void facesResolvedOnThisMachine();

    void helpNoteLines_data();
    void helpNoteLines();
    void onlyTheConstantsAreRed();

    void everythingVisibleFitsThePanel_data();
    void everythingVisibleFitsThePanel();
    void unicodeSymbolFaceFallsBackCleanly();
    void missingFacesStillLayOut();
    void layoutIsMadeOnce();
};

void DocLayoutTest::initTestCase()
{
    // The figures hold for the metric-compatible faces the program names.
    for (const char *family : {"Liberation Mono", "Liberation Serif", "Standard Symbols PS"}) {
        // In initTestCase a skip ends more than the loop: one missing family skips every test of
        // the class.
        if (!installed(family))
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(family))));
    }
}

void DocLayoutTest::introductionBaselines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<double>("baseline");
    QTest::addColumn<double>("left");
    // Twips to millimetres, 1440 to the inch: 601 twips are 10.60 mm, which is also where the
    // title and formula 1 start.
    const double indent = 601 * 25.4 / 1440.0;
    // One row for each line in order, so the row's position gives the line number. Paragraph 8
    // takes three lines, which is how 16 paragraphs make 18 lines. Paragraph 7 starts at 0 because
    // its own leading blanks move its first formula in.
    const struct
    {
        int paragraph;
        double baseline;
        double left;
    } rows[] = {
        {1, 3.6, indent},  {2, 10.2, indent},  {3, 14.7, indent}, {4, 18.3, indent}, {5, 36.2, indent},
        {6, 53.8, indent}, {7, 68.2, 0.0},     {8, 81.5, indent}, {8, 85.1, indent}, {8, 88.7, indent},
        {9, 93.5, indent}, {10, 97.9, indent}, {11, 102.5, 0.0},  {12, 107.3, 0.0},  {13, 112.1, 0.0},
        {14, 116.9, 0.0},  {15, 121.7, 0.0},   {16, 126.5, 0.0},
    };
    int line = 0;
    for (const auto &r : rows) {
        ++line;
        QTest::addRow("line %d", line) << line << r.paragraph << r.baseline << r.left;
    }
}

void DocLayoutTest::introductionBaselines()
{
    QFETCH(int, line);
    QFETCH(int, paragraph);
    QFETCH(double, baseline);
    QFETCH(double, left);
    const Picture &p = introduction();
    // The count comes first, so that the index below, from a line number starting at 1, is within
    // the list.
    QCOMPARE(int(p.lines.size()), 18);
    const TextLine &l = p.lines.at(line - 1);
    qInfo("line %d: baseline %.2f, stated %.1f", line, l.baseline, baseline);
    QCOMPARE(l.paragraph, paragraph);
    QVERIFY2(std::abs(l.baseline - baseline) <= kBaselineTolerance,
             qPrintable(QStringLiteral("baseline %1, expected %2").arg(l.baseline).arg(baseline)));
    // The indent is computed, not rounded to a tenth like the baselines, so it can be held to a
    // hundredth of a millimetre.
    QVERIFY(std::abs(l.left - left) < 0.01);
}

void DocLayoutTest::introductionLineTexts_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    const QString o(kObject);
    QTest::newRow("title") << 2 << QStringLiteral("CONO IN ASSONOMETRIA:");
    QTest::newRow("chapter") << 3 << QStringLiteral("Dal Cap. VI – Bis  “SUPERFICI DI ROTAZIONE”.");
    QTest::newRow("formulas 1 and 2") << 5 << o + o;
    QTest::newRow("ellipse") << 6 << QStringLiteral("Se OA è il vettore di una ellisse dovrà essere per ") + o + ":";
    QTest::newRow("three figures") << 7
                                   << QString(18, QLatin1Char(' ')) + o + QStringLiteral("    o di una iperbole. ") + o
                                          + QStringLiteral("     o di una parabola ") + o;
    // One paragraph broken where the next word no longer fits.
    QTest::newRow("paragraph 8, first line")
        << 8
        << QStringLiteral(
               "Ad ogni valore di μ si avranno tutti i valori di α, che formeranno una intera figura: per un ");
    QTest::newRow("paragraph 8, second line")
        << 9
        << QStringLiteral("valore di z=0 è mostrato un cono sul piano XOY avendo per base  la figura base  assegnata ");
    QTest::newRow("paragraph 8, last line")
        << 10 << QStringLiteral("(ellisse, iperbole, parabola): la figura base è segnata in nero.");
    QTest::newRow("range") << 11
                           << QStringLiteral("Nel nostro esempio abbiamo posto ") + o
                                  + QStringLiteral(" per cui si avrà un tronco di cono.");
}

void DocLayoutTest::introductionLineTexts()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    const TextLine &l = introduction().lines.at(line - 1);
    QCOMPARE(l.text, text);
    // The right edge leaves out the blank at the break, although the text holds it: 92 characters
    // of 1.905 mm from the indent of 10.60 mm end at 185.86 mm, while all 93 would end near 187.8
    // mm.
    if (line == 8)
        QVERIFY(std::abs(l.right - 185.9) < 0.1); // the rightmost prose
}

void DocLayoutTest::textPlacesAroundFormulas_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("title") << QStringLiteral("CONO") << 10.6 << 0.05;
    // Formula 4 ends at 37.3 mm and four blanks follow. The 18 blanks that open the line reach
    // 14.3 mm, about 0.79 mm each, so the words start near 40.5 mm.
    QTest::newRow("hyperbola words") << QStringLiteral("o di una iperbole.") << 40.5 << kBaselineTolerance;
    // After formulas: within the formula boxes' tolerance.
    QTest::newRow("parabola words") << QStringLiteral("o di una parabola") << 102.9 << kBoxTolerance;
    QTest::newRow("colon after formula 3") << QStringLiteral(":") << 118.0 << kBoxTolerance;
    // The leading blank is part of this run, so the run starts right at formula 7's edge, 93.6 mm,
    // and not at the first letter.
    QTest::newRow("after formula 7") << QStringLiteral(" per cui") << 93.6 << kBoxTolerance;
}

void DocLayoutTest::textPlacesAroundFormulas()
{
    QFETCH(QString, start);
    QFETCH(double, x);
    QFETCH(double, tolerance);
    const GlyphRun *run = proseRun(introduction(), start);
    QVERIFY(run);
    QVERIFY2(std::abs(run->origin.x() - x) <= tolerance,
             qPrintable(QStringLiteral("starts at %1, expected %2").arg(run->origin.x()).arg(x)));
}

// The face has a fixed pitch of 0.6 of its size: 18 pt gives 10.8 pt, which is 3.81 mm, and 9 pt
// and 12 pt give 1.905 mm and 2.54 mm.
void DocLayoutTest::proseAdvancesPerCharacter_data()
{
    QTest::addColumn<bool>("note");
    QTest::addColumn<QString>("start");
    QTest::addColumn<double>("advance");
    QTest::newRow("18 pt title") << false << QStringLiteral("CONO") << 3.81;
    QTest::newRow("9 pt prose") << false << QStringLiteral("Ad ogni") << 1.905;
    QTest::newRow("12 pt note") << true << QStringLiteral("I valori") << 2.54;
}

void DocLayoutTest::proseAdvancesPerCharacter()
{
    QFETCH(bool, note);
    QFETCH(QString, start);
    QFETCH(double, advance);
    const GlyphRun *run = proseRun(note ? helpNote() : introduction(), start);
    QVERIFY(run);
    // Every character, blanks included, advances the same; blanks paint
    // nothing, so each glyph stands at its character's place.
    const double step = run->advance / run->text.size();
    QVERIFY2(std::abs(step - advance) < 0.001, qPrintable(QString::number(step)));
    // The glyph index falls behind the character index at each blank. In "Ad ogni" the o is glyph
    // 2 but character 3, so it must stand at 3 × 1.905 = 5.715 mm.
    int glyph = 0;
    for (int i = 0; i < run->text.size(); ++i) {
        if (run->text.at(i).isSpace())
            continue;
        QVERIFY(std::abs(run->offsets.at(glyph) - i * step) < 1e-9);
        ++glyph;
    }
    // With every visible character matched to a glyph, equal counts show that no glyph is left
    // over for a blank.
    QCOMPARE(glyph, int(run->glyphs.size()));
}

void DocLayoutTest::formulaBoxes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QRectF>("box"); // left, top, right, bottom as stated
    // QRectF's constructor from four numbers takes a width and a height, so the stated edges go in
    // as two corner points.
    auto box = [](double l, double t, double r, double b) { return QRectF(QPointF(l, t), QPointF(r, b)); };
    // Size and edges are stated separately because each is rounded by itself: here the edges are
    // 74.7 mm apart and the stated width is 74.8 mm.
    QTest::newRow("1: coordinates of X") << 1 << 74.8 << 31.8 << box(10.6, 19.2, 85.3, 51.0);
    QTest::newRow("2: CA squared") << 2 << 54.1 << 7.5 << box(85.3, 30.5, 139.3, 38.0);
    QTest::newRow("3: z = p") << 3 << 10.3 << 4.7 << box(107.7, 50.9, 118.1, 55.6);
    QTest::newRow("4: ellipse") << 4 << 23.0 << 12.8 << box(14.3, 60.8, 37.3, 73.6);
    QTest::newRow("5: hyperbola") << 5 << 23.4 << 18.4 << box(75.5, 58.0, 98.9, 76.4);
    QTest::newRow("6: parabola") << 6 << 21.3 << 23.4 << box(137.1, 55.5, 158.3, 78.9);
    QTest::newRow("7: range of mu") << 7 << 20.2 << 5.7 << box(73.4, 89.6, 93.6, 95.3);
}

void DocLayoutTest::formulaBoxes()
{
    QFETCH(int, number);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QRectF, box);
    const QRectF b = formula(introduction(), number).box;
    const QString got = QStringLiteral("box x %1..%2 y %3..%4 (%5 x %6)")
                            .arg(b.left(), 0, 'f', 2)
                            .arg(b.right(), 0, 'f', 2)
                            .arg(b.top(), 0, 'f', 2)
                            .arg(b.bottom(), 0, 'f', 2)
                            .arg(b.width(), 0, 'f', 2)
                            .arg(b.height(), 0, 'f', 2);
    qInfo("formula %d: %s, stated %.1f x %.1f", number, qPrintable(got), width, height);
    QVERIFY2(std::abs(b.width() - width) <= kBoxTolerance, qPrintable(got));
    QVERIFY2(std::abs(b.height() - height) <= kBoxTolerance, qPrintable(got));
    // The right size alone would not show that the box stands in the right place, so each edge is
    // held to its figure too.
    QVERIFY2(std::abs(b.left() - box.left()) <= kBoxTolerance, qPrintable(got));
    QVERIFY2(std::abs(b.right() - box.right()) <= kBoxTolerance, qPrintable(got));
    QVERIFY2(std::abs(b.top() - box.top()) <= kBoxTolerance, qPrintable(got));
    QVERIFY2(std::abs(b.bottom() - box.bottom()) <= kBoxTolerance, qPrintable(got));
}

void DocLayoutTest::stackedLineBaselines_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<double>>("lines");
    QTest::newRow("formula 1") << 1 << QList<double>{29.8, 36.2, 45.3};
    QTest::newRow("formula 4") << 4 << QList<double>{65.2, 71.5};
    QTest::newRow("formula 5") << 5 << QList<double>{65.3, 74.1};
    QTest::newRow("formula 6") << 6 << QList<double>{62.8, 74.2};
}

void DocLayoutTest::stackedLineBaselines()
{
    QFETCH(int, number);
    QFETCH(QList<double>, lines);
    const FormulaPlace &f = formula(introduction(), number);
    // An equal count keeps the index in range for both lists in the loop.
    QCOMPARE(qsizetype(f.lines.size()), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVERIFY2(std::abs(f.lines[i] - lines[i]) <= kBoxTolerance,
                 qPrintable(QStringLiteral("line %1 at %2, stated %3").arg(i + 1).arg(f.lines[i]).arg(lines[i])));
    }
}

void DocLayoutTest::formulasStandOnTheTextBaseline()
{
    const Picture &p = introduction();
    const double line5 = p.lines.at(4).baseline;
    // Formula 1's middle line and formula 2 share line 5's baseline, and
    // formula 2 starts where formula 1 ends.
    QCOMPARE(formula(p, 1).lines.at(1), line5);
    QCOMPARE(formula(p, 2).baseline, line5);
    // Nothing stands between the two formulas in their paragraph, so their boxes must touch, at
    // about 85.3 mm.
    QCOMPARE(formula(p, 2).box.left(), formula(p, 1).box.right());
    QCOMPARE(formula(p, 3).baseline, p.lines.at(5).baseline);
    QCOMPARE(formula(p, 7).baseline, p.lines.at(10).baseline);
    // The single-line formulas put their own text on that baseline.
    for (int n : {2, 3, 7}) {
        const FormulaPlace &f = formula(p, n);
        // One run on the baseline is enough, since exponents are raised off it. The comparison is
        // exact: the run has to take the very value of the formula's baseline.
        bool onBaseline = false;
        for (const GlyphRun *run : runsIn(p, f))
            onBaseline = onBaseline || run->origin.y() == f.baseline;
        QVERIFY2(onBaseline, qPrintable(QStringLiteral("formula %1").arg(n)));
    }
}

void DocLayoutTest::bracedFormulasShareOneMiddle()
{
    const Picture &p = introduction();
    // The stated boxes all give this middle: 60.8 and 73.6 for formula 4, 58.0 and 76.4 for
    // formula 5, and 55.5 and 78.9 for formula 6 each average 67.2 mm.
    const double middle = formula(p, 4).box.center().y();
    QVERIFY2(std::abs(middle - 67.2) <= kBaselineTolerance, qPrintable(QString::number(middle)));
    QVERIFY(std::abs(formula(p, 5).box.center().y() - middle) < 0.01);
    QVERIFY(std::abs(formula(p, 6).box.center().y() - middle) < 0.01);
    // About 1 mm above the text baseline; the heights differ.
    QVERIFY(std::abs(p.lines.at(6).baseline - middle - 1.0) < 0.2);
    // Different heights, about 12.8, 18.4 and 23.4 mm, make the shared middle a real check; boxes
    // of one height would also line up by their tops.
    QVERIFY(formula(p, 4).box.height() < formula(p, 5).box.height());
    QVERIFY(formula(p, 5).box.height() < formula(p, 6).box.height());
}

void DocLayoutTest::bracesAreAsTallAsTheirGroups()
{
    const Picture &p = introduction();
    for (int n : {1, 4, 5, 6}) {
        const FormulaPlace &f = formula(p, n);
        QRectF brace, lines;
        int pieces = 0;
        // Two rectangles grow side by side, one around the pieces of the brace and one around all
        // other ink of the formula, indices and signs included.
        for (const GlyphRun *run : runsIn(p, f)) {
            if (isBracePiece(*run)) {
                brace = brace.isNull() ? run->ink : brace.united(run->ink);
                ++pieces;
            } else {
                lines = lines.isNull() ? run->ink : lines.united(run->ink);
            }
        }
        const QString what = QStringLiteral("formula %1: brace %2..%3, lines %4..%5")
                                 .arg(n)
                                 .arg(brace.top())
                                 .arg(brace.bottom())
                                 .arg(lines.top())
                                 .arg(lines.bottom());
        // Upper and lower hook, middle piece, extensions as needed.
        QVERIFY2(pieces >= 3, qPrintable(what));
        // y grows downwards, so a smaller top is higher: the brace must reach at least as far as
        // the ink on both sides.
        QVERIFY2(brace.top() <= lines.top() && brace.bottom() >= lines.bottom(), qPrintable(what));
        QVERIFY2(brace.right() < lines.left(), qPrintable(what));
        // The brace fills its box but for the margin.
        QVERIFY2(std::abs(brace.height() - (f.box.height() - 2 * MathStyle().marginY)) < 0.01, qPrintable(what));
    }
}

void DocLayoutTest::rulesAreThinAndTheBarCoversCA()
{
    const Picture &p = introduction();
    // Fraction rules in formulas 1, 5 and twice 6; the bar over CA.
    QCOMPARE(int(p.rules.size()), 5);
    // A rule is half a point thick: 0.5 × 25.4 / 72 is about 0.176 mm.
    for (const Rule &rule : p.rules)
        QVERIFY(std::abs(rule.rect.height() - 0.5 * 25.4 / 72.0) < 1e-9);

    const FormulaPlace &f2 = formula(p, 2);
    const Rule *bar = nullptr;
    // The bar is known only by its place, as the rule lying wholly within formula 2's box.
    for (const Rule &rule : p.rules) {
        if (f2.box.contains(rule.rect))
            bar = &rule;
    }
    QVERIFY(bar);
    const GlyphRun *ca = nullptr, *exponent = nullptr;
    // Formula 2 holds five runs reading "2". The first in order is the exponent of CA, so a later
    // one must not replace it.
    for (const GlyphRun *run : runsIn(p, f2)) {
        if (run->text == QStringLiteral("CA"))
            ca = run;
        else if (run->text == QStringLiteral("2") && !exponent)
            exponent = run;
    }
    QVERIFY(ca && exponent);
    // With y growing downwards, this puts the bar above the letters without touching them.
    QVERIFY(bar->rect.bottom() < ca->ink.top());
    // The bar is measured against the ink of CA and not its advance, so it must not stick out over
    // the blank margins beside the letters.
    QVERIFY(std::abs(bar->rect.left() - ca->ink.left()) < 0.01);
    QVERIFY(std::abs(bar->rect.right() - ca->ink.right()) < 0.01);
    // The exponent stands after the bar, its top above it.
    QVERIFY(exponent->ink.left() > bar->rect.right());
    // The top of the exponent has to rise above the bar, not just above the letters under it.
    QVERIFY(exponent->ink.top() < bar->rect.top());
}

void DocLayoutTest::formulaTypeSizes()
{
    const Picture &p = introduction();
    int scripts = 0;
    for (const FormulaPlace &f : p.formulas) {
        for (const GlyphRun *run : runsIn(p, f)) {
            // Formula type comes in two sizes only: 12 pt for the main text and 7 pt for exponents
            // and subscripts. A new size has to be allowed here first.
            QVERIFY2(run->pointSize == 12.0 || run->pointSize == 7.0, qPrintable(run->text));
            if (run->pointSize == 7.0) {
                ++scripts;
                QCOMPARE(run->face, Face::Serif); // upright digits
            }
            if (run->text == QStringLiteral("α") || run->text == QStringLiteral("β")
                || run->text == QStringLiteral("μ"))
                QCOMPARE(run->face, Face::Greek);
            if (run->text == QStringLiteral("cos") || run->text == QStringLiteral("sin")
                || run->text == QStringLiteral("tan"))
                QCOMPARE(run->face, Face::Serif);
            // Texts are compared whole, so "psen" needs its own case: the p and the function name
            // are one run in the same italic.
            if (run->text == QStringLiteral("sen") || run->text == QStringLiteral("psen")
                || run->text == QStringLiteral("OX"))
                QCOMPARE(run->face, Face::SerifItalic);
        }
    }
    // α₁ α₂ α₃ and α₃ under the rule; five exponents in formula 2, one in 6.
    QCOMPARE(scripts, 10);
    // The title is the only 18-point text.
    int title = 0;
    // This counts runs, not characters, so it also requires the title to be painted as a single
    // run.
    for (const GlyphRun &run : p.runs)
        title += run.pointSize == 18.0 ? 1 : 0;
    QCOMPARE(title, 1);
}

void DocLayoutTest::facesResolvedOnThisMachine()
{
    const Picture &p = introduction();
    // Checks the fonts actually resolved, since a substitute could keep the layout roughly right
    // and still be another face.
    for (const GlyphRun &run : p.runs) {
        switch (run.face) {
        case Face::Prose:
            QCOMPARE(run.font.family, QStringLiteral("Liberation Mono"));
            QCOMPARE(run.font.slant, 0.0);
            break;
        case Face::Serif:
        case Face::SerifItalic:
            QCOMPARE(run.font.family, QStringLiteral("Liberation Serif"));
            // The serif has a true italic, so its style is compared and not a shear.
            QCOMPARE(run.font.raw.style(), run.face == Face::Serif ? QFont::StyleNormal : QFont::StyleItalic);
            break;
        case Face::Symbol:
        case Face::Greek:
            // Reached through its byte codes; it has no italic, so the
            // Greek leans by a shear.
            QCOMPARE(run.font.family, QStringLiteral("Standard Symbols PS"));
            QVERIFY(run.font.symbolEncoded);
            // Greek and signs share one family, and only Greek may be sheared. Comparing the two
            // conditions checks both directions: a leaning sign fails as well as an upright Greek
            // letter.
            QCOMPARE(run.font.slant > 0.0, run.face == Face::Greek);
            break;
        }
        // Glyph 0 is a font's mark for a missing character, so none may turn up among the painted
        // glyphs.
        for (quint32 glyph : run.glyphs)
            QVERIFY2(glyph != 0, qPrintable(run.text));
    }
}

void DocLayoutTest::helpNoteLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<double>("baseline");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << 3.6
                       << QStringLiteral("I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla ");
    QTest::newRow("2") << 2 << 8.5 << QStringLiteral("figura:sono fissi e normalmente non si variano.");
    QTest::newRow("3") << 3 << 13.3 << QStringLiteral("Essi sono nell’ordine dall’alto: 45-45.");
    QTest::newRow("4") << 4 << 18.0 << QStringLiteral("Tuttavia possono essere variati per migliorare la prospettiva.");
    QTest::newRow("5") << 5 << 22.9 << QStringLiteral("Provare con VALORI DELLE COSTANTI 30-15-30 e 30-15-0");
    QTest::newRow("6") << 6 << 27.6
                       << QStringLiteral("IL PARAMETRO (p) è l’altezza Z. Le figure sono a tronco di cono.");
    QTest::newRow("7") << 7 << 32.4 << QStringLiteral("La longitudine è la larghezza.  La latitudine è l’ altezza ");
}

void DocLayoutTest::helpNoteLines()
{
    QFETCH(int, line);
    QFETCH(double, baseline);
    QFETCH(QString, text);
    const Picture &p = helpNote();
    // Checked before the lookup, so that a line number from 1 to 7 finds its entry.
    QCOMPARE(int(p.lines.size()), 7);
    const TextLine &l = p.lines.at(line - 1);
    qInfo("note line %d: baseline %.2f, stated %.1f", line, l.baseline, baseline);
    QCOMPARE(l.text, text);
    // The note has no indent, unlike most lines of the introduction.
    QCOMPARE(l.left, 0.0);
    QVERIFY2(std::abs(l.baseline - baseline) <= kBaselineTolerance,
             qPrintable(QStringLiteral("baseline %1, expected %2").arg(l.baseline).arg(baseline)));
    // 71 characters of 2.54 mm from the left edge give 180.34 mm; the blank at the break is not
    // counted.
    if (line == 1)
        QVERIFY(std::abs(l.right - 180.4) < 0.1); // the longest line
}

void DocLayoutTest::onlyTheConstantsAreRed()
{
    const Picture &p = helpNote();
    std::vector<const GlyphRun *> red;
    for (const GlyphRun &run : p.runs) {
        // Every other run must be exactly black, so a third colour fails here and not only in the
        // count.
        if (run.colour == 0xffff0000)
            red.push_back(&run);
        else
            QCOMPARE(run.colour, QRgb(0xff000000));
    }
    QCOMPARE(int(red.size()), 1);
    QCOMPARE(red.front()->text, QStringLiteral("VALORI DELLE COSTANTI"));
    QCOMPARE(red.front()->origin.y(), p.lines.at(4).baseline);
    // "Provare con " is 12 characters of 2.54 mm, so the red starts at 30.48 mm. Its own 21
    // characters take 53.34 mm more and end at 83.82 mm, within a tenth of the 83.9 stated below.
    QVERIFY(std::abs(red.front()->origin.x() - 30.5) < 0.1);
    QVERIFY(std::abs(red.front()->origin.x() + red.front()->advance - 83.9) < 0.1);
}

void DocLayoutTest::everythingVisibleFitsThePanel_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<QSizeF>("panel");
    // 10815 twips wide; 7335 and 2175 twips high.
    const double mm = 25.4 / 1440.0;
    // In millimetres the panel is about 190.8 wide and 129.4 high, and the note's panel about 38.4
    // high. The last baselines, 126.5 and 32.4 mm, leave room below.
    QTest::newRow("introduction") << int(Document::Introduction) << QSizeF(10815 * mm, 7335 * mm);
    QTest::newRow("help note") << int(Document::HelpNote) << QSizeF(10815 * mm, 2175 * mm);
}

void DocLayoutTest::everythingVisibleFitsThePanel()
{
    QFETCH(int, document);
    QFETCH(QSizeF, panel);
    const Picture &p = documentPicture(Document(document));
    const QRectF ink = p.inkBounds();
    // A picture with no ink has nothing to fit, so it must fail here by itself.
    QVERIFY(!ink.isEmpty());
    QVERIFY2(
        QRectF(QPointF(0, 0), panel).contains(ink),
        qPrintable(
            QStringLiteral("ink %1,%2 .. %3,%4").arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())));
    // The picture's width must be smaller than the panel's, but by less than 1 mm: between about
    // 189.8 and 190.8 mm.
    QVERIFY(panel.width() < p.size.width() + 1.0 && p.size.width() < panel.width());
}

void DocLayoutTest::unicodeSymbolFaceFallsBackCleanly()
{
    if (!installed("DejaVu Serif"))
        QSKIP("DejaVu Serif is not installed");
    // Without the Symbol-encoded face: Greek italic and brace pieces from a
    // Unicode face, every character found.
    const FontBook fonts([](Face face) {
        // Only the two symbol faces are replaced. The others keep the program's own families, so
        // any difference comes from the replacement.
        if (face == Face::Symbol || face == Face::Greek)
            return QStringList{QStringLiteral("DejaVu Serif")};
        return FontBook::programFamilies(face);
    });
    // Laid out directly with this font book and not through documentPicture, whose shared pictures
    // use the program's faces.
    const Picture p = layOut(introductionContent(), fonts);
    QCOMPARE(int(p.formulas.size()), 7);
    int greek = 0;
    for (const GlyphRun &run : p.runs) {
        for (quint32 glyph : run.glyphs)
            QVERIFY2(glyph != 0, qPrintable(run.text));
        if (run.face == Face::Greek || run.face == Face::Symbol) {
            QCOMPARE(run.font.family, QStringLiteral("DejaVu Serif"));
            QVERIFY(!run.font.symbolEncoded);
        }
        if (run.face == Face::Greek) {
            ++greek;
            QCOMPARE(run.font.raw.style(), QFont::StyleItalic); // a true italic, no shear
            QCOMPARE(run.font.slant, 0.0);
        }
    }
    // Without a single Greek run the checks in the loop would pass unused, so at least one has to
    // be found.
    QVERIFY(greek > 0);
}

void DocLayoutTest::missingFacesStillLayOut()
{
    // Every face asks for a family that does not exist, so the layout has to go on with whatever
    // face it gets instead.
    const FontBook fonts([](Face) { return QStringList{QStringLiteral("No Such Typeface")}; });
    const Picture p = layOut(introductionContent(), fonts);
    // Only counts and the presence of ink are compared. Positions depend on the substitute's
    // metrics, which differ between machines.
    QCOMPARE(int(p.lines.size()), 18);
    QCOMPARE(int(p.formulas.size()), 7);
    QVERIFY(!p.inkBounds().isEmpty());
}

void DocLayoutTest::layoutIsMadeOnce()
{
    // The addresses are compared, not the contents: two calls must return the same picture. Tests
    // that keep references and pointers into it count on this.
    QCOMPARE(&documentPicture(Document::Introduction), &introduction());
    // Asking for no document is allowed and gives a picture with nothing painted.
    QVERIFY(documentPicture(Document::None).runs.empty());
}

// The macro creates the application object that fonts need before any test runs. The .moc file is
// included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(DocLayoutTest)
#include "tst_doclayout.moc"

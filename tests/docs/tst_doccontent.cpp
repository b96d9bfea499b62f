// What the two documents say: every paragraph's and every formula's texts
// in reading order, each with its face, size and colour, read back from the
// laid-out pictures. A changed letter, sign, exponent or word shows here;
// where things stand, and how far apart, is for the layout tests.
#include "docs/documentpanel.h"
#include "docs/picture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using namespace docs;

namespace {

constexpr QChar kObject(0xFFFC);
constexpr QRgb kBlack = 0xff000000;

// A script or a fraction's part belongs to the nearest rule above or below
// it that spans it; the lines of a stacked formula stand further apart than
// this, so a run never reaches the rule of another line.
constexpr double kRuleReach = 5.0; // mm

QString faceTag(Face face)
{
    switch (face) {
    case Face::Prose:
        return QStringLiteral("P");
    case Face::Serif:
        return QStringLiteral("R");
    case Face::SerifItalic:
        return QStringLiteral("I");
    case Face::Symbol:
        return QStringLiteral("S");
    case Face::Greek:
        return QStringLiteral("G");
    }
    return QStringLiteral("?");
}

QString colourTag(QRgb colour)
{
    return colour == kBlack ? QString() : QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

bool isBracePiece(const GlyphRun &run)
{
    return run.text.size() == 1 && run.text.at(0).unicode() >= 0x23A7 && run.text.at(0).unicode() <= 0x23AD;
}

// The formula a run of mathematical type stands in, if any.
std::optional<int> formulaOf(const Picture &p, const GlyphRun &run)
{
    if (run.face == Face::Prose)
        return std::nullopt;
    for (const FormulaPlace &f : p.formulas) {
        if (f.box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(run.origin))
            return f.number;
    }
    return std::nullopt;
}

const FormulaPlace &place(const Picture &p, int number)
{
    for (const FormulaPlace &f : p.formulas) {
        if (f.number == number)
            return f;
    }
    qFatal("no formula %d", number);
}

// A formula read as tokens: "{" for a brace, ";" between stacked lines,
// "[ … / … ]" around a fraction's numerator and denominator, "bar[ … ]"
// around letters under a bar, and each run as face:text with "^" or "_"
// before an exponent or a subscript and its colour after it unless black.
// Faces: R upright serif, I italic serif, S symbol, G Greek.
QString readFormula(const Picture &p, int number)
{
    const FormulaPlace &f = place(p, number);
    std::vector<const GlyphRun *> runs;
    double mainSize = 0.0;
    for (const GlyphRun &run : p.runs) {
        if (formulaOf(p, run) == number) {
            runs.push_back(&run);
            mainSize = std::max(mainSize, run.pointSize);
        }
    }
    std::vector<const Rule *> rules;
    for (const Rule &rule : p.rules) {
        if (f.box.contains(rule.rect))
            rules.push_back(&rule);
    }

    // Each run's rule and side (-1 above it, +1 below), or none.
    struct Place
    {
        int rule = -1;
        int side = 0;
        bool operator==(const Place &) const = default;
    };
    auto placeOf = [&](const GlyphRun &run) {
        Place best;
        double nearest = kRuleReach;
        const double centre = run.ink.center().x();
        for (int i = 0; i < int(rules.size()); ++i) {
            const QRectF &r = rules[size_t(i)]->rect;
            if (centre < r.left() || centre > r.right())
                continue;
            const double above = r.top() - run.ink.bottom();
            const double below = run.ink.top() - r.bottom();
            if (above >= 0.0 && above < nearest) {
                nearest = above;
                best = {i, -1};
            } else if (below >= 0.0 && below < nearest) {
                nearest = below;
                best = {i, +1};
            }
        }
        return best;
    };
    std::vector<Place> places;
    std::map<int, bool> hasNumerator;
    for (const GlyphRun *run : runs) {
        places.push_back(isBracePiece(*run) ? Place() : placeOf(*run));
        if (places.back().side < 0)
            hasNumerator[places.back().rule] = true;
    }

    QStringList tokens;
    Place open;
    int line = -1;
    double baseY = 0.0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const GlyphRun &run = *runs[i];
        if (isBracePiece(run)) {
            if (tokens.isEmpty() || tokens.back() != QStringLiteral("{"))
                tokens << QStringLiteral("{");
            continue;
        }
        const Place &at = places[i];
        if (!(at == open)) {
            if (open.rule >= 0 && at.rule == open.rule && open.side < 0 && at.side > 0) {
                tokens << QStringLiteral("/");
            } else {
                if (open.rule >= 0)
                    tokens << QStringLiteral("]");
                if (at.rule >= 0)
                    tokens << (hasNumerator[at.rule] ? QStringLiteral("[") : QStringLiteral("bar["));
            }
            open = at;
        }
        const bool script = run.pointSize < mainSize;
        if (!script && at.rule < 0) {
            for (int k = line + 1; k < int(f.lines.size()); ++k) {
                if (std::abs(run.origin.y() - f.lines[size_t(k)]) < 1e-6) {
                    if (line >= 0)
                        tokens << QStringLiteral(";");
                    line = k;
                }
            }
        }
        QString token = faceTag(run.face) + QLatin1Char(':') + run.text + colourTag(run.colour);
        if (script)
            token.prepend(run.origin.y() < baseY ? QLatin1Char('^') : QLatin1Char('_'));
        else
            baseY = run.origin.y();
        tokens << token;
    }
    if (open.rule >= 0)
        tokens << QStringLiteral("]");
    return tokens.join(QLatin1Char(' '));
}

// The paragraph's painted prose as runs of one face, size and colour, its
// lines joined, with "[n]" where formula n stands: face and size, a colon,
// the text in quotes, then the colour unless black.
QString readParagraph(const Picture &p, int number)
{
    auto paragraphAt = [&](double baseline) {
        for (const TextLine &l : p.lines) {
            if (l.baseline == baseline)
                return l.paragraph;
        }
        return 0;
    };
    QStringList tokens;
    QString lastStyle;
    int lastFormula = 0;
    for (const GlyphRun &run : p.runs) {
        if (const std::optional<int> f = formulaOf(p, run)) {
            if (paragraphAt(place(p, *f).baseline) == number && *f != lastFormula) {
                tokens << QStringLiteral("[%1]").arg(*f);
                lastStyle.clear();
            }
            lastFormula = *f;
            continue;
        }
        lastFormula = 0;
        if (paragraphAt(run.origin.y()) != number)
            continue;
        const QString style = faceTag(run.face) + QString::number(run.pointSize) + colourTag(run.colour);
        if (style == lastStyle) {
            // The same run carried on to the next line.
            tokens.back().insert(tokens.back().size() - 1 - colourTag(run.colour).size(), run.text);
            continue;
        }
        tokens << QStringLiteral("%1:\"%2\"%3")
                      .arg(faceTag(run.face) + QString::number(run.pointSize), run.text, colourTag(run.colour));
        lastStyle = style;
    }
    return tokens.join(QLatin1Char(' '));
}

// The paragraph's text, blanks included, formulas as U+FFFC.
QString paragraphText(const Picture &p, int number)
{
    QString text;
    for (const TextLine &l : p.lines) {
        if (l.paragraph == number)
            text += l.text;
    }
    return text;
}

int paragraphCount(const Picture &p)
{
    int n = 0;
    for (const TextLine &l : p.lines)
        n = std::max(n, l.paragraph);
    return n;
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class DocContentTest : public QObject
{
    Q_OBJECT

private slots:
    void documentsSay_data();
    void documentsSay();
    void everythingPaintedIsRead_data();
    void everythingPaintedIsRead();
};

void DocContentTest::documentsSay_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("paragraph"); // 0 for a formula row
    QTest::addColumn<int>("formula");
    QTest::addColumn<QString>("text"); // a paragraph's characters
    QTest::addColumn<QString>("read"); // what the picture paints, read back

    const int intro = int(Document::Introduction);
    const int note = int(Document::HelpNote);
    const QString o(kObject);
    auto para = [&](int document, int n, const QString &text, const QString &read) {
        QTest::addRow("%s, paragraph %d", document == intro ? "introduction" : "help note", n)
            << document << n << 0 << text << read;
    };
    auto formula = [&](int n, const char *read) {
        QTest::addRow("introduction, formula %d", n) << intro << 0 << n << QString() << u(read);
    };

    // The introductory document. Its prose is Courier New, black; the
    // blanks of paragraph 7 outside the words are Times New Roman and, like
    // every blank, paint nothing.
    para(intro, 1, u(" "), u(""));
    para(intro, 2, u("CONO IN ASSONOMETRIA:"), u("P18:\"CONO IN ASSONOMETRIA:\""));
    para(intro, 3, u("Dal Cap. VI – Bis  “SUPERFICI DI ROTAZIONE”."),
         u("P9:\"Dal Cap. VI – Bis  “SUPERFICI DI ROTAZIONE”.\""));
    para(intro, 4, u(""), u(""));
    para(intro, 5, o + o, u("[1] [2]"));
    para(intro, 6, u("Se OA è il vettore di una ellisse dovrà essere per ") + o + u(":"),
         u("P9:\"Se OA è il vettore di una ellisse dovrà essere per \" [3] P9:\":\""));
    para(intro, 7,
         QString(18, QLatin1Char(' ')) + o + u("    o di una iperbole. ") + o + u("     o di una parabola ") + o,
         u("[4] P9:\"o di una iperbole.\" [5] P9:\"o di una parabola \" [6]"));
    const QString eighth = u(
        "Ad ogni valore di μ si avranno tutti i valori di α, che formeranno una intera figura: "
        "per un valore di z=0 è mostrato un cono sul piano XOY avendo per base  la figura base  "
        "assegnata (ellisse, iperbole, parabola): la figura base è segnata in nero.");
    para(intro, 8, eighth, u("P9:\"") + eighth + u("\""));
    para(intro, 9, u("Nel nostro esempio abbiamo posto ") + o + u(" per cui si avrà un tronco di cono."),
         u("P9:\"Nel nostro esempio abbiamo posto \" [7] P9:\" per cui si avrà un tronco di cono.\""));
    for (int n = 10; n <= 15; ++n)
        para(intro, n, u(""), u(""));
    para(intro, 16, u("\t"), u(""));

    // Its formulas: letters italic, function names, digits and parentheses
    // upright, Greek from the symbol face, signs from the symbol face; all
    // black. "sen" is italic letters, "sin" an upright function name.
    const char *oneMinusSenMu = "R:( R:1 S:− I:sen G:μ R:)";
    formula(1, qPrintable(u("{ I:OX R:cos G:α _R:1 S:= I:x S:= I:OA %1 R:cos G:β ; "
                            "I:OX R:cos G:α _R:2 S:= I:y S:= I:OA %1 I:sen G:β ; "
                            "I:OX R:cos G:α _R:3 S:= I:z S:= [ I:OA %1 / R:tan G:α _R:3 ] S:= I:psen G:μ")
                              .arg(u(oneMinusSenMu))));
    formula(2, "bar[ I:CA ] ^R:2 S:= I:q ^R:2 R:cos ^R:2 G:α S:+ I:m ^R:2 R:sin ^R:2 G:α");
    formula(3, "I:z S:= I:p");
    formula(4, "{ I:x S:= I:q R:cos G:α ; I:y S:= I:m R:sin G:α");
    formula(5, "{ I:x S:= [ I:q / R:cos G:α ] ; I:y S:= I:m R:tan G:α");
    formula(6, "{ I:x S:= [ R:2 I:p / R:tan ^R:2 G:α ] ; I:y S:= [ R:2 I:p / R:tan G:α ]");
    formula(7, "R:0 S:≤ G:μ S:≤ R:80 S:°");

    // The help note: Courier New 12 pt, black but for the constants' name.
    auto line = [&](int n, const char *text) { para(note, n, u(text), u("P12:\"%1\"").arg(u(text))); };
    line(1,
         "I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla figura:sono fissi e "
         "normalmente non si variano.");
    line(2, "Essi sono nell’ordine dall’alto: 45-45.");
    line(3, "Tuttavia possono essere variati per migliorare la prospettiva.");
    para(note, 4, u("Provare con VALORI DELLE COSTANTI 30-15-30 e 30-15-0"),
         u("P12:\"Provare con \" P12:\"VALORI DELLE COSTANTI\"#ff0000 P12:\" 30-15-30 e 30-15-0\""));
    line(5, "IL PARAMETRO (p) è l’altezza Z. Le figure sono a tronco di cono.");
    line(6, "La longitudine è la larghezza.  La latitudine è l’ altezza ");
}

void DocContentTest::documentsSay()
{
    QFETCH(int, document);
    QFETCH(int, paragraph);
    QFETCH(int, formula);
    QFETCH(QString, text);
    QFETCH(QString, read);
    const Picture &p = documentPicture(Document(document));
    if (formula > 0) {
        QCOMPARE(readFormula(p, formula), read);
        return;
    }
    QCOMPARE(paragraphText(p, paragraph), text);
    QCOMPARE(readParagraph(p, paragraph), read);
}

void DocContentTest::everythingPaintedIsRead_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("formulas");
    QTest::newRow("introduction") << int(Document::Introduction) << 16 << 7;
    QTest::newRow("help note") << int(Document::HelpNote) << 6 << 0;
}

// The rows above cover the whole picture: every paragraph, every formula,
// every run on a line of its paragraph or inside a formula, and each run
// paints one glyph for each of its characters but the blanks.
void DocContentTest::everythingPaintedIsRead()
{
    QFETCH(int, document);
    QFETCH(int, paragraphs);
    QFETCH(int, formulas);
    const Picture &p = documentPicture(Document(document));
    QCOMPARE(paragraphCount(p), paragraphs);
    QCOMPARE(int(p.formulas.size()), formulas);
    for (const GlyphRun &run : p.runs) {
        bool onALine = false;
        for (const TextLine &l : p.lines)
            onALine = onALine || l.baseline == run.origin.y();
        QVERIFY2(onALine || formulaOf(p, run), qPrintable(run.text));
        int shown = 0;
        for (QChar c : run.text)
            shown += c.isSpace() ? 0 : 1;
        QCOMPARE(int(run.glyphs.size()), shown);
    }
    for (const Rule &rule : p.rules) {
        bool inAFormula = false;
        for (const FormulaPlace &f : p.formulas)
            inAFormula = inAFormula || f.box.contains(rule.rect);
        QVERIFY(inAFormula);
        QCOMPARE(rule.colour, kBlack);
    }
}

QTEST_MAIN(DocContentTest)
#include "tst_doccontent.moc"

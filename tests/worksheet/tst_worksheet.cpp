/*
 * Builds one seven-step sheet, has the worksheet module write it as a PDF, and reads the PDF back
 * through pdftotext to see which words landed in which rectangle. The expected rectangles come
 * from the module's own plan, so the checks compare what was planned with what was drawn. The same
 * sheet is later saved as a lesson and given to the built program in a separate process, while
 * refused arguments are tried directly on the parser. The PDF checks need pdftotext to be
 * installed.
 */
#include "cli/commandline.h"
#include "lesson/lessonfile.h"
#include "worksheet/worksheet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// A word as pdftotext -bbox gives it, in points from the page's top left.
struct Word
{
    QRectF box;
    QString text;
};

struct PdfPage
{
    QSizeF size;
    std::vector<Word> words;
};

// One expression matches both page and word tags, and matches come in document order, so each word
// goes to the page opened last. Groups 1 and 2 belong to a page, 3 to 7 to a word.
std::vector<PdfPage> readBoxes(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // False when pdftotext can't be started or runs over a minute. The empty list then fails the
    // callers' page count, before any page is indexed.
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" )re"
                       R"re(yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // In a word match the page groups took no part and read as empty, which is what tells the
        // two tags apart.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.empty()) {
            // The tag gives two opposite corners, not a corner and a size, hence the two-point
            // constructor.
            const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
            // Only the ampersand is turned back; any other entity stays as written, so a sheet
            // text that needed one would not compare equal.
            QString text = m.captured(7);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().words.push_back({box, text});
        }
    }
    return pages;
}

// The text's words, as pdftotext splits them.
QString words(QString text)
{
    // The joiner that keeps a blank with its unit is no glyph: pdftotext
    // sees two words.
    text.replace(QChar(0x2060), QLatin1Char(' '));
    // Expected texts and read words both pass through here, so line breaks and wrapping don't
    // count: "Trova q e m.\nPoi" becomes "Trova q e m. Poi". No-break spaces become plain ones
    // before the last pass, which merges the runs they may leave.
    return text.simplified().replace(QChar(0xa0), QLatin1Char(' ')).simplified();
}

// The words whose middle stands in the rectangle, in reading order.
QString wordsIn(const PdfPage &page, const QRectF &rect)
{
    // Testing the centre keeps a word whose box sticks out slightly over the edge. The rectangle
    // must already be in points, like the boxes.
    QStringList in;
    for (const Word &w : page.words) {
        if (rect.contains(w.box.center()))
            in << w.text;
    }
    return words(in.join(QLatin1Char(' ')));
}

// Seven is no multiple of 2, 4 or 6, so those grids always leave a place free on some page. Step 4
// has the long caption and step 6 the long exercise; the others stay short.
worksheet::Sheet sevenSteps()
{
    worksheet::Sheet sheet;
    // Over more than one line.
    sheet.title = QStringLiteral(
        "Le coniche in sette passi: ellisse, iperbole e parabola come basi di un cono "
        "tronco visto in assonometria da più punti di vista");
    const geometry::Figure figures[] = {geometry::Figure::Ellipse, geometry::Figure::Hyperbola,
                                        geometry::Figure::Parabola};
    for (int i = 0; i < 7; ++i) {
        lesson::Plot plot;
        plot.figure = figures[i % 3];
        // Values change from step to step, q running 21, 25, up to 45 and m from 13 to 19, so a
        // legend drawn in another step's cell shows up as a mismatch.
        plot.q = 21 + 4 * i;
        plot.m = 13 + i;
        plot.p = 30;
        plot.alfa = 31 + 3 * i;
        plot.beta = 47;
        plot.paletteIndex = std::int16_t(i + 1);
        sheet.plots.push_back(plot);
        lesson::StepText text;
        text.caption = QStringLiteral("Passo %1 sul cono").arg(i + 1);
        if (i == 3)
            text.caption += QStringLiteral(
                " con una didascalia lunga che va a capo più volte senza perdere una "
                "parola per strada, nemmeno nella griglia più fitta");
        text.exercise = i == 5 ? QStringLiteral("Quanto vale q? ").repeated(30).trimmed()
                               : QStringLiteral("Trova q e m.\nPoi spiega perché.");
        sheet.texts.push_back(text);
    }
    return sheet;
}

// Page units (1/96 inch) inside the margins to the PDF's points.
QRectF inPoints(const QRectF &units)
{
    // 15 mm is about 42.5 points, and a 1/96 inch unit is 0.75 of a point: a left edge at 96 units
    // lands at 72 + 42.5 = 114.5. The margin moves the position only, not the size, and must agree
    // with the one in worksheet::pageLayout.
    const double margin = 15.0 / 25.4 * 72.0;
    return QRectF(units.left() * 0.75 + margin, units.top() * 0.75 + margin, units.width() * 0.75,
                  units.height() * 0.75);
}

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void commandLineRefuses_data();
    void commandLineRefuses();
    void commandLineWrites();
};

void TestWorksheet::pages_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("solutions");
    for (const int n : worksheet::kPerPageChoices) {
        for (const bool landscape : {false, true}) {
            for (const bool solutions : {false, true}) {
                // The row name is built printf-style, for example "6 orizzontale soluzioni", so a
                // failure names its combination.
                QTest::addRow("%d %s %s", n, landscape ? "orizzontale" : "verticale",
                              solutions ? "soluzioni" : "studente")
                    << n << landscape << solutions;
            }
        }
    }
}

// Every figure's number, caption, legend row and exercise stand whole in
// the places the plan gives them, inside the cell and the page; the
// student's version has blanks where the solutions have the values.
void TestWorksheet::pages()
{
    QFETCH(int, perPage);
    QFETCH(bool, landscape);
    QFETCH(bool, solutions);
    const worksheet::Sheet sheet = sevenSteps();
    const worksheet::Options options{perPage, landscape, solutions};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("foglio.pdf"));
    // An empty string means success; otherwise the comparison prints what came back.
    QCOMPARE(worksheet::savePdf(pdf, sheet, options), QString());

    const std::vector<PdfPage> read = readBoxes(pdf);
    const QRectF paint = worksheet::pageRect(worksheet::pageLayout(landscape));
    const std::vector<worksheet::Page> plan = worksheet::pagesOf(paint, sheet, options);
    // Must precede the loop, which indexes the read pages by the plan's numbers: on a mismatch
    // QCOMPARE leaves the function.
    QCOMPARE(read.size(), plan.size());
    // At most the grid's figures a page, every step once, in order.
    int next = 0;
    for (std::size_t p = 0; p < plan.size(); ++p) {
        const PdfPage &page = read[p];
        // A4 is 595.28 by 841.89 points, rounded here to whole ones.
        QCOMPARE(page.size.toSize(), landscape ? QSize(842, 595) : QSize(595, 842));
        QVERIFY(int(plan[p].cells.size()) <= perPage);
        QCOMPARE(wordsIn(page, inPoints(plan[p].title)), words(worksheet::titleOf(sheet, options)));
        if (plan.size() > 1)
            QCOMPARE(wordsIn(page, inPoints(plan[p].number)), QStringLiteral("%1 / %2").arg(p + 1).arg(plan.size()));
        for (const worksheet::Cell &cell : plan[p].cells) {
            // Steps count from 0 across pages, so a skipped, repeated or swapped step fails here;
            // steps missing at the end are caught by the final count.
            QCOMPARE(cell.step, next++);
            const lesson::StepText &text = sheet.texts[std::size_t(cell.step)];
            const lesson::Plot &plot = sheet.plots[std::size_t(cell.step)];
            QVERIFY(QRectF(paint).contains(cell.box));
            for (const QRectF &part : {cell.heading, cell.figure, cell.legend})
                QVERIFY2(cell.box.contains(part), qPrintable(QStringLiteral("step %1").arg(cell.step + 1)));
            QCOMPARE(wordsIn(page, inPoints(cell.heading)), words(worksheet::headingOf(cell.step, text)));
            QCOMPARE(wordsIn(page, inPoints(cell.exercise)), words(text.exercise));
            QVERIFY(cell.box.contains(cell.exercise));
            // The ruled lines for the answer, under the exercise.
            QVERIFY(cell.ruled.size() >= 2);
            // The ruled values are heights on the page, growing downwards. The size check above
            // also makes front() and back() valid.
            QVERIFY(cell.ruled.front() > cell.exercise.bottom());
            QVERIFY(cell.ruled.back() <= cell.box.bottom() + 0.01);
            const QString legend = wordsIn(page, inPoints(cell.legend));
            QCOMPARE(legend, words(worksheet::legendRow(plot, solutions)));
            // The comparison above takes its text from legendRow itself, so it would pass even if
            // that ignored the solutions flag. These checks look for the value or the blank on
            // their own: step 1 shows "q = 21" or "q = ______", not both.
            const QString q = QStringLiteral("q = %1").arg(plot.q);
            QCOMPARE(legend.contains(q), solutions);
            QCOMPARE(legend.contains(QStringLiteral("q = ______")), !solutions);
            // Nothing drawn on the figure's words: no text inside it.
            QCOMPARE(wordsIn(page, inPoints(cell.figure)), QString());
        }
        // Nothing outside the margins.
        for (const Word &w : page.words)
            QVERIFY2(inPoints(paint).adjusted(-1, -1, 1, 1).contains(w.box), qPrintable(w.text));
    }
    QCOMPARE(next, 7);
}

void TestWorksheet::commandLineRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    // QTest turns the plain literals in the rows into QString for this column, reading them as
    // UTF-8, which the « » marks need.
    QTest::addColumn<QString>("error");
    const QString lesson = QStringLiteral("lezione.cono");
    QTest::newRow("per-pagina 3") << QStringList{"--foglio", "f.pdf", "--per-pagina", "3", lesson}
                                  << "cono-assonometria: --per-pagina: «3»: le figure per pagina sono 1, 2, 4 o 6";
    QTest::newRow("per-pagina 2,5") << QStringList{"--foglio", "f.pdf", "--per-pagina", "2,5", lesson}
                                    << "cono-assonometria: --per-pagina: «2,5»: le figure per pagina sono 1, 2, 4 o 6";
    QTest::newRow("per-pagina text")
        << QStringList{"--foglio", "f.pdf", "--per-pagina=tutte", lesson}
        << "cono-assonometria: --per-pagina: «tutte»: le figure per pagina sono 1, 2, 4 o 6";
    QTest::newRow("no lesson") << QStringList{"--foglio", "f.pdf"}
                               << "cono-assonometria: --foglio: manca la lezione da cui fare il foglio (LEZIONE.cono)";
    QTest::newRow("not a pdf") << QStringList{"--foglio", "f.png", lesson}
                               << "cono-assonometria: --foglio: «f.png»: il foglio di lavoro è un PDF; il nome deve "
                                  "finire in .pdf";
    QTest::newRow("both orientations") << QStringList{"--foglio", "f.pdf", "--verticale", "--orizzontale", lesson}
                                       << "cono-assonometria: --verticale e --orizzontale non si usano insieme";
    QTest::newRow("without --foglio") << QStringList{"--soluzioni", lesson}
                                      << "cono-assonometria: --soluzioni si usa solo con --foglio";
    QTest::newRow("export option") << QStringList{"--foglio", "f.pdf", "--legenda", lesson}
                                   << "cono-assonometria: --legenda si usa solo con --esporta";
    QTest::newRow("presenta without lesson") << QStringList{"--presenta"}
                                             << "cono-assonometria: --presenta: manca la lezione da presentare "
                                                "(LEZIONE.cono)";
}

void TestWorksheet::commandLineRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    // The parser expects the program's name first, as in argv; the rows leave it out.
    arguments.prepend(QStringLiteral("cono-assonometria"));
    const cli::Request r = cli::parse(arguments);
    QCOMPARE(r.action, cli::Action::Refuse);
    QCOMPARE(r.error, error);
    QCOMPARE(r.status, cli::kWrongArgument);
}

// Run as the user runs it, with no display: the sheet written, a missing
// lesson told.
void TestWorksheet::commandLineWrites()
{
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lezione.cono"));
    lesson::LessonFile file;
    const worksheet::Sheet sheet = sevenSteps();
    // Plots and texts are parallel lists: entry i of each describes step i.
    file.plots = sheet.plots;
    file.texts = sheet.texts;
    file.title = sheet.title;
    QCOMPARE(lesson::saveLessonFile(lesson, file), QString());
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without this the child would inherit the platform or display the test itself runs with,
        // and the run would no longer show that the program manages without one.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        process.setProcessEnvironment(env);
        // Relative names such as "soluzioni.pdf" resolve in the temporary directory, and the
        // output is removed with it.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(CONO_PROGRAM), arguments);
        process.waitForFinished(60000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };
    const auto [status, err] = run(
        {"--foglio", "soluzioni.pdf", "--per-pagina", "6", "--orizzontale", "--soluzioni", "lezione.cono"});
    QCOMPARE(err, QString());
    QCOMPARE(status, cli::kDone);
    const std::vector<PdfPage> pages = readBoxes(dir.filePath(QStringLiteral("soluzioni.pdf")));
    // Seven steps at six a page: six on the first, one on the second.
    QCOMPARE(pages.size(), std::size_t(2));
    QCOMPARE(pages.front().size.toSize(), QSize(842, 595));

    const auto [missing, why] = run({"--foglio", "f.pdf", "manca.cono"});
    QCOMPARE(missing, cli::kFailed);
    QCOMPARE(why,
             QStringLiteral("cono-assonometria: La lezione «manca.cono» non si può aprire: il file non esiste.\n"));
    // A run that fails must not leave an output file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("f.pdf"))));
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"

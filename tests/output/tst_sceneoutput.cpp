// The scene as it leaves the program: the scaled axes' round steps and
// their ticks along the model axes' images, the numbers at the ticks, and
// each conic's equation in the legend of every file (SVG text, PDF text,
// TikZ's mathematics).
#include "cli/commandline.h"
#include "cli/figureexport.h"
#include "lesson/lesson.h"
#include "lesson/plot.h"
#include "output/composition.h"
#include "output/export.h"
#include "output/overlay.h"
#include "output/scaledaxes.h"
#include "render/plotdrawing.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {

// Alpha is 0xff as well: opaque white, used both for the picture's fill and for the declared
// background in sourceOf.
constexpr QRgb kWhite = 0xffffffff;

// Builds what output::save takes, without a rendered scene: the picture is blank, so whatever text
// a saved file holds comes from the overlay.
output::Source sourceOf(const std::vector<lesson::Plot> &plots, const lesson::Options &options, QSizeF size)
{
    output::Source source;
    source.plots = plots;
    source.size = size;
    source.picture = QImage(size.toSize(), QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, so the fill is what makes the picture white.
    source.picture.fill(kWhite);
    source.background = kWhite;
    // The overlay is laid out for source.size, so the size has to be set before this line.
    source.overlay = output::overlayOf(plots, options, source.size);
    return source;
}

// Runs pdftotext and returns what it prints. A start failure or a run beyond 60 seconds gives an
// empty string, which then fails the caller's contains() checks.
QString textOfPdf(const QString &path)
{
    QProcess run;
    // The "-" sends the text to standard output instead of a file beside the PDF.
    run.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!run.waitForFinished(60000))
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// A file that cannot be opened reads as empty, so a missing export shows up as a failed contains()
// check.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Lets a Plot travel through QVariant, which addColumn and QFETCH rely on in equationsInEveryFile.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(lesson::Plot)

class TestSceneOutput : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: tickStep_data fills the table, then tickStep runs once for each
    // row.
    void tickStep_data();
    void tickStep();
    void ticksAlongTheModelAxes_data();
    void ticksAlongTheModelAxes();
    void tickNumbersInTheRegionalFormat();
    void legendSaysWhichPlotTheAxesFollow();
    void equationsInEveryFile_data();
    void equationsInEveryFile();
    void commandLine();
};

// The rows sit in pairs on either side of a threshold, where an off-by-one choice of step would
// show.
void TestSceneOutput::tickStep_data()
{
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<double>("step");
    // The least of 1, 2 and 5 × 10ⁿ that is 40 pixels long or more.
    QTest::newRow("40 px a unit") << 40.0 << 1.0;
    // 1 unit is 39.9 pixels, just short of 40, so the step goes on to 2 (79.8 pixels).
    QTest::newRow("just under 40") << 39.9 << 2.0;
    // 2 × 20 is exactly 40: the limit itself is accepted.
    QTest::newRow("20") << 20.0 << 2.0;
    QTest::newRow("just under 20") << 19.99 << 5.0;
    QTest::newRow("8") << 8.0 << 5.0;
    QTest::newRow("just under 8") << 7.99 << 10.0;
    // 5 units would be 24 pixels, 10 are 48.
    QTest::newRow("4.8, a window 960 wide") << 4.8 << 10.0;
    QTest::newRow("0.5") << 0.5 << 100.0;
    QTest::newRow("100") << 100.0 << 0.5;
    // 0.1 × 400 lands on the limit, with a step that has no exact binary form; rounding must not
    // push it on to 0.2.
    QTest::newRow("400") << 400.0 << 0.1;
    QTest::newRow("401") << 401.0 << 0.1;
    // No step reaches 40 pixels when a unit has no length, and 0 is the expected answer.
    QTest::newRow("no length") << 0.0 << 0.0;
}

void TestSceneOutput::tickStep()
{
    QFETCH(double, pixelsPerUnit);
    QFETCH(double, step);
    // QCOMPARE allows doubles a tiny relative difference, so a step computed through powers of ten
    // need not match the literal bit for bit.
    QCOMPARE(output::tickStep(pixelsPerUnit), step);
}

void TestSceneOutput::ticksAlongTheModelAxes_data()
{
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSizeF>("area");
    for (const auto &[alfa, beta] : {std::pair{30.0, 30.0}, {45.0, 45.0}, {0.0, 45.0}}) {
        // The area as tall as the plot's ratio makes it, and taller: a model
        // unit longer down than across.
        QTest::addRow("%g/%g, 0.55", alfa, beta) << alfa << beta << 0.55 << QSizeF(960, 528);
        // 1600 / 200 is 8 pixels a unit across, 1500 / (0.75 × 200) is 10 down. With alfa 0 the x
        // axis is level and its unit exactly 8 pixels, so a step of 5 falls right on the 40 pixel
        // limit.
        QTest::addRow("%g/%g, 0.75 stretched", alfa, beta) << alfa << beta << 0.75 << QSizeF(1600, 1500);
    }
}

// Works out the axes' images independently of the layout code, then holds the step, the position
// of each tick and the last tick against them.
void TestSceneOutput::ticksAlongTheModelAxes()
{
    QFETCH(double, alfa);
    QFETCH(double, beta);
    QFETCH(double, ratio);
    QFETCH(QSizeF, area);
    const lesson::Plot plot{geometry::Figure::Ellipse, 30, 15, 30, alfa, beta, 1, ratio};
    const output::ModelAxes model = output::modelAxesInPixels(plot, area);
    const std::optional<output::ScaledAxes> scaled = output::layoutScaledAxes(area, model, 96.0 / 72.0);
    QVERIFY(scaled);
    // A model unit in pixels, by hand: 200 user units across the area,
    // ratio x 200 down; x along (−cos α, sin α), y along (cos β, sin β), z
    // straight up.
    const double sx = area.width() / 200.0, sy = area.height() / (ratio * 200.0);
    const double a = alfa * std::numbers::pi / 180.0, b = beta * std::numbers::pi / 180.0;
    // Pixel y grows downwards: the positive sines take x and y down the picture, and z needs the
    // minus sign to go up.
    const QPointF units[3] = {{-std::cos(a) * sx, std::sin(a) * sy}, {std::cos(b) * sx, std::sin(b) * sy}, {0.0, -sy}};
    double shortest = 1e300;
    for (const QPointF &u : units)
        shortest = std::min(shortest, std::hypot(u.x(), u.y()));
    // The step: ticks at least 40 pixels apart on the most shortened axis,
    // and the next smaller round step would be closer.
    const double step = scaled->step;
    QVERIFY2(step * shortest >= 40.0, qPrintable(QString::number(step)));
    // The step's leading digit: 1, 2 or 5. The 1e-9 keeps a logarithm that falls a hair below a
    // whole number from being floored one power too low, which would give 10 instead of 1.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    // Next round step down: 1 goes to 0.5 and 2 to 1, both halves, while 5 goes to 2, two fifths.
    // A step of 10 is thus checked against 5, and 5 against 2.
    const double smaller = std::abs(mantissa - 1.0) < 1e-9 ? step / 2.0 : (mantissa < 3 ? step / 2.0 : step * 2 / 5);
    QVERIFY(smaller * shortest < 40.0);
    for (std::size_t i = 0; i < 3; ++i) {
        const output::ScaledAxis &axis = scaled->axes[i];
        QCOMPARE(axis.name, QString::fromLatin1(output::kAxisNames[i]));
        QVERIFY(!axis.ticks.empty());
        for (std::size_t k = 0; k < axis.ticks.size(); ++k) {
            const output::ScaleTick &tick = axis.ticks[k];
            // Ticks start one step from the origin, which has none of its own: with step 10 they
            // are 10, 20, 30.
            QCOMPARE(tick.value, step * double(k + 1));
            const QPointF expected = model.origin + units[i] * tick.value;
            // Within a thousandth of a pixel: the user scale is single
            // precision.
            QVERIFY2(std::abs(tick.at.x() - expected.x()) < 1e-3 && std::abs(tick.at.y() - expected.y()) < 1e-3,
                     qPrintable(QStringLiteral("axis %1 tick %2").arg(i).arg(k)));
        }
        // As far as the arrow reaches, no farther.
        QVERIFY(axis.ticks.back().value <= model.length);
        // One more tick would pass the arrow's end, so none is missing. The length is in model
        // units, like the values.
        QVERIFY(axis.ticks.back().value + step > model.length);
    }
}

void TestSceneOutput::tickNumbersInTheRegionalFormat()
{
    const lesson::Plot plot{geometry::Figure::Ellipse, 30, 15, 30, 30, 30, 1, 0.55};
    // Returns the texts along z (axes[2]), whose unit is height / (0.55 × 200) pixels: 528 gives
    // 4.8, 10560 gives 96 and 55000 gives 500. At 96 a step of 0.5 is 48 pixels, while 0.2 would
    // be only 19.2.
    const auto texts = [&](QSizeF area, const QLocale &locale) {
        const output::ModelAxes model = output::modelAxesInPixels(plot, area);
        const std::optional<output::ScaledAxes> scaled = output::layoutScaledAxes(area, model, 1.0, locale);
        QStringList list;
        for (const output::ScaleTick &t : scaled->axes[2].ticks)
            list << t.text;
        return list;
    };
    // 4.8 pixels a unit: every 10.
    QCOMPARE(texts(QSizeF(960, 528), QLocale(QLocale::Italian)), (QStringList{"10", "20", "30", "40"}));
    // 96 pixels a unit: every half, with the regional decimal separator.
    QCOMPARE(texts(QSizeF(19200, 10560), QLocale(QLocale::Italian)).mid(0, 4), (QStringList{"0,5", "1", "1,5", "2"}));
    // Same area, so the same step; only the separator differs.
    QCOMPARE(texts(QSizeF(19200, 10560), QLocale::c()).mid(0, 3), (QStringList{"0.5", "1", "1.5"}));
    // 500 pixels a unit: tenths written as such, not 0.30000000000000004.
    QCOMPARE(texts(QSizeF(100000, 55000), QLocale::c()).mid(0, 3), (QStringList{"0.1", "0.2", "0.3"}));
}

void TestSceneOutput::legendSaysWhichPlotTheAxesFollow()
{
    // Plot 1 has angles of its own, 2 and 3 share theirs, so the axes can match only some of the
    // plots and the note has to name one.
    const std::vector<lesson::Plot> plots{{geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0.55},
                                          {geometry::Figure::Ellipse, 30, 15, 30, 30, 30, 2, 0.55},
                                          {geometry::Figure::Ellipse, 30, 15, 30, 30, 30, 3, 0.55}};
    lesson::Options o;
    o.scaledAxes = true;
    QCOMPARE(output::legendNoteText(output::overlayOf(plots, o, QSizeF(960, 528)).legend),
             QStringLiteral("In nero la figura base di ogni disegno; assi del disegno 3."));
    // The same angles: nothing to say; without the scaled axes, nothing.
    const std::vector<lesson::Plot> same(plots.begin() + 1, plots.end());
    // Plots 2 and 3 alone: one set of axes fits both, and the plain note is expected even with
    // scaledAxes on.
    QCOMPARE(output::legendNoteText(output::overlayOf(same, o, QSizeF(960, 528)).legend), output::legendNote());
    QCOMPARE(output::legendNoteText(output::overlayOf(plots, lesson::Options(), QSizeF(960, 528)).legend),
             output::legendNote());
}

// The base is the cone's equation at z = 0, where the factor (1 − z/h) is 1. The window's text
// uses the typographic minus sign, the LaTeX an ASCII hyphen.
void TestSceneOutput::equationsInEveryFile_data()
{
    QTest::addColumn<lesson::Plot>("plot");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("cone");
    QTest::addColumn<QByteArray>("latex");
    QTest::newRow("ellipse") << lesson::Plot{geometry::Figure::Ellipse, 40, 20, 50, 30, 60, 1, 0.55}
                             << QStringLiteral("x²/40² + y²/20² = 1") << QStringLiteral("x²/40² + y²/20² = (1 − z/50)²")
                             << QByteArray("$\\frac{x^2}{40^2} + \\frac{y^2}{20^2} = 1$");
    QTest::newRow("hyperbola") << lesson::Plot{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60, 2, 0.55}
                               << QStringLiteral("x²/25² − y²/20² = 1")
                               << QStringLiteral("x²/25² − y²/20² = (1 − z/40)²")
                               << QByteArray("$\\frac{x^2}{25^2} - \\frac{y^2}{20^2} = 1$");
    // From 10 comes the coefficient 20. The factor is not squared here: shrinking x and y alike by
    // k turns y² = 20x into y² = 20kx.
    QTest::newRow("parabola") << lesson::Plot{geometry::Figure::Parabola, 10, 0, 40, 30, 60, 3, 0.55}
                              << QStringLiteral("y² = 20x") << QStringLiteral("y² = 20(1 − z/40)x")
                              << QByteArray("$y^2 = 20x$");
}

void TestSceneOutput::equationsInEveryFile()
{
    QFETCH(lesson::Plot, plot);
    QFETCH(QString, base);
    QFETCH(QString, cone);
    QFETCH(QByteArray, latex);
    const std::vector<lesson::Plot> plots{plot};
    lesson::Options o;
    o.showLegend = true;
    o.showEquations = true;
    o.showConeEquations = true;
    const output::Source source = sourceOf(plots, o, QSizeF(960, 528));
    // The row's text as the window shows it.
    const QString row = output::legendRowText(plot, source.overlay.legend);
    // endsWith leaves the start of the row free and fixes the order: base, three spaces, cone.
    QVERIFY2(row.endsWith(base + QStringLiteral("   ") + cone), qPrintable(row));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString svg = dir.filePath(QStringLiteral("f.svg"));
    // save returns the error message, so an empty string means the file was written.
    QCOMPARE(output::save(svg, output::Format::Svg, source), QString());
    const QString svgText = QString::fromUtf8(contentsOf(svg));
    // Its text elements, one for each run of a script.
    QVERIFY2(svgText.contains(QStringLiteral(">") + base + QStringLiteral("   ")), qPrintable(base));
    // Each equation is searched for as one unbroken string, so text split into several elements in
    // the middle of an equation would fail.
    QVERIFY2(svgText.contains(cone + QStringLiteral("</text>")), qPrintable(cone));

    const QString tikz = dir.filePath(QStringLiteral("f.tex"));
    QCOMPARE(output::save(tikz, output::Format::Tikz, source), QString());
    const QByteArray tex = contentsOf(tikz);
    QVERIFY2(tex.contains(latex), tex.right(600).constData());
    QVERIFY(tex.contains("(1 - \\frac{z}{") || tex.contains("\\left(1 - \\frac{z}{"));

    // The skip ends the current row, so it comes after the SVG and TikZ checks, which need no
    // outside program.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    QCOMPARE(output::save(pdf, output::Format::Pdf, source), QString());
    const QString pdfText = textOfPdf(pdf);
    // Base and cone are looked for separately, so the spacing pdftotext puts between them does not
    // matter.
    QVERIFY2(pdfText.contains(base) && pdfText.contains(cone), qPrintable(pdfText));
}

// Takes the options through parse and exportFigure in this process, checking first that the flags
// arrive and then that the file shows them.
void TestSceneOutput::commandLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("i.svg"));
    // The first entry stands for the program's name, as in argv.
    const cli::Request r = cli::parse({QStringLiteral("cono-assonometria"), QStringLiteral("--esporta"), path,
                                       QStringLiteral("--figura"), QStringLiteral("iperbole"),
                                       QStringLiteral("--legenda"), QStringLiteral("--equazioni"),
                                       QStringLiteral("--assi-con-scala"), QStringLiteral("--scena")});
    QCOMPARE(int(r.action), int(cli::Action::Export));
    QVERIFY(r.exportRequest.equations && r.exportRequest.scaledAxes && r.exportRequest.scene);
    QCOMPARE(cli::exportFigure(r.exportRequest).status, 0);
    const QString svg = QString::fromUtf8(contentsOf(path));
    // No measures are given above, so 30 and 15 are the defaults. The closing tag right after the
    // equation means that nothing follows it in its element.
    QVERIFY(svg.contains(QStringLiteral(">x²/30² − y²/15² = 1</text>")));

    // An element holding 20 alone is a number at a tick; a 20 inside a longer text would not
    // match.
    QVERIFY(svg.contains(QStringLiteral(">20</text>")));
}

// Laying out and painting text needs Qt's fonts, hence a GUI application object and not the
// guiless main.
QTEST_MAIN(TestSceneOutput)
#include "tst_sceneoutput.moc"

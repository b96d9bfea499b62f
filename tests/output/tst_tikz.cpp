// The figure as a TikZ picture: compiled by pdfLaTeX inside a minimal
// document it is the PDF figure of the same size, dot for dot; its width is
// the one asked for; the legend and the axis names are there when shown.
#include "lesson/plot.h"
#include "output/export.h"
#include "output/overlay.h"
#include "output/paper.h"
#include "output/tikz.h"
#include "support/picturecompare.h"
#include "surface/surface.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr QRgb kWhite = 0xffffffff;

const std::vector<lesson::Plot> kPlots{
    {geometry::Figure::Ellipse, 40, 20, 50, 30, 60, 1, 0.55},
    {geometry::Figure::Hyperbola, 25, 20, 40, 30, 60, 2, 0.55},
    {geometry::Figure::Parabola, 10, 0, 40, 30, 60, 3, 0.55},
    {geometry::Figure::Ellipse, 40, 20, 50, 30, 60, 4, 0.55},
};

// A figure that leaves on its own: the plots on an area of 960 x 528
// logical pixels, on white, the width given on paper. The source refers to
// the plots, which must outlive it.
output::Source sourceOf(const std::vector<lesson::Plot> &plots, double widthCentimetres, bool legend = false,
                        bool axisNames = false)
{
    output::Source source;
    source.plots = plots;
    source.size = QSizeF(960, 528);
    source.picture = QImage(960, 528, QImage::Format_RGB32);
    source.picture.fill(kWhite);
    source.background = kWhite;
    source.overlay = output::overlayOf(plots, legend, axisNames, source.size);
    const double millimetres = widthCentimetres * 10.0;
    source.paperSize = QSizeF(millimetres, millimetres * 528.0 / 960.0);
    return source;
}

bool run(const QString &program, const QStringList &arguments, const QString &folder, QString *output = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' '))
                             << process.readAllStandardOutput().right(3000)
                             << process.readAllStandardError().right(2000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// A worksheet that puts the figure, \input, on a page of its own size.
bool compile(const QString &folder, const QString &figure)
{
    QFile document(folder + QStringLiteral("/scheda.tex"));
    if (!document.open(QIODevice::WriteOnly))
        return false;
    document.write(QStringLiteral(R"(\documentclass{article}
\usepackage{tikz}
\pagestyle{empty}
\newsavebox\figurebox
\sbox\figurebox{\input{%1}}
\paperwidth=\wd\figurebox
\paperheight=\dimexpr\ht\figurebox+\dp\figurebox\relax
\textwidth=\paperwidth \textheight=\paperheight
\hoffset=-1in \voffset=-1in
\oddsidemargin=0pt \evensidemargin=0pt \topmargin=0pt \headheight=0pt \headsep=0pt \footskip=0pt
\topskip=0pt \parindent=0pt
\begin{document}
\noindent\usebox\figurebox
\end{document}
)")
                       .arg(figure)
                       .toUtf8());
    document.close();
    return run(QStringLiteral("pdflatex"),
               {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                QStringLiteral("scheda.tex")},
               folder);
}

QImage rendered(const QString &folder, const QString &pdf, const QString &name)
{
    // 12 cm at 400 dots an inch, whatever fraction of a point either page
    // is rounded to.
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-scale-to-x"), QStringLiteral("1890"), QStringLiteral("-scale-to-y"),
              QStringLiteral("1040"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, name},
             folder))
        return {};
    return QImage(folder + QLatin1Char('/') + name + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QSizeF pageSizeInPoints(const QString &folder, const QString &pdf)
{
    QString info;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, folder, &info))
        return {};
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

class TestTikz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void compiledItIsThePdfFigure();
    void widthAsAsked_data();
    void widthAsAsked();
    void legendAndAxisNamesAsNodes_data();
    void legendAndAxisNamesAsNodes();
    void largestFigureCompiles();
    void numbersAsTexWritesThem();
};

void TestTikz::initTestCase()
{
    for (const char *tool : {"pdflatex", "pdftoppm", "pdfinfo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (texlive-latex-base, texlive-pictures, poppler-utils)")
                                 .arg(QString::fromLatin1(tool))));
    }
}

// Overlaid figures, later plots over earlier ones, compiled and drawn at
// 400 dpi: wherever the PDF figure shows a colour the TikZ figure shows it
// within a pixel, and each colour covers about as much.
void TestTikz::compiledItIsThePdfFigure()
{
    QTemporaryDir folder;
    const output::Source source = sourceOf(kPlots, 12.0);
    QCOMPARE(output::save(folder.filePath(QStringLiteral("figura.tex")), output::Format::Tikz, source), QString());
    QCOMPARE(output::save(folder.filePath(QStringLiteral("figura.pdf")), output::Format::Pdf, source), QString());
    // Numbers with a decimal point, under every regional setting.
    QFile tex(folder.filePath(QStringLiteral("figura.tex")));
    QVERIFY(tex.open(QIODevice::ReadOnly));
    const QByteArray text = tex.readAll();
    QVERIFY(text.contains(" (5.") || text.contains(" (4."));
    QVERIFY(!QString::fromUtf8(text).contains(QRegularExpression(QStringLiteral("\\(\\d+,\\d+,"))));

    QVERIFY(compile(folder.path(), QStringLiteral("figura.tex")));
    const QImage tikz = rendered(folder.path(), QStringLiteral("scheda.pdf"), QStringLiteral("tikz"));
    const QImage pdf = rendered(folder.path(), QStringLiteral("figura.pdf"), QStringLiteral("pdf"));
    QVERIFY(!tikz.isNull() && !pdf.isNull());
    QCOMPARE(tikz.size(), pdf.size());

    // The colours on paper.
    std::vector<QRgb> colours{kWhite, output::paperColour(surface::kBlack)};
    for (const lesson::Plot &p : kPlots)
        colours.push_back(output::paperColour(*surface::PaletteColour(p.paletteIndex)));
    const testsupport::Comparison c = testsupport::compare(testsupport::classified(pdf, kWhite, colours), tikz, tikz,
                                                           kWhite, colours, 1);
    QVERIFY(c.drawn > 5000);
    // Scattered edge pixels, where a smooth edge blends two colours, may
    // read as either: some 1 in 100.
    QVERIFY2(c.missed * 40 < c.drawn, qPrintable(QStringLiteral("%1 of %2").arg(c.missed).arg(c.drawn)));
    for (const auto &[colour, count] : c.counts) {
        const auto [inPdf, inTikz] = count;
        if (colour == kWhite || inPdf < 200)
            continue;
        QVERIFY2(inTikz > 0.85 * inPdf && inTikz < 1.15 * inPdf,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(colour, 0, 16).arg(inPdf).arg(inTikz)));
    }
}

void TestTikz::widthAsAsked_data()
{
    QTest::addColumn<double>("centimetres"); // 0: not given
    QTest::addColumn<double>("expected");
    QTest::newRow("a worksheet's by default") << 0.0 << output::kTikzDefaultWidthCentimetres;
    QTest::newRow("asked for") << 7.5 << 7.5;
}

// The compiled figure is as wide as asked, and as high as the drawing
// area's proportions make it.
void TestTikz::widthAsAsked()
{
    QFETCH(double, centimetres);
    QFETCH(double, expected);
    QTemporaryDir folder;
    // The source refers to the plots: they outlive it.
    const std::vector<lesson::Plot> one{kPlots.front()};
    output::Source source = sourceOf(one, centimetres);
    if (centimetres == 0.0)
        source.paperSize.reset();
    QCOMPARE(output::save(folder.filePath(QStringLiteral("figura.tex")), output::Format::Tikz, source), QString());
    QVERIFY(compile(folder.path(), QStringLiteral("figura.tex")));
    const QSizeF page = pageSizeInPoints(folder.path(), QStringLiteral("scheda.pdf"));
    const double points = expected / 2.54 * 72.27; // TeX's points
    const double pdfPoints = points * 72.0 / 72.27;
    QVERIFY2(std::abs(page.width() - pdfPoints) < 0.2, qPrintable(QString::number(page.width())));
    QVERIFY2(std::abs(page.height() - pdfPoints * 528.0 / 960.0) < 0.2, qPrintable(QString::number(page.height())));
}

void TestTikz::legendAndAxisNamesAsNodes_data()
{
    QTest::addColumn<bool>("legend");
    QTest::addColumn<bool>("axisNames");
    QTest::newRow("legend") << true << false;
    QTest::newRow("axis names") << false << true;
    QTest::newRow("neither") << false << false;
}

// Shown, the legend and the axis names are text in the compiled figure:
// every row and the line about the base figures; x, y and z. Without them
// the figure holds no text at all.
void TestTikz::legendAndAxisNamesAsNodes()
{
    QFETCH(bool, legend);
    QFETCH(bool, axisNames);
    QTemporaryDir folder;
    const output::Source source = sourceOf(kPlots, 12.0, legend, axisNames);
    QCOMPARE(output::save(folder.filePath(QStringLiteral("figura.tex")), output::Format::Tikz, source), QString());
    QVERIFY(compile(folder.path(), QStringLiteral("figura.tex")));
    QString text;
    QVERIFY(
        run(QStringLiteral("pdftotext"), {QStringLiteral("scheda.pdf"), QStringLiteral("-")}, folder.path(), &text));
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (axisNames) {
        for (const char *name : {"x", "y", "z"})
            QVERIFY2(words.removeOne(QString::fromLatin1(name)), qPrintable(words.join(QLatin1Char(' '))));
    }
    const QString rest = words.join(QLatin1Char(' '));
    if (!legend) {
        QCOMPARE(rest, QString());
        return;
    }
    QVERIFY2(rest.contains(output::legendNote()), qPrintable(rest));
    for (const lesson::Plot &p : kPlots) {
        // The Greek letters and the degree sign come out of TeX's
        // mathematics fonts as they may.
        const QString row = output::legendText(p).section(QStringLiteral("α"), 0, 0).simplified();
        QVERIFY2(rest.contains(row), qPrintable(row + QStringLiteral(" / ") + rest));
    }
}

// The largest figure TikZ is written for: plots of distinct values, one
// after another, until one more would be refused with its message. That
// figure, with its legend, compiles with Debian's pdfLaTeX, in a bounded
// time; the one past it is refused and nothing is written.
void TestTikz::largestFigureCompiles()
{
    std::vector<lesson::Plot> plots;
    const auto plotNumber = [](int i) {
        return lesson::Plot{geometry::Figure(i % 3),
                            15.0 + i,
                            10.0 + i % 9,
                            30,
                            45.0 - (i % 7) * 5,
                            45.0 + (i % 5) * 5,
                            std::int16_t(1 + i % 15),
                            0.55};
    };
    QByteArray accepted;
    QString refusal;
    // By tens, then one by one from the last ten that was accepted.
    for (int step : {10, 1}) {
        refusal.clear();
        for (int guard = 0; guard < 1000 && refusal.isEmpty(); ++guard) {
            const std::size_t before = plots.size();
            for (int i = 0; i < step; ++i)
                plots.push_back(plotNumber(int(plots.size())));
            const output::Source source = sourceOf(plots, 12.0, /*legend=*/true);
            const QByteArray text = output::tikzPicture(source, 12.0, &refusal);
            if (refusal.isEmpty()) {
                accepted = text;
            } else {
                plots.resize(before);
            }
        }
    }
    QVERIFY(!accepted.isEmpty());
    QVERIFY2(plots.size() >= 20, qPrintable(QString::number(plots.size())));
    QVERIFY2(refusal.startsWith(QStringLiteral("la figura ha troppi punti per TikZ (")), qPrintable(refusal));

    // Past it, a save says why and leaves nothing.
    QTemporaryDir dir;
    std::vector<lesson::Plot> more = plots;
    more.push_back(plotNumber(int(more.size())));
    const QString refused = dir.filePath(QStringLiteral("troppi.tex"));
    QCOMPARE(output::save(refused, output::Format::Tikz, sourceOf(more, 12.0, true)),
             QStringLiteral("L'immagine non è stata salvata: ") + refusal);
    QVERIFY(!QFile::exists(refused));

    QFile figure(dir.filePath(QStringLiteral("figura.tex")));
    QVERIFY(figure.open(QIODevice::WriteOnly));
    QCOMPARE(figure.write(accepted), accepted.size());
    figure.close();
    QVERIFY2(compile(dir.path(), QStringLiteral("figura.tex")),
             qPrintable(QStringLiteral("%1 plots").arg(plots.size())));
    QString text;
    QVERIFY(run(QStringLiteral("pdftotext"), {QStringLiteral("scheda.pdf"), QStringLiteral("-")}, dir.path(), &text));
    QVERIFY(text.contains(QStringLiteral("In nero la figura base di ogni disegno.")));
}

// Every number in the picture as a person writes it: no trailing zeros
// after the point, no point without a decimal, no "-0"; the size in the
// picture's first line as the user asked for it.
void TestTikz::numbersAsTexWritesThem()
{
    const output::Source source = sourceOf(kPlots, 12.0, true, true);
    const QString tex = QString::fromUtf8(output::tikzPicture(source, 12.0));
    QVERIFY2(tex.contains(QRegularExpression(QStringLiteral("figura TikZ di 12 cm x [0-9.]+ cm\\.\n"))),
             qPrintable(tex.left(120)));
    const QRegularExpression decimal(QStringLiteral("(?<![A-Za-z0-9.])-?[0-9]+\\.[0-9]*"));
    int decimals = 0;
    for (QRegularExpressionMatchIterator it = decimal.globalMatch(tex); it.hasNext();) {
        const QString n = it.next().captured();
        QVERIFY2(!n.endsWith(QLatin1Char('0')) && !n.endsWith(QLatin1Char('.')), qPrintable(n));
        ++decimals;
    }
    QVERIFY(decimals > 100); // the coordinates are there to be looked at
    QVERIFY2(!tex.contains(QRegularExpression(QStringLiteral("(?<![A-Za-z0-9.])-0(?![0-9.])"))),
             "a number written as -0");
}

QTEST_MAIN(TestTikz)
#include "tst_tikz.moc"

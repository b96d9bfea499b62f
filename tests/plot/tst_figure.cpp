// Every way out gives the whole figure: the window's save, the clipboard,
// printing to a file and the command line, in each of their formats, with
// neither, either or both of the legend and the axis names, at a small, the
// default and a large size, for lessons of 1, 7 and 40 plots. Each output
// is checked by its content: every legend row's text whole (a PDF's and a
// TikZ picture's through their text; a PNG's and an SVG's through the
// composition they were drawn by, against what they hold), the names there
// exactly when asked, and no ink of the drawing under the legend.
#include "cli/figureexport.h"
#include "lesson/lesson.h"
#include "lesson/lessonfile.h"
#include "output/composition.h"
#include "output/export.h"
#include "output/legend.h"
#include "output/paper.h"
#include "output/savetarget.h"
#include "plot/form4.h"
#include "support/messagerecorder.h"
#include "support/plotsession.h"
#include "surface/surfacewidget.h"
#include "ui/dialogs.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

enum class Entry { WindowSave, Clipboard, PrintToFile, CommandLine };
enum class Kind { Png, Svg, PdfFigure, A4Page, Tikz };
enum class Size { Small, Default, Large };

const char *const kEntryNames[] = {"window", "clipboard", "print", "command line"};
const char *const kKindNames[] = {"png", "svg", "pdf figure", "a4 page", "tikz"};
const char *const kSizeNames[] = {"small", "default", "large"};

// The lessons, each made once and shared by every cell that shows it; with
// long rows, every value has all the digits a row shows.
std::vector<lesson::Plot> lessonOf(int count, bool longRows = false)
{
    std::vector<lesson::Plot> plots;
    const double digits = longRows ? 0.123456789012345 : 0.0;
    for (int i = 0; i < count; ++i)
        plots.push_back(lesson::Plot{geometry::Figure(i % 3), 20.0 + i + digits, 12.5 + digits, 30 + digits,
                                     45.0 - i % 5 + digits, 45.0 + i % 4 + digits, std::int16_t(1 + i % 15), 0.55});
    return plots;
}

struct Window
{
    Window(int count, bool longRows)
    {
        session.plot({});
        session.program->lesson().setPlots(lessonOf(count, longRows));
        testsupport::settle();
        lessonPath = folder.filePath(QStringLiteral("lezione.cono"));
        lesson::LessonFile file = lesson::lessonFileOf(session.program->lesson());
        file.options = {false, false};
        saveLessonFile(lessonPath, file);
    }
    testsupport::PlotSession session;
    QTemporaryDir folder;
    QString lessonPath;
};

// One program at a time, kept for the cells of its lesson.
std::unique_ptr<Window> g_window;
int g_plots = 0;
bool g_longRows = false;

Window &windowWith(int count, bool longRows)
{
    if (!g_window || g_plots != count || g_longRows != longRows) {
        g_window.reset();
        g_window = std::make_unique<Window>(count, longRows);
        g_plots = count;
        g_longRows = longRows;
    }
    return *g_window;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString &path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The rows' texts as a reader reads them: blanks made one.
QStringList rowTexts(std::span<const lesson::Plot> plots)
{
    QStringList rows;
    for (const lesson::Plot &p : plots)
        rows << output::legendText(p).simplified();
    return rows;
}

// A TikZ node's text back as the reader reads it, a row's further lines
// joined to its first.
QString fromTex(QString t)
{
    static const QRegularExpression further(QStringLiteral(R"(\\\\\n\\hspace\*\{[0-9.]+pt\}\\hspace\*\{[0-9.]+pt\})"));
    t.replace(further, QStringLiteral(" "));
    t.replace(QStringLiteral("\\ensuremath{\\alpha}"), QStringLiteral("α"));
    t.replace(QStringLiteral("\\ensuremath{\\beta}"), QStringLiteral("β"));
    t.replace(QStringLiteral("\\ensuremath{^\\circ}"), QStringLiteral("°"));
    t.replace(QStringLiteral("\\ "), QStringLiteral(" "));
    return t;
}

// The words of a text: the names are words of one letter.
bool hasWord(const QString &text, const QString &word)
{
    return QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(word)).match(text).hasMatch();
}

bool inkUnder(const output::Source &source, const QRectF &box)
{
    const output::Ink ink{source.picture, source.background};
    return ink.inside(box, source.size);
}

bool hasColour(const QImage &image, QRgb colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] | 0xff000000u) == (colour | 0xff000000u))
                return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Size)

class TestFigure : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { g_window.reset(); }
    void everyWayOut_data();
    void everyWayOut();
    void drawingLargerThanItsWindow();
};

void TestFigure::everyWayOut_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<bool>("names");
    QTest::addColumn<Size>("size");
    QTest::addColumn<bool>("longRows");
    const std::pair<Entry, Kind> ways[] = {
        {Entry::WindowSave, Kind::Png},   {Entry::WindowSave, Kind::Svg},  {Entry::WindowSave, Kind::A4Page},
        {Entry::WindowSave, Kind::Tikz},  {Entry::Clipboard, Kind::Png},   {Entry::PrintToFile, Kind::A4Page},
        {Entry::CommandLine, Kind::Png},  {Entry::CommandLine, Kind::Svg}, {Entry::CommandLine, Kind::PdfFigure},
        {Entry::CommandLine, Kind::Tikz},
    };
    // Lesson by lesson, so that each program is made once.
    for (const int plots : {1, 7, 40}) {
        for (const auto &[entry, kind] : ways) {
            for (const Size size : {Size::Small, Size::Default, Size::Large}) {
                // The clipboard and the printer take the window's size; the
                // page's figure is at most as wide as the page.
                if (size != Size::Default && (entry == Entry::Clipboard || entry == Entry::PrintToFile))
                    continue;
                if (size == Size::Large && kind == Kind::A4Page)
                    continue;
                for (const int options : {0, 1, 2, 3}) {
                    const bool legend = options & 1, names = options & 2;
                    QTest::addRow("%d plots, %s, %s, %s%s%s", plots, kEntryNames[int(entry)], kKindNames[int(kind)],
                                  kSizeNames[int(size)], legend ? ", legend" : "", names ? ", names" : "")
                        << plots << entry << kind << legend << names << size << false;
                }
            }
        }
    }
    // A lesson whose rows are long, at the small size, every way out: rows
    // wider than the figure even in the least type go on further lines,
    // every row whole and the figure as wide as asked.
    for (const auto &[entry, kind] : ways) {
        if (entry == Entry::Clipboard || entry == Entry::PrintToFile || kind == Kind::A4Page)
            continue;
        for (const int options : {1, 3})
            QTest::addRow("7 long rows, %s, %s, small, legend%s", kEntryNames[int(entry)], kKindNames[int(kind)],
                          options & 2 ? ", names" : "")
                << 7 << entry << kind << true << bool(options & 2) << Size::Small << true;
    }
    // On the page, from the window and the printer: every row whole.
    for (const Entry entry : {Entry::WindowSave, Entry::PrintToFile}) {
        for (const Size size : {Size::Small, Size::Default}) {
            if (size != Size::Default && entry == Entry::PrintToFile)
                continue;
            for (const int options : {0, 1, 2, 3}) {
                const bool legend = options & 1, names = options & 2;
                QTest::addRow("7 long rows, %s, a4 page, %s%s%s", kEntryNames[int(entry)], kSizeNames[int(size)],
                              legend ? ", legend" : "", names ? ", names" : "")
                    << 7 << entry << Kind::A4Page << legend << names << size << true;
            }
        }
    }
}

void TestFigure::everyWayOut()
{
    QFETCH(int, plots);
    QFETCH(Entry, entry);
    QFETCH(Kind, kind);
    QFETCH(bool, legend);
    QFETCH(bool, names);
    QFETCH(Size, size);
    QFETCH(bool, longRows);
    const bool pixels = kind == Kind::Png;
    const bool needsText = kind == Kind::A4Page || kind == Kind::PdfFigure;
    if (needsText && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");

    Window &w = windowWith(plots, longRows);
    testsupport::MessageRecorder messages;
    QTemporaryDir dir;
    const QString suffix = pixels               ? QStringLiteral("png")
                           : kind == Kind::Svg  ? QStringLiteral("svg")
                           : kind == Kind::Tikz ? QStringLiteral("tex")
                                                : QStringLiteral("pdf");
    const QString path = dir.filePath(QStringLiteral("figura.") + suffix);
    const double small = pixels ? 300 : 4, large = pixels ? 2400 : 30;

    // The figure written, and the source and composition it was made by.
    output::Source source;
    std::optional<cli::Figure> cliFigure;
    QImage copied;
    double width = 0; // as asked: pixels, or centimetres
    if (entry == Entry::CommandLine) {
        cli::ExportRequest request;
        request.target = path;
        request.format = *output::formatOfSuffix(suffix);
        request.lessonPath = w.lessonPath;
        request.width = size == Size::Small ? small : size == Size::Large ? large : pixels ? 707 : 12;
        request.ratio = 0.55;
        request.legend = legend;
        request.axisNames = names;
        width = request.width;
        auto prepared = cli::prepareFigure(request);
        QVERIFY(std::holds_alternative<cli::Figure>(prepared));
        cliFigure = std::move(std::get<cli::Figure>(prepared));
        source = cliFigure->source;
        QCOMPARE(output::save(path, request.format, source), QString());
    } else {
        w.session.program->lesson().setOptions({legend, names});
        testsupport::settle();
        source = w.session.f4.figureSource();
        if (entry == Entry::Clipboard) {
            w.session.f4.copyImageAction->trigger();
            copied = QGuiApplication::clipboard()->image();
            QVERIFY(!copied.isNull());
        } else if (entry == Entry::PrintToFile) {
            ui::setPrintHandler([&](QPrinter &printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                return true;
            });
            w.session.f4.printAction->trigger();
            ui::setPrintHandler({});
        } else {
            const int filter = int(output::indexOf(*output::formatOfSuffix(suffix)));
            ui::setSaveHandler([&](const ui::SaveRequest &r) {
                width = size == Size::Small ? small : size == Size::Large ? large : r.sizes[filter].value;
                return std::optional<ui::SaveAnswer>(ui::SaveAnswer{path, filter, width});
            });
            w.session.f4.saveImageAction->trigger();
            ui::setSaveHandler({});
        }
    }
    QCOMPARE(messages.messages(), QStringList());
    // Kept to be looked at, where asked.
    if (qEnvironmentVariableIsSet("FIGURE_KEEP") && kind != Kind::Png)
        QFile::copy(path, QStringLiteral("/tmp/fig/cell-%1.%2")
                              .arg(QString::fromLatin1(QTest::currentDataTag())
                                       .replace(QLatin1Char(' '), QLatin1Char('_'))
                                       .remove(QLatin1Char(',')),
                                   suffix));
    const std::span<const lesson::Plot> shown = source.plots;
    QCOMPARE(int(shown.size()), plots);
    const QStringList rows = rowTexts(shown);

    if (kind == Kind::A4Page || kind == Kind::PdfFigure) {
        const QString text = pdfText(path).simplified();
        QVERIFY(contents(path).startsWith("%PDF"));
        // A page always has its legend under the figure.
        const bool rowsShown = legend || kind == Kind::A4Page;
        for (const QString &row : rows)
            QCOMPARE(text.contains(row), rowsShown);
        for (const char *name : output::kAxisNames)
            QCOMPARE(hasWord(text, QLatin1String(name)), names);
        if (kind == Kind::A4Page) {
            // As the page's plan has it from the figure's composition: every
            // row once over its pages, the names over the frame exactly
            // when asked.
            const QRectF page(QPointF(), output::pageLayout().paintRect(QPageLayout::Inch).size() * 96.0);
            const std::vector<output::PagePlan> plans = output::pagesOf(page, source);
            std::size_t onPages = 0;
            for (const output::PagePlan &plan : plans)
                onPages += plan.rows.count;
            QCOMPARE(onPages, shown.size());
            QCOMPARE(plans.front().axes.has_value(), names);
            if (names) {
                for (const output::AxisMark &m : *plans.front().axes)
                    QVERIFY(plans.front().figure.contains(m.nameBox));
            }
        }
        if (kind == Kind::PdfFigure) {
            // The page holds the drawing whole at the width asked, and the
            // legend below it where it went there.
            const output::Composition c = output::composeOnPaper(source, width);
            QVERIFY(QRectF(QPointF(), c.size).contains(c.drawing));
            QCOMPARE(c.size.width(), source.size.width());
            if (!c.legendBox.isNull())
                QVERIFY(!inkUnder(source, c.legendBox));
        }
        return;
    }
    if (kind == Kind::Tikz) {
        const QString tex = QString::fromUtf8(contents(path));
        QVERIFY(tex.contains(QStringLiteral("\\end{tikzpicture}")));
        // The legend's node: its lines, each row whole; inside the box the
        // picture claims, clear of the drawing's ink.
        const qsizetype node = tex.indexOf(QStringLiteral("\\node[anchor=south east"));
        QCOMPARE(node >= 0, legend);
        const QString text = fromTex(tex.mid(std::max<qsizetype>(0, node)));
        for (const QString &row : rows)
            QCOMPARE(text.simplified().contains(row), legend);
        QCOMPARE(tex.contains(QStringLiteral("\\itshape] at")), names);
        const QRegularExpressionMatch box
            = QRegularExpression(QStringLiteral(R"(\\useasboundingbox \(0,0\) rectangle \(([0-9.]+),([0-9.]+)\))"))
                  .match(tex);
        QVERIFY(box.hasMatch());
        if (legend) {
            const QRegularExpressionMatch at
                = QRegularExpression(QStringLiteral(R"(\\node\[anchor=south east[^\]]*\] at \(([0-9.]+),([0-9.]+)\))"))
                      .match(tex);
            QVERIFY(at.hasMatch());
            QVERIFY(at.captured(1).toDouble() <= box.captured(1).toDouble() + 1e-3);
            QVERIFY(at.captured(2).toDouble() <= box.captured(2).toDouble() + 1e-3);
        }
        return;
    }

    // PNG and SVG: the composition the writer used, against the file.
    const int imageWidth = entry == Entry::CommandLine || size == Size::Default ? 0 : int(width);
    const output::Composition c = pixels ? output::composeImage(source, imageWidth)
                                         : output::composeOnPaper(source, entry == Entry::CommandLine ? width
                                                                          : size == Size::Default     ? 0.0
                                                                                                      : width);
    QVERIFY(QRectF(QPointF(), c.size).contains(c.drawing));
    QCOMPARE(c.axes.has_value(), names);
    QCOMPARE(c.legendBox.isNull(), !legend);
    if (legend) {
        // Every row, in a box as wide as its longest row at its type, which
        // is no smaller than the floor; inside the figure, over no ink.
        QCOMPARE(c.legendRows.first, std::size_t(0));
        QCOMPARE(c.legendRows.count, std::size_t(plots));
        QVERIFY(QRectF(QPointF(), c.size).contains(c.legendBox));
        // Its rows on one line each where they fit at the least type, else
        // broken to the figure's width: the figure as wide as asked.
        QVERIFY(c.legendBox.width() >= output::legendWidth(shown, c.legendRows, c.legendPixelsPerPoint));
        QCOMPARE(c.size.width(), source.size.width());
        if (longRows && size == Size::Small)
            QVERIFY(c.legendRows.wrap > 0.0);
        QVERIFY(c.legendBox.height() >= output::legendHeight(shown, c.legendRows, c.legendPixelsPerPoint));
        QVERIFY(!inkUnder(source, c.legendBox));
        if (c.axes) {
            for (const output::AxisMark &m : *c.axes)
                QVERIFY(!c.legendBox.intersects(m.nameBox));
        }
    }
    if (pixels) {
        const QImage image = entry == Entry::Clipboard ? copied : QImage(path);
        QVERIFY(!image.isNull());
        if (qEnvironmentVariableIsSet("FIGURE_KEEP"))
            image.save(QStringLiteral("/tmp/fig/cell-%1.png")
                           .arg(QString::fromLatin1(QTest::currentDataTag())
                                    .replace(QLatin1Char(' '), QLatin1Char('_'))
                                    .remove(QLatin1Char(','))));
        const double ratio = imageWidth > 0 ? imageWidth / source.size.width() : source.picture.devicePixelRatio();
        QVERIFY2(std::abs(image.width() - c.size.width() * ratio) <= 1.0
                     && std::abs(image.height() - c.size.height() * ratio) <= 1.0,
                 qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(c.size.width() * ratio)
                                .arg(c.size.height() * ratio)));
        if (legend) {
            // The box's outline where the composition has it.
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            const QPoint top((c.legendBox.center() * ratio).toPoint().x(), int(c.legendBox.top() * ratio));
            bool outline = false;
            for (int dy = -1; dy <= 1; ++dy)
                outline = outline || (rgb.pixel(top + QPoint(0, dy)) | 0xff000000u) == output::kBoxOutline;
            QVERIFY(outline);
        }
        QCOMPARE(hasColour(image, output::kArrowColour), names);
        return;
    }
    // SVG: every row's text, the names exactly when asked, the picture's
    // proportions the composition's.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString texts;
    QStringList letters;
    QString viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
        if (xml.name() == QLatin1String("text")) {
            const QString t = xml.readElementText();
            texts += t;
            if (t.trimmed().size() == 1)
                letters << t.trimmed();
        }
    }
    const QString joined = texts.simplified().remove(QLatin1Char(' '));
    for (const QString &row : rows)
        QVERIFY2(joined.contains(QString(row).remove(QLatin1Char(' '))) == legend, qPrintable(row));
    QCOMPARE(letters.contains(QStringLiteral("z")), names);
    const QStringList v = viewBox.split(QLatin1Char(' '));
    QCOMPARE(v.size(), 4);
    QVERIFY(std::abs(v[2].toDouble() - c.size.width()) < 1 && std::abs(v[3].toDouble() - c.size.height()) < 1);
}

// The plot window restored to its normal size after plotting maximised:
// copying gives the whole drawing at the size it was drawn.
void TestFigure::drawingLargerThanItsWindow()
{
    testsupport::PlotSession s;
    s.plot({});
    surface::SurfaceWidget &drawing = *s.f4.surfaceWidget();
    const QSize drawn = drawing.size();
    const QImage whole = drawing.picture();
    s.f4.showNormal();
    QTRY_VERIFY(drawing.width() < drawn.width());
    s.program->lesson().setOptions({true, false});
    testsupport::settle();
    s.f4.copyImageAction->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    const output::Source source = s.f4.figureSource();
    QCOMPARE(source.size, QSizeF(drawn));
    QVERIFY(copied.width() >= whole.width());
    // The drawing itself is there, on paper, as it was drawn.
    const QImage paper = output::onPaper(whole, source.background).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), whole.size() / 2)),
             paper.copy(QRect(QPoint(), whole.size() / 2)));
}

QTEST_MAIN(TestFigure)
#include "tst_figure.moc"

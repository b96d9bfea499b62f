// The plot window's figure as it leaves the window: the drawing kept as
// operations, the legend, the context menu, copying, saving and printing.
#include "calibration/form2.h"
#include "output/export.h"
#include "output/legend.h"
#include "output/paper.h"
#include "geometry/angles.h"
#include "geometry/sampling.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/messagerecorder.h"
#include "render/plotdrawing.h"
#include "support/plotsession.h"
#include "support/recordingsurface.h"
#include "support/testsupport.h"
#include "surface/drawingrecord.h"
#include "surface/raster.h"
#include "surface/surfacewidget.h"
#include "surface/userscale.h"
#include "ui/dialogs.h"
#include "ui/progress.h"

#include <QLineEdit>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <optional>

using lesson::NumberSlot;

Q_DECLARE_METATYPE(geometry::Figure)

namespace {

using Values = testsupport::PlotValues;

// The program with its plot window open, plotting as AVANTI does.
struct Plotting : testsupport::PlotSession
{
    void click(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::settle();
    }

    surface::SurfaceWidget &surface() { return *f4.surfaceWidget(); }
};

// What an SVG file holds: its dots by colour and pen width (round-capped
// strokes a hair long), its lines, and how many elements draw anything.
struct SvgContent
{
    std::map<QString, std::map<int, int>> dots; // colour, width: dots
    int lines = 0;
    int images = 0;
    int circles = 0;
    int paths = 0;
    bool wellFormed = false;

    int dotsOf(QRgb colour, int width) const;
};

QString hex(QRgb rgb)
{
    return QColor::fromRgb(rgb).name(QColor::HexRgb).toLower();
}

int SvgContent::dotsOf(QRgb colour, int width) const
{
    const auto c = dots.find(hex(colour));
    if (c == dots.end())
        return 0;
    const auto w = c->second.find(width);
    return w == c->second.end() ? 0 : w->second;
}

SvgContent readSvg(const QString &path)
{
    SvgContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QXmlStreamReader xml(&file);
    // What each open element inherits: stroke, stroke width, line cap.
    struct Paint
    {
        QString stroke = QStringLiteral("none");
        double width = 1;
        QString cap = QStringLiteral("butt");
    };
    std::vector<Paint> paints{Paint{}};
    const QRegularExpression number(QStringLiteral("-?[0-9.]+(?:e-?[0-9]+)?"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            Paint paint = paints.back();
            if (a.hasAttribute(QStringLiteral("stroke")))
                paint.stroke = a.value(QStringLiteral("stroke")).toString().toLower();
            if (a.hasAttribute(QStringLiteral("stroke-width")))
                paint.width = a.value(QStringLiteral("stroke-width")).toDouble();
            if (a.hasAttribute(QStringLiteral("stroke-linecap")))
                paint.cap = a.value(QStringLiteral("stroke-linecap")).toString();
            paints.push_back(paint);
            const QStringView name = xml.name();
            if (name == QLatin1String("circle") || name == QLatin1String("ellipse"))
                ++content.circles;
            else if (name == QLatin1String("image"))
                ++content.images;
            else if (name == QLatin1String("polyline") || name == QLatin1String("line"))
                content.lines += paint.stroke != QLatin1String("none");
            else if (name == QLatin1String("path") && paint.stroke != QLatin1String("none")) {
                ++content.paths;
                // Each subpath is "M x,y L x,y".
                for (const QString &sub :
                     a.value(QStringLiteral("d")).toString().split(QLatin1Char('M'), Qt::SkipEmptyParts)) {
                    QList<double> v;
                    for (auto it = number.globalMatch(sub); it.hasNext();)
                        v << it.next().captured().toDouble();
                    if (v.size() != 4)
                        continue;
                    if (std::hypot(v[2] - v[0], v[3] - v[1]) < 0.1 && paint.cap == QLatin1String("round"))
                        ++content.dots[paint.stroke][int(std::lround(paint.width))];
                    else
                        ++content.lines;
                }
            }
        } else if (xml.isEndElement()) {
            paints.pop_back();
        }
    }
    content.wellFormed = !xml.hasError();
    return content;
}

// The distinct dots a drawing of the plots puts on an area of that size,
// by colour and pen width: dots at the same place in single precision, as
// the surface is handed them, are one.
std::map<std::pair<QRgb, int>, int> distinctDots(const std::vector<lesson::Plot> &plots, QRgb foreground,
                                                 const QSizeF &area)
{
    testsupport::RecordingSurface recording;
    for (const lesson::Plot &plot : plots)
        render::drawPlot(recording, plot);
    std::set<std::tuple<QRgb, int, float, float>> seen;
    for (const auto &op : recording.points()) {
        const QPointF at = surface::UserScale{op.userWidth, op.userHeight, area}.toPixels(op.x1, op.y1);
        seen.insert({op.colour.value_or(foreground), op.penWidth, float(at.x()), float(at.y())});
    }
    std::map<std::pair<QRgb, int>, int> counts;
    for (const auto &[colour, width, x, y] : seen)
        ++counts[{colour, width}];
    return counts;
}

QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

bool havePdftotext()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The save dialog answered by the test: the requests it was shown, and the
// answer it gives.
struct SaveDialog
{
    explicit SaveDialog(std::optional<ui::SaveAnswer> answer)
        : m_answer(std::move(answer))
    {
        ui::setSaveHandler([this](const ui::SaveRequest &r) {
            requests.push_back(r);
            return m_answer;
        });
    }
    ~SaveDialog() { ui::setSaveHandler({}); }
    void answer(std::optional<ui::SaveAnswer> a) { m_answer = std::move(a); }

    std::vector<ui::SaveRequest> requests;

private:
    std::optional<ui::SaveAnswer> m_answer;
};

bool sameImage(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The picture with every pixel of one colour made another.
QImage withBackground(const QImage &picture, QRgb from, QRgb to)
{
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xff000000u) == (from | 0xff000000u))
                row[x] = to;
    }
    return image;
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void recordRedrawsTheWindowsPixels_data();
    void recordRedrawsTheWindowsPixels();
    void optionsOffLeaveTheWindowAsItWas();
    void legendRowsSinceTheLastClear();
    void legendTexts_data();
    void legendTexts();
    void legendIsOverTheDrawingNotInIt();
    void contextMenuFromMouseAndKeyboard();
    void copyPutsTheImageOnTheClipboard();
    void svgHoldsTheDotsAndAxes();
    void pdfHoldsTitleLegendAndRatio();
    void printingPrintsThePage();
    void saveDialogStartsWhereItLeftOff();
    void saveFailures_data();
    void saveFailures();
    void saveShowsProgressAndStops_data();
    void saveShowsProgressAndStops();
    void manyPlotsStayVectorAndCompact();
};

// Drawn again from the lesson's plots, at the window's ratio, the picture is the
// window's pixel for pixel: after overlays, and after a clear.
void TestExport::recordRedrawsTheWindowsPixels_data()
{
    QTest::addColumn<QList<int>>("figures"); // -1: Cancella e riprendi
    QTest::newRow("one plot") << QList<int>{0};
    QTest::newRow("three overlaid") << QList<int>{0, 1, 2};
    QTest::newRow("after a clear") << QList<int>{2, 1, -1, 0};
}

void TestExport::recordRedrawsTheWindowsPixels()
{
    QFETCH(QList<int>, figures);
    Plotting p;
    for (int figure : figures) {
        if (figure < 0)
            p.click(p.f4.Command2);
        else
            p.plot({geometry::Figure(figure)});
    }
    // The window keeps no dots: the lesson's plots are all it draws from.
    QCOMPARE(p.surface().record().dotCount(), std::size_t(0));
    const QImage before = p.surface().canvas().image();
    p.program->lesson().setPlots(p.f4.plots());
    testsupport::settle();
    const QImage again = p.surface().canvas().image();
    QCOMPARE(again.devicePixelRatio(), p.surface().devicePixelRatioF());
    QVERIFY(sameImage(again, before));
}

// With the legend and the axis names off, as they start, the window shows
// the drawing and its buttons and nothing else; turning an option on and
// off again leaves it as it was.
void TestExport::optionsOffLeaveTheWindowAsItWas()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    p.plot({geometry::Figure::Hyperbola});
    QVERIFY(!p.f4.showLegendAction->isChecked());
    QVERIFY(!p.f4.showAxesAction->isChecked());
    const QImage window = p.f4.grab().toImage();
    const QImage drawing = p.surface().picture();
    // Right of the buttons the window is the drawing, pixel for pixel.
    const qreal dpr = drawing.devicePixelRatio();
    const QRect right(QPoint(int(400 * dpr), 0), QPoint(drawing.width() - 1, drawing.height() - 1));
    QVERIFY(sameImage(window.copy(right), drawing.copy(right)));

    for (QAction *option : {p.f4.showLegendAction, p.f4.showAxesAction}) {
        option->trigger();
        testsupport::settle();
        QVERIFY(!sameImage(p.f4.grab().toImage(), window));
        option->trigger();
        testsupport::settle();
        QVERIFY(sameImage(p.f4.grab().toImage(), window));
    }
    QVERIFY(sameImage(p.surface().picture(), drawing));
}

// A row for each plot since the last clear, in order; an activation that
// plots nothing adds none.
void TestExport::legendRowsSinceTheLastClear()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    p.click(p.f4.Command1); // RIPRENDI
    p.plot({geometry::Figure::Hyperbola, 25, 20, 40, 30, 60});
    QCOMPARE(int(p.f4.plots().size()), 2);
    QCOMPARE(p.f4.plots()[0].figure, geometry::Figure::Ellipse);
    QCOMPARE(output::swatchColour(p.f4.plots()[0]), surface::PaletteColour(1));
    QCOMPARE(p.f4.plots()[1].figure, geometry::Figure::Hyperbola);
    QCOMPARE(output::swatchColour(p.f4.plots()[1]), surface::PaletteColour(2));
    QCOMPARE(p.f4.plots()[1].ratio, 0.55);

    // Brought to the front with a parameter that is no number: no plot, no row.
    {
        // A text that is not a number, read as AVANTI reads it.
        testsupport::MessageRecorder messages;
        p.f3.Text2->setText(QStringLiteral("x"));
        p.f3.LeggiText2();
        QVERIFY(p.f3.PM().isEmptyMarker());
    }
    p.program->show(p.f3);
    testsupport::settle();
    p.program->show(p.f4);
    testsupport::settle();
    QCOMPARE(int(p.f4.plots().size()), 2);

    p.click(p.f4.Command2); // Cancella e riprendi
    QVERIFY(p.f4.plots().empty());
    p.plot({geometry::Figure::Parabola, 2.5, 15, 30, 45, 45});
    QCOMPARE(int(p.f4.plots().size()), 1);
    QCOMPARE(p.f4.plots()[0].figure, geometry::Figure::Parabola);
    QCOMPARE(p.f4.plots()[0].q, 2.5);
    QCOMPARE(output::swatchColour(p.f4.plots()[0]), surface::PaletteColour(3));
}

void TestExport::legendTexts_data()
{
    QTest::addColumn<geometry::Figure>("figure");
    QTest::addColumn<double>("q");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("hyperbola") << geometry::Figure::Hyperbola << 25.0 << "C"
                               << QStringLiteral("Iperbole  q = 25  m = 20  p = 40  α = 30°  β = 60°");
    QTest::newRow("ellipse, Italian decimals") << geometry::Figure::Ellipse << 2.5 << "it_IT"
                                               << QStringLiteral("Ellisse  q = 2,5  m = 20  p = 40  α = 30°  β = 60°");
    QTest::newRow("ellipse, C decimals") << geometry::Figure::Ellipse << 2.5 << "C"
                                         << QStringLiteral("Ellisse  q = 2.5  m = 20  p = 40  α = 30°  β = 60°");
    // The parabola takes no m.
    QTest::newRow("parabola") << geometry::Figure::Parabola << -1.25 << "it_IT"
                              << QStringLiteral("Parabola  q = -1,25  p = 40  α = 30°  β = 60°");
}

void TestExport::legendTexts()
{
    QFETCH(geometry::Figure, figure);
    QFETCH(double, q);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    lesson::Plot entry{figure, q, 20, 40, 30, 60, 1, 0.55};
    QCOMPARE(output::legendText(entry, QLocale(locale)), text);
}

// The legend and the axis names stand over the drawing, in the lower right
// corner and beside the axes' ends; the drawing itself is untouched.
void TestExport::legendIsOverTheDrawingNotInIt()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    const QImage drawing = p.surface().picture();
    p.f4.showLegendAction->trigger();
    p.f4.showAxesAction->trigger();
    testsupport::settle();
    QVERIFY(sameImage(p.surface().picture(), drawing));

    const output::Source source = p.f4.figureSource();
    const output::OverlayLayout layout = output::layoutOverlay(source.size, source.overlay, source.pixelsPerPoint);
    const QRectF legend = layout.legendBox;
    QVERIFY(!legend.isNull());
    // In the lower right corner, clear of every button.
    QVERIFY(legend.right() > source.size.width() - 20 && legend.bottom() > source.size.height() - 20);
    for (QPushButton *b : {p.f4.Command1, p.f4.Command2, p.f4.Command3})
        QVERIFY(!legend.intersects(QRectF(b->geometry())));
    // The window shows it; the exported image carries it too.
    const qreal dpr = drawing.devicePixelRatio();
    const QRect box(QPoint(int(legend.left() * dpr), int(legend.top() * dpr)),
                    QPoint(int(legend.right() * dpr) - 1, int(legend.bottom() * dpr) - 1));
    const QImage shown = p.f4.grab().toImage();
    QVERIFY(!sameImage(shown.copy(box), drawing.copy(box)));
    QVERIFY(sameImage(output::image(source).copy(box), shown.copy(box)));

    // Every axis name stands inside the drawing area.
    QVERIFY(layout.axes.has_value());
    for (const output::AxisMark &mark : *layout.axes)
        QVERIFY(QRectF(QPointF(), source.size).contains(mark.nameBox));
}

void TestExport::contextMenuFromMouseAndKeyboard()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    QMenu *menu = p.f4.controls().contextMenu();
    QVERIFY(menu);
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"Annulla disegno: Ellisse q = 30 m = 15 p = 30 α = 45° β = 45°",
                                    "Ripeti",
                                    "-",
                                    "Apri lezione...",
                                    "Lezioni recenti",
                                    "Riapri l'ultima lezione",
                                    "Salva lezione",
                                    "Salva lezione con nome...",
                                    "Lezione...",
                                    "-",
                                    "Presenta la lezione",
                                    "Presenta ogni passo da solo",
                                    "Foglio di lavoro...",
                                    "-",
                                    "Copia immagine",
                                    "Esporta immagine...",
                                    "Stampa...",
                                    "-",
                                    "Sezione...",
                                    "-",
                                    "Scena",
                                    "Mostra legenda",
                                    "Mostra gli assi x, y, z",
                                    "-",
                                    "Vista",
                                    "-",
                                    "Regola i valori",
                                    "Anima..."}));
    QCOMPARE(p.f4.copyImageAction->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(p.f4.saveImageAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(p.f4.printAction->shortcut(), QKeySequence(QKeySequence::Print));

    const auto opens = [&](auto &&how) {
        menu->hide();
        p.f4.activateWindow();
        testsupport::settle();
        how();
        return QTest::qWaitFor([&] { return menu->isVisible(); }, 20000);
    };
    QVERIFY(opens([&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(900, 500), p.f4.mapToGlobal(QPoint(900, 500)));
        QCoreApplication::sendEvent(p.surface().window(), &e);
    }));
    QVERIFY(opens([&] { QTest::keyClick(p.f4.Command3, Qt::Key_Menu); }));
    QVERIFY(opens([&] { QTest::keyClick(p.f4.Command3, Qt::Key_F10, Qt::ShiftModifier); }));
    // Not on a button.
    menu->hide();
    QContextMenuEvent onButton(QContextMenuEvent::Mouse, p.f4.Command1->geometry().center(),
                               p.f4.mapToGlobal(p.f4.Command1->geometry().center()));
    QCoreApplication::sendEvent(&p.f4, &onButton);
    testsupport::settle();
    QVERIFY(!menu->isVisible());
}

void TestExport::copyPutsTheImageOnTheClipboard()
{
    Plotting p;
    p.plot({geometry::Figure::Parabola});
    QGuiApplication::clipboard()->clear();
    // The shortcut works without the menu, with the focus on a button.
    p.f4.Command3->setFocus();
    QTest::keySequence(&p.f4, QKeySequence::Copy);
    testsupport::settle();
    const QImage copied = QGuiApplication::clipboard()->image();
    const QImage drawing = p.surface().picture();
    QCOMPARE(copied.size(), drawing.size()); // device pixels: at the window's ratio
    // The window's pixels on white paper.
    QVERIFY(sameImage(copied, withBackground(drawing, p.surface().background(), qRgb(255, 255, 255))));
}

// The SVG holds each plotted dot once, by colour and size, and the axes
// both plots drew at the same place once: a path for each colour and size
// (the black base figures, two colours, the axes), and one more where a
// later plot's must lie over an earlier one's.
void TestExport::svgHoldsTheDotsAndAxes()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    p.plot({geometry::Figure::Parabola});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.svg"));
    const output::Source source = p.f4.figureSource();
    QCOMPARE(output::save(path, output::Format::Svg, source), QString());

    const SvgContent svg = readSvg(path);
    QVERIFY(svg.wellFormed);
    const auto expected = distinctDots(p.f4.plots(), source.foreground, source.size);
    QCOMPARE(int(expected.size()), 3);
    for (const auto &[style, count] : expected) {
        QVERIFY2(count > 50,
                 qPrintable(QStringLiteral("%1 %2: %3").arg(hex(style.first)).arg(style.second).arg(count)));
        QCOMPARE(svg.dotsOf(style.first, style.second), count);
    }
    QCOMPARE(svg.dotsOf(source.foreground, 4), expected.at({source.foreground, 4}));
    QCOMPARE(svg.lines, 3);
    QVERIFY2(svg.paths >= 4 && svg.paths <= 6, qPrintable(QString::number(svg.paths)));
    QCOMPARE(svg.circles, 0);
    QCOMPARE(svg.images, 0);
}

// The PDF page: the title, every row of the legend and the ratio, whatever
// the options.
void TestExport::pdfHoldsTitleLegendAndRatio()
{
    if (!havePdftotext())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    p.plot({geometry::Figure::Hyperbola, 25, 20, 40, 30, 60});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.pdf"));
    QCOMPARE(output::save(path, output::Format::Pdf, p.f4.figureSource()), QString());
    const QString text = pdfText(path).simplified();
    QVERIFY2(text.contains(QStringLiteral("Cono in assonometria")), qPrintable(text));
    for (const lesson::Plot &e : p.f4.plots())
        QVERIFY2(text.contains(output::legendText(e).simplified()), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("(Incr): ") + QLocale::system().toString(0.55)), qPrintable(text));
}

void TestExport::printingPrintsThePage()
{
    if (!havePdftotext())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    bool asked = false;
    QPageLayout layout;
    ui::setPrintHandler([&](QPrinter &printer) {
        asked = true;
        layout = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    QTest::keySequence(&p.f4, QKeySequence::Print);
    testsupport::settle();
    ui::setPrintHandler({});
    QVERIFY(asked);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QVERIFY(pdfText(path).contains(QStringLiteral("Cono in assonometria")));
}

// The dialog starts in the pictures folder with a sensible name, then where
// the last figure went, in its type; a name without suffix takes the type's.
void TestExport::saveDialogStartsWhereItLeftOff()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    QTemporaryDir dir;
    SaveDialog dialog(ui::SaveAnswer{dir.filePath(QStringLiteral("figura")), 1});
    p.f4.saveImageAction->trigger();
    QCOMPARE(int(dialog.requests.size()), 1);
    const ui::SaveRequest &first = dialog.requests[0];
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QDir(pictures).exists())
        pictures = QDir::homePath();
    QCOMPARE(first.folder, pictures);
    QCOMPARE(first.fileName, QStringLiteral("cono-assonometria.png"));
    QCOMPARE(first.suffixes, (QStringList{"png", "svg", "pdf", "tex"}));
    QCOMPARE(first.filters.last(), QStringLiteral("TikZ per LaTeX (*.tex)"));
    QCOMPARE(first.selectedFilter, 0);
    QVERIFY(readSvg(dir.filePath(QStringLiteral("figura.svg"))).wellFormed);

    dialog.answer(std::nullopt); // cancelled: nothing written
    QTest::keySequence(&p.f4, QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(int(dialog.requests.size()), 2);
    QCOMPARE(dialog.requests[1].folder, dir.path());
    QCOMPARE(dialog.requests[1].fileName, QStringLiteral("cono-assonometria.svg"));
    QCOMPARE(dialog.requests[1].selectedFilter, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"figura.svg"});
}

void TestExport::saveFailures_data()
{
    QTest::addColumn<QString>("where");  // relative to a temporary folder, or absolute
    QTest::addColumn<QString>("reason"); // a pattern
    QTest::newRow("a folder") << "cartella"
                              << "è una cartella";
    QTest::newRow("no such folder") << "manca/figura.png"
                                    << "non esiste";
    // Nothing can be created there, not even by root.
    QTest::newRow("unwritable folder") << "/proc/figura.png"
                                       << "non si può (scrivere nella cartella|creare il file)";
}

// A save that cannot be written says so, in Italian, through the message
// box, writes nothing and keeps the plot.
void TestExport::saveFailures()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    Plotting p;
    p.plot({geometry::Figure::Hyperbola});
    const QImage before = p.surface().picture();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
    const QString path = QDir::isAbsolutePath(where) ? where : dir.filePath(where);
    SaveDialog dialog(ui::SaveAnswer{path, 0});
    testsupport::MessageRecorder messages;
    p.f4.saveImageAction->trigger();
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.messages()[0].startsWith(QStringLiteral("L'immagine non è stata salvata: ")),
             qPrintable(messages.messages()[0]));
    QVERIFY2(messages.messages()[0].contains(QRegularExpression(reason)), qPrintable(messages.messages()[0]));
    QVERIFY(!QFileInfo(path).isFile());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(sameImage(p.surface().picture(), before));
    QCOMPARE(int(p.f4.plots().size()), 1);
}

// Past the window's own record (some 1800 plots) the figure is still drawn
// as dots and lines, and a figure of the same plot overlaid in turn in every
// colour holds each colour's dots once: a few hundred kilobytes, not the
// hundred megabytes of a circle for every dot.
void TestExport::manyPlotsStayVectorAndCompact()
{
    Plotting p;
    p.plot({geometry::Figure::Ellipse});
    // Thirty times each of seven colours: their dots one by one would take
    // some 15 MB, a file with each dot once about half a megabyte.
    std::vector<lesson::Plot> plots;
    for (int i = 0; i < 210; ++i) {
        lesson::Plot plot = p.f4.plots().front();
        plot.paletteIndex = std::int16_t(1 + i % 7);
        plots.push_back(plot);
    }
    p.program->lesson().setPlots(plots);
    testsupport::settle();
    QCOMPARE(p.surface().record().dotCount(), std::size_t(0)); // the window keeps no dots

    SaveDialog dialog(std::nullopt);
    p.f4.saveImageAction->trigger();
    for (const QString &filter : dialog.requests.back().filters)
        QVERIFY2(!filter.contains(QStringLiteral("immagine a punti")), qPrintable(filter));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.svg"));
    const output::Source source = p.f4.figureSource();
    QVERIFY(output::hasVectors(source));
    QCOMPARE(output::save(path, output::Format::Svg, source), QString());
    const SvgContent svg = readSvg(path);
    QVERIFY(svg.wellFormed);
    QCOMPARE(svg.images, 0);
    // One plot's dots of each colour (on paper: silver darkened), and its
    // base once.
    const auto one = distinctDots({plots.front()}, source.foreground, source.size);
    for (int colour = 1; colour <= 7; ++colour)
        QCOMPARE(svg.dotsOf(output::paperColour(*surface::PaletteColour(colour)), 2),
                 one.at({*surface::PaletteColour(1), 2}));
    QCOMPARE(svg.dotsOf(source.foreground, 4), one.at({source.foreground, 4}));
    QVERIFY2(QFileInfo(path).size() < 2 * 1024 * 1024, qPrintable(QString::number(QFileInfo(path).size())));
}

void TestExport::saveShowsProgressAndStops_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << "png";
    QTest::newRow("svg") << "svg";
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("tex") << "tex";
}

// A save tells how far it has gone, from the start to the end; stopped
// there (Annulla in the progress dialog) it writes nothing, says nothing,
// and leaves the file it was to replace as it was, byte for byte.
void TestExport::saveShowsProgressAndStops()
{
    QFETCH(QString, suffix);
    Plotting p;
    for (int i = 0; i < 40; ++i)
        p.plot({geometry::Figure(i % 3)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.") + suffix);
    SaveDialog dialog(ui::SaveAnswer{path, 0});
    testsupport::MessageRecorder messages;

    // To the end: the steps go forward from 0 to 1.
    QList<double> steps;
    ui::setProgressHandler([&](const QString &text, double done) {
        [&] { QCOMPARE(text, QStringLiteral("Salvataggio dell'immagine...")); }();
        steps << done;
        return true;
    });
    p.f4.saveImageAction->trigger();
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY(steps.size() >= 2);
    QCOMPARE(steps.last(), 1.0);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));

    // Stopped at the first step, the second, one in the middle and the
    // last two: the old file stays.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("il file di prima");
    old.close();
    const int last = int(steps.size()) - 1;
    for (const int stopAt : std::set<int>{0, 1, last / 2, last - 1, last}) {
        int step = 0;
        ui::setProgressHandler([&](const QString &, double) { return step++ < stopAt; });
        p.f4.saveImageAction->trigger();
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("il file di prima"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("figura.") + suffix});
    }
    ui::setProgressHandler({});
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"

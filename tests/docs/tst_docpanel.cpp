// The document panels as painted: where the ink falls, that the picture is
// cut off at the panel's edges, and that the panels ignore clicks and keys.
#include "start/form1.h"
#include "docs/documentpanel.h"
#include "docs/picture.h"
#include "parameters/form3.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <cmath>

using namespace docs;

namespace {

// Compared as a whole pixel, alpha byte included, so a pixel blended even slightly with the
// panel's paint no longer counts as background.
constexpr QRgb kBackground = 0xff00ff00; // no ink is this colour

// A window holding one panel at a layout's place, its background a colour
// no ink has, so that the panel's own white shows as well as its ink.
struct PanelOnWindow
{
    // Places are given in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so a panel at
    // 210, 210 of 10815 by 7335 twips lands at 14, 14 with 721 by 489 pixels.
    PanelOnWindow(Document document, QRect panelTwips, QSize windowTwips)
    {
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        const double px = dpi / 1440.0;
        auto scaled = [px](int twips) { return int(std::lround(twips * px)); };
        window.resize(scaled(windowTwips.width()), scaled(windowTwips.height()));
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
        window.setPalette(palette);
        // The window owns the panel as its child and deletes it, so the struct needs no
        // destructor.
        panel = new DocumentPanel(dpi, &window);
        panel->setGeometry(scaled(panelTwips.left()), scaled(panelTwips.top()), scaled(panelTwips.width()),
                           scaled(panelTwips.height()));
        panel->setDocument(document);
        window.show();
        testsupport::settle();
    }

    // The grab comes in device pixels: on a screen with ratio 2 the image is twice the window's
    // size each way. The tests therefore scale widget coordinates by the image's ratio before they
    // look up a pixel.
    QImage image() { return window.grab().toImage(); }

    QWidget window;
    DocumentPanel *panel = nullptr;
};

// A picture rectangle in millimetres as device pixels of the window.
QRectF toDevice(const QRectF &mm, const DocumentPanel &panel, double ratio)
{
    const double s = panel.pixelsPerMm();
    // The panel is a direct child of the window, so mapping to the parent gives window
    // coordinates, the ones the grabbed image uses.
    const QPointF origin = panel.mapToParent(panel.pictureArea().topLeft());
    return QRectF((origin + mm.topLeft() * s) * ratio, mm.size() * s * ratio);
}

// The picture's area in device pixels, less a pixel all round where the
// style may draw the panel's frame with antialiasing.
QRect innerDevice(const DocumentPanel &panel, double ratio)
{
    const QRect area(QPoint(panel.mapToParent(panel.pictureArea().topLeft()) * ratio),
                     panel.pictureArea().size() * ratio);
    // Rounded up so that a fractional ratio still clears a whole logical pixel: a ratio of 1.5
    // takes 2 device pixels off each side.
    const int edge = int(std::ceil(ratio));
    return area.adjusted(edge, edge, -edge, -edge);
}

} // namespace

// The class has no fields: each test builds its windows or its program as locals, and a slot
// ending in _data supplies the rows for the test of the same name.
class DocPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsShowTheirDocuments();
    void inkOnlyInsideThePanelAndWhereTheLinesAre_data();
    void inkOnlyInsideThePanelAndWhereTheLinesAre();
    void redInkOnlyOnTheConstants();
    void pictureIsCutOffAtTheEdgesNotScaled();
    void repaintingDrawsTheSamePicture();
    void clicksAndKeysChangeNothing();
};

void DocPanelTest::windowsShowTheirDocuments()
{
    testsupport::TestProgram program;
    Form1 &form1 = program->form1();
    QCOMPARE(form1.OLE1->document(), Document::Introduction);
    Form3 &form3 = program->form3();
    QCOMPARE(form3.OLE1->document(), Document::HelpNote);
    // One millimetre of the picture is 1440 / 25.4 twips of the window.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    QCOMPARE(form1.OLE1->pixelsPerMm(), dpi / 25.4);
    // These are fixed pixels, equal to the twip rectangles used further down at 96 dpi (330 / 15 =
    // 22, 5850 / 15 = 390), whereas the scale above follows the screen's own dpi.
    QCOMPARE(form1.OLE1->geometry(), QRect(14, 14, 721, 489));
    QCOMPARE(form3.OLE1->geometry(), QRect(22, 390, 721, 145));
}

void DocPanelTest::inkOnlyInsideThePanelAndWhereTheLinesAre_data()
{
    // The column names and types must match the QFETCH lines of the test. The document travels as
    // an int and is cast back there.
    QTest::addColumn<int>("document");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QSize>("window");
    QTest::newRow("introduction on the start window")
        << int(Document::Introduction) << QRect(210, 210, 10815, 7335) << QSize(11670, 8565);
    QTest::newRow("help note on the parameter window")
        << int(Document::HelpNote) << QRect(330, 5850, 10815, 2175) << QSize(13410, 8925);
}

void DocPanelTest::inkOnlyInsideThePanelAndWhereTheLinesAre()
{
    QFETCH(int, document);
    QFETCH(QRect, panel);
    QFETCH(QSize, window);
    PanelOnWindow w(Document(document), panel, window);
    const QImage image = w.image();
    const double ratio = image.devicePixelRatio();
    const Picture &picture = documentPicture(Document(document));

    // Where ink may fall: the laid-out glyphs and rules, a device pixel of
    // antialiasing around them.
    QList<QRectF> allowed;
    // Pixels are tested by their centres, hence the extra half: a box ending at x = 100.2 reaches
    // to 101.7 and admits column 101, whose centre is 101.5, but not column 102.
    for (const GlyphRun &run : picture.runs)
        allowed.append(toDevice(run.ink, *w.panel, ratio).adjusted(-1.5, -1.5, 1.5, 1.5));
    for (const Rule &rule : picture.rules)
        allowed.append(toDevice(rule.rect, *w.panel, ratio).adjusted(-1.5, -1.5, 1.5, 1.5));

    const QRect panelRect(QPoint(w.panel->geometry().topLeft() * ratio), w.panel->geometry().size() * ratio);
    const QRect inner = innerDevice(*w.panel, ratio);
    // The paper colour is sampled just inside the top-left corner, so no ink may lie there;
    // otherwise the real paper would count as ink.
    const QRgb paper = image.pixel(inner.topLeft() + QPoint(1, 1));
    int inkPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!panelRect.contains(x, y)) {
                QVERIFY2(pixel == kBackground,
                         qPrintable(QStringLiteral("paint outside the panel at %1,%2").arg(x).arg(y)));
                continue;
            }
            // The band between the panel's edge and the inner area may hold the frame, so it is
            // not judged here.
            if (!inner.contains(x, y) || pixel == paper)
                continue;
            ++inkPixels;
            const QPointF centre(x + 0.5, y + 0.5);
            bool inside = false;
            for (const QRectF &r : allowed)
                inside = inside || r.contains(centre);
            QVERIFY2(inside, qPrintable(QStringLiteral("ink away from every line at %1,%2").arg(x).arg(y)));
        }
    }
    // Without this a blank panel would pass, having no ink to misplace.
    QVERIFY(inkPixels > 0);

    // Every run that has glyphs left ink inside its own box.
    for (const GlyphRun &run : picture.runs) {
        // The box is widened to whole pixels and cut to the visible area. A run lying wholly
        // beyond the panel's edge leaves nothing to search and is skipped.
        const QRect r = toDevice(run.ink, *w.panel, ratio).toAlignedRect() & inner;
        if (r.isEmpty())
            continue;
        bool found = false;
        for (int y = r.top(); y <= r.bottom() && !found; ++y) {
            for (int x = r.left(); x <= r.right() && !found; ++x)
                found = image.pixel(x, y) != paper;
        }
        QVERIFY2(found, qPrintable(run.text));
    }
}

void DocPanelTest::redInkOnlyOnTheConstants()
{
    PanelOnWindow w(Document::HelpNote, QRect(330, 5850, 10815, 2175), QSize(13410, 8925));
    const QImage image = w.image();
    const double ratio = image.devicePixelRatio();
    const GlyphRun *red = nullptr;
    // The pointer is used after the loop, so the picture must outlive it. Were there several red
    // runs, the last would win and the ink of the others would fail the box check below.
    for (const GlyphRun &run : documentPicture(Document::HelpNote).runs) {
        if (run.colour == 0xffff0000)
            red = &run;
    }
    QVERIFY(red);
    const QRectF redBox = toDevice(red->ink, *w.panel, ratio).adjusted(-1.5, -1.5, 1.5, 1.5);
    int redPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only strong red counts. Full red (255, 0, 0) passes, as 255 > 40; half-covered red
            // on white (255, 128, 128) does not, as 255 < 296.
            if (c.red() > 2 * c.green() + 40 && c.red() > 2 * c.blue() + 40) {
                QVERIFY2(redBox.contains(QPointF(x + 0.5, y + 0.5)),
                         qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
                ++redPixels;
            }
        }
    }
    QVERIFY(redPixels > 50);
}

void DocPanelTest::pictureIsCutOffAtTheEdgesNotScaled()
{
    // A panel far smaller than the picture shows its top-left corner at the
    // same scale and paints nothing beyond its edges, not even over its
    // own frame.
    PanelOnWindow small(Document::Introduction, QRect(210, 210, 3000, 1500), QSize(4000, 2500));
    // Same place and size as the small panel but no document, so its pixels show what the frame
    // looks like untouched.
    PanelOnWindow empty(Document::None, QRect(210, 210, 3000, 1500), QSize(4000, 2500));
    // It shares the small panel's top-left corner, so both pictures start at the same pixel and
    // can be compared without an offset.
    PanelOnWindow full(Document::Introduction, QRect(210, 210, 10815, 7335), QSize(11670, 8565));
    const QImage a = small.image(), b = full.image(), frame = empty.image();
    const QRect panelRect(QPoint(small.panel->geometry().topLeft() * a.devicePixelRatio()),
                          small.panel->geometry().size() * a.devicePixelRatio());
    const QRect inner = innerDevice(*small.panel, a.devicePixelRatio());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Each pixel falls in one of four zones: outside the panel it must be background, on
            // the frame it must match the empty panel, well inside it must match the full panel,
            // and the thin edge band between the last two is left unchecked.
            if (!panelRect.contains(x, y))
                QVERIFY2(a.pixel(x, y) == kBackground, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else if (!small.panel->pictureArea().contains(
                         QPoint(int(x / a.devicePixelRatio()), int(y / a.devicePixelRatio())) - small.panel->pos()))
                QVERIFY2(a.pixel(x, y) == frame.pixel(x, y),
                         qPrintable(QStringLiteral("frame at %1,%2").arg(x).arg(y)));
            else if (inner.contains(x, y))
                QVERIFY2(a.pixel(x, y) == b.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void DocPanelTest::repaintingDrawsTheSamePicture()
{
    PanelOnWindow w(Document::Introduction, QRect(210, 210, 10815, 7335), QSize(11670, 8565));
    const QImage first = w.image();
    w.panel->repaint();
    w.window.resize(w.window.size() + QSize(40, 30));
    testsupport::settle();
    // The window has grown, so the new image is larger; only the part the first one covered is
    // compared.
    QCOMPARE(w.image().copy(QRect(QPoint(0, 0), first.size())), first);
}

void DocPanelTest::clicksAndKeysChangeNothing()
{
    testsupport::TestProgram program;
    program->start();
    testsupport::settle();
    Form1 &form1 = program->form1();
    DocumentPanel *panel = form1.OLE1;
    QTRY_VERIFY(form1.isVisible());
    // Taken before the panel is given the focus, so the comparison at the end also requires that
    // focus leaves no mark on the picture.
    const QImage before = panel->grab().toImage();

    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(100, 200));
    panel->setFocus();
    QTest::keyClicks(panel, QStringLiteral("abc 123"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape,
                        Qt::Key_Down, Qt::Key_PageDown, Qt::Key_F2})
        QTest::keyClick(panel, key);
    testsupport::settle();

    // A click or key passed on to the rest of the program could quit it or bring up another
    // window; these counts and pointers would show it.
    QCOMPARE(program.quits, 0);
    QVERIFY(!program->existingForm2());
    QVERIFY(!program->existingForm3());
    QVERIFY(!program->existingForm4());
    QCOMPARE(panel->document(), Document::Introduction);
    QCOMPARE(panel->geometry(), QRect(14, 14, 721, 489));
    QCOMPARE(panel->grab().toImage(), before);
    // The panel takes the focus and gives it on.
    QVERIFY(panel->hasFocus());
    // Tab comes last because it takes the focus away. The window must hold another widget that
    // accepts focus for it to move to.
    QTest::keyClick(panel, Qt::Key_Tab);
    QVERIFY(!panel->hasFocus());
}

// Widgets need a QApplication, which this main creates before running the tests. The moc file is
// included because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(DocPanelTest)
#include "tst_docpanel.moc"

// What the drawing surface paints: read from the widget as it paints itself
// (QWidget::grab, in device pixels) and from what the window last put on
// the screen (the screen's copy of the window, in logical pixels). Built for
// a screen of each pixel ratio, and for two screens of different ratios.
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include <cmath>

using testsupport::TestProgram;

namespace {

constexpr QRgb kNavy = 0xff000080;
constexpr QRgb kMaroon = 0xff800000;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff008000;
constexpr QRgb kBlack = 0xff000000;

// A window whose surface fills it, as the calibration and plot windows'.
class Window : public QWidget
{
public:
    explicit Window(bool persistent, QSize size = QSize(200, 100))
    {
        resize(size);
        surface = new surface::SurfaceWidget(persistent, this);
        surface->setGeometry(rect());
        // One user unit to a logical pixel at the size it starts with.
        surface->setUserWidth(float(size.width()));
        surface->setUserHeight(float(size.height()));
    }
    surface::SurfaceWidget *surface;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        surface->setGeometry(rect());
        QWidget::resizeEvent(event);
    }
};

// The widget as it paints itself, in device pixels.
QImage painted(QWidget *widget, const QRect &area = QRect())
{
    return (area.isNull() ? widget->grab() : widget->grab(area)).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window last put on the screen, in logical pixels.
QImage onScreen(QWidget *window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Shows the window and waits until it has been put on the screen; then
// paints whatever is still waiting to be painted, so that from here on only
// what the test draws asks for a repaint.
bool showAndWaitForPaint(QWidget &window, bool maximised = false)
{
    if (maximised)
        window.showMaximized();
    else
        window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    if (!QTest::qWaitFor([&] { return !onScreen(&window).isNull(); }, 10000))
        return false;
    testsupport::settle();
    window.repaint();
    return true;
}

// The colour of a logical pixel in an image of device pixels: its centre.
QRgb at(const QImage &image, QPoint logical)
{
    const qreal r = image.devicePixelRatio();
    return image.pixel(int((logical.x() + 0.5) * r), int((logical.y() + 0.5) * r));
}

int count(const QImage &image, QRgb colour, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// A logical rectangle in the device pixels of an image.
QRect device(const QImage &image, const QRect &logical)
{
    const qreal r = image.devicePixelRatio();
    return QRect(int(logical.x() * r), int(logical.y() * r), int(logical.width() * r), int(logical.height() * r));
}

qreal ratio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

QByteArray describe(const QImage &image)
{
    return QByteArray::number(image.width()) + "x" + QByteArray::number(image.height()) + " at "
        + QByteArray::number(image.devicePixelRatio());
}

} // namespace

class TestSurfacePaint : public QObject
{
    Q_OBJECT

private slots:
    void drawingAfterTheFirstShowIsPainted_data();
    void drawingAfterTheFirstShowIsPainted();
    void partialRepaintsAwayFromTheOrigin_data();
    void partialRepaintsAwayFromTheOrigin();
    void earlyDrawingComesOutMaximised();
    void clearBeforeTheFirstPaintStaysCleared();
    void resizeAfterTheFirstPaintKeepsPixels();
    void drawnAnewOnAScreenOfAnotherRatio_data();
    void drawnAnewOnAScreenOfAnotherRatio();
    void calibrationDrawingGoesWhenMinimised();
    void plotDrawingStaysWhenMinimised();
};

void TestSurfacePaint::drawingAfterTheFirstShowIsPainted_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<QString>("what");
    for (const bool persistent : {true, false}) {
        for (const char *what : {"dot", "line", "dot in the foreground colour"})
            QTest::addRow("%s, %s", what, persistent ? "persistent" : "not persistent") << persistent << QString::fromLatin1(what);
    }
}

// Once the window is on the screen, a dot or a line drawn from a handler,
// alone, reaches the screen with no repaint asked for, at device
// resolution.
void TestSurfacePaint::drawingAfterTheFirstShowIsPainted()
{
    QFETCH(bool, persistent);
    QFETCH(QString, what);
    Window window(persistent);
    QVERIFY(showAndWaitForPaint(window));
    QCOMPARE(window.surface->devicePixelRatioF(), ratio());
    const QRgb background = window.surface->background();
    const QRgb foreground = window.surface->foreground();
    QCOMPARE(at(painted(window.surface), QPoint(150, 70)), background);

    window.surface->setPenWidth(1);
    QList<QPoint> pixels;
    QRgb colour;
    if (what == QStringLiteral("line")) {
        window.surface->DrawLine(20.5f, 30.5f, 180.5f, 30.5f, kRed);
        colour = kRed;
        for (int x = 25; x <= 175; x += 10)
            pixels << QPoint(x, 30);
    } else if (what == QStringLiteral("dot")) {
        window.surface->PlotPoint(150.5f, 70.5f, kNavy);
        colour = kNavy;
        pixels << QPoint(150, 70);
    } else {
        window.surface->PlotPoint(100.5f, 80.5f);
        colour = foreground;
        pixels << QPoint(100, 80);
    }

    QTRY_COMPARE(onScreen(&window).pixel(pixels.front()), colour);
    const QImage screen = onScreen(&window);
    for (const QPoint &p : pixels)
        QCOMPARE(screen.pixel(p), colour);
    QCOMPARE(screen.pixel(100, 70), background);

    const QImage image = painted(window.surface);
    QCOMPARE(image.devicePixelRatio(), ratio());
    for (const QPoint &p : pixels)
        QCOMPARE(at(image, p), colour);
    // A dot of pen width 1 is one logical pixel: ratio x ratio device
    // pixels, nothing blown up or lost; a line one logical pixel wide.
    const int perPixel = int(ratio() * ratio());
    const int drawn = count(image, colour);
    if (pixels.size() == 1)
        QCOMPARE(drawn, perPixel);
    else
        QVERIFY2(drawn >= 160 * perPixel && drawn <= 162 * perPixel, qPrintable(QString::number(drawn)));
}

void TestSurfacePaint::partialRepaintsAwayFromTheOrigin_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("at the origin") << QRect(0, 0, 40, 30);
    QTest::newRow("to the right") << QRect(200, 0, 60, 40);
    QTest::newRow("below") << QRect(0, 120, 50, 50);
    QTest::newRow("right and below") << QRect(150, 90, 100, 80);
    QTest::newRow("bottom right corner") << QRect(310, 190, 10, 10);
}

// A repaint of part of the surface shows the same pixels there as a full
// one: what it copies from the drawing is the part it repaints.
void TestSurfacePaint::partialRepaintsAwayFromTheOrigin()
{
    QFETCH(QRect, area);
    Window window(true, QSize(320, 200));
    QVERIFY(showAndWaitForPaint(window));
    surface::SurfaceWidget &s = *window.surface;
    // Dots of two colours on a grid, and two diagonals.
    for (int y = 5; y < 200; y += 10)
        for (int x = 5; x < 320; x += 10)
            s.PlotPoint(x + 0.5f, y + 0.5f, (x / 10 + y / 10) % 2 ? kNavy : kMaroon);
    s.setPenWidth(3);
    s.DrawLine(0.0f, 0.0f, 320.0f, 200.0f, kRed);
    s.DrawLine(320.0f, 0.0f, 0.0f, 200.0f, kGreen);
    s.setPenWidth(1);
    s.PlotPoint(1.5f, 1.5f, kBlack); // the last drawn: on the screen, all is
    QTRY_COMPARE(onScreen(&window).pixel(1, 1), kBlack);

    const QImage full = painted(&s);
    const QImage part = painted(&s, area);
    QCOMPARE(part.size(), device(full, area).size());
    QCOMPARE(part, full.copy(device(full, area)));

    // The same through the window: the screen shows no change.
    const QImage before = onScreen(&window);
    s.repaint(area);
    QCOMPARE(onScreen(&window), before);
}

// Drawn before the window first shows, at the size it was made with; shown
// maximised: the drawing comes out at the size the window opens with.
void TestSurfacePaint::earlyDrawingComesOutMaximised()
{
    Window window(true);
    // Three pixels wide: whatever the scale, the pixel under a dot's centre
    // is the dot's at either ratio.
    window.surface->setPenWidth(3);
    window.surface->PlotPoint(150.5f, 70.5f, kNavy);
    window.surface->DrawLine(0.0f, 30.5f, 200.0f, 30.5f, kRed);
    QVERIFY(showAndWaitForPaint(window, true));
    QTRY_COMPARE(window.size(), window.screen()->availableGeometry().size());
    testsupport::settle();

    const QSize size = window.size();
    const QPoint dot(int(150.5 / 200 * size.width()), int(70.5 / 100 * size.height()));
    const int lineY = int(30.5 / 100 * size.height());
    for (const QImage &image : {painted(window.surface), onScreen(&window)}) {
        QCOMPARE(image.size() / image.devicePixelRatio(), size);
        QCOMPARE(at(image, dot), kNavy);
        QCOMPARE(at(image, QPoint(150, 70)), window.surface->background());
        for (int x = 10; x < size.width(); x += size.width() / 7)
            QCOMPARE(at(image, QPoint(x, lineY)), kRed);
    }
}

// A clear before the first paint empties the early drawing too: when the
// window opens at another size, only what came after the clear is drawn.
void TestSurfacePaint::clearBeforeTheFirstPaintStaysCleared()
{
    Window window(true);
    window.surface->setPenWidth(3);
    window.surface->PlotPoint(150.5f, 70.5f, kNavy);
    window.surface->DrawLine(0.0f, 30.0f, 200.0f, 30.0f, kRed);
    window.surface->Clear();
    window.surface->PlotPoint(50.5f, 50.5f, kMaroon);
    window.resize(400, 300);
    QVERIFY(showAndWaitForPaint(window));
    testsupport::settle();

    for (const QImage &image : {painted(window.surface), onScreen(&window)}) {
        QCOMPARE(count(image, kNavy), 0);
        QCOMPARE(count(image, kRed), 0);
        QCOMPARE(at(image, QPoint(101, 151)), kMaroon);
    }
}

// Once the window has been on the screen, a resize (a maximise) keeps every
// pixel where it is, whether drawn before the first paint or after.
void TestSurfacePaint::resizeAfterTheFirstPaintKeepsPixels()
{
    Window window(true);
    window.surface->PlotPoint(150.5f, 70.5f, kNavy);
    QVERIFY(showAndWaitForPaint(window));
    window.surface->PlotPoint(50.5f, 20.5f, kMaroon);
    QTRY_COMPARE(onScreen(&window).pixel(50, 20), kMaroon);

    window.showMaximized();
    QTRY_COMPARE(window.size(), window.screen()->availableGeometry().size());
    window.surface->setPenWidth(3);
    window.surface->PlotPoint(60.5f, 20.5f, kRed); // the scale is still 200 x 100 units
    testsupport::settle();
    const QSize size = window.size();
    const QPoint scaledRed(int(60.5 / 200 * size.width()), int(20.5 / 100 * size.height()));
    QTRY_COMPARE(onScreen(&window).size(), size);
    for (const QImage &image : {painted(window.surface), onScreen(&window)}) {
        QCOMPARE(at(image, QPoint(150, 70)), kNavy);
        QCOMPARE(at(image, QPoint(50, 20)), kMaroon);
        QCOMPARE(count(image, kNavy), count(image, kNavy, device(image, QRect(148, 68, 5, 5))));
        QCOMPARE(count(image, kMaroon), count(image, kMaroon, device(image, QRect(48, 18, 5, 5))));
        QCOMPARE(at(image, scaledRed), kRed);
    }
}

void TestSurfacePaint::drawnAnewOnAScreenOfAnotherRatio_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const QList<QScreen *> screens = QGuiApplication::screens();
    bool any = false;
    for (int i = 0; i < screens.size(); ++i) {
        for (int j = 0; j < screens.size(); ++j) {
            const qreal a = screens[i]->devicePixelRatio(), b = screens[j]->devicePixelRatio();
            if (a != b) {
                QTest::addRow("ratio %g to %g", a, b) << i << j;
                any = true;
            }
        }
    }
    if (!any)
        QTest::newRow("one ratio") << -1 << -1;
}

// A window moved to a screen of another pixel ratio keeps what it showed at
// its place and draws from then on at the new screen's resolution, exactly
// as a window opened there.
void TestSurfacePaint::drawnAnewOnAScreenOfAnotherRatio()
{
    QFETCH(int, from);
    QFETCH(int, to);
    if (from < 0)
        QSKIP("needs two screens of different pixel ratios");
    QScreen *start = QGuiApplication::screens().at(from);
    QScreen *end = QGuiApplication::screens().at(to);

    Window window(true);
    window.move(start->geometry().topLeft() + QPoint(100, 100));
    QVERIFY(showAndWaitForPaint(window));
    QCOMPARE(window.screen(), start);
    QCOMPARE(window.surface->devicePixelRatioF(), start->devicePixelRatio());
    window.surface->setPenWidth(3);
    window.surface->PlotPoint(50.5f, 50.5f, kNavy);
    QTRY_COMPARE(onScreen(&window).pixel(50, 50), kNavy);

    window.move(end->geometry().topLeft() + QPoint(100, 100));
    QTRY_COMPARE(window.screen(), end);
    QTRY_COMPARE(window.surface->devicePixelRatioF(), end->devicePixelRatio());
    window.surface->PlotPoint(150.5f, 50.5f, kMaroon);
    window.surface->setPenWidth(1);
    window.surface->DrawLine(10.0f, 90.0f, 190.0f, 60.0f, kRed);
    QTRY_COMPARE(onScreen(&window).pixel(150, 50), kMaroon);

    // The same drawing made on a window that opened on that screen.
    Window there(true);
    there.move(end->geometry().topLeft() + QPoint(400, 100));
    QVERIFY(showAndWaitForPaint(there));
    QCOMPARE(there.screen(), end);
    there.surface->setPenWidth(3);
    there.surface->PlotPoint(150.5f, 50.5f, kMaroon);
    there.surface->setPenWidth(1);
    there.surface->DrawLine(10.0f, 90.0f, 190.0f, 60.0f, kRed);
    testsupport::settle();

    const QImage moved = painted(window.surface);
    const QImage opened = painted(there.surface);
    QCOMPARE(describe(moved), describe(opened));
    const QRect newDrawing = device(moved, QRect(0, 40, 200, 60)) & device(moved, QRect(100, 0, 100, 100));
    QCOMPARE(moved.copy(newDrawing), opened.copy(newDrawing));
    const QRect line = device(moved, QRect(0, 55, 100, 45));
    QCOMPARE(moved.copy(line), opened.copy(line));
    // What was drawn before the move stays at its place, as large as it was.
    QCOMPARE(at(moved, QPoint(50, 50)), kNavy);
    QCOMPARE(count(moved, kNavy), count(moved, kNavy, device(moved, QRect(47, 47, 7, 7))));
    QVERIFY(count(moved, kNavy) >= int(7 * end->devicePixelRatio() * end->devicePixelRatio()));
}

// The calibration window's drawing does not survive the window being
// minimised: restored, its surface shows only the background.
void TestSurfacePaint::calibrationDrawingGoesWhenMinimised()
{
    TestProgram program;
    Form2 &form2 = program->form2();
    program->show(form2);
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    // The drawing area right of and below the controls: the axes' crossing
    // and the right half of the test circle.
    const QRect area = QRect(QPoint(700, 340), form2.rect().bottomRight());
    QTRY_VERIFY(count(onScreen(&form2), kMaroon, area) > 500);
    QVERIFY(count(onScreen(&form2), kBlack, area) > 300);

    form2.showMinimized();
    QTRY_VERIFY(form2.isMinimized());
    form2.showMaximized();
    QTRY_VERIFY(!form2.isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    testsupport::settle();
    const QRgb background = form2.palette().color(QPalette::Active, QPalette::Button).rgb();
    for (const QImage &image : {painted(&form2), onScreen(&form2)}) {
        const QRect shownArea = device(image, area);
        QCOMPARE(count(image, background, shownArea), shownArea.width() * shownArea.height());
    }
}

// The plot window's drawing survives: restored, it shows the same pixels.
void TestSurfacePaint::plotDrawingStaysWhenMinimised()
{
    TestProgram program;
    Form3 &form3 = program->form3();
    program->show(form3);
    QTest::mouseClick(form3.findChild<QRadioButton *>(QStringLiteral("Option1")), Qt::LeftButton);
    QTest::mouseClick(form3.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    Form4 &form4 = program->form4();
    QVERIFY(QTest::qWaitForWindowExposed(&form4));
    QTRY_VERIFY(count(onScreen(&form4), kNavy) > 1000);
    testsupport::settle();
    const QImage plotted = painted(&form4);
    const QImage plottedOnScreen = onScreen(&form4);

    form4.showMinimized();
    QTRY_VERIFY(form4.isMinimized());
    form4.showMaximized();
    QTRY_VERIFY(!form4.isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(&form4));
    testsupport::settle();

    QCOMPARE(painted(&form4), plotted);
    QCOMPARE(onScreen(&form4), plottedOnScreen);
}

QTEST_MAIN(TestSurfacePaint)
#include "tst_surfacepaint.moc"

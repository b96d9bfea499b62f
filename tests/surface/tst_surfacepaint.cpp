// What the drawing surface paints: read from the widget as it paints itself
// (QWidget::grab, in device pixels) and from what the window last put on
// the screen (the screen's copy of the window, in logical pixels). Built for
// a screen of each pixel ratio, and for two screens of different ratios.
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"

#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>

using testsupport::TestProgram;

namespace {

constexpr QRgb kNavy = 0xff000080;
constexpr QRgb kMaroon = 0xff800000;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff008000;
constexpr QRgb kBlack = 0xff000000;

// How long a test waits for a repaint to reach the screen: a repaint that
// does not come fails the test in this time instead of holding the run
// until its own timeout.
constexpr int kRepaintWait = 20000;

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
    if (!QTest::qWaitFor([&] { return !onScreen(&window).isNull(); }, kRepaintWait))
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

// A logical rectangle in the device pixels of an image: the device pixels
// that lie wholly inside it.
QRect device(const QImage &image, const QRect &logical)
{
    const qreal r = image.devicePixelRatio();
    const int left = int(std::ceil(logical.x() * r)), top = int(std::ceil(logical.y() * r));
    const int right = int(std::floor((logical.x() + logical.width()) * r));
    const int bottom = int(std::floor((logical.y() + logical.height()) * r));
    return QRect(left, top, right - left, bottom - top);
}

// The ratio of the screen the window is on.
qreal ratio(const QWidget &window)
{
    return window.screen()->devicePixelRatio();
}

// Waits, for a bounded time, until the pixel of what the window puts on the
// screen has the colour.
bool onScreenBecomes(QWidget &window, QPoint logical, QRgb colour)
{
    return QTest::qWaitFor([&] { return onScreen(&window).pixel(logical) == colour; }, kRepaintWait);
}

// The line painted by QPainter alone, on an image of the widget's device
// pixels in its background colour: what the surface's line must be.
QImage lineByQPainter(const surface::SurfaceWidget &s, QPointF from, QPointF to, int pen, QRgb colour)
{
    const qreal r = s.devicePixelRatioF();
    QImage image((QSizeF(s.size()) * r).toSize(), QImage::Format_RGB32);
    image.fill(s.background());
    image.setDevicePixelRatio(r);
    QPainter painter(&image);
    QPen qpen(QColor::fromRgb(colour));
    qpen.setWidth(pen);
    qpen.setCapStyle(Qt::RoundCap);
    painter.setPen(qpen);
    painter.drawLine(from, to);
    return image;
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
    void initTestCase();
    void drawingAfterTheFirstShowIsPainted_data();
    void drawingAfterTheFirstShowIsPainted();
    void partialRepaintsAwayFromTheOrigin_data();
    void partialRepaintsAwayFromTheOrigin();
    void everyChangedPixelIsRepainted();
    void earlyDrawingComesOutMaximised();
    void clearBeforeTheFirstPaintStaysCleared();
    void resizeAfterTheFirstPaintKeepsPixels();
    void drawnAnewOnAScreenOfAnotherRatio_data();
    void drawnAnewOnAScreenOfAnotherRatio();
    void calibrationCircleSurvivesAMove_data();
    void calibrationCircleSurvivesAMove();
    void plotDrawnAgainOnAScreenOfAnotherRatio();
    void theWindowDrawsAgainWhenAsked_data();
    void theWindowDrawsAgainWhenAsked();
    void calibrationDrawingGoesWhenMinimised();
    void plotDrawingStaysWhenMinimised();
};

// Drawing reaches the screen at all: if it does not, every test here would
// wait for it in turn, so the whole run stops at once instead.
void TestSurfacePaint::initTestCase()
{
    Window window(true);
    QVERIFY(showAndWaitForPaint(window));
    window.surface->PlotPoint(20.5f, 20.5f, kNavy);
    QVERIFY2(onScreenBecomes(window, QPoint(20, 20), kNavy), "a dot drawn on a shown window never reached the screen");
}

void TestSurfacePaint::drawingAfterTheFirstShowIsPainted_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<QString>("what");
    for (const bool persistent : {true, false}) {
        for (const char *what : {"dot", "line", "dot in the foreground colour"})
            QTest::addRow("%s, %s", what, persistent ? "persistent" : "not persistent")
                << persistent << QString::fromLatin1(what);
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
    const qreal r = ratio(window);
    QCOMPARE(window.surface->devicePixelRatioF(), r);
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

    QVERIFY(onScreenBecomes(window, pixels.front(), colour));
    const QImage screen = onScreen(&window);
    for (const QPoint &p : pixels)
        QCOMPARE(screen.pixel(p), colour);
    QCOMPARE(screen.pixel(100, 70), background);

    const QImage image = painted(window.surface);
    QCOMPARE(image.devicePixelRatio(), r);
    for (const QPoint &p : pixels)
        QCOMPARE(at(image, p), colour);
    if (pixels.size() == 1) {
        // A dot of pen width 1 is one logical pixel: a square of whole
        // device pixels as near to the ratio as whole pixels come, nothing
        // blown up or lost.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    box |= QRect(x, y, 1, 1);
        QCOMPARE(box.width(), box.height());
        QVERIFY2(box.width() == int(std::floor(r)) || box.width() == int(std::ceil(r)),
                 qPrintable(QString::number(box.width())));
        QCOMPARE(count(image, colour), box.width() * box.height());
    } else {
        // A line one logical pixel wide: QPainter's own at the ratio.
        QCOMPARE(image, lineByQPainter(*window.surface, {20.5, 30.5}, {180.5, 30.5}, 1, kRed));
    }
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
    QVERIFY(onScreenBecomes(window, QPoint(1, 1), kBlack));

    // Where the area starts on a whole device pixel, what a repaint of it
    // paints is the full paint's pixels there (a fractional start is
    // sampled half a pixel over by the grab itself).
    const QImage full = painted(&s);
    const QImage part = painted(&s, area);
    const qreal r = full.devicePixelRatio();
    QCOMPARE(part.size(), (QSizeF(area.size()) * r).toSize());
    if (area.x() * r == std::floor(area.x() * r) && area.y() * r == std::floor(area.y() * r)) {
        const QRect inside = device(full, area);
        QCOMPARE(part.copy(QRect(QPoint(), inside.size())), full.copy(inside));
    }

    // The same through the window: the screen shows no change.
    const QImage before = onScreen(&window);
    s.repaint(area);
    QCOMPARE(onScreen(&window), before);
}

// What a drawing hands on to be repainted covers every pixel it changed.
// The canvas hands on the squares of 64 device pixels it drew in, which at
// a fractional ratio end inside a logical pixel: dots alone in the last
// column or row of their square (none drawn in the square beside) and then
// lines every way reach the screen as a repaint of the whole window shows
// them.
void TestSurfacePaint::everyChangedPixelIsRepainted()
{
    Window window(true, QSize(400, 300));
    QVERIFY(showAndWaitForPaint(window));
    surface::SurfaceWidget &s = *window.surface;
    const qreal r = ratio(window);
    const double across = std::lround(r); // a dot of pen width 1, in device pixels
    const auto dotAtDevice = [&](double x, double y, QRgb colour) { s.PlotPoint(float(x / r), float(y / r), colour); };
    const auto repaintedWhole = [&] {
        const QImage drawnPiecemeal = onScreen(&window);
        window.repaint();
        const QImage whole = onScreen(&window);
        int stale = 0;
        QPoint first;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (drawnPiecemeal.pixel(x, y) != whole.pixel(x, y) && stale++ == 0)
                    first = QPoint(x, y);
        return stale == 0 ? QString()
                          : QStringLiteral("%1 pixels not repainted, the first at (%2, %3)")
                                .arg(stale)
                                .arg(first.x())
                                .arg(first.y());
    };

    s.setPenWidth(1);
    const int squares = int(std::ceil(400 * r / 64)), squaresDown = int(std::ceil(300 * r / 64));
    for (int i = 0; i < squares; ++i) // right columns, every other square row
        dotAtDevice(64 * (i + 1) - across / 2, 64 * (i % 2 * 2) + 32.5, kNavy);
    for (int j = 0; j < squaresDown; ++j) // bottom rows, every other square column
        dotAtDevice(64 * (j % 2 * 2 + 1) + 32.5, 64 * (j + 1) - across / 2, kMaroon);
    s.PlotPoint(399.5f, 299.5f, kBlack); // the last drawn: on the screen, all is
    QVERIFY(onScreenBecomes(window, QPoint(399, 299), kBlack));
    QString stale = repaintedWhole();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));

    s.setPenWidth(2);
    for (int i = 0; i < 12; ++i)
        s.DrawLine(float(i * 33), 300.0f, 400.0f - float(i * 21), 30.0f, i % 2 ? kRed : kGreen);
    s.setPenWidth(1);
    s.PlotPoint(0.5f, 299.5f, kBlack);
    QVERIFY(onScreenBecomes(window, QPoint(0, 299), kBlack));
    stale = repaintedWhole();
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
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
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), window.screen()->availableGeometry().size(), kRepaintWait);
    testsupport::settle();

    const QSize size = window.size();
    const QPoint dot(int(150.5 / 200 * size.width()), int(70.5 / 100 * size.height()));
    const int lineY = int(30.5 / 100 * size.height());
    for (const QImage &image : {painted(window.surface), onScreen(&window)}) {
        QCOMPARE(image.size() / image.devicePixelRatio(), size);
        QCOMPARE(at(image, dot), kNavy);
        if (dot != QPoint(150, 70))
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
    QTRY_COMPARE_WITH_TIMEOUT(onScreen(&window).pixel(50, 20), kMaroon, kRepaintWait);

    window.showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), window.screen()->availableGeometry().size(), kRepaintWait);
    window.surface->setPenWidth(3);
    window.surface->PlotPoint(60.5f, 20.5f, kRed); // the scale is still 200 x 100 units
    testsupport::settle();
    const QSize size = window.size();
    const QPoint scaledRed(int(60.5 / 200 * size.width()), int(20.5 / 100 * size.height()));
    QTRY_COMPARE_WITH_TIMEOUT(onScreen(&window).size(), size, kRepaintWait);
    for (const QImage &image : {painted(window.surface), onScreen(&window)}) {
        QCOMPARE(at(image, QPoint(150, 70)), kNavy);
        QCOMPARE(at(image, QPoint(50, 20)), kMaroon);
        QCOMPARE(count(image, kNavy), count(image, kNavy, device(image, QRect(148, 68, 5, 5))));
        QCOMPARE(count(image, kMaroon), count(image, kMaroon, device(image, QRect(48, 18, 5, 5))));
        QCOMPARE(at(image, scaledRed), kRed);
    }
}

// Every ordered pair of screens of different ratios, for a test that moves
// a window from the first to the second.
static void screenPairs()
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

// Moves the window onto the screen and waits until it draws at its ratio.
static bool moveTo(QWidget &window, QScreen *screen, QPoint offset = QPoint(100, 100))
{
    window.move(screen->geometry().topLeft() + offset);
    return QTest::qWaitFor([&] { return window.screen() == screen; }, kRepaintWait)
           && QTest::qWaitFor([&] { return window.devicePixelRatioF() == screen->devicePixelRatio(); }, kRepaintWait);
}

void TestSurfacePaint::drawnAnewOnAScreenOfAnotherRatio_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const QList<QScreen *> screens = QGuiApplication::screens();
    bool any = false;
    for (int i = 0; i < screens.size(); ++i) {
        for (int j = 0; j < screens.size(); ++j) {
            const qreal a = screens[i]->devicePixelRatio(), b = screens[j]->devicePixelRatio();
            if (a == b)
                continue;
            for (const char *kind : {"kept record", "no record", "resized, kept record"})
                QTest::addRow("%s, ratio %g to %g", kind, a, b) << QString::fromLatin1(kind) << i << j;
            any = true;
        }
    }
    if (!any)
        QTest::newRow("one ratio") << QString() << -1 << -1;
}

// A window moved to a screen of another pixel ratio keeps what it showed at
// its place and draws from then on at the new screen's resolution, exactly
// as a window opened there. A window that keeps a record of its drawing
// (the plot window) is drawn again there: all of it is the same as on a
// window opened on that screen, also after a resize; one that keeps none
// (the calibration window) shows its pixels at their place, as large as
// they were.
void TestSurfacePaint::drawnAnewOnAScreenOfAnotherRatio()
{
    QFETCH(QString, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    if (from < 0)
        QSKIP("needs two screens of different pixel ratios");
    QScreen *start = QGuiApplication::screens().at(from);
    QScreen *end = QGuiApplication::screens().at(to);
    const bool kept = kind != QStringLiteral("no record");
    const bool resized = kind.startsWith(QStringLiteral("resized"));

    // The drawing before the move (the first part, and a second after a
    // resize), then the drawing after it; a window opened on the second
    // screen draws it all.
    const auto before = [&](Window &w) {
        w.surface->setPenWidth(3);
        w.surface->PlotPoint(50.5f, 50.5f, kNavy);
        if (resized) {
            w.resize(300, 150);
            testsupport::settle();
            w.surface->PlotPoint(180.5f, 20.5f, kGreen); // 200 x 100 units over 300 x 150 pixels
        }
    };
    const auto after = [&](Window &w) {
        w.surface->setPenWidth(3);
        w.surface->PlotPoint(150.5f, 50.5f, kMaroon);
        w.surface->setPenWidth(1);
        w.surface->DrawLine(10.0f, 90.0f, 190.0f, 60.0f, kRed);
    };
    const auto pixelOf = [](const Window &w, float x, float y) {
        const QPointF p = w.surface->scale().toPixels(x, y);
        return QPoint(int(p.x()), int(p.y()));
    };

    Window window(kept);
    window.move(start->geometry().topLeft() + QPoint(100, 100));
    QVERIFY(showAndWaitForPaint(window));
    QCOMPARE(window.screen(), start);
    QCOMPARE(window.surface->devicePixelRatioF(), start->devicePixelRatio());
    before(window);
    QVERIFY(onScreenBecomes(window, QPoint(50, 50), kNavy)); // drawn at one unit to a pixel

    QVERIFY(moveTo(window, end));
    after(window);
    QVERIFY(onScreenBecomes(window, pixelOf(window, 150.5f, 50.5f), kMaroon));

    Window there(kept);
    there.move(end->geometry().topLeft() + QPoint(700, 100));
    QVERIFY(showAndWaitForPaint(there));
    QCOMPARE(there.screen(), end);
    before(there);
    after(there);
    testsupport::settle();

    const QImage moved = painted(window.surface);
    const QImage opened = painted(there.surface);
    QCOMPARE(describe(moved), describe(opened));
    if (kept) {
        QCOMPARE(moved, opened);
        QCOMPARE(onScreen(&window), onScreen(&there));
        return;
    }
    const QRect newDrawing = device(moved, QRect(0, 40, 200, 60)) & device(moved, QRect(100, 0, 100, 100));
    QCOMPARE(moved.copy(newDrawing), opened.copy(newDrawing));
    const QRect line = device(moved, QRect(0, 55, 100, 45));
    QCOMPARE(moved.copy(line), opened.copy(line));
    // What was drawn before the move stays at its place, as large as it
    // was: a disc some three logical pixels across.
    const qreal r = end->devicePixelRatio();
    QCOMPARE(at(moved, QPoint(50, 50)), kNavy);
    QCOMPARE(count(moved, kNavy), count(moved, kNavy, device(moved, QRect(47, 47, 7, 7))));
    QVERIFY2(count(moved, kNavy) >= int(5 * r * r), qPrintable(QString::number(count(moved, kNavy))));
    QCOMPARE(count(onScreen(&window), kNavy), count(onScreen(&window), kNavy, QRect(47, 47, 7, 7)));
    QVERIFY(count(onScreen(&window), kNavy) >= 5);
}

void TestSurfacePaint::calibrationCircleSurvivesAMove_data()
{
    screenPairs();
}

// The calibration window keeps no record of its drawing, yet moved to a
// screen of another ratio it still shows its axes and test circle.
void TestSurfacePaint::calibrationCircleSurvivesAMove()
{
    QFETCH(int, from);
    QFETCH(int, to);
    if (from < 0)
        QSKIP("needs two screens of different pixel ratios");
    QScreen *start = QGuiApplication::screens().at(from);
    QScreen *end = QGuiApplication::screens().at(to);
    TestProgram program;
    Form2 &form2 = program->form2();
    form2.move(start->geometry().topLeft());
    program->show(form2);
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    if (form2.screen() != start)
        QVERIFY(moveTo(form2, start, QPoint()));
    // The axes' crossing and the right half of the test circle.
    const QRect area = QRect(QPoint(700, 340), form2.rect().bottomRight());
    QTRY_VERIFY_WITH_TIMEOUT(count(onScreen(&form2), kMaroon, area) > 500, kRepaintWait);
    const int circle = count(onScreen(&form2), kMaroon, area);
    const int axes = count(onScreen(&form2), kBlack, area);
    QVERIFY(axes > 300);

    QVERIFY(moveTo(form2, end, QPoint()));
    testsupport::settle();
    form2.repaint();
    const QImage shown = onScreen(&form2);
    QVERIFY2(count(shown, kMaroon, area) > circle * 3 / 4, qPrintable(QString::number(count(shown, kMaroon, area))));
    QVERIFY2(count(shown, kBlack, area) > axes * 3 / 4, qPrintable(QString::number(count(shown, kBlack, area))));
}

// A plot moved to a screen of another ratio is drawn again there, not its
// pixels scaled: the same as the plot made in a program whose plot window
// opened on that screen.
void TestSurfacePaint::plotDrawnAgainOnAScreenOfAnotherRatio()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (std::all_of(screens.begin(), screens.end(),
                    [&](QScreen *s) { return s->devicePixelRatio() == screens.front()->devicePixelRatio(); }))
        QSKIP("needs two screens of different pixel ratios");
    const auto plotEllipse = [](TestProgram &program, QScreen *on) {
        Form3 &form3 = program->form3();
        program->show(form3);
        if (on)
            program->form4().move(on->geometry().topLeft());
        QTest::mouseClick(form3.findChild<QRadioButton *>(QStringLiteral("Option1")), Qt::LeftButton);
        QTest::mouseClick(form3.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        Form4 &form4 = program->form4();
        return QTest::qWaitForWindowExposed(&form4)
               && QTest::qWaitFor([&] { return count(onScreen(&form4), kNavy) > 1000; }, kRepaintWait);
    };
    TestProgram first;
    QVERIFY(plotEllipse(first, nullptr));
    Form4 &moved = first->form4();
    QScreen *start = moved.screen();
    QScreen *end = nullptr;
    for (QScreen *s : screens)
        if (s->devicePixelRatio() != start->devicePixelRatio())
            end = s;
    QVERIFY(end);
    QVERIFY(moveTo(moved, end, QPoint()));
    testsupport::settle();

    TestProgram second;
    QVERIFY(plotEllipse(second, end));
    Form4 &opened = second->form4();
    QCOMPARE(opened.screen(), end);
    testsupport::settle();
    QCOMPARE(moved.size(), opened.size());
    const QImage a = painted(moved.surfaceWidget()), b = painted(opened.surfaceWidget());
    QCOMPARE(describe(a), describe(b));
    QVERIFY(a == b);
}

void TestSurfacePaint::theWindowDrawsAgainWhenAsked_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const QList<QScreen *> screens = QGuiApplication::screens();
    bool any = false;
    for (int i = 0; i < screens.size(); ++i)
        for (int j = 0; j < screens.size(); ++j)
            if (screens[i]->devicePixelRatio() != screens[j]->devicePixelRatio()) {
                QTest::addRow("ratio %g to %g", screens[i]->devicePixelRatio(), screens[j]->devicePixelRatio())
                    << i << j;
                any = true;
            }
    if (!any)
        QTest::newRow("one screen") << -1 << -1;
}

// A surface whose window draws everything again itself keeps no record:
// drawn before the window opens maximised, and again after a move to a
// screen of another ratio, the drawing is the window's own, made anew at
// the size and resolution it then has.
void TestSurfacePaint::theWindowDrawsAgainWhenAsked()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Window window(true);
    int redraws = 0;
    const auto draw = [](surface::Surface &s) {
        s.setPenWidth(3);
        s.PlotPoint(150.5f, 70.5f, kNavy);
        s.DrawLine(0.0f, 30.5f, 200.0f, 30.5f, kRed);
    };
    window.surface->setRedraw([&](surface::Surface &s) {
        ++redraws;
        draw(s);
    });
    if (from >= 0)
        window.move(QGuiApplication::screens().at(from)->geometry().topLeft() + QPoint(100, 100));
    draw(*window.surface);
    QCOMPARE(window.surface->record().dotCount(), std::size_t(0));
    QVERIFY(showAndWaitForPaint(window, true));
    QTRY_COMPARE(window.size(), window.screen()->availableGeometry().size());
    testsupport::settle();
    QVERIFY(redraws > 0);

    const auto check = [&] {
        const QSize size = window.size();
        const QPoint dot(int(150.5 / 200 * size.width()), int(70.5 / 100 * size.height()));
        const int lineY = int(30.5 / 100 * size.height());
        const QImage image = painted(window.surface);
        QCOMPARE(image.devicePixelRatio(), window.screen()->devicePixelRatio());
        QCOMPARE(image.size() / image.devicePixelRatio(), size);
        QCOMPARE(at(image, dot), kNavy);
        if (dot != QPoint(150, 70))
            QCOMPARE(at(image, QPoint(150, 70)), window.surface->background());
        for (int x = 10; x < size.width(); x += size.width() / 7)
            QCOMPARE(at(image, QPoint(x, lineY)), kRed);
        // A dot three pixels across, at the screen's resolution.
        const qreal r = image.devicePixelRatio();
        QCOMPARE(count(image, kNavy), count(image, kNavy, device(image, QRect(dot - QPoint(3, 3), QSize(7, 7)))));
        QVERIFY(count(image, kNavy) >= int(7 * r * r));
    };
    check();
    if (from < 0)
        return;

    // Another screen, at the window's own size: drawn again there, not
    // scaled.
    window.showNormal();
    QTRY_COMPARE(window.size(), QSize(200, 100));
    testsupport::settle();
    const int before = redraws;
    window.move(QGuiApplication::screens().at(to)->geometry().topLeft() + QPoint(100, 100));
    QTRY_COMPARE(window.screen(), QGuiApplication::screens().at(to));
    QTRY_COMPARE(window.surface->devicePixelRatioF(), QGuiApplication::screens().at(to)->devicePixelRatio());
    window.repaint();
    testsupport::settle();
    QVERIFY(redraws > before);
    check();
    QCOMPARE(window.surface->record().dotCount(), std::size_t(0));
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
    QTRY_VERIFY_WITH_TIMEOUT(count(onScreen(&form2), kMaroon, area) > 500, kRepaintWait);
    QVERIFY(count(onScreen(&form2), kBlack, area) > 300);

    form2.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(form2.isMinimized(), kRepaintWait);
    form2.showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(!form2.isMinimized(), kRepaintWait);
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
    QTRY_VERIFY_WITH_TIMEOUT(count(onScreen(&form4), kNavy) > 1000, kRepaintWait);
    testsupport::settle();
    const QImage plotted = painted(&form4);
    const QImage plottedOnScreen = onScreen(&form4);

    form4.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(form4.isMinimized(), kRepaintWait);
    form4.showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(!form4.isMinimized(), kRepaintWait);
    QVERIFY(QTest::qWaitForWindowExposed(&form4));
    testsupport::settle();

    QCOMPARE(painted(&form4), plotted);
    QCOMPARE(onScreen(&form4), plottedOnScreen);
}

QTEST_MAIN(TestSurfacePaint)
#include "tst_surfacepaint.moc"

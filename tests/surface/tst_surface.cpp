#include "geometry/angles.h"
#include "geometry/projection.h"
#include "surface/raster.h"
#include "support/recordingsurface.h"
#include "surface/surface.h"
#include "surface/surfacewidget.h"
#include "surface/drawingrecord.h"
#include "surface/userscale.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kInk = 0xff000080;

// The pixels of the image that are not background, as "x,y" strings.
QStringList ink(const QImage &image, QRgb background = kWhite)
{
    QStringList pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                pixels << QStringLiteral("%1,%2").arg(x).arg(y);
    return pixels;
}

int inkCount(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Whether the region of logical pixels covers the whole of the device
// pixel (x, y) at the ratio: each logical pixel it overlaps is in the region.
bool covers(const QRegion &region, int x, int y, qreal ratio)
{
    const int left = int(std::floor(x / ratio)), right = int(std::ceil((x + 1) / ratio)) - 1;
    const int top = int(std::floor(y / ratio)), bottom = int(std::ceil((y + 1) / ratio)) - 1;
    return (QRegion(QRect(QPoint(left, top), QPoint(right, bottom))) - region).isEmpty();
}

// One line as the canvas is asked to draw it, in logical pixels.
struct Stroke
{
    QPointF from, to;
    int pen;
    QRgb colour;
};
using Strokes = QList<Stroke>;

// The lines painted by QPainter on a colour image of the canvas's size, in
// order, each with round caps and left for QPainter itself to clip.
QImage paintedByQPainter(QSize logical, qreal ratio, const Strokes &strokes)
{
    QImage image(QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))),
                 QImage::Format_RGB32);
    image.fill(kWhite);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    for (const Stroke &s : strokes) {
        QPen pen(QColor::fromRgb(s.colour));
        pen.setWidth(s.pen);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(s.from, s.to);
    }
    return image;
}

// Where the two images differ, for a failure message.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    int n = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0)
                first = QStringLiteral("(%1, %2): %3 for %4")
                            .arg(x)
                            .arg(y)
                            .arg(a.pixel(x, y), 8, 16)
                            .arg(b.pixel(x, y), 8, 16);
    return QStringLiteral("%1 pixels differ, first at %2").arg(n).arg(first);
}

// The plot window's three axes for the angles on a client of the size, in
// logical pixels, drawn with the plot's pen in one colour.
Strokes plotAxes(double alfa, double beta, QSize client)
{
    const float userWidth = geometry::kPlotWidth;
    const float userHeight = float(0.55 * double(userWidth)); // a usual calibration
    const geometry::Origin origin = geometry::originOf(userWidth, userHeight);
    const geometry::Coefficients c = geometry::coefficients(geometry::degreesToRadiansFactor(), alfa, beta);
    const geometry::Image image = geometry::project({double(origin.CX), double(origin.CY), 0.0}, c);
    const surface::UserScale scale{userWidth, userHeight, QSizeF(client)};
    Strokes strokes;
    for (const geometry::Segment &s : geometry::axisLines(origin, image))
        strokes << Stroke{scale.toPixels(s.from.x, s.from.y), scale.toPixels(s.to.x, s.to.y), geometry::kLinePenWidth,
                          surface::kBlack};
    return strokes;
}

} // namespace

Q_DECLARE_METATYPE(Stroke)

class TestSurface : public QObject
{
    Q_OBJECT

private slots:
    void palette_data();
    void palette();
    void userScale();
    void scaleSettersAreIndependent();

    void dotShapes_data();
    void dotShapes();
    void dotsClipAndRefuseNonFinite();
    void linesClipAndRefuseNonFinite();
    void clearKeepsScaleAndPen();
    void resizeKeepsDrawing();
    void dotsFollowTheRatioAfterResize();
    void dirtyAreaIsTheTilesDrawnIn();
    void aRunOfDotsIsEachDotInTurn_data();
    void aRunOfDotsIsEachDotInTurn();
    void linesAreQPaintersPixels();
    void severalLinesAreQPaintersPixels_data();
    void severalLinesAreQPaintersPixels();
    void aLineDrawnAgainCoversWhatWasDrawnOverIt_data();
    void aLineDrawnAgainCoversWhatWasDrawnOverIt();

    void widgetDrawsAtTheSizeItOpensWith();
    void widgetKeepsDrawingOnceShown();
    void paintsEveryColourDrawn_data();
    void paintsEveryColourDrawn();
    void nonPersistentLosesDrawingWhenMinimised();
    void recordingKeepsEveryOperation();
    void recordReplaysLongDrawingsAndGivesBackItsMemory();
};

void TestSurface::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    const int table[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                              {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                              {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                              {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i)
        QTest::addRow("%d", i) << i << table[i][0] << table[i][1] << table[i][2];
}

void TestSurface::palette()
{
    QFETCH(int, index);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QCOMPARE(surface::PaletteColour(index), std::optional<QRgb>(qRgb(r, g, b)));
    QCOMPARE(surface::PaletteColour(-1), std::nullopt);
    QCOMPARE(surface::PaletteColour(16), std::nullopt);
}

void TestSurface::userScale()
{
    // 200 units across, 110 down, on a 1000 x 550 pixel client area.
    const surface::UserScale scale{200.0f, 110.0f, QSizeF(1000, 550)};
    QCOMPARE(scale.toPixels(0, 0), QPointF(0, 0));
    QCOMPARE(scale.toPixels(110, 55), QPointF(550, 275));
    QCOMPARE(scale.toPixels(200, 110), QPointF(1000, 550));
}

void TestSurface::scaleSettersAreIndependent()
{
    testsupport::RecordingSurface s;
    s.setUserWidth(146367.359375f);
    s.setUserHeight(1000.0f);
    s.setUserWidth(200.0f);
    QCOMPARE(s.UserHeight(), 1000.0f);
    QCOMPARE(s.UserWidth(), 200.0f);
    s.setPenWidth(0);
    QCOMPARE(s.PenWidth(), 1);
}

void TestSurface::dotShapes_data()
{
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QStringList>("pixels");

    QTest::newRow("width 1 is one pixel") << QPointF(5.3, 4.7) << 1 << QStringList{"5,4"};
    QTest::newRow("width 2 is a 2x2 square") << QPointF(5.3, 4.7) << 2 << QStringList{"4,4", "5,4", "4,5", "5,5"};
    // A 4-pixel disc: the corners of its 4x4 square fall outside it.
    QTest::newRow("width 4 is a disc") << QPointF(5.0, 5.0) << 4
                                       << QStringList{"4,3", "5,3", "3,4", "4,4", "5,4", "6,4",
                                                      "3,5", "4,5", "5,5", "6,5", "4,6", "5,6"};
}

void TestSurface::dotShapes()
{
    QFETCH(QPointF, centre);
    QFETCH(int, penWidth);
    QFETCH(QStringList, pixels);

    surface::RasterCanvas canvas(kWhite);
    canvas.resize(QSize(12, 12), 1.0, false);
    canvas.dot(centre, penWidth, kInk);
    QCOMPARE(ink(canvas.image()), pixels);
    QVERIFY(canvas.takeDirty().contains(QRect(QPoint(3, 3), QPoint(6, 6)) & QRect(QPoint(), QSize(12, 12)))
            || penWidth < 4);
}

void TestSurface::dotsClipAndRefuseNonFinite()
{
    surface::RasterCanvas canvas(kWhite);
    canvas.resize(QSize(10, 10), 1.0, false);
    // A quarter of the disc at the corner (its corner pixel is not part of
    // the disc); points far away, infinite or NaN draw nothing and are no
    // error.
    canvas.dot(QPointF(0, 0), 4, kInk);
    QCOMPARE(ink(canvas.image()), (QStringList{"0,0", "1,0", "0,1"}));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QPointF p : {QPointF(1e30, 5), QPointF(-1e30, 5), QPointF(5, 1e300), QPointF(inf, 5), QPointF(5, -inf),
                            QPointF(nan, 5), QPointF(5, nan), QPointF(10.5, 5)})
        canvas.dot(p, 4, 0xffff0000);
    QCOMPARE(inkCount(canvas.image(), 0xffff0000), 2);
}

void TestSurface::linesClipAndRefuseNonFinite()
{
    surface::RasterCanvas canvas(kWhite);
    canvas.resize(QSize(20, 20), 1.0, false);
    // A line reaching far past the edge is drawn up to the edge.
    canvas.line(QPointF(10, 0), QPointF(10, 1e9), 1, kInk);
    const QImage &image = canvas.image();
    QCOMPARE(image.pixel(10, 0), kInk);
    QCOMPARE(image.pixel(10, 19), kInk);
    const int drawn = inkCount(image, kInk);
    QVERIFY(drawn >= 20 && drawn <= 21);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    canvas.line(QPointF(0, 0), QPointF(nan, 5), 2, 0xffff0000);
    canvas.line(QPointF(-50, -50), QPointF(-40, -10), 2, 0xffff0000);
    QCOMPARE(inkCount(canvas.image(), 0xffff0000), 0);
}

void TestSurface::clearKeepsScaleAndPen()
{
    surface::SurfaceWidget widget(true);
    widget.resize(100, 50);
    widget.setUserWidth(200.0f);
    widget.setUserHeight(110.0f);
    widget.setPenWidth(2);
    widget.PlotPoint(100.0f, 55.0f, kInk);
    QVERIFY(inkCount(widget.canvas().image(), kInk) > 0);
    widget.Clear();
    QCOMPARE(inkCount(widget.canvas().image(), kInk), 0);
    QCOMPARE(widget.UserWidth(), 200.0f);
    QCOMPARE(widget.UserHeight(), 110.0f);
    QCOMPARE(widget.PenWidth(), 2);
}

void TestSurface::resizeKeepsDrawing()
{
    surface::RasterCanvas canvas(kWhite);
    canvas.resize(QSize(10, 10), 1.0, false);
    canvas.dot(QPointF(8.5, 8.5), 1, kInk);
    canvas.resize(QSize(30, 5), 1.0, true);
    // Grows to hold both sizes; the dot stays where it was.
    QCOMPARE(canvas.image().size(), QSize(30, 10));
    QCOMPARE(ink(canvas.image()), QStringList{"8,8"});
}

void TestSurface::dotsFollowTheRatioAfterResize()
{
    surface::RasterCanvas canvas(kWhite);
    canvas.resize(QSize(10, 10), 1.0, false);
    canvas.dot(QPointF(2.0, 2.0), 2, kInk);
    QCOMPARE(inkCount(canvas.image(), kInk), 4);
    canvas.takeDirty();
    // The same pen width at twice the ratio: a disc four device pixels
    // across (12 pixels), and the area handed on covers both dots.
    canvas.resize(QSize(10, 10), 2.0, true);
    canvas.takeDirty();
    canvas.dot(QPointF(2.0, 7.0), 2, 0xffff0000);
    canvas.dot(QPointF(7.0, 2.0), 2, 0xffff0000);
    QCOMPARE(inkCount(canvas.image(), 0xffff0000), 24);
    const QRegion dirty = canvas.takeDirty();
    QVERIFY(dirty.contains(QRect(QPoint(1, 6), QPoint(2, 7))));
    QVERIFY(dirty.contains(QRect(QPoint(6, 1), QPoint(7, 2))));
}

// A line's pixels are the ones QPainter paints for it on a colour image,
// the first time and when it is drawn again from what was kept, at every
// ratio, however it lies, inside or reaching out of the image.
void TestSurface::linesAreQPaintersPixels()
{
    QRandomGenerator random(20261222);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        for (int n = 0; n < 300; ++n) {
            surface::RasterCanvas canvas(kWhite);
            canvas.resize(QSize(200, 150), ratio, false);
            double x0 = random.bounded(260.0) - 30, y0 = random.bounded(210.0) - 30;
            double x1 = random.bounded(260.0) - 30, y1 = random.bounded(210.0) - 30;
            if (n % 5 == 0)
                y1 = y0; // level
            if (n % 7 == 0)
                x1 = x0; // upright
            if (n % 11 == 0) {
                // Reaching far out on both sides.
                x0 = x0 * 400 - 40000;
                y1 = y1 * 400 - 30000;
            }
            const int pen = 1 + int(random.bounded(4));
            canvas.line(QPointF(x0, y0), QPointF(x1, y1), pen, kInk);
            // Drawn again over a clear, from the runs kept.
            surface::RasterCanvas again(kWhite);
            again.resize(QSize(200, 150), ratio, false);
            again.line(QPointF(x0, y0), QPointF(x1, y1), pen, kInk);
            again.clear();
            again.line(QPointF(x0, y0), QPointF(x1, y1), pen, kInk);

            // QPainter on a colour image, the line handed over whole: the
            // pixels of a line that starts or ends outside are QPainter's own
            // clipping.
            const QImage reference = paintedByQPainter(QSize(200, 150), ratio, {{{x0, y0}, {x1, y1}, pen, kInk}});
            const QImage drawn = canvas.image();
            QVERIFY2(drawn == reference, qPrintable(QStringLiteral("ratio %1, line %2").arg(ratio).arg(n)));
            QVERIFY2(again.image() == reference,
                     qPrintable(QStringLiteral("again: ratio %1, line %2").arg(ratio).arg(n)));
        }
    }
}

void TestSurface::severalLinesAreQPaintersPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Strokes>("strokes");

    const QSize client(480, 270);
    for (const auto &[alfa, beta] : {std::pair{45.0, 45.0}, {30.0, 60.0}, {60.0, 15.0}, {10.0, 80.0}, {0.0, 90.0}})
        QTest::addRow("the plot's axes at %g and %g", alfa, beta) << client << plotAxes(alfa, beta, client);

    Strokes lesson;
    for (int i = 0; i < 20; ++i)
        lesson << plotAxes(30.0 + i, 40.0 + i % 11, client);
    QTest::newRow("the axes of 20 plots at other angles each") << client << lesson;

    constexpr QRgb kRed = 0xffff0000, kGreen = 0xff008000;
    QTest::newRow("two lines from one point")
        << client << Strokes{{{40, 40}, {300, 120}, 2, kInk}, {{40, 40}, {120, 250}, 2, kInk}};
    QTest::newRow("two lines to one point")
        << client << Strokes{{{40, 40}, {300, 120}, 2, kInk}, {{460, 30}, {300, 120}, 2, kRed}};
    QTest::newRow("a line and its reverse")
        << client << Strokes{{{30, 40}, {350, 190}, 3, kInk}, {{350, 190}, {30, 40}, 3, kRed}};
    QTest::newRow("a line over a longer one")
        << client << Strokes{{{20, 100}, {460, 100}, 2, kInk}, {{20, 100}, {200, 100}, 2, kRed}};
    QTest::newRow("a slanting line over a longer one")
        << client << Strokes{{{20, 20}, {460, 250}, 2, kInk}, {{20, 20}, {240, 135}, 2, kGreen}};
    QTest::newRow("the same ends, another width")
        << client
        << Strokes{{{60, 200}, {400, 60}, 1, kInk}, {{60, 200}, {400, 60}, 4, kRed}, {{60, 200}, {400, 60}, 1, kGreen}};
}

// Several lines on one canvas are QPainter's pixels for all of them, drawn
// the first time and again from what was kept after a clear, at every
// ratio: a line is never filled from a kept line it only partly matches.
void TestSurface::severalLinesAreQPaintersPixels()
{
    QFETCH(QSize, size);
    QFETCH(Strokes, strokes);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        surface::RasterCanvas canvas(kWhite);
        canvas.resize(size, ratio, false);
        const QImage reference = paintedByQPainter(size, ratio, strokes);
        for (const char *when : {"first", "again"}) {
            for (const Stroke &s : strokes)
                canvas.line(s.from, s.to, s.pen, s.colour);
            const QImage drawn = canvas.image();
            QVERIFY2(drawn == reference, qPrintable(QStringLiteral("%1 at ratio %2: %3")
                                                        .arg(when)
                                                        .arg(ratio)
                                                        .arg(firstDifference(drawn, reference))));
            canvas.clear();
        }
    }
}

void TestSurface::aLineDrawnAgainCoversWhatWasDrawnOverIt_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("between");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const char *between : {"a run of dots", "single dots", "another line", "tiles put back", "nothing"})
            QTest::addRow("%s at ratio %g", between, ratio) << ratio << QString::fromLatin1(between);
    }
}

// The plot's axes drawn again over the plots before come out on top of
// everything drawn since they were last drawn there, by any means: the
// same picture as a canvas that had only what came between, then the axes.
void TestSurface::aLineDrawnAgainCoversWhatWasDrawnOverIt()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, between);
    const QSize client(480, 270);
    const Strokes axes = plotAxes(30.0, 60.0, client);
    const surface::UserScale scale{200.0f, 110.0f, QSizeF(client)};
    // Dots on the axes where they cross from one tile of 64 device pixels
    // into the next, each alone in a corner of its tiles, and a few more.
    std::vector<surface::DotAt> dots;
    for (const Stroke &s : axes) {
        for (int i = 0; i <= 4000; ++i) {
            const QPointF p = s.from + (s.to - s.from) * (i / 4000.0);
            const int dx = int(std::floor(p.x() * ratio)), dy = int(std::floor(p.y() * ratio));
            if ((dx % 64 == 63 || dy % 64 == 63) && (i % 7 == 0))
                dots.push_back({float(p.x() / client.width() * 200.0), float(p.y() / client.height() * 110.0)});
        }
    }
    QRandomGenerator random(2512);
    for (int i = 0; i < 30; ++i)
        dots.push_back({float(random.bounded(200.0)), float(random.bounded(110.0))});
    const QRgb red = 0xffff0000, green = 0xff008000;
    surface::RasterCanvas blank(kWhite);
    blank.resize(client, ratio, false);
    const auto drawBetween = [&](surface::RasterCanvas &c) {
        if (between == QLatin1String("a run of dots")) {
            c.dots(dots.data(), dots.size(), scale, 2, red);
        } else if (between == QLatin1String("single dots")) {
            for (const surface::DotAt &d : dots)
                c.dot(scale.toPixels(d.x, d.y), 3, green);
        } else if (between == QLatin1String("another line")) {
            for (const Stroke &s : axes)
                c.line(s.from + QPointF(1.0, 0.5), s.to + QPointF(1.0, 0.5), 2, red);
        } else if (between == QLatin1String("tiles put back")) {
            c.copyTiles(blank, blank.differingTiles(c));
            c.copyTiles(blank, c.differingTiles(blank));
        }
    };
    const auto drawAxes = [&](surface::RasterCanvas &c, QRgb colour) {
        for (const Stroke &s : axes)
            c.line(s.from, s.to, s.pen, colour);
    };
    // The axes drawn only once, after what came between.
    const auto once = [&](QRgb colour) {
        surface::RasterCanvas c(kWhite);
        c.resize(client, ratio, false);
        drawBetween(c);
        drawAxes(c, colour);
        return c.image();
    };

    surface::RasterCanvas again(kWhite);
    again.resize(client, ratio, false);
    drawAxes(again, kInk);
    drawBetween(again);
    drawAxes(again, kInk);
    QImage expected = once(kInk);
    QVERIFY2(again.image() == expected, qPrintable(firstDifference(again.image(), expected)));
    // And again in another colour: every pixel of the axes takes it.
    drawAxes(again, red);
    expected = once(red);
    QVERIFY2(again.image() == expected, qPrintable(firstDifference(again.image(), expected)));
}

// The area handed on to be painted is the tiles something was drawn in:
// two dots in opposite corners, or a line across, are not the whole image.
void TestSurface::dirtyAreaIsTheTilesDrawnIn()
{
    const auto area = [](const QRegion &r) {
        long long a = 0;
        for (const QRect &rect : r)
            a += qlonglong(rect.width()) * rect.height();
        return a;
    };
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        surface::RasterCanvas canvas(kWhite);
        canvas.resize(QSize(1920, 1080), ratio, false);
        canvas.takeDirty();
        canvas.dot(QPointF(10.0, 10.0), 2, kInk);
        canvas.dot(QPointF(1900.0, 1070.0), 4, kInk);
        QRegion dirty = canvas.takeDirty();
        QVERIFY(dirty.contains(QRect(9, 9, 2, 2)));
        QVERIFY(dirty.contains(QRect(1898, 1068, 4, 4)));
        QVERIFY(area(dirty) <= 2 * 64 * 64);
        QVERIFY(canvas.takeDirty().isEmpty());

        canvas.line(QPointF(0.0, 0.0), QPointF(1919.0, 1079.0), 2, kInk);
        dirty = canvas.takeDirty();
        const QImage image = canvas.image();
        for (int x = 0; x < 1920; x += 7) {
            const int y = int(x * 1079.0 / 1919.0);
            QVERIFY(dirty.contains(QPoint(x, y)));
        }
        // A diagonal crosses some 47 tiles, a tenth of the image.
        QVERIFY2(area(dirty) < 1920 * 1080 / 6, qPrintable(QString::number(area(dirty))));
        // Every pixel the line changed is in the region.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kInk)
                    QVERIFY(covers(dirty, x, y, ratio));

        // A dot alone in the last column or row of a tile: the region
        // reaches over all of its pixels, though at a fractional ratio the
        // tile ends inside a logical pixel.
        surface::RasterCanvas small(kWhite);
        small.resize(QSize(400, 300), ratio, false);
        const double across = std::lround(ratio); // pen width 1, in device pixels
        for (int i = 0; i < 8; ++i) {
            for (const bool column : {true, false}) {
                small.clear();
                small.takeDirty();
                const double edge = 64 * (i + 1) - across / 2, middle = 32.5;
                if (column ? edge >= 400 * ratio : edge >= 300 * ratio)
                    continue;
                small.dot(column ? QPointF(edge / ratio, middle / ratio) : QPointF(middle / ratio, edge / ratio), 1,
                          kInk);
                const QRegion region = small.takeDirty();
                const QImage drawn = small.image();
                int inked = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (drawn.pixel(x, y) == kInk) {
                            ++inked;
                            QVERIFY2(covers(region, x, y, ratio),
                                     qPrintable(
                                         QStringLiteral("ratio %1: device pixel (%2, %3)").arg(ratio).arg(x).arg(y)));
                        }
                QVERIFY(inked > 0);
            }
        }
    }
}

void TestSurface::aRunOfDotsIsEachDotInTurn_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("ratio 1, pen 2") << 1.0 << 2;
    QTest::newRow("ratio 1, pen 4") << 1.0 << 4;
    QTest::newRow("ratio 2, pen 4") << 2.0 << 4;
    QTest::newRow("ratio 1.5, pen 3") << 1.5 << 3;
}

// A run of dots stamps the pixels that the same dots stamp one at a time,
// in order (a later dot over an earlier one, in another colour), and hands
// on every tile it drew in: dots across the corners of tiles, dots cut by
// the edges, and positions that are not numbers among them.
void TestSurface::aRunOfDotsIsEachDotInTurn()
{
    QFETCH(qreal, ratio);
    QFETCH(int, penWidth);
    const QSize logical(300, 200);
    const surface::UserScale scale{150.0f, 100.0f, QSizeF(logical)};
    std::vector<surface::DotAt> dots;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Tile corners at 64 device pixels: 32 logical pixels at ratio 2, 16
    // user units there.
    for (float u : {16.0f, 32.0f, 48.0f, 64.0f / 3.0f})
        dots.push_back({u, u});
    dots.push_back({0.0f, 0.0f});
    dots.push_back({150.0f, 100.0f});
    dots.push_back({-0.4f, 50.0f});
    dots.push_back({nan, 10.0f});
    dots.push_back({10.0f, std::numeric_limits<float>::infinity()});
    dots.push_back({1e9f, 1e9f});
    QRandomGenerator random(23);
    for (int i = 0; i < 400; ++i)
        dots.push_back({float(random.bounded(152.0) - 1.0), float(random.bounded(102.0) - 1.0)});

    surface::RasterCanvas each(kWhite), run(kWhite);
    for (surface::RasterCanvas *c : {&each, &run}) {
        c->resize(logical, ratio, false);
        c->takeDirty();
    }
    const QRgb second = 0xff008000;
    for (size_t i = 0; i < dots.size(); ++i)
        each.dot(scale.toPixels(dots[i].x, dots[i].y), penWidth, i < 200 ? kInk : second);
    run.dots(dots.data(), 200, scale, penWidth, kInk);
    run.dots(dots.data() + 200, dots.size() - 200, scale, penWidth, second);

    const QImage expected = each.image(), got = run.image();
    QCOMPARE(got, expected);
    const QRegion dirty = run.takeDirty();
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != kWhite && !dirty.contains(QPoint(int(x / ratio), int(y / ratio))))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 drawn but not handed on").arg(x).arg(y)));
    QVERIFY(run.takeDirty().isEmpty());
}

void TestSurface::widgetDrawsAtTheSizeItOpensWith()
{
    // A window shown maximised learns its size after it is shown; what was
    // drawn before it was first painted comes out at the final size.
    QWidget window;
    window.resize(200, 100);
    auto *widget = new surface::SurfaceWidget(true, &window);
    widget->setGeometry(window.rect());
    widget->setUserWidth(200.0f);
    widget->setUserHeight(100.0f);
    widget->setPenWidth(1);
    widget->PlotPoint(100.0f, 50.0f);
    widget->DrawLine(0.0f, 10.0f, 200.0f, 10.0f, kInk);

    window.resize(400, 300);
    widget->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage &image = widget->canvas().image();
    QCOMPARE(image.size(), QSize(400, 300));
    QCOMPARE(image.pixel(200, 150), widget->foreground());
    QCOMPARE(image.pixel(100, 50), widget->background());
    QCOMPARE(image.pixel(300, 30), kInk);
}

// What is painted on the window is what was drawn, however many colours the
// drawing holds: a few (as every drawing of the program), more than a fast
// table takes, more than a byte can tell apart.
void TestSurface::paintsEveryColourDrawn_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("bytesPerPixel"); // the canvas a byte a pixel until a byte cannot tell them apart
    QTest::newRow("fifteen and the background") << 15 << 1;
    QTest::newRow("more than sixteen") << 40 << 1;
    QTest::newRow("more than a byte holds") << 300 << 4;
}

void TestSurface::paintsEveryColourDrawn()
{
    QFETCH(int, colours);
    QFETCH(int, bytesPerPixel);
    QWidget window;
    window.resize(320, 200);
    auto *widget = new surface::SurfaceWidget(true, &window);
    widget->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    widget->setUserWidth(320.0f);
    widget->setUserHeight(200.0f);
    widget->setPenWidth(3);
    const auto colourOf = [](int i) { return qRgb(i * 7 % 256, i * 13 % 256, (i * 29 + 1) % 256); };
    const auto placeOf = [](int i) { return QPoint(5 + (i % 30) * 10, 5 + (i / 30) * 12); };
    for (int i = 0; i < colours; ++i) {
        widget->PlotPoint(float(placeOf(i).x()), float(placeOf(i).y()), colourOf(i));
        widget->DrawLine(float(i % 320), 150.0f, float((i * 3) % 320), 190.0f, colourOf(i));
    }
    QCoreApplication::processEvents();
    const QImage drawn = widget->canvas().image();
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), QSize(320, 200));
    QCOMPARE(shown.size(), QSize(320, 200));
    // Every dot in its own colour, exactly, as drawn and as the window shows
    // it; the lines below them as drawn.
    for (int i = 0; i < colours; ++i) {
        QCOMPARE(drawn.pixel(placeOf(i)), colourOf(i));
        QCOMPARE(shown.pixel(placeOf(i)), colourOf(i));
    }
    QCOMPARE(shown, drawn.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(widget->canvas().bytesPerPixel(), bytesPerPixel);
}

void TestSurface::widgetKeepsDrawingOnceShown()
{
    QWidget window;
    window.resize(200, 100);
    auto *widget = new surface::SurfaceWidget(true, &window);
    widget->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!widget->canvas().image().isNull());
    widget->setUserWidth(200.0f);
    widget->setUserHeight(100.0f);
    widget->PlotPoint(100.0f, 50.0f, kInk);
    QCoreApplication::processEvents();

    // Once on screen, a resize keeps the pixels where they are.
    widget->setGeometry(0, 0, 400, 300);
    QCOMPARE(widget->canvas().image().pixel(100, 50), kInk);
    QCOMPARE(widget->canvas().image().pixel(200, 150), widget->background());
}

void TestSurface::nonPersistentLosesDrawingWhenMinimised()
{
    for (const bool persistent : {true, false}) {
        QWidget window;
        window.resize(200, 100);
        auto *widget = new surface::SurfaceWidget(persistent, &window);
        widget->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(widget->Persistent(), persistent);
        widget->setUserWidth(200.0f);
        widget->setUserHeight(100.0f);
        widget->PlotPoint(100.0f, 50.0f, kInk);
        window.showMinimized();
        QCoreApplication::processEvents();
        window.showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(widget->canvas().image().pixel(100, 50) == kInk, persistent);
    }
}

void TestSurface::recordingKeepsEveryOperation()
{
    testsupport::RecordingSurface s(false);
    QVERIFY(!s.Persistent());
    s.selectUnit(surface::ScaleUnit::Centimetre);
    s.setUserWidth(200.0f);
    s.setUserHeight(110.0f);
    s.setPenWidth(4);
    s.PlotPoint(1.0f, 2.0f);
    s.setPenWidth(2);
    s.PlotPoint(3.0f, 4.0f, 0xff000080);
    s.DrawLine(0, 0, 5, 6, surface::kBlack);
    s.Clear();

    const auto &ops = s.ops();
    QCOMPARE(ops.size(), size_t(4));
    QCOMPARE(ops[0].kind, testsupport::RecordingSurface::Op::Kind::Point);
    QCOMPARE(ops[0].colour, std::nullopt);
    QCOMPARE(ops[0].penWidth, 4);
    QCOMPARE(ops[0].unit, surface::ScaleUnit::Centimetre);
    QCOMPARE(ops[1].colour, std::optional<QRgb>(0xff000080));
    QCOMPARE(ops[1].penWidth, 2);
    QCOMPARE(ops[2].kind, testsupport::RecordingSurface::Op::Kind::Line);
    QCOMPARE(ops[2].x2, 5.0f);
    QCOMPARE(ops[2].userHeight, 110.0f);
    QCOMPARE(s.clears(), size_t(1));
}


// A drawing of many plots' worth of dots (runs across the record's blocks of
// storage, single dots and lines between them) is drawn again pixel for
// pixel; a clear gives back what the record held, and it keeps again.
void TestSurface::recordReplaysLongDrawingsAndGivesBackItsMemory()
{
    const QSize logical(400, 220);
    const surface::DrawingRecord::Style navy{{200.0f, 110.0f, QSizeF(logical)}, 2, 0xff000080};
    surface::DrawingRecord::Style black = navy;
    black.penWidth = 4;
    black.colour = surface::kBlack;
    surface::RasterCanvas direct(kWhite);
    direct.resize(logical, 1.0, false);
    surface::DrawingRecord record;
    QRandomGenerator random(7);
    std::vector<surface::DotAt> run(50000);
    for (int k = 0; k < 5; ++k) {
        for (surface::DotAt &d : run)
            d = {float(random.bounded(200.0)), float(random.bounded(110.0))};
        const surface::DrawingRecord::Style &style = k % 2 ? black : navy;
        direct.dots(run.data(), run.size(), style.scale, style.penWidth, style.colour);
        record.dots(style, run.data(), run.size());
        direct.dot(navy.scale.toPixels(float(k), 3.0f), navy.penWidth, navy.colour);
        record.dot(navy, float(k), 3.0f);
        direct.line(navy.scale.toPixels(0, float(k)), navy.scale.toPixels(200, 110), 2, surface::kBlack);
        record.line({navy.scale, 2, surface::kBlack}, 0, float(k), 200, 110);
    }
    QCOMPARE(record.dotCount(), size_t(5 * 50000 + 5));
    QVERIFY(record.bytes() >= record.dotCount() * sizeof(surface::DotAt));
    surface::RasterCanvas again(kWhite);
    again.resize(logical, 1.0, false);
    record.replay(again);
    QCOMPARE(again.image(), direct.image());

    record.clear();
    QVERIFY(record.isEmpty());
    QCOMPARE(record.bytes(), size_t(0));
    record.dot(navy, 1.0f, 1.0f);
    QCOMPARE(record.dotCount(), size_t(1));
    QVERIFY(record.isComplete());
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"

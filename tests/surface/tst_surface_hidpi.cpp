#include "surface/surfacewidget.h"

#include <QScreen>
#include <QtTest>

#include <cmath>

// On a screen of more than one device pixel to a logical pixel (2, and the
// fractional and larger ratios of laptops and dense screens), the surface
// draws at device resolution: pen widths stay logical pixels, dots and
// lines are not blown up from a low-resolution image, and a wide dot is a
// solid disc.
class TestSurfaceHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void drawsAtDeviceResolution();
};

namespace {

// The box around the pixels of the colour, and whether each of its rows is
// one run without holes.
struct Shape
{
    QRect box;
    int pixels = 0;
    bool solidRows = true;
};

Shape shapeOf(const QImage &image, QRgb colour)
{
    Shape shape;
    for (int y = 0; y < image.height(); ++y) {
        int first = -1, last = -1, inRow = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour)
                continue;
            if (first < 0)
                first = x;
            last = x;
            ++inRow;
        }
        if (inRow == 0)
            continue;
        shape.box |= QRect(first, y, last - first + 1, 1);
        shape.pixels += inRow;
        shape.solidRows = shape.solidRows && inRow == last - first + 1;
    }
    return shape;
}

} // namespace

void TestSurfaceHiDpi::drawsAtDeviceResolution()
{
    QWidget window;
    window.resize(200, 100);
    auto *widget = new surface::SurfaceWidget(true, &window);
    widget->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.screen()->devicePixelRatio();
    QVERIFY2(ratio > 1.0, "needs a screen of more than one device pixel to a logical pixel");
    QCOMPARE(widget->devicePixelRatioF(), ratio);

    widget->setUserWidth(200.0f);
    widget->setUserHeight(100.0f);
    widget->setPenWidth(1);
    widget->PlotPoint(50.0f, 50.0f, 0xff000080);
    widget->setPenWidth(4);
    widget->PlotPoint(150.0f, 50.0f, 0xff800000);

    const QImage &image = widget->canvas().image();
    QCOMPARE(image.size(), QSize(int(std::ceil(200 * ratio)), int(std::ceil(100 * ratio))));
    // One logical pixel is a square of whole device pixels as near to the
    // ratio as whole pixels come: 2 x 2 at ratio 2.
    const Shape small = shapeOf(image, 0xff000080);
    QCOMPARE(small.box.width(), small.box.height());
    QVERIFY(small.box.width() == int(std::floor(ratio)) || small.box.width() == int(std::ceil(ratio)));
    QCOMPARE(small.pixels, small.box.width() * small.box.height());
    QVERIFY(small.box.contains(QPoint(int(50 * ratio), int(50 * ratio))));

    // Four logical pixels: a disc as many device pixels across (8 at ratio
    // 2, its corners cut), round, each row filled from end to end.
    const Shape large = shapeOf(image, 0xff800000);
    const int across = large.box.width();
    QVERIFY2(std::abs(across - 4 * ratio) <= 0.5, qPrintable(QString::number(across)));
    QCOMPARE(large.box.height(), across);
    QVERIFY2(large.solidRows, "a row of the disc has a hole");
    const double disc = M_PI * across * across / 4.0;
    QVERIFY2(std::abs(large.pixels - disc) <= across,
             qPrintable(QStringLiteral("%1 pixels for a disc of %2").arg(large.pixels).arg(disc)));
    QVERIFY(large.pixels < across * across);
    QVERIFY(large.box.contains(QPoint(int(150 * ratio), int(50 * ratio))));
    if (ratio == 2.0) {
        QCOMPARE(small.pixels, 4);
        QCOMPARE(large.pixels, 52); // of its 64
    }

    // A run of dots, as the plot draws its levels, stamps the same disc.
    const surface::DotAt run[] = {{100.0f, 20.0f}, {100.0f, 80.0f}};
    widget->PlotPoints(run, 2, 0xff008000);
    const QImage &again = widget->canvas().image();
    const Shape pair = shapeOf(again, 0xff008000);
    QVERIFY2(pair.solidRows, "a row of a dot drawn in a run has a hole");
    QCOMPARE(pair.pixels, 2 * large.pixels);
    QCOMPARE(pair.box.width(), across);
    QCOMPARE(image.pixel(int(150 * ratio), int(50 * ratio)), 0xff800000);
}

QTEST_MAIN(TestSurfaceHiDpi)
#include "tst_surface_hidpi.moc"

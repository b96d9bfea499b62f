#include "surface/surfacewidget.h"

#include <QtTest>

// On a screen with two device pixels to a logical pixel, the surface draws
// at device resolution: pen widths stay logical pixels, dots and lines are
// not blown up from a low-resolution image.
class TestSurfaceHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void drawsAtDeviceResolution();
};

void TestSurfaceHiDpi::drawsAtDeviceResolution()
{
    QWidget window;
    window.resize(200, 100);
    auto *widget = new surface::SurfaceWidget(true, &window);
    widget->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(widget->devicePixelRatioF(), 2.0);

    widget->setUserWidth(200.0f);
    widget->setUserHeight(100.0f);
    widget->setPenWidth(1);
    widget->PlotPoint(50.0f, 50.0f, 0xff000080);
    widget->setPenWidth(4);
    widget->PlotPoint(150.0f, 50.0f, 0xff800000);

    const QImage &image = widget->canvas().image();
    QCOMPARE(image.size(), QSize(400, 200));
    int small = 0, large = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            small += image.pixel(x, y) == 0xff000080;
            large += image.pixel(x, y) == 0xff800000;
        }
    }
    // One logical pixel is a 2x2 block; four logical pixels a disc eight
    // device pixels across (52 of its 64 pixels).
    QCOMPARE(small, 4);
    QCOMPARE(large, 52);
    QCOMPARE(image.pixel(300, 100), 0xff800000);
}

QTEST_MAIN(TestSurfaceHiDpi)
#include "tst_surface_hidpi.moc"

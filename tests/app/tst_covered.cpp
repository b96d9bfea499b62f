// The windows the program has moved on from give back the pixels Qt keeps
// for them (their backing store) while a window in front covers them, and
// paint themselves again when they come back: the start window as it was,
// the calibration window with its drawing erased wherever it was hidden.
#include "start/form1.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"

#include <QBackingStore>
#include <QExposeEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

using testsupport::TestProgram;

namespace {

bool released(const QWidget &window)
{
    return window.backingStore() && window.backingStore()->size().isEmpty();
}

// What the window's store holds, as a copy (the store's own pixels may be
// given back), or a null image when it holds none.
QImage storeImage(QWidget &window)
{
    QBackingStore *store = window.backingStore();
    if (!store || store->size().isEmpty())
        return {};
    QPaintDevice *device = store->paintDevice();
    if (device->devType() != QInternal::Image)
        return {};
    QImage image = static_cast<QImage *>(device)->convertToFormat(QImage::Format_RGB32);
    // The platform's image is in device pixels, its ratio not set.
    image.setDevicePixelRatio(window.devicePixelRatioF());
    return image;
}

// What the window's widgets paint now, drawn apart from its store.
QImage painted(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window system sends when some of a covered window is shown again.
void expose(QWidget &window, const QRect &part)
{
    QExposeEvent event{QRegion(part)};
    QCoreApplication::sendEvent(window.windowHandle(), &event);
    testsupport::settle();
}

// The calibration window's drawing as its surface holds it.
QImage drawing(const Form2 &form2)
{
    return form2.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32);
}

// The image with the device pixels under a logical rectangle made the
// surface's background.
QImage erased(QImage image, const QRect &logical, QRgb background)
{
    const qreal dpr = image.devicePixelRatio();
    const QRect device(QPoint(int(logical.left() * dpr), int(logical.top() * dpr)),
                       QSize(int(logical.width() * dpr), int(logical.height() * dpr)));
    for (int y = std::max(0, device.top()); y <= std::min(image.height() - 1, device.bottom()); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = std::max(0, device.left()); x <= std::min(image.width() - 1, device.right()); ++x)
            row[x] = background;
    }
    return image;
}

// The start window, then the calibration window with two test circles
// (the ratio moved once to the right), then its "OK - continua" pressed
// with the start window active.
struct Walk
{
    Walk()
    {
        program->start();
        QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
        form2 = &program->form2();
        testsupport::settle();
        firstDrawing = drawing(*form2);
        form2->HScroll1->setValue(2);
        // Another window active, the calibration window shows its controls
        // as it does when covered: without the focus.
        program->form1().activateWindow();
        testsupport::settle();
        calibration = storeImage(*form2);
        calibrationDrawing = drawing(*form2);
        QTest::mouseClick(form2->Command1, Qt::LeftButton);
        form3 = program->existingForm3();
        testsupport::settle();
    }

    TestProgram program;
    Form2 *form2 = nullptr;
    Form3 *form3 = nullptr;
    // The calibration window's store before the parameter window covered it.
    QImage calibration;
    // Its drawing after its first activation (the start ratio's axes and
    // circle), and with the second circle, before it was covered.
    QImage firstDrawing;
    QImage calibrationDrawing;
};

} // namespace

class TestCovered : public QObject
{
    Q_OBJECT

private slots:
    void shownAgainAsBefore_data();
    void shownAgainAsBefore();
    void calibrationDrawingErasedWhenCoveredWhole();
    void calibrationDrawingErasedWhereHidden_data();
    void calibrationDrawingErasedWhereHidden();
    void startWindowShownAgainAsBefore();
    void onlyTheWindowsLeftBehind();
    void onlyWhileCoveredWhole();
};

void TestCovered::shownAgainAsBefore_data()
{
    QTest::addColumn<QRect>("part");
    QTest::newRow("all of it") << QRect(0, 0, 1920, 1080);
    QTest::newRow("a corner") << QRect(1700, 900, 220, 180);
    QTest::newRow("under a control") << QRect(20, 180, 60, 40);
}

void TestCovered::shownAgainAsBefore()
{
    QFETCH(QRect, part);
    Walk walk;
    Form2 &form2 = *walk.form2;
    QVERIFY(!walk.calibration.isNull());
    QVERIFY(released(form2));
    QVERIFY(form2.isCovered());

    // Whatever part the window system shows again, the window paints itself
    // whole into a store of its own size, its controls as before.
    expose(form2, part);
    QVERIFY(!form2.isCovered());
    QCOMPARE(form2.backingStore()->size(), form2.size());
    QCOMPARE(storeImage(form2), painted(form2));

    // Brought to the front, its activation draws the start ratio's axes
    // and circle, and its store holds what its widgets now paint.
    form2.activateWindow();
    testsupport::settle();
    QVERIFY(!form2.isCovered());
    QCOMPARE(storeImage(form2), painted(form2));

    // Covered again by the parameter window made active again, and shown
    // again as its widgets paint it.
    walk.form3->activateWindow();
    testsupport::settle();
    QVERIFY(released(form2));
    expose(form2, part);
    QCOMPARE(storeImage(form2), painted(form2));
}

void TestCovered::calibrationDrawingErasedWhenCoveredWhole()
{
    Walk walk;
    Form2 &form2 = *walk.form2;
    const QRgb background = form2.surfaceWidget()->background() | 0xff000000u;
    QVERIFY(walk.calibrationDrawing != walk.firstDrawing);

    // Covered whole by the parameter window, its drawing is gone; shown
    // again, it shows its controls on the background alone.
    const QImage blank = erased(walk.calibrationDrawing, form2.rect(), background);
    QCOMPARE(drawing(form2), blank);
    expose(form2, form2.rect());
    QCOMPARE(drawing(form2), blank);
    QCOMPARE(storeImage(form2), painted(form2));

    // Made active: only the start ratio's axes and circle, as at the first
    // activation, none of the earlier circles.
    form2.activateWindow();
    testsupport::settle();
    QCOMPARE(drawing(form2), walk.firstDrawing);
    QCOMPARE(storeImage(form2), painted(form2));
}

void TestCovered::calibrationDrawingErasedWhereHidden_data()
{
    QTest::addColumn<QRect>("part");
    QTest::newRow("all of it") << QRect(0, 0, 1920, 1080);
    QTest::newRow("through the circles") << QRect(1000, 200, 400, 300);
    QTest::newRow("across the horizontal axis") << QRect(20, 500, 100, 80);
}

void TestCovered::calibrationDrawingErasedWhereHidden()
{
    QFETCH(QRect, part);
    TestProgram program;
    program->start();
    QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    Form2 &form2 = program->form2();
    testsupport::settle();
    form2.HScroll1->setValue(2);
    const QRgb background = form2.surfaceWidget()->background() | 0xff000000u;

    // Active, the window is in front: an expose erases nothing.
    QVERIFY(form2.isActiveWindow());
    const QImage circles = drawing(form2);
    expose(form2, part);
    QCOMPARE(drawing(form2), circles);

    // Another window active, the window system shows again a part that
    // window hid: that part is erased, the rest of the drawing stays until
    // the next redraw.
    program->form1().activateWindow();
    testsupport::settle();
    QVERIFY(!form2.isCovered());
    expose(form2, part);
    const QImage shown = drawing(form2);
    QCOMPARE(shown, erased(circles, part, background));
    QVERIFY(shown != circles);
    QCOMPARE(storeImage(form2), painted(form2));
}

void TestCovered::startWindowShownAgainAsBefore()
{
    Walk walk;
    Form1 &form1 = walk.program->form1();
    QVERIFY(released(form1));
    const QImage before = painted(form1);
    expose(form1, QRect(0, 0, 200, 100));
    QCOMPARE(storeImage(form1), before);
}

void TestCovered::onlyTheWindowsLeftBehind()
{
    Walk walk;
    Form1 &form1 = walk.program->form1();
    Form3 &form3 = *walk.form3;
    QVERIFY(released(form1));
    QVERIFY(released(*walk.form2));
    QVERIFY(!released(form3));

    // Repainted while covered, it gives its store back again once painted.
    walk.form2->Label1->update();
    testsupport::settle();
    QVERIFY(released(*walk.form2));

    // The plot window in front: the parameter window, which "RIPRENDI"
    // brings back before every plot, keeps its store, and so does the
    // plot window when the parameter window is in front again.
    form3.Option1->setChecked(true);
    QTest::mouseClick(form3.Command2, Qt::LeftButton);
    testsupport::settle();
    Form4 &form4 = walk.program->form4();
    QVERIFY(form4.isActiveWindow());
    QVERIFY(!released(form3));
    QCOMPARE(form3.backingStore()->size(), form3.size());
    QTest::mouseClick(form4.Command1, Qt::LeftButton);
    testsupport::settle();
    QVERIFY(form3.isActiveWindow());
    QVERIFY(!released(form4));
    QVERIFY(released(form1));
    QVERIFY(released(*walk.form2));

    // Made active with no expose (a window manager that composes the
    // screen keeps what a covered window showed), the calibration window is
    // in front and keeps the store its activation's repaint makes.
    walk.form2->activateWindow();
    testsupport::settle();
    QVERIFY(!released(*walk.form2));
    QCOMPARE(storeImage(*walk.form2), painted(*walk.form2));
}

void TestCovered::onlyWhileCoveredWhole()
{
    Walk walk;
    Form2 &form2 = *walk.form2;
    Form3 &form3 = *walk.form3;
    expose(form2, form2.rect());
    QVERIFY(!released(form2));

    // The parameter window at a smaller size and made active again covers
    // only part of the calibration window, which keeps its store.
    form3.showNormal();
    form3.setGeometry(100, 100, 800, 600);
    form2.activateWindow();
    testsupport::settle();
    form3.activateWindow();
    testsupport::settle();
    QVERIFY(form3.isActiveWindow());
    QVERIFY(!released(form2));

    // Maximised again while active, it covers both again.
    form3.showMaximized();
    testsupport::settle();
    QVERIFY(released(form2));
    QVERIFY(released(walk.program->form1()));
}

QTEST_MAIN(TestCovered)
#include "tst_covered.moc"

// Turning the last plot's view: a drag over the drawing, Esc, undo, the
// arrow keys and the standard views, as the window shows them.
#include "calibration/form2.h"
#include "lesson/turn.h"
#include "numbers/numbertext.h"
#include "output/legend.h"
#include "output/overlay.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "render/plotdrawing.h"
#include "support/plotsession.h"
#include "support/recordingsurface.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "ui/readout.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <numbers>

using lesson::NumberSlot;

namespace {

// The program with plots drawn by AVANTI, one for each pair of angles, the
// last of them the one a drag turns.
struct Turning : testsupport::PlotSession
{
    explicit Turning(std::initializer_list<std::pair<double, double>> angles = {{45, 45}})
    {
        f3.Option1->setChecked(true);
        for (const auto &[alfa, beta] : angles)
            plot(alfa, beta);
        if (angles.size() == 0) {
            program->show(f4);
            testsupport::settle();
        }
        undoBase = program->undoStack().count();
    }

    // As AVANTI does, from the parameter window for every plot after the first.
    void plot(double alfa, double beta)
    {
        if (!program->lesson().isEmpty()) {
            program->show(f3);
            testsupport::settle();
        }
        testsupport::enterValues(f3, {geometry::Figure::Ellipse, 30, 15, 30, alfa, beta});
        f3.Command2_Click();
        testsupport::settle();
    }

    surface::SurfaceWidget &surface() { return *f4.surfaceWidget(); }
    QImage picture() { return surface().picture(); }
    const lesson::Plot &last() { return program->lesson().plots().back(); }
    int undoSteps() { return program->undoStack().count() - undoBase; }

    void mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QWidget *w = &surface();
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(w, &event);
    }
    void press(QPoint at) { mouse(QEvent::MouseButtonPress, at); }
    void moveTo(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseMove, at, modifiers);
        testsupport::settle();
    }
    void release(QPoint at)
    {
        mouse(QEvent::MouseButtonRelease, at);
        testsupport::settle();
    }
    void drag(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(from);
        // In a few steps, as a hand moves.
        for (int i = 1; i <= 4; ++i)
            moveTo(from + by * i / 4, modifiers);
        release(from + by);
    }
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f4, Qt::Key(key), modifiers);
        testsupport::settle();
    }

    int undoBase = 0;
};

// The plots drawn afresh from their values on a surface of the window's.
QImage freshPicture(const surface::SurfaceWidget &like, const std::vector<lesson::Plot> &plots)
{
    surface::SurfaceWidget fresh(true);
    fresh.setPalette(like.palette());
    fresh.resize(like.size());
    for (const lesson::Plot &plot : plots)
        render::drawPlot(fresh, plot);
    return fresh.picture();
}

std::vector<lesson::Plot> turnedLast(std::vector<lesson::Plot> plots, double alfa, double beta)
{
    plots.back() = lesson::withAngles(plots.back(), {alfa, beta});
    return plots;
}

// The 64-pixel tiles a plot alone covers on a surface of the window's.
QRegion tilesOf(const surface::SurfaceWidget &like, const lesson::Plot &plot)
{
    surface::SurfaceWidget alone(true);
    alone.setPalette(like.palette());
    alone.resize(like.size());
    render::drawPlot(alone, plot);
    const QImage image = alone.picture();
    const QRgb background = alone.background() | 0xff000000u;
    QRegion region;
    for (int ty = 0; ty < image.height(); ty += 64) {
        for (int tx = 0; tx < image.width(); tx += 64) {
            const QRect tile = QRect(tx, ty, 64, 64) & image.rect();
            bool drawn = false;
            for (int y = tile.top(); y <= tile.bottom() && !drawn; ++y) {
                for (int x = tile.left(); x <= tile.right() && !drawn; ++x)
                    drawn = image.pixel(x, y) != background;
            }
            if (drawn)
                region += tile;
        }
    }
    return region;
}

// Collects the areas the surface paints.
struct PaintSpy : QObject
{
    explicit PaintSpy(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

QPoint middle(const QWidget &w)
{
    return QPoint(w.width() / 2, w.height() / 2);
}

QString number(double v)
{
    return numbers::numberToText(v);
}

} // namespace

class TestTurn : public QObject
{
    Q_OBJECT
private slots:
    void dragTurnsByTheRule_data();
    void dragTurnsByTheRule();
    void liveFramesAreFreshDrawings();
    void framesRepaintOnlyTheTurnedPlot();
    void readoutBesideThePointer();
    void escapeGoesBack();
    void axesOverlayFollowsTheTurn();
    void undoAndRedo();
    void clickAndNoPlotChangeNothing();
    void arrowKeys_data();
    void arrowKeys();
    void standardViewsDrawTheirAxes_data();
    void standardViewsDrawTheirAxes();
};

void TestTurn::dragTurnsByTheRule_data()
{
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("endAlfa");
    QTest::addColumn<double>("endBeta");
    // A degree for every 4 pixels, toward zero; right adds to alfa, down to beta.
    QTest::newRow("right 40") << 45.0 << 45.0 << QPoint(40, 0) << false << 55.0 << 45.0;
    QTest::newRow("down 13, left 9") << 45.0 << 45.0 << QPoint(-9, 13) << false << 43.0 << 48.0;
    QTest::newRow("up 100") << 30.0 << 60.0 << QPoint(0, -100) << false << 30.0 << 35.0;
    QTest::newRow("past 0 wraps") << 10.0 << 45.0 << QPoint(-80, 0) << false << 350.0 << 45.0;
    QTest::newRow("fractional start") << 37.5 << 52.0 << QPoint(8, 0) << false << 39.5 << 52.0;
    // Shift: the angles the rule gives, on the nearest multiple of 15.
    QTest::newRow("shift right 40") << 45.0 << 45.0 << QPoint(40, 0) << true << 60.0 << 45.0;
    QTest::newRow("shift a little") << 37.0 << 52.0 << QPoint(4, 4) << true << 45.0 << 60.0;
    QTest::newRow("shift back") << 37.0 << 52.0 << QPoint(-4, -4) << true << 30.0 << 45.0;
    QTest::newRow("shift down 30") << 45.0 << 45.0 << QPoint(0, 30) << true << 45.0 << 60.0;
}

void TestTurn::dragTurnsByTheRule()
{
    QFETCH(double, alfa);
    QFETCH(double, beta);
    QFETCH(QPoint, by);
    QFETCH(bool, shift);
    QFETCH(double, endAlfa);
    QFETCH(double, endBeta);
    Turning t({{20, 70}, {alfa, beta}});
    const lesson::Plot first = t.program->lesson().plots().front();
    t.drag(middle(t.surface()), by, shift ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(t.last().alfa, endAlfa);
    QCOMPARE(t.last().beta, endBeta);
    QCOMPARE(t.program->lesson().plots().front(), first);
    // The parameter window's entries and the legend row show them.
    QCOMPARE(t.f3.Text6->text(), number(endAlfa));
    QCOMPARE(t.f3.Text7->text(), number(endBeta));
    QVERIFY(output::legendText(t.f4.plots().back()).contains(number(endAlfa)));
    QCOMPARE(t.undoSteps(), 1);
    QCOMPARE(t.program->undoStack().undoText(), QStringLiteral("rotazione"));
    QVERIFY(!t.f4.readout()->isVisible());
}

void TestTurn::liveFramesAreFreshDrawings()
{
    Turning t({{30, 60}, {60, 20}, {45, 45}});
    const std::vector<lesson::Plot> plots = t.program->lesson().plots();
    const QImage before = t.picture();
    const QPoint from = middle(t.surface());
    t.press(from);
    // Frames at other angles, each the whole lesson drawn afresh with the
    // last plot turned.
    const QPoint steps[] = {{40, 0}, {40, 80}, {-120, 20}};
    for (const QPoint by : steps) {
        t.moveTo(from + by);
        const lesson::Angles a = lesson::turned({45, 45}, by.x(), by.y(), false);
        QCOMPARE(t.picture(), freshPicture(t.surface(), turnedLast(plots, a.alfa, a.beta)));
    }
    const QImage live = t.picture();
    QVERIFY(live != before);
    t.release(from + steps[2]);
    // The drawing made again from the lesson is the live one.
    QCOMPARE(t.picture(), live);
}

void TestTurn::framesRepaintOnlyTheTurnedPlot()
{
    Turning t({{30, 60}, {60, 20}, {45, 45}});
    const lesson::Plot start = t.f4.plots().back();
    const QPoint from = middle(t.surface());
    PaintSpy spy(&t.surface());
    t.press(from);
    t.moveTo(from + QPoint(40, 0));
    QTRY_VERIFY(!spy.painted.isEmpty());
    const QRect readoutBefore = t.f4.readout()->geometry();
    spy.painted = QRegion();
    t.moveTo(from + QPoint(40, 100));
    QTRY_VERIFY(!spy.painted.isEmpty());
    // The tiles the plot covered and covers, and where the readout was and is.
    const lesson::Plot was = lesson::withAngles(start, lesson::turned({45, 45}, 40, 0, false));
    const lesson::Plot now = lesson::withAngles(start, lesson::turned({45, 45}, 40, 100, false));
    const QRegion allowed = tilesOf(t.surface(), was) + tilesOf(t.surface(), now) + t.f4.readout()->geometry()
                            + readoutBefore;
    QCOMPARE(spy.painted - allowed, QRegion());
    // Not the whole window: most of it stays as it was.
    QVERIFY(!(QRegion(QRect(QPoint(), t.surface().size())) - spy.painted).isEmpty());
    QVERIFY(!(QRegion(QRect(QPoint(), t.surface().size())) - allowed).isEmpty());
    t.release(from + QPoint(40, 100));
}

void TestTurn::readoutBesideThePointer()
{
    Turning t({{37, 52}});
    const QPoint from = middle(t.surface());
    t.press(from);
    QVERIFY(!t.f4.readout()->isVisible());
    t.moveTo(from + QPoint(12, -8));
    QVERIFY(t.f4.readout()->isVisible());
    QCOMPARE(t.f4.readout()->text(), QStringLiteral("α = 40°  β = 50°"));
    const QPoint pointer = t.surface().mapTo(&t.f4, from + QPoint(12, -8));
    QVERIFY((t.f4.readout()->geometry().topLeft() - pointer).manhattanLength() < 40);
    t.release(from + QPoint(12, -8));
    QVERIFY(!t.f4.readout()->isVisible());
}

void TestTurn::escapeGoesBack()
{
    Turning t({{30, 60}, {45, 45}});
    const QImage before = t.picture();
    const auto plots = t.program->lesson().plots();
    const QString alfaText = t.f3.Text6->text();
    const QPoint from = middle(t.surface());
    t.press(from);
    t.moveTo(from + QPoint(60, 40));
    QVERIFY(t.picture() != before);
    t.key(Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(t.picture(), before);
    QVERIFY(!t.f4.readout()->isVisible());
    // The rest of the drag does nothing.
    t.moveTo(from + QPoint(100, 40));
    t.release(from + QPoint(100, 40));
    QCOMPARE(t.picture(), before);
    QCOMPARE(t.program->lesson().plots(), plots);
    QCOMPARE(t.f3.Text6->text(), alfaText);
    QCOMPARE(t.undoSteps(), 0);
}

// With the model's axes shown, they turn with the plot during the drag, and
// go back with it on Esc.
void TestTurn::axesOverlayFollowsTheTurn()
{
    Turning t({{30, 60}, {45, 45}});
    t.program->editor().setOptions({false, true});
    const QSizeF area = QSizeF(t.surface().size());
    const lesson::Plot start = t.last();
    const auto axesOf = [](const lesson::Plot &plot, QSizeF area) {
        return output::modelAxesInPixels(plot, area).ends;
    };
    const auto axesNow = [&] { return t.f4.figureSource().overlay.axes->ends; };
    QCOMPARE(axesNow(), axesOf(start, area));
    const QPoint from = middle(t.surface());
    t.press(from);
    t.moveTo(from + QPoint(60, 40));
    const lesson::Plot turned = lesson::withAngles(start, lesson::turned({45, 45}, 60, 40, false));
    QVERIFY(axesOf(turned, area) != axesOf(start, area));
    QCOMPARE(axesNow(), axesOf(turned, area));
    t.key(Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(axesNow(), axesOf(start, area));

    t.drag(from, QPoint(60, 40));
    QCOMPARE(t.last(), turned);
    QCOMPARE(axesNow(), axesOf(turned, area));
}

void TestTurn::undoAndRedo()
{
    Turning t({{30, 60}, {45, 45}});
    const QImage before = t.picture();
    const QString legendBefore = output::legendText(t.f4.plots().back());
    t.drag(middle(t.surface()), QPoint(-60, 20));
    const QImage after = t.picture();
    const QString legendAfter = output::legendText(t.f4.plots().back());
    QVERIFY(after != before);
    QVERIFY(legendAfter != legendBefore);
    QCOMPARE(t.f4.undoAction->text(), QStringLiteral("Annulla rotazione"));

    t.f4.undoAction->trigger();
    testsupport::settle();
    QCOMPARE(t.last().alfa, 45.0);
    QCOMPARE(t.last().beta, 45.0);
    QCOMPARE(t.picture(), before);
    QCOMPARE(output::legendText(t.f4.plots().back()), legendBefore);
    QCOMPARE(t.f3.Text6->text(), number(45));
    QCOMPARE(t.f3.Text7->text(), number(45));

    QCOMPARE(t.f4.redoAction->text(), QStringLiteral("Ripeti rotazione"));
    t.f4.redoAction->trigger();
    testsupport::settle();
    QCOMPARE(t.picture(), after);
    QCOMPARE(output::legendText(t.f4.plots().back()), legendAfter);
    QCOMPARE(t.f3.Text6->text(), number(30));
    QCOMPARE(t.f3.Text7->text(), number(50));
}

void TestTurn::clickAndNoPlotChangeNothing()
{
    // A press and release where the pointer stays, or moves less than a
    // degree's pixels: nothing is drawn, taken or shown.
    {
        Turning t({{30, 60}, {45, 45}});
        const QImage before = t.picture();
        const auto plots = t.program->lesson().plots();
        const QString alfaText = t.f3.Text6->text();
        PaintSpy spy(&t.surface());
        const QPoint at = middle(t.surface());
        t.press(at);
        t.release(at);
        t.press(at);
        t.moveTo(at + QPoint(3, -3));
        t.release(at + QPoint(3, -3));
        QCOMPARE(spy.painted, QRegion());
        QCOMPARE(t.picture(), before);
        QCOMPARE(t.program->lesson().plots(), plots);
        QCOMPARE(t.f3.Text6->text(), alfaText);
        QCOMPARE(t.undoSteps(), 0);
        QVERIFY(!t.f4.readout()->isVisible());
        // The right button opens the menu as before; it turns nothing.
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), t.surface().mapToGlobal(QPointF(at)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&t.surface(), &right);
        t.moveTo(at + QPoint(80, 80));
        QCOMPARE(t.program->lesson().plots(), plots);
    }
    // With no plot on the surface a drag does nothing, and the keys neither.
    {
        Turning t({});
        const QImage before = t.picture();
        t.drag(middle(t.surface()), QPoint(100, 100));
        t.key(Qt::Key_Right, Qt::ControlModifier);
        t.f4.showView(0);
        QCOMPARE(t.picture(), before);
        QVERIFY(t.program->lesson().isEmpty());
        QCOMPARE(t.undoSteps(), 0);
        QVERIFY(!t.f4.readout()->isVisible());
    }
}

void TestTurn::arrowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << false << 46.0 << 45.0;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << false << 44.0 << 45.0;
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << false << 45.0 << 46.0;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << false << 45.0 << 44.0;
    QTest::newRow("Ctrl+Shift+Right") << int(Qt::Key_Right) << true << 60.0 << 45.0;
    QTest::newRow("Ctrl+Shift+Up") << int(Qt::Key_Up) << true << 45.0 << 30.0;
}

void TestTurn::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    Turning t;
    t.key(key, Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier));
    QCOMPARE(t.last().alfa, alfa);
    QCOMPARE(t.last().beta, beta);
    QCOMPARE(t.f3.Text6->text(), number(alfa));
    QCOMPARE(t.undoSteps(), 1);
    QCOMPARE(t.picture(), freshPicture(t.surface(), t.program->lesson().plots()));
    // The arrows alone still move nothing.
    t.key(key, Qt::NoModifier);
    QCOMPARE(t.last().alfa, alfa);
    QCOMPARE(t.undoSteps(), 1);
}

void TestTurn::standardViewsDrawTheirAxes_data()
{
    // The directions on the surface (y downward) of the model's x and y
    // axes: the unit vectors the textbook view draws them along.
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("xAngle"); // degrees below the horizontal, from the left
    QTest::addColumn<double>("yAngle"); // degrees below the horizontal, from the right
    QTest::newRow("isometric") << 0 << "Isometrica (alfa 30°, beta 30°)" << 30.0 << 30.0;
    QTest::newRow("monometric") << 1 << "Monometrica (alfa 45°, beta 45°)" << 45.0 << 45.0;
    QTest::newRow("military") << 2 << "Cavaliera militare (alfa 30°, beta 60°)" << 30.0 << 60.0;
    QTest::newRow("cavalier") << 3 << "Cavaliera frontale (alfa 0°, beta 45°)" << 0.0 << 45.0;
}

void TestTurn::standardViewsDrawTheirAxes()
{
    QFETCH(int, view);
    QFETCH(QString, caption);
    QFETCH(double, xAngle);
    QFETCH(double, yAngle);
    Turning t({{10, 80}});
    QVERIFY(t.f4.viewMenu);
    QCOMPARE(t.f4.viewMenu->title(), QStringLiteral("Vista"));
    QCOMPARE(t.f4.viewMenu->actions().at(view)->text(), caption);

    testsupport::RecordingSurface recording;
    t.f4.setDrawingSurface(&recording);
    t.f4.viewMenu->actions().at(view)->trigger();
    testsupport::settle();
    QCOMPARE(t.undoSteps(), 1);

    // The first base dot is the image of (q, 0, 0), the 19th that of
    // (0, m, 0) (the sweep at 90 degrees), both measured from the origin's
    // image at (110, 55).
    std::vector<testsupport::RecordingSurface::Op> base;
    for (const auto &op : recording.points()) {
        if (op.penWidth == 4)
            base.push_back(op);
    }
    QVERIFY(base.size() > 19);
    const double rad = std::numbers::pi / 180.0;
    const QPointF x = QPointF(base[0].x1 - 110.0, base[0].y1 - 55.0) / 30.0;
    const QPointF y = QPointF(base[18].x1 - 110.0, base[18].y1 - 55.0) / 15.0;
    QVERIFY2(std::abs(x.x() + std::cos(xAngle * rad)) < 1e-4 && std::abs(x.y() - std::sin(xAngle * rad)) < 1e-4,
             qPrintable(QStringLiteral("x along (%1, %2)").arg(x.x()).arg(x.y())));
    QVERIFY2(std::abs(y.x() - std::cos(yAngle * rad)) < 1e-4 && std::abs(y.y() - std::sin(yAngle * rad)) < 1e-4,
             qPrintable(QStringLiteral("y along (%1, %2)").arg(y.x()).arg(y.y())));
    // What makes each the view it is.
    const double cosXY = x.x() * y.x() + x.y() * y.y();
    const QPointF z(0.0, -1.0);
    if (view == 0) {
        // Three axes 120 degrees apart.
        QVERIFY(std::abs(cosXY + 0.5) < 1e-4);
        QVERIFY(std::abs(x.x() * z.x() + x.y() * z.y() + 0.5) < 1e-4);
        QVERIFY(std::abs(y.x() * z.x() + y.y() * z.y() + 0.5) < 1e-4);
    } else if (view == 1 || view == 2) {
        // The plan in true shape: x and y at right angles.
        QVERIFY(std::abs(cosXY) < 1e-4);
    } else {
        // The front in true shape: x horizontal, y at 45 degrees.
        QVERIFY(std::abs(x.y()) < 1e-6);
        QVERIFY(std::abs(cosXY + std::cos(45.0 * rad)) < 1e-4);
    }
    QCOMPARE(t.program->undoStack().undoText(), QString::fromUtf8(lesson::standardViews()[size_t(view)].title));
    t.f4.setDrawingSurface(nullptr);
}

QTEST_MAIN(TestTurn)
#include "tst_turn.moc"

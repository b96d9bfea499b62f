// The whole scene: "Gira tutta la scena" turning every plot by a drag, a
// standard view or the turning keys as one undo step, its live frames the
// lesson drawn afresh; the plots' own lines left out under the scaled axes;
// and every option off at start, the window as it was.
#include "calibration/form2.h"
#include "cli/commandline.h"
#include "lesson/lessonfile.h"
#include "lesson/scene.h"
#include "lesson/turn.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "render/plotdrawing.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "turning/turninteraction.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// The program with one ellipse for each pair of angles, the last the one a
// drag starts from.
struct Scene : testsupport::PlotSession
{
    // The plots differ in their angles alone. The order of the list is the order of the plots, so
    // the last pair belongs to the plot that turns when the scene is off.
    explicit Scene(std::initializer_list<std::pair<double, double>> angles)
    {
        for (const auto &[alfa, beta] : angles)
            plot({geometry::Figure::Ellipse, 30, 15, 30, alfa, beta});
        // Taken after the plotting, so that undoSteps() tells just the steps a test makes itself.
        undoBase = program->undoStack().count();
    }

    surface::SurfaceWidget &surface() { return *f4.surfaceWidget(); }
    QImage picture() { return surface().picture(); }
    // A reference to the lesson's own list: a test that needs the plots as they were has to copy
    // them before it turns anything.
    const std::vector<lesson::Plot> &plots() { return program->lesson().plots(); }
    // QUndoStack counts undone steps too while they can still be redone, so this does not fall
    // after an undo.
    int undoSteps() { return program->undoStack().count() - undoBase; }

    // Sends the event straight to the surface and lets the program settle, so the picture can be
    // read as soon as this returns.
    void mouse(QEvent::Type type, QPoint at)
    {
        // Qt's terms: a move is caused by no button though the left one is held, and a release
        // names the left one though it is no longer held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QWidget *w = &surface();
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
        testsupport::settle();
    }

    int undoBase = 0;
};

// The plots drawn afresh on a surface of the window's.
QImage freshPicture(const surface::SurfaceWidget &like, const std::vector<lesson::Plot> &plots, bool ownLines = true)
{
    surface::SurfaceWidget fresh(true);
    // Palette and size are taken over before anything is drawn, for two images are equal only if
    // their sizes and pixels agree.
    fresh.setPalette(like.palette());
    fresh.resize(like.size());
    for (const lesson::Plot &plot : plots)
        render::drawPlot(fresh, plot, ownLines);
    return fresh.picture();
}

// One entry per plot, in the plots' order, so that a whole lesson can be compared at once.
std::vector<lesson::Angles> anglesOf(const std::vector<lesson::Plot> &plots)
{
    std::vector<lesson::Angles> angles;
    for (const lesson::Plot &p : plots)
        angles.push_back(lesson::anglesOf(p));
    return angles;
}

// Works on a copy of the list, so the live frames can all be built from the same starting plots.
std::vector<lesson::Plot> atAngles(std::vector<lesson::Plot> plots, lesson::Angles angles)
{
    for (lesson::Plot &p : plots)
        p = lesson::withAngles(p, angles);
    return plots;
}

QPoint middle(const QWidget &w)
{
    return QPoint(w.width() / 2, w.height() / 2);
}

enum class Way { Drag, View, Keys };

} // namespace

// QtTest carries the column's values through the meta-type system, so the enum is declared to it
// at global scope, ahead of addColumn and QFETCH.
Q_DECLARE_METATYPE(Way)

class TestScene : public QObject
{
    Q_OBJECT
private slots:
    void turn_data();
    void turn();
    void liveFramesAreTheSceneDrawnAfresh();
    void ownLinesLeftOutUnderTheScaledAxes();
    void offAtStart();
    void commandLineTurnsThemOnOverTheStartLesson();
};

// Six rows: the three ways of turning, with the scene off and on.
void TestScene::turn_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("scene");
    // The angles the last plot (45°, 45°) is turned to.
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    // The expected angles come from the whole movement in one call, so the four moves of the drag
    // must end where a single one would.
    const lesson::Angles dragged = lesson::turned({45, 45}, 60, -40, false);
    for (const bool scene : {false, true}) {
        const char *on = scene ? "scene" : "last";
        QTest::addRow("drag, %s", on) << Way::Drag << scene << dragged.alfa << dragged.beta;
        QTest::addRow("Isometrica, %s", on) << Way::View << scene << 30.0 << 30.0;
        // From alfa 45 one press gives 46 and beta stays. With the scene on the others take 46 and
        // 45 as well: the plot at (30, 60) does not go to (31, 60).
        QTest::addRow("Ctrl+Right, %s", on) << Way::Keys << scene << 46.0 << 45.0;
    }
}

void TestScene::turn()
{
    QFETCH(Way, way);
    QFETCH(bool, scene);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    Scene s({{30, 60}, {60, 20}, {45, 45}});
    // Read before the turn: it is the base of the expected angles and what the undo must bring
    // back.
    const std::vector<lesson::Angles> before = anglesOf(s.plots());
    if (scene)
        s.f4.sceneAction->trigger();
    QCOMPARE(lesson::actsOnEveryPlot(s.program->lesson()), scene);
    switch (way) {
    case Way::Drag: {
        const QPoint from = middle(s.surface());
        s.mouse(QEvent::MouseButtonPress, from);
        // Moves to (15, -10), (30, -20), (45, -30) and (60, -40) from the press.
        for (int i = 1; i <= 4; ++i)
            s.mouse(QEvent::MouseMove, from + QPoint(60, -40) * i / 4);
        s.mouse(QEvent::MouseButtonRelease, from + QPoint(60, -40));
        break;
    }
    case Way::View:
        s.f4.showView(0);
        break;
    case Way::Keys:
        QTest::keyClick(&s.f4, Qt::Key_Right, Qt::ControlModifier);
        testsupport::settle();
        break;
    }
    // Every plot at the new angles with the scene on; else the last alone.
    std::vector<lesson::Angles> expected = before;
    // With the scene off, Ctrl+Right expects (30, 60), (60, 20), (46, 45); with it on, (46, 45)
    // three times.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (scene || i + 1 == expected.size())
            expected[i] = {alfa, beta};
    }
    QCOMPARE(anglesOf(s.plots()), expected);
    // The scene was switched on after the base was taken, so a count of one also means that the
    // switch itself leaves no step.
    QCOMPARE(s.undoSteps(), 1);
    QCOMPARE(s.picture(), freshPicture(s.surface(), s.plots()));
    // One undo gives every plot its own angles back.
    s.f4.undoStep();
    testsupport::settle();
    QCOMPARE(anglesOf(s.plots()), before);
    QCOMPARE(s.picture(), freshPicture(s.surface(), s.plots()));
}

void TestScene::liveFramesAreTheSceneDrawnAfresh()
{
    Scene s({{30, 60}, {60, 20}, {45, 45}});
    // A copy, since the drag changes the lesson's own plots.
    const std::vector<lesson::Plot> plots = s.plots();
    s.f4.sceneAction->trigger();
    const QPoint from = middle(s.surface());
    s.mouse(QEvent::MouseButtonPress, from);
    // Distances from the press, not from the move before, so a frame must not depend on the path
    // the mouse took to it.
    for (const QPoint by : {QPoint(40, 0), QPoint(40, 80), QPoint(-120, 20)}) {
        s.mouse(QEvent::MouseMove, from + by);
        // The turn starts from the last plot's 45 and 45, and the result is given to all three
        // plots.
        const lesson::Angles a = lesson::turned({45, 45}, by.x(), by.y(), false);
        QCOMPARE(s.picture(), freshPicture(s.surface(), atAngles(plots, a)));
    }
    const QImage live = s.picture();
    // Released where the last move was, so dropping the plots must not change a pixel.
    s.mouse(QEvent::MouseButtonRelease, from + QPoint(-120, 20));
    QCOMPARE(s.picture(), live);
}

void TestScene::ownLinesLeftOutUnderTheScaledAxes()
{
    Scene s({{30, 60}, {45, 45}});
    // The second option does nothing until the scaled axes are on.
    QVERIFY(!s.f4.hideOwnLinesAction->isEnabled());
    s.f4.scaledAxesAction->trigger();
    QVERIFY(s.f4.hideOwnLinesAction->isEnabled());
    // The fresh surface is given no scaled axes, so equality also shows that picture() leaves them
    // out.
    QCOMPARE(s.picture(), freshPicture(s.surface(), s.plots(), true));
    s.f4.hideOwnLinesAction->trigger();
    QCOMPARE(s.picture(), freshPicture(s.surface(), s.plots(), false));
    // Without this the comparison above would pass even if leaving out the lines changed nothing.
    QVERIFY(s.picture() != freshPicture(s.surface(), s.plots(), true));
    // The figure as it leaves the window draws them so too.
    QVERIFY(!s.f4.figureSource().overlay.ownLines);
    QVERIFY(s.f4.figureSource().overlay.showScaledAxes);
    // hideOwnLinesAction is not triggered again: with the scaled axes gone the plots' own lines
    // must come back by themselves.
    s.f4.scaledAxesAction->trigger();
    QCOMPARE(s.picture(), freshPicture(s.surface(), s.plots(), true));
}

void TestScene::offAtStart()
{
    Scene s({{30, 60}, {45, 45}});
    for (QAction *a : {s.f4.sceneAction, s.f4.scaledAxesAction, s.f4.hideOwnLinesAction, s.f4.equationsAction,
                       s.f4.coneEquationsAction}) {
        // Checkable is tested too, because an action that is not checkable reads as unchecked
        // whatever happens.
        QVERIFY2(a->isCheckable() && !a->isChecked(), qPrintable(a->text()));
    }
    QCOMPARE(s.program->lesson().options(), lesson::Options());
    QVERIFY(!lesson::actsOnEveryPlot(s.program->lesson()));
    // The drawing as before: every plot with its own lines; the overlay
    // shows nothing.
    QCOMPARE(s.picture(), freshPicture(s.surface(), s.plots(), true));
    const output::Overlay overlay = s.f4.figureSource().overlay;
    QVERIFY(!overlay.showsAnything());
    QCOMPARE(overlay.legend, output::LegendContent());
    // The lesson file as before: none of the new keys.
    const QByteArray file = lesson::lessonToJson(lesson::lessonFileOf(s.program->lesson()));
    // The keys are looked for by name, so an option written with the value false would fail as
    // well.
    for (const char *key : {"giraScena", "assiConScala", "nascondiAssiDisegni", "equazioni", "equazioniConi"})
        QVERIFY2(!file.contains(key), key);
    // Each option goes into the file and comes back from it.
    s.f4.sceneAction->trigger();
    s.f4.scaledAxesAction->trigger();
    s.f4.equationsAction->trigger();
    const lesson::LessonFile saved = lesson::lessonFileOf(s.program->lesson());
    const lesson::ReadResult read = lesson::parseLesson(lesson::lessonToJson(saved), QStringLiteral("l.cono"));
    QVERIFY2(read.lesson, qPrintable(read.error));
    QVERIFY(read.lesson->options.turnScene && read.lesson->options.scaledAxes && read.lesson->options.showEquations);
    // The two options left alone must come back off, which shows that reading one does not switch
    // on another.
    QVERIFY(!read.lesson->options.hideOwnLines && !read.lesson->options.showConeEquations);
}

void TestScene::commandLineTurnsThemOnOverTheStartLesson()
{
    // The lesson has none of them on.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("l.cono"));
    lesson::LessonFile file;
    file.plots = {{geometry::Figure::Ellipse, 30, 15, 30, 30, 60, 1, 0.55}};
    // An empty string means that the file was saved; otherwise it holds the error.
    QCOMPARE(lesson::saveLessonFile(path, file), QString());
    const cli::Request r = cli::parse(
        {QStringLiteral("cono-assonometria"), path, QStringLiteral("--scena"), QStringLiteral("--equazioni")});
    QCOMPARE(int(r.action), int(cli::Action::Window));
    QVERIFY(r.scene && r.equations && !r.scaledAxes);

    testsupport::TestProgram program;
    program->start();
    testsupport::settle();
    // The lesson comes first with its options off, and those of the command line are then laid
    // over it.
    program->openLessonOnStart(path);
    lesson::Options on;
    on.turnScene = r.scene;
    on.showEquations = r.equations;
    program->turnOnAtStart(on);
    QVERIFY(program->lesson().options().turnScene);
    program->showCalibration();
    testsupport::settle();
    program->form2().HScroll1->setValue(2);
    // The plot window is reached through the calibration, as a user would reach it; the one plot
    // expected below is the file's.
    QTest::mouseClick(program->form2().Command1, Qt::LeftButton);
    testsupport::settle();
    Form4 &f4 = program->form4();
    QCOMPARE(f4.plots().size(), size_t(1));
    QVERIFY(f4.sceneAction->isChecked());
    QVERIFY(f4.equationsAction->isChecked());
    QVERIFY(!f4.scaledAxesAction->isChecked());
    // The legend was not asked for by name, yet its action must be on along with the equations.
    QVERIFY(f4.showLegendAction->isChecked());
}

// QTEST_MAIN creates the QApplication the widgets need; the class is declared in a source file, so
// its moc output is included after it.
QTEST_MAIN(TestScene)
#include "tst_scene.moc"

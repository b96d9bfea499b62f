// The plot window's drawing put back from a kept picture on undo and redo,
// and a lesson drawn once when the window first shows it: always the pixels
// of the drawing made afresh.
#include "calibration/form2.h"
#include "editing/lessoneditor.h"
#include "lesson/lessonfile.h"
#include "plot/form4.h"
#include "render/plotdrawing.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "ui/dialogs.h"
#include "ui/progress.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>

namespace {

using Values = testsupport::PlotValues;

const Values kPlots[] = {
    {geometry::Figure::Ellipse, 30, 15, 30, 45, 45},
    {geometry::Figure::Hyperbola, 25, 20, 40, 30, 60},
    {geometry::Figure::Parabola, 12, 0, 35, 60, 20},
    {geometry::Figure::Ellipse, 20, 10, 25, 10, 75},
};

// The drawing the plot window's plots make on a surface of its size, drawn
// afresh.
QImage drawnAfresh(const Form4 &f4)
{
    surface::SurfaceWidget fresh(true);
    fresh.resize(f4.surfaceWidget()->size());
    fresh.Clear();
    for (const lesson::Plot &plot : f4.plots())
        render::drawPlot(fresh, plot);
    return fresh.picture();
}

// Has the plot window's surface draw everything again through a function
// that counts how often it does, drawing as the window does.
void countRedraws(Form4 &f4, int &redraws)
{
    f4.surfaceWidget()->setRedraw([&f4, &redraws](surface::Surface &s) {
        ++redraws;
        for (const lesson::Plot &plot : f4.plots())
            render::drawPlot(s, plot);
    });
}

} // namespace

class TestKeptPictures : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoPutBackTheDrawing_data();
    void undoAndRedoPutBackTheDrawing();
    void withoutAPictureTheDrawingIsMadeOnce();
    void aLessonNamedAtStartIsDrawnOnce();
    void openingALessonCanBeStopped();
};

void TestKeptPictures::undoAndRedoPutBackTheDrawing_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("plot") << QStringLiteral("plot");
    QTest::newRow("clear") << QStringLiteral("clear");
    QTest::newRow("turn") << QStringLiteral("turn");
    QTest::newRow("lesson opened") << QStringLiteral("open");
}

// After each kind of step, undo and redo show what the drawing made afresh
// shows, pixel for pixel, without drawing the plots again.
void TestKeptPictures::undoAndRedoPutBackTheDrawing()
{
    QFETCH(QString, step);
    testsupport::PlotSession s;
    for (int i = 0; i < 3; ++i)
        s.plot(kPlots[i]);
    int redraws = 0;
    countRedraws(s.f4, redraws);
    editing::LessonEditor &editor = s.program->editor();
    if (step == QLatin1String("plot")) {
        s.plot(kPlots[3]);
    } else if (step == QLatin1String("clear")) {
        editor.clear();
    } else if (step == QLatin1String("turn")) {
        s.f4.turnBy(15, -10);
    } else {
        lesson::LessonFile file;
        file.plots = {{geometry::Figure::Hyperbola, 18, 12, 30, 70, 35, 2, 0},
                      {geometry::Figure::Parabola, 9, 0, 20, 5, 50, 5, 0}};
        editor.open(file, QStringLiteral("prova.cono"));
    }
    testsupport::settle();
    const int afterStep = redraws;
    const QImage after = s.f4.surfaceWidget()->picture();
    QVERIFY(after == drawnAfresh(s.f4));

    s.f4.undoStep();
    testsupport::settle();
    const QImage before = s.f4.surfaceWidget()->picture();
    QVERIFY(before != after);
    QVERIFY(before == drawnAfresh(s.f4));
    s.f4.redoStep();
    testsupport::settle();
    QVERIFY(s.f4.surfaceWidget()->picture() == after);
    s.f4.undoStep();
    testsupport::settle();
    QVERIFY(s.f4.surfaceWidget()->picture() == before);
    QCOMPARE(redraws, afterStep);
}

// Where no picture is kept (the step and its undo come before the event
// loop is free), the undo draws the plots once.
void TestKeptPictures::withoutAPictureTheDrawingIsMadeOnce()
{
    testsupport::PlotSession s;
    s.plot(kPlots[0]);
    int redraws = 0;
    countRedraws(s.f4, redraws);
    s.program->editor().turnLastBy(20, 0);
    s.program->editor().turnLastBy(0, 20);
    s.f4.undoStep();
    QCOMPARE(redraws, 3);
    testsupport::settle();
    QVERIFY(s.f4.surfaceWidget()->picture() == drawnAfresh(s.f4));
}

// The lesson named at start-up is read before the plot window first shows:
// it is drawn once, at the size the window is shown at.
void TestKeptPictures::aLessonNamedAtStartIsDrawnOnce()
{
    testsupport::TestProgram program;
    program->start();
    testsupport::settle();
    program->openLessonOnStart(QStringLiteral(CONO_EXAMPLE_LESSON));
    int redraws = 0;
    countRedraws(program->form4(), redraws);
    program->showCalibration();
    testsupport::settle();
    Form2 &f2 = program->form2();
    f2.HScroll1->setValue(2);
    testsupport::settle();
    QTest::mouseClick(f2.Command1, Qt::LeftButton);
    Form4 &f4 = program->form4();
    QVERIFY(QTest::qWaitForWindowExposed(&f4));
    testsupport::settle();
    QCOMPARE(f4.plots().size(), size_t(3));
    QCOMPARE(redraws, 1);
    QVERIFY(f4.surfaceWidget()->picture() == drawnAfresh(f4));
}

// A lesson opened from the menu tells how far its drawing has gone; stopped,
// the lesson before it stays as it was, with nothing to redo.
void TestKeptPictures::openingALessonCanBeStopped()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("grande.cono"));
    lesson::LessonFile file;
    for (int i = 0; i < 300; ++i)
        file.plots.push_back({geometry::Figure(i % 3), 10.0 + i % 17, 5.0 + i % 5, 20.0 + i % 7, 30.0 + i % 31,
                              40.0 + i % 11, std::int16_t(1 + i % 7), 0});
    QVERIFY(lesson::saveLessonFile(path, file).isEmpty());

    testsupport::PlotSession s;
    s.plot(kPlots[0]);
    s.plot(kPlots[1]);
    const std::vector<lesson::Plot> plots = s.f4.plots();
    const QImage picture = s.f4.surfaceWidget()->picture();
    const int steps = s.program->editor().undoStack().count();

    ui::setOpenHandler([path](const ui::OpenRequest &) { return std::optional<QString>(path); });
    QStringList texts;
    double reached = 0;
    bool stop = true;
    ui::setProgressHandler([&](const QString &text, double done) {
        texts << text;
        reached = std::max(reached, done);
        return !(stop && done >= 0.5);
    });
    s.f4.openLessonAction->trigger();
    testsupport::settle();
    QVERIFY(reached >= 0.5 && reached < 0.75);
    QCOMPARE(texts.front(), QStringLiteral("Apertura della lezione..."));
    QCOMPARE(s.f4.plots(), plots);
    QVERIFY(s.f4.surfaceWidget()->picture() == picture);
    QCOMPARE(s.program->editor().undoStack().count(), steps);
    QVERIFY(!s.program->editor().undoStack().canRedo());
    QVERIFY(s.f4.redoAction->text() == QStringLiteral("Ripeti"));

    // Let run, it opens.
    stop = false;
    reached = 0;
    s.f4.openLessonAction->trigger();
    testsupport::settle();
    ui::setProgressHandler({});
    ui::setOpenHandler({});
    QVERIFY(reached > 0.75);
    QCOMPARE(s.f4.plots().size(), std::size_t(300));
    QVERIFY(s.f4.surfaceWidget()->picture() == drawnAfresh(s.f4));
}

QTEST_MAIN(TestKeptPictures)
#include "tst_keptpictures.moc"

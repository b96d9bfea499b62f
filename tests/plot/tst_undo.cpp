// Undo and redo in the plot window: each plot, each clear and each opened
// lesson is a step; undone, the drawing, the legend and the colour sequence
// are as they were before it, and redone as they were after it.
#include "calibration/form2.h"
#include "output/export.h"
#include "output/legend.h"
#include "numbers/numbertext.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "render/plotdrawing.h"
#include "support/plotsession.h"
#include "support/recordingsurface.h"
#include "support/testsupport.h"
#include "surface/drawingrecord.h"
#include "surface/surfacewidget.h"

#include <QLineEdit>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using Values = testsupport::PlotValues;

const Values kEllipse{geometry::Figure::Ellipse, 30, 15, 30, 45, 45};
const Values kHyperbola{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60};
const Values kParabola{geometry::Figure::Parabola, 12, 0, 35, 60, 20};

// The program with its plot window open, plotting as AVANTI does, the
// legend shown.
struct Session : testsupport::PlotSession
{
    Session() { program->editor().setOptions({.showLegend = true, .showAxisNames = true}); }

    // A key pressed in the plot window, as the user presses it.
    void press(const QKeySequence &keys)
    {
        f4.activateWindow();
        testsupport::settle();
        QTest::keySequence(&f4, keys);
        testsupport::settle();
    }

    // What the user sees: the drawing with the legend and axis names over it.
    QImage picture() const { return output::image(f4.figureSource()); }
    QStringList legend() const
    {
        QStringList rows;
        for (const lesson::Plot &plot : f4.plots())
            rows << output::legendText(plot) + QStringLiteral(" in ") + QString::number(plot.paletteIndex);
        return rows;
    }
};

struct Seen
{
    QImage picture;
    QStringList legend;
    int colour;
};

// A fresh program that plots the values one after the other.
Seen drawnAfresh(const std::vector<Values> &plots)
{
    Session s;
    for (const Values &v : plots)
        s.plot(v);
    return {s.picture(), s.legend(), int(s.program->lesson().colourIndex())};
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void undoOfTheLastPlotIsDrawingTheOthers();
    void undoOfAClearBringsEveryPlotBack();
    void nextColourAfterAnUndo();
    void redoRestoresWhatWasUndone();
    void menuNamesTheStepsAndGreysOut();
    void aMenuOpenedAtOnceNamesEveryStep();
    void keys_data();
    void keys();
    void undoWorksPastTheDrawingRecord();
    void withoutUndoNothingIsDrawnAgain();
};

// The last of three plots undone, by the menu and by Ctrl+Z: the same pixels
// (drawing and legend) and the same colour as a program that drew only the
// first two.
void TestUndo::undoOfTheLastPlotIsDrawingTheOthers()
{
    const Seen two = drawnAfresh({kEllipse, kHyperbola});
    Session s;
    s.plot(kEllipse);
    s.plot(kHyperbola);
    s.plot(kParabola);
    QVERIFY(s.picture() != two.picture);

    s.f4.undoAction->trigger();
    testsupport::settle();
    QCOMPARE(s.legend(), two.legend);
    QCOMPARE(int(s.program->lesson().colourIndex()), two.colour);
    QVERIFY(s.picture() == two.picture);

    // Once more with the key, down to the ellipse alone.
    const Seen one = drawnAfresh({kEllipse});
    s.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(s.legend(), one.legend);
    QVERIFY(s.picture() == one.picture);
}

void TestUndo::undoOfAClearBringsEveryPlotBack()
{
    Session s;
    s.plot(kEllipse);
    s.plot(kHyperbola);
    s.plot(kParabola);
    const QImage before = s.picture();
    const QStringList legend = s.legend();

    QTest::mouseClick(s.f4.Command2, Qt::LeftButton);
    testsupport::settle();
    QVERIFY(s.f4.plots().empty());
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla cancellazione"));
    s.f4.undoAction->trigger();
    testsupport::settle();
    QCOMPARE(s.legend(), legend);
    QVERIFY(s.picture() == before);
    // The plot after it goes on from the colour before the clear, as after
    // the clear itself.
    s.plot(kEllipse);
    QCOMPARE(int(s.f4.plots().back().paletteIndex), 4);
}

// After an undo the next plot takes the colour it would have taken had the
// undone plot never been drawn: after AVANTI and after plots that went past
// 7 by bringing the window back directly.
void TestUndo::nextColourAfterAnUndo()
{
    Session s;
    for (int i = 0; i < 7; ++i)
        s.plot(kEllipse);
    QCOMPARE(int(s.program->lesson().colourIndex()), 7);
    s.plot(kHyperbola); // AVANTI brings 7 back to 0: colour 1
    QCOMPARE(int(s.f4.plots().back().paletteIndex), 1);
    s.f4.undoAction->trigger();
    // As AVANTI left it, brought back from 7 before the plot.
    QCOMPARE(int(s.program->lesson().colourIndex()), 0);
    s.plot(kParabola);
    QCOMPARE(int(s.f4.plots().back().paletteIndex), 1);

    // Brought to the front directly, no AVANTI: 2, 3; undo both, and the
    // next direct activation takes 2 again.
    for (int i = 0; i < 2; ++i) {
        s.program->show(s.f3);
        testsupport::settle();
        s.program->show(s.f4);
        testsupport::settle();
    }
    QCOMPARE(int(s.program->lesson().colourIndex()), 3);
    s.f4.undoAction->trigger();
    s.f4.undoAction->trigger();
    QCOMPARE(int(s.program->lesson().colourIndex()), 1);
    s.program->show(s.f3);
    testsupport::settle();
    s.program->show(s.f4);
    testsupport::settle();
    QCOMPARE(int(s.f4.plots().back().paletteIndex), 2);
}

void TestUndo::redoRestoresWhatWasUndone()
{
    Session s;
    s.plot(kEllipse);
    s.plot(kHyperbola);
    QTest::mouseClick(s.f4.Command2, Qt::LeftButton);
    testsupport::settle();
    s.plot(kParabola);
    const QImage after = s.picture();
    const QStringList legend = s.legend();
    const int colour = s.program->lesson().colourIndex();

    for (int i = 0; i < 2; ++i)
        s.f4.undoAction->trigger();
    testsupport::settle();
    QCOMPARE(s.f4.plots().size(), size_t(2));
    s.f4.redoAction->trigger();
    testsupport::settle();
    QVERIFY(s.f4.plots().empty());
    s.f4.redoAction->trigger();
    testsupport::settle();
    QCOMPARE(s.legend(), legend);
    QCOMPARE(int(s.program->lesson().colourIndex()), colour);
    QVERIFY(s.picture() == after);
    QVERIFY(!s.f4.redoAction->isEnabled());
}

void TestUndo::menuNamesTheStepsAndGreysOut()
{
    Session s;
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla"));
    QCOMPARE(s.f4.redoAction->text(), QStringLiteral("Ripeti"));
    QVERIFY(!s.f4.undoAction->isEnabled());
    QVERIFY(!s.f4.redoAction->isEnabled());

    s.plot(kHyperbola);
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla disegno: Iperbole q = 25 m = 20 p = 40 α = 30° β = 60°"));
    QVERIFY(s.f4.undoAction->isEnabled());
    QVERIFY(!s.f4.redoAction->isEnabled());
    s.f4.undoAction->trigger();
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla"));
    QVERIFY(!s.f4.undoAction->isEnabled());
    QCOMPARE(s.f4.redoAction->text(), QStringLiteral("Ripeti disegno: Iperbole q = 25 m = 20 p = 40 α = 30° β = 60°"));
    QVERIFY(s.f4.redoAction->isEnabled());

    // A greyed-out item's key does nothing.
    s.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(s.program->undoStack().index(), 0);
}

// A plot's step is named once the event loop is free again, or when the
// menu opens before that: two plots taken and the second undone with no
// event in between, then the menu opened at once, names both steps.
void TestUndo::aMenuOpenedAtOnceNamesEveryStep()
{
    Session s;
    s.plot(kEllipse);
    for (double q : {31.0, 32.0}) {
        s.f3.Text1->setText(numbers::numberToText(q));
        s.f3.LeggiText1();
        s.f4.Form_Activate();
        QVERIFY(s.f4.undoAction->isEnabled());
    }
    s.f4.undoAction->trigger();
    QVERIFY(s.f4.redoAction->isEnabled());

    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10), s.f4.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(&s.f4, &key);
    QMenu *menu = s.f4.controls().contextMenu();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla disegno: Ellisse q = 31 m = 15 p = 30 α = 45° β = 45°"));
    QCOMPARE(s.f4.redoAction->text(), QStringLiteral("Ripeti disegno: Ellisse q = 32 m = 15 p = 30 α = 45° β = 45°"));
    menu->hide();

    s.f4.undoAction->trigger();
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla disegno: Ellisse q = 30 m = 15 p = 30 α = 45° β = 45°"));
    QCOMPARE(s.f4.redoAction->text(), QStringLiteral("Ripeti disegno: Ellisse q = 31 m = 15 p = 30 α = 45° β = 45°"));
}

void TestUndo::keys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys");
    QTest::newRow("undo") << "undoAction"
                          << "Ctrl+Z";
    QTest::newRow("redo") << "redoAction"
                          << "Ctrl+Shift+Z; Ctrl+Y";
    QTest::newRow("open lesson") << "openLessonAction"
                                 << "Ctrl+O";
    QTest::newRow("save lesson") << "saveLessonAction"
                                 << "Ctrl+S";
    QTest::newRow("save lesson as") << "saveLessonAsAction"
                                    << "Ctrl+Shift+S";
    // The image is exported with Ctrl+E, since Ctrl+S saves the lesson;
    // copying and printing keep their keys.
    QTest::newRow("save image") << "saveImageAction"
                                << "Ctrl+E";
    QTest::newRow("copy") << "copyImageAction"
                          << "Ctrl+C";
    QTest::newRow("print") << "printAction"
                           << "Ctrl+P";
}

// Each item's keys, and each redo key pressed in the window.
void TestUndo::keys()
{
    QFETCH(QString, item);
    QFETCH(QString, keys);
    Session s;
    QAction *action = s.f4.controls().action(item.toLatin1().constData());
    QVERIFY(action);
    // The first is the one the menu shows; the standard keys may have more
    // on a platform (Ctrl+Ins to copy).
    const QList<QKeySequence> wanted = QKeySequence::listFromString(keys);
    QCOMPARE(action->shortcuts().mid(0, wanted.size()), wanted);
    if (item != QLatin1String("redoAction"))
        return;
    s.plot(kEllipse);
    for (const QKeySequence &key : action->shortcuts()) {
        s.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(s.f4.plots().empty());
        s.press(key);
        QCOMPARE(s.f4.plots().size(), size_t(1));
    }
}

// Undo draws the lesson again from its plots, so it gives the right pixels
// past as many plots as a record of their dots could once hold: the window
// keeps no dots of its own.
void TestUndo::undoWorksPastTheDrawingRecord()
{
    Session s;
    s.plot(kEllipse);
    const lesson::Plot first = s.f4.plots().front();
    const std::size_t plots = surface::DrawingRecord::kMaxPoints / 2263 + 2;
    for (std::size_t i = 1; i < plots; ++i) {
        lesson::Plot plot = first;
        plot.q = 20.0 + double(i % 17);
        plot.paletteIndex = std::int16_t(1 + i % 15);
        s.program->lesson().addPlot(plot);
    }
    testsupport::settle();
    QCOMPARE(s.f4.surfaceWidget()->record().dotCount(), std::size_t(0));
    const QImage before = s.picture();
    s.plot(kHyperbola);
    QVERIFY(s.picture() != before);
    s.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(s.picture() == before);
}

// Until an undo, the steps on the stack change nothing the surface is
// given: each activation draws its one plot over the others and a clear is
// one Clear, exactly as the plots drawn from their values.
void TestUndo::withoutUndoNothingIsDrawnAgain()
{
    Session s;
    testsupport::RecordingSurface seen;
    s.f4.setDrawingSurface(&seen);
    s.plot(kEllipse);
    s.plot(kHyperbola);
    QTest::mouseClick(s.f4.Command2, Qt::LeftButton);
    testsupport::settle();
    s.plot(kParabola);
    s.f4.setDrawingSurface(nullptr);
    QCOMPARE(s.program->undoStack().count(), 4);

    const auto plotOf = [](const Values &v, int colour) {
        return lesson::Plot{v.figure, v.q, v.m, v.p, v.alfa, v.beta, std::int16_t(colour), 0.55};
    };
    testsupport::RecordingSurface expected;
    render::drawPlot(expected, plotOf(kEllipse, 1));
    render::drawPlot(expected, plotOf(kHyperbola, 2));
    expected.Clear();
    render::drawPlot(expected, plotOf(kParabola, 3));
    QCOMPARE(s.f4.plots(), std::vector<lesson::Plot>{plotOf(kParabola, 3)});
    QCOMPARE(seen.ops().size(), expected.ops().size());
    for (std::size_t i = 0; i < seen.ops().size(); ++i) {
        const auto &a = seen.ops()[i];
        const auto &b = expected.ops()[i];
        QVERIFY2(a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2
                     && a.colour == b.colour && a.penWidth == b.penWidth,
                 qPrintable(QStringLiteral("operation %1").arg(i)));
    }
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"

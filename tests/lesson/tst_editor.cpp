// The lesson editor's undo history, without a window: past its bound the
// oldest step goes and the newest can still be undone.
#include "editing/lessoneditor.h"
#include "lesson/lessonfile.h"
#include "lesson/limits.h"

#include <QTest>

class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    void historyKeepsTheLastSteps();
    void historyKeepsItsMemoryBound();
};

void TestEditor::historyKeepsTheLastSteps()
{
    lesson::Lesson l;
    editing::LessonEditor editor(l);
    lesson::Parameters p;
    p.PQ = p.PM = p.PP = p.AA = p.AB = lesson::NumberSlot::number(30);
    editor.setParameters(p);
    constexpr int kSteps = lesson::limits::kUndoSteps;
    for (int i = 0; i <= kSteps; ++i)
        QVERIFY(editor.plot());
    QCOMPARE(editor.undoStack().count(), kSteps);
    editor.undo(); // the newest
    QCOMPARE(l.plots().size(), size_t(kSteps));
    for (int i = 1; i < kSteps; ++i)
        editor.undo();
    // The first plot's step went: it stays, and nothing more is undone.
    QCOMPARE(l.plots().size(), size_t(1));
    QVERIFY(!editor.undoStack().canUndo());
    editor.undo();
    QCOMPARE(l.plots().size(), size_t(1));
    QCOMPARE(l.colourIndex(), std::int16_t(1));
}

// Lessons opened one after the other hold the plots before and after each:
// past the bound of memory the oldest can no longer be undone, the newest
// still can, and a step larger than the bound alone is kept.
void TestEditor::historyKeepsItsMemoryBound()
{
    lesson::Lesson l;
    editing::LessonEditor editor(l);
    const auto lessonOf = [](int plots, double alfa) {
        lesson::LessonFile file;
        for (int i = 0; i < plots; ++i)
            file.plots.push_back({geometry::Figure::Ellipse, 30, 15, 30, alfa, 10.0 + i % 50, 1, 0});
        return file;
    };
    // About a lesson opened of 1000 plots: its plots, and the 1000 before.
    constexpr std::size_t kStep = 2 * 1000 * (sizeof(lesson::Plot) + sizeof(lesson::StepText));
    editor.setUndoBytes(3 * kStep + kStep / 2);
    editor.open(lessonOf(1000, 0), QStringLiteral("0"));
    for (int i = 1; i <= 6; ++i)
        editor.open(lessonOf(1000, i), QStringLiteral("%1").arg(i));
    QCOMPARE(editor.undoStack().count(), 7);
    int undone = 0;
    while (editor.canUndo()) {
        editor.undo();
        ++undone;
    }
    QCOMPARE(undone, 3);
    // Back to the lesson opened fourth, and no further.
    QCOMPARE(l.plots().front().alfa, 3.0);
    editor.undo();
    QCOMPARE(l.plots().front().alfa, 3.0);
    editor.redo();
    QCOMPARE(l.plots().front().alfa, 4.0);

    // The newest step is kept whatever it holds.
    editor.setUndoBytes(1);
    editor.open(lessonOf(10, 9), QStringLiteral("9"));
    QVERIFY(editor.canUndo());
    editor.undo();
    QCOMPARE(l.plots().front().alfa, 4.0);
    QVERIFY(!editor.canUndo());
}

QTEST_GUILESS_MAIN(TestEditor)
#include "tst_editor.moc"

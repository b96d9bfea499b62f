// The lesson editor's undo history, without a window: past its bound the
// oldest step goes and the newest can still be undone.
#include "editing/lessoneditor.h"
#include "lesson/limits.h"

#include <QTest>

class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    void historyKeepsTheLastSteps();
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

QTEST_GUILESS_MAIN(TestEditor)
#include "tst_editor.moc"

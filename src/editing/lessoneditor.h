#pragma once

#include "history/lessoncommands.h"
#include "lesson/lesson.h"
#include "lesson/values.h"
#include "lesson/turn.h"

#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lesson {
struct LessonFile;
}

// The lesson editor: the only writer of the lesson. The windows read the
// lesson and follow its signals; every change they ask for is made here.
// A plot, a clear, a turn of the view, a standard view and a lesson opened
// are steps on the editor's undo stack, each done through its command; the
// options, the parameters as the parameter window reads them, the screen
// ratio and AVANTI's bringing the colour into range are changes of the
// lesson that no step records, as before there was undo. The stack keeps
// the last lesson::limits::kUndoSteps steps, and the plots and texts of the
// steps within lesson::limits::kUndoBytes: the oldest past either can no
// longer be undone.
namespace editing {

class LessonEditor
{
public:
    explicit LessonEditor(lesson::Lesson &lesson);
    LessonEditor(const LessonEditor &) = delete;
    LessonEditor &operator=(const LessonEditor &) = delete;

    const lesson::Lesson &lesson() const { return m_lesson; }
    // The steps, for their names and their state ("Annulla", "Ripeti").
    const QUndoStack &undoStack() const { return m_undoStack; }

    // One more plot from the parameters and the ratio as they stand, in the
    // next colour, as one step pushed without a name. False, and nothing
    // changed, when a slot holds no number.
    bool plot();
    // Names the plots' steps that have no name yet (history::nameUnnamedPlots).
    void nameUnnamedPlots(int unnamed, const std::function<QString(const lesson::Plot &)> &name);
    // Every plot cleared, as one step; on a lesson without plots no step.
    void clear();
    // The last plot given other angles, as one step named by text; nothing
    // when there is no plot or the angles are its own. With "Gira tutta la
    // scena" on (lesson::actsOnEveryPlot) every plot takes the angles, as
    // one step (turnScene); so for turnLastBy and showView as well.
    void turnLast(const lesson::Plot &after, const QString &text);
    // Every plot given the angles, as one step named by text; nothing when
    // every plot has them already.
    void turnScene(lesson::Angles angles, const QString &text);
    // The last plot turned by the angles (a turning key).
    void turnLastBy(double alfa, double beta);
    // The last plot turned to the standard view of the index
    // (lesson::standardViews()).
    void showView(int view);
    // The plots as they would be with the value at x (lesson::plotsWithValue),
    // the lesson left as it is: a slider's frame while it is held.
    std::vector<lesson::Plot> preview(lesson::Value value, double x) const;
    // The value set to x as one step named by text (a slider let go, the
    // number beside it), the parameters following; nothing when there is no
    // plot or the value is already x.
    void setValue(lesson::Value value, double x, const QString &text);
    // The lesson read from a file in place of the plots, as one step: its
    // title and its plots' texts with them, its legend shown, its last plot's values and figure in the parameters,
    // the colour sequence going on after its last plot, every plot drawn
    // with this screen's ratio. name: the file's name, for the step.
    void open(const lesson::LessonFile &file, const QString &name);
    // The lesson file at the path read and opened as open() does. The
    // reader's message when it cannot be read, and nothing changed; an
    // empty text when it is open.
    QString openFile(const QString &path);
    // The whole lesson in place of the current one, as one step named by
    // text.
    void replace(history::LessonState state, const QString &text);
    // Whether there is a step to undo: one on the stack and within the
    // bound of memory.
    bool canUndo() const;
    // The lesson's title, a plot's caption and exercise, a plot moved to
    // another place among the others and a plot removed ("Lezione..."),
    // each one step (history/stepcommands.h); nothing, and no step, when
    // nothing would change or the index holds no plot.
    void setTitle(const QString &title);
    void setStepText(int index, const lesson::StepText &text);
    void moveStep(int from, int to);
    void removeStep(int index);
    // The lesson kept from the last run, in place of the current one, as
    // one step: as it was, its options included (open() shows the legend),
    // its plots drawn with this screen's ratio.
    void reopen(const lesson::LessonFile &file);
    void undo();
    void redo();
    // The bound of the steps' memory (lesson::limits::kUndoBytes unless a
    // test sets another).
    void setUndoBytes(std::size_t bytes) { m_undoBytes = bytes; }
    // The lesson opened last put back as it was before, and its step
    // forgotten, nothing left to redo: an opening the user stopped. Nothing
    // when the last step done is not a lesson opened.
    void withdrawOpening();

    // The plane that cuts the last plot's cone set (or, with nothing, taken
    // away) as one step, its numbers kept within lesson::boundedSection's
    // limits; nothing when it is the lesson's already or not finite.
    void setSection(const std::optional<lesson::SectionPlane> &plane);
    // The plane changed as part of a live change (a key held, a slider
    // dragged): every change until endSectionChange() is one step.
    void changeSection(const lesson::SectionPlane &plane);
    void endSectionChange();

    void setOptions(const lesson::Options &options);
    // How "Presenta la lezione" shows the steps (Options::presentStepsAlone),
    // as one step; nothing when that is how it shows them already.
    void setPresentStepsAlone(bool alone);
    // The parameters as the parameter window has read them.
    void setParameters(const lesson::Parameters &parameters);
    // The screen ratio as the calibration window sets it.
    void setRatio(double ratio);
    // AVANTI: the colour index brought back into 0..6.
    void bringColourIntoRange();

private:
    void push(QUndoCommand *step);
    // The lesson as open() leaves it.
    history::LessonState opened(const lesson::LessonFile &file) const;

    lesson::Lesson &m_lesson;
    QUndoStack m_undoStack;
    std::size_t m_undoBytes;
    // The steps below this index can no longer be undone: their plots were
    // let go of to keep the history within its memory.
    int m_floor = 0;
    // The live change of the section under way, 0 for none, and the last
    // number given to one.
    int m_sectionChange = 0;
    int m_lastSectionChange = 0;
};

} // namespace editing

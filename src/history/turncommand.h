#pragma once

#include "lesson/lesson.h"
#include "lesson/plot.h"

#include <QString>
#include <QUndoCommand>

namespace history {

// One turn of the last plot's view as one undo step: a drag, an arrow key
// or a standard view. Doing it gives the plot the new angles and puts them
// into the parameters, so that the parameter window shows them and the
// next plot goes on from the new view; undoing it gives back the old
// angles and the parameters as they were.
class TurnPlot final : public QUndoCommand
{
public:
    // text: what the step says after "Annulla" and "Ripeti".
    TurnPlot(lesson::Lesson &lesson, int index, const lesson::Plot &before, const lesson::Plot &after,
             const QString &text);

    void redo() override;
    void undo() override;

private:
    lesson::Lesson &m_lesson;
    int m_index;
    lesson::Plot m_before, m_after;
    lesson::Parameters m_parametersBefore, m_parametersAfter;
};

} // namespace history

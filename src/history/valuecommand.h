#pragma once

#include "lesson/lesson.h"
#include "lesson/plot.h"

#include <QString>
#include <QUndoCommand>

namespace history {

// One value of the last plot changed as one undo step (a slider let go, a
// number typed beside it): doing it gives the plot its new values and puts
// them into the parameters, so that the parameter window shows them and
// the next plot goes on from them; undoing it gives back the plot and the
// parameters as they were.
class ChangePlotValues final : public QUndoCommand
{
public:
    // parametersAfter: the parameters as the change leaves them. text: what
    // the step says after "Annulla" and "Ripeti".
    ChangePlotValues(lesson::Lesson &lesson, int index, const lesson::Plot &after,
                     const lesson::Parameters &parametersAfter, const QString &text);

    void redo() override;
    void undo() override;

private:
    lesson::Lesson &m_lesson;
    int m_index;
    lesson::Plot m_before, m_after;
    lesson::Parameters m_parametersBefore, m_parametersAfter;
};

} // namespace history

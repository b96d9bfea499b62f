#pragma once

#include "lesson/lesson.h"
#include "lesson/plot.h"
#include "lesson/steptext.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

namespace history {

// One turn of the whole scene as one undo step: every plot given the same
// angles at once (a drag, an arrow key or a standard view with "Gira tutta
// la scena" on). Doing it gives the plots their new angles and puts the
// angles into the parameters, as a turn of the last plot does; undoing it
// gives every plot back its own angles and the parameters as they were.
class TurnScene final : public QUndoCommand
{
public:
    TurnScene(lesson::Lesson &lesson, std::vector<lesson::Plot> after, const QString &text);

    void redo() override;
    void undo() override;

private:
    lesson::Lesson &m_lesson;
    std::vector<lesson::Plot> m_before, m_after;
    std::vector<lesson::StepText> m_texts;
    lesson::Parameters m_parametersBefore, m_parametersAfter;
};

} // namespace history

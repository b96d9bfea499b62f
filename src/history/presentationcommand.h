#pragma once

#include "lesson/lesson.h"

#include <QUndoCommand>

namespace history {

// How "Presenta la lezione" shows its steps changed: each alone, or each
// over the steps before it. Undone, the choice is as it was; the rest of
// the options stays as it stands then.
class SetStepsAlone final : public QUndoCommand
{
public:
    SetStepsAlone(lesson::Lesson &lesson, bool alone);
    void redo() override;
    void undo() override;

private:
    void apply(bool alone);

    lesson::Lesson &m_lesson;
    bool m_alone;
};

} // namespace history

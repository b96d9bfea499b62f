/*
 * Switches one flag of the lesson's options through apply(), which reads the options afresh at
 * each run, so other options changed in between keep their values.
 */
#include "history/presentationcommand.h"

#include <QCoreApplication>

namespace history {

SetStepsAlone::SetStepsAlone(lesson::Lesson &lesson, bool alone)
    : QUndoCommand(alone ? QCoreApplication::translate("History", "presentazione dei passi da soli")
                         : QCoreApplication::translate("History", "presentazione dei passi sui precedenti"))
    , m_lesson(lesson)
    , m_alone(alone)
{
}

void SetStepsAlone::redo()
{
    apply(m_alone);
}

void SetStepsAlone::undo()
{
    // No earlier value is kept: the opposite is the old choice only when the step really changed
    // it.
    apply(!m_alone);
}

void SetStepsAlone::apply(bool alone)
{
    lesson::Options options = m_lesson.options();
    options.presentStepsAlone = alone;
    m_lesson.setOptions(options);
}

} // namespace history

/*
 * Swaps one plot and the lesson's parameters between the state found when the step is made and the
 * state the caller gives.
 */
#include "history/valuecommand.h"

namespace history {

// The index must name an existing plot: it is read here without a check.
ChangePlotValues::ChangePlotValues(lesson::Lesson &lesson, int index, const lesson::Plot &after,
                                   const lesson::Parameters &parametersAfter, const QString &text)
    : QUndoCommand(text)
    , m_lesson(lesson)
    , m_index(index)
    , m_before(lesson.plots()[size_t(index)])
    , m_after(after)
    , m_parametersBefore(lesson.parameters())
    , m_parametersAfter(parametersAfter)
{
}

void ChangePlotValues::redo()
{
    m_lesson.replacePlot(m_index, m_after);
    m_lesson.setParameters(m_parametersAfter);
}

void ChangePlotValues::undo()
{
    m_lesson.replacePlot(m_index, m_before);
    m_lesson.setParameters(m_parametersBefore);
}

} // namespace history

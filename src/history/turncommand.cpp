/*
 * Replaces one plot and the lesson's parameters in the same step, so that both go forward and back
 * together. The plot before the turn comes from the caller, while the old parameters are read from
 * the lesson when the step is made.
 */
#include "history/turncommand.h"

namespace history {

TurnPlot::TurnPlot(lesson::Lesson &lesson, int index, const lesson::Plot &before, const lesson::Plot &after,
                   const QString &text)
    : QUndoCommand(text)
    , m_lesson(lesson)
    , m_index(index)
    , m_before(before)
    , m_after(after)
    , m_parametersBefore(lesson.parameters())
    , m_parametersAfter(lesson.parameters())
{
    // Only the two angles differ between the two sets of parameters.
    m_parametersAfter.AA = lesson::NumberSlot::number(after.alfa);
    m_parametersAfter.AB = lesson::NumberSlot::number(after.beta);
}

void TurnPlot::redo()
{
    m_lesson.replacePlot(m_index, m_after);
    m_lesson.setParameters(m_parametersAfter);
}

void TurnPlot::undo()
{
    m_lesson.replacePlot(m_index, m_before);
    m_lesson.setParameters(m_parametersBefore);
}

} // namespace history

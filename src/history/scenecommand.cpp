/*
 * Swaps the lesson's whole list of plots between two lists held by the step, and the parameters
 * with it. The texts are one copy handed back both ways, since setPlots replaces plots and texts
 * together.
 */
#include "history/scenecommand.h"

namespace history {

TurnScene::TurnScene(lesson::Lesson &lesson, std::vector<lesson::Plot> after, const QString &text)
    : QUndoCommand(text)
    , m_lesson(lesson)
    , m_before(lesson.plots())
    , m_after(std::move(after))
    , m_texts(lesson.texts())
    , m_parametersBefore(lesson.parameters())
    , m_parametersAfter(lesson.parameters())
{
    // All plots share the new angles, so the last stands for them; back() needs a list that is not
    // empty.
    if (!m_after.empty()) {
        m_parametersAfter.AA = lesson::NumberSlot::number(m_after.back().alfa);
        m_parametersAfter.AB = lesson::NumberSlot::number(m_after.back().beta);
    }
}

void TurnScene::redo()
{
    // One announcement for all of them: the window draws the lesson once.
    m_lesson.setPlots(m_after, m_texts);
    m_lesson.setParameters(m_parametersAfter);
}

void TurnScene::undo()
{
    m_lesson.setPlots(m_before, m_texts);
    m_lesson.setParameters(m_parametersBefore);
}

} // namespace history

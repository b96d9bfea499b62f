#include "history/lessoncommands.h"

#include <QCoreApplication>

#include <QUndoStack>

namespace history {

AddPlot::AddPlot(lesson::Lesson &lesson, const lesson::Plot &plot, std::int16_t colourBefore, std::int16_t colourAfter)
    : m_lesson(lesson)
    , m_plot(plot)
    , m_colourBefore(colourBefore)
    , m_colourAfter(colourAfter)
{
}

void AddPlot::redo()
{
    m_lesson.setColourIndex(m_colourAfter);
    m_lesson.addPlot(m_plot);
}

void AddPlot::undo()
{
    m_lesson.removeLastPlot();
    m_lesson.setColourIndex(m_colourBefore);
}

void nameUnnamedPlots(QUndoStack &stack, int unnamed, const std::function<QString(const lesson::Plot &)> &name)
{
    for (int i = stack.count() - 1; i >= 0 && unnamed > 0; --i) {
        // The stack hands its steps out as const; they are the program's
        // own, made here, and only their names change.
        auto *step = const_cast<AddPlot *>(dynamic_cast<const AddPlot *>(stack.command(i)));
        if (step && step->text().isEmpty()) {
            step->setText(name(step->plot()));
            --unnamed;
        }
    }
}

ClearPlots::ClearPlots(lesson::Lesson &lesson)
    : QUndoCommand(QCoreApplication::translate("History", "cancellazione"))
    , m_lesson(lesson)
    , m_plots(lesson.plots())
    , m_texts(lesson.texts())
    , m_colour(lesson.colourIndex())
{
}

void ClearPlots::redo()
{
    // A clear leaves the colour sequence where it was.
    m_lesson.clearPlots();
    m_lesson.setColourIndex(m_colour);
}

void ClearPlots::undo()
{
    m_lesson.setColourIndex(m_colour);
    m_lesson.setPlots(m_plots, m_texts);
}

void ClearPlots::release()
{
    m_plots = {};
    m_texts = {};
}

std::size_t bytesOf(const std::vector<lesson::Plot> &plots, const std::vector<lesson::StepText> &texts)
{
    std::size_t bytes = plots.capacity() * sizeof(lesson::Plot) + texts.capacity() * sizeof(lesson::StepText);
    for (const lesson::StepText &t : texts)
        bytes += std::size_t(t.caption.capacity() + t.exercise.capacity()) * sizeof(QChar);
    return bytes;
}

void ReplaceLesson::release()
{
    m_before = {};
    m_after = {};
}

LessonState LessonState::of(const lesson::Lesson &lesson)
{
    return {lesson.plots(),      lesson.texts(),       lesson.title(),  lesson.options(),
            lesson.parameters(), lesson.colourIndex(), lesson.section()};
}

ReplaceLesson::ReplaceLesson(lesson::Lesson &lesson, LessonState after, const QString &text)
    : QUndoCommand(text)
    , m_lesson(lesson)
    , m_before(LessonState::of(lesson))
    , m_after(std::move(after))
{
}

void ReplaceLesson::apply(lesson::Lesson &lesson, const LessonState &state)
{
    // The colour first: whoever redraws on the signals below sees the
    // sequence as it will go on.
    lesson.setColourIndex(state.colourIndex);
    lesson.setPlots(state.plots, state.texts);
    lesson.setTitle(state.title);
    lesson.setOptions(state.options);
    lesson.setParameters(state.parameters);
    lesson.setSection(state.section);
}

void ReplaceLesson::redo()
{
    apply(m_lesson, m_after);
}

void ReplaceLesson::undo()
{
    apply(m_lesson, m_before);
    // The stack deletes a step that is obsolete once undone.
    if (m_forget)
        setObsolete(true);
}

} // namespace history

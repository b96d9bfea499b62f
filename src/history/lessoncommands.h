#pragma once

#include "lesson/lesson.h"

#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QUndoStack;

// The steps of the lesson that can be undone and redone. Each is pushed on
// the lesson editor's undo stack, which runs its redo() at once: the step is done
// through the command, never beside it. Undo puts back exactly what was
// there before, the colour sequence (Miocolor) included, so the next plot
// takes the colour it would have taken then; redo does the step again. The
// windows redraw from the lesson's signals, whatever changed it.
namespace history {

// One plot more. The plot has taken its colour already (Lesson::takePlot);
// colourBefore is the index it was taken from, colourAfter the index it
// left (the plot's palette colour is that index brought into the palette).
// Pushed without a name, the step is named later by nameUnnamedPlots.
class AddPlot final : public QUndoCommand
{
public:
    AddPlot(lesson::Lesson &lesson, const lesson::Plot &plot, std::int16_t colourBefore, std::int16_t colourAfter);
    void redo() override;
    void undo() override;

    const lesson::Plot &plot() const { return m_plot; }

private:
    lesson::Lesson &m_lesson;
    lesson::Plot m_plot;
    std::int16_t m_colourBefore;
    std::int16_t m_colourAfter;
};

// Names the plots' steps on the stack that have no name yet, name(plot)
// each, from the top of the stack down until `unnamed` of them are named or
// the stack ends: the steps pushed since the last call, undone or not.
void nameUnnamedPlots(QUndoStack &stack, int unnamed, const std::function<QString(const lesson::Plot &)> &name);

// A step that holds a lesson's plots and texts: the memory they take, and
// their release once the history no longer lets the step be undone (past
// its bound of memory, lesson::limits::kUndoBytes). A released step must be
// neither undone nor redone.
class LargeStep
{
public:
    virtual ~LargeStep() = default;
    virtual std::size_t bytes() const = 0;
    virtual void release() = 0;
};

// The memory plots and their texts take.
std::size_t bytesOf(const std::vector<lesson::Plot> &plots, const std::vector<lesson::StepText> &texts);

// Every plot cleared at once ("Cancella e riprendi"); undone, every plot
// comes back.
class ClearPlots final : public QUndoCommand, public LargeStep
{
public:
    explicit ClearPlots(lesson::Lesson &lesson);
    void redo() override;
    void undo() override;
    std::size_t bytes() const override { return bytesOf(m_plots, m_texts); }
    void release() override;

private:
    lesson::Lesson &m_lesson;
    std::vector<lesson::Plot> m_plots;
    std::vector<lesson::StepText> m_texts;
    std::int16_t m_colour;
};

// The whole lesson replaced (a lesson opened): its plots and their texts,
// its title, what is shown over them, the parameters and the colour the
// next plot goes on from.
struct LessonState
{
    std::vector<lesson::Plot> plots;
    std::vector<lesson::StepText> texts;
    QString title;
    lesson::Options options;
    lesson::Parameters parameters;
    std::int16_t colourIndex = 0;
    std::optional<lesson::SectionPlane> section;

    static LessonState of(const lesson::Lesson &lesson);
};

class ReplaceLesson final : public QUndoCommand, public LargeStep
{
public:
    ReplaceLesson(lesson::Lesson &lesson, LessonState after, const QString &text);
    void redo() override;
    void undo() override;
    // At its next undo the step puts the lesson back and leaves the stack,
    // nothing to redo: a lesson whose opening was stopped.
    void forgetOnUndo() { m_forget = true; }
    std::size_t bytes() const override
    {
        return bytesOf(m_before.plots, m_before.texts) + bytesOf(m_after.plots, m_after.texts);
    }
    void release() override;

private:
    static void apply(lesson::Lesson &lesson, const LessonState &state);

    lesson::Lesson &m_lesson;
    LessonState m_before;
    LessonState m_after;
    bool m_forget = false;
};

} // namespace history

#pragma once

#include "lesson/lesson.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>

// The steps of the lesson's own text and order ("Lezione..."): its title,
// a plot's caption and exercise, a plot moved up or down among the others,
// a plot removed. Each is pushed on the lesson editor's undo stack, done by
// its redo() and put back exactly by its undo(), the colour sequence
// included.
namespace history {

// The lesson's title changed.
class SetTitle final : public QUndoCommand
{
public:
    SetTitle(lesson::Lesson &lesson, const QString &after);
    void redo() override;
    void undo() override;

private:
    lesson::Lesson &m_lesson;
    QString m_before;
    QString m_after;
};

// The caption and exercise of the plot at the index changed.
class SetStepText final : public QUndoCommand
{
public:
    SetStepText(lesson::Lesson &lesson, int index, const lesson::StepText &after);
    void redo() override;
    void undo() override;

private:
    lesson::Lesson &m_lesson;
    int m_index;
    lesson::StepText m_before;
    lesson::StepText m_after;
};

// The plot at `from`, with its text, moved to `to`, the plots between
// moving by one the other way. The colour sequence goes on as it was.
class MoveStep final : public QUndoCommand
{
public:
    MoveStep(lesson::Lesson &lesson, int from, int to);
    void redo() override;
    void undo() override;

private:
    static void move(lesson::Lesson &lesson, int from, int to);

    lesson::Lesson &m_lesson;
    int m_from;
    int m_to;
};

// The plot at the index removed, with its text. The last plot removed is
// as its plot undone: the next plot takes its colour again, when it is the
// colour the sequence last gave. Any other leaves the sequence where it is.
class RemoveStep final : public QUndoCommand
{
public:
    RemoveStep(lesson::Lesson &lesson, int index);
    void redo() override;
    void undo() override;

private:
    lesson::Lesson &m_lesson;
    int m_index;
    lesson::Plot m_plot;
    lesson::StepText m_text;
    std::int16_t m_colourBefore;
    std::int16_t m_colourAfter;
};

} // namespace history

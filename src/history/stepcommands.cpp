/*
 * Changes the lesson's title, texts and order of plots as undo steps that hold their own copies of
 * what they replace. A step reads the old state in its constructor, so it must be made before the
 * lesson is changed. Indexes count from 0 and hold only while the lesson stands as it did when the
 * step was made, which the undo stack's order keeps; the names shown count from 1.
 */
#include "history/stepcommands.h"

#include "geometry/coloursequence.h"

#include <QCoreApplication>

#include <vector>

namespace history {

SetTitle::SetTitle(lesson::Lesson &lesson, const QString &after)
    : QUndoCommand(QCoreApplication::translate("History", "titolo"))
    , m_lesson(lesson)
    , m_before(lesson.title())
    , m_after(after)
{
}

void SetTitle::redo()
{
    m_lesson.setTitle(m_after);
}

void SetTitle::undo()
{
    m_lesson.setTitle(m_before);
}

// An index outside the lesson throws from at() here, before the step can be pushed.
SetStepText::SetStepText(lesson::Lesson &lesson, int index, const lesson::StepText &after)
    : QUndoCommand(QCoreApplication::translate("History", "testo del passo %1").arg(index + 1))
    , m_lesson(lesson)
    , m_index(index)
    , m_before(lesson.texts().at(size_t(index)))
    , m_after(after)
{
}

void SetStepText::redo()
{
    m_lesson.setText(m_index, m_after);
}

void SetStepText::undo()
{
    m_lesson.setText(m_index, m_before);
}

MoveStep::MoveStep(lesson::Lesson &lesson, int from, int to)
    : QUndoCommand(from < to ? QCoreApplication::translate("History", "spostamento in giù del passo %1").arg(from + 1)
                             : QCoreApplication::translate("History", "spostamento in su del passo %1").arg(from + 1))
    , m_lesson(lesson)
    , m_from(from)
    , m_to(to)
{
}

// Plot and text move together, as they are paired by index. `to` is the place in the finished
// list: in A B C D, 1 to 3 takes B out, leaving A C D, and inserts it at 3 for A C D B. Calling it
// with 3 and 1 gives A B C D again, which is how undo() works.
void MoveStep::move(lesson::Lesson &lesson, int from, int to)
{
    std::vector<lesson::Plot> plots = lesson.plots();
    std::vector<lesson::StepText> texts = lesson.texts();
    // Copied out first, as erase() destroys the element or moves its neighbour over it.
    const lesson::Plot plot = plots[size_t(from)];
    const lesson::StepText text = texts[size_t(from)];
    plots.erase(plots.begin() + from);
    texts.erase(texts.begin() + from);
    plots.insert(plots.begin() + to, plot);
    texts.insert(texts.begin() + to, text);
    lesson.setPlots(std::move(plots), std::move(texts));
}

void MoveStep::redo()
{
    move(m_lesson, m_from, m_to);
}

void MoveStep::undo()
{
    move(m_lesson, m_to, m_from);
}

namespace {

bool isLast(const lesson::Lesson &lesson, int index)
{
    // The size is made an int before the subtraction, so an empty lesson gives -1 and matches no
    // real index.
    return index == int(lesson.plots().size()) - 1;
}

} // namespace

RemoveStep::RemoveStep(lesson::Lesson &lesson, int index)
    : QUndoCommand(QCoreApplication::translate("History", "rimozione del passo %1").arg(index + 1))
    , m_lesson(lesson)
    , m_index(index)
    , m_plot(lesson.plots().at(size_t(index)))
    , m_text(lesson.texts().at(size_t(index)))
    , m_colourBefore(lesson.colourIndex())
    , m_colourAfter(lesson.colourIndex())
{
    // The last plot, in the colour the sequence stands at: the sequence
    // goes back by one, as when the plot is undone.
    if (isLast(lesson, index) && geometry::paletteIndexOf(m_colourBefore) == m_plot.paletteIndex)
        m_colourAfter = std::int16_t(std::uint16_t(std::uint16_t(m_colourBefore) - 1u));
}

void RemoveStep::redo()
{
    // The last plot goes by itself, announced as one removal; any other needs the whole list set
    // again, since the plots after it change index.
    if (isLast(m_lesson, m_index)) {
        m_lesson.removeLastPlot();
    } else {
        std::vector<lesson::Plot> plots = m_lesson.plots();
        std::vector<lesson::StepText> texts = m_lesson.texts();
        plots.erase(plots.begin() + m_index);
        texts.erase(texts.begin() + m_index);
        m_lesson.setPlots(std::move(plots), std::move(texts));
    }
    m_lesson.setColourIndex(m_colourAfter);
}

void RemoveStep::undo()
{
    m_lesson.setColourIndex(m_colourBefore);
    // With the plot gone, an index equal to the size means it was the last: of three plots, index
    // 2 meets a size of 2.
    if (m_index == int(m_lesson.plots().size())) {
        // Drawn over the others, as it was.
        m_lesson.addPlot(m_plot);
        // addPlot() gives the plot an empty text, so its own can only be put back afterwards.
        m_lesson.setText(m_index, m_text);
        return;
    }
    std::vector<lesson::Plot> plots = m_lesson.plots();
    std::vector<lesson::StepText> texts = m_lesson.texts();
    plots.insert(plots.begin() + m_index, m_plot);
    texts.insert(texts.begin() + m_index, m_text);
    m_lesson.setPlots(std::move(plots), std::move(texts));
}

} // namespace history

/*
 * Turns requests to change the lesson into undo commands, and passes a few settings straight to
 * the lesson. A step-making method first leaves out requests that are invalid or change nothing,
 * then pushes a command, which the stack carries out at once. Steps sent through push() also have
 * their memory counted; when the bound is passed the older ones release their plots and m_floor
 * rises, the index at which undo() stops. Opening and reopening a file both build a whole
 * LessonState in opened() and swap it in through replace(). A live change of the section spans
 * several calls, tied together by one number until endSectionChange().
 */
#include "editing/lessoneditor.h"

#include <QCoreApplication>

#include "geometry/coloursequence.h"
#include "history/presentationcommand.h"
#include "history/stepcommands.h"
#include "history/scenecommand.h"
#include "history/sectioncommand.h"
#include "history/turncommand.h"
#include "history/valuecommand.h"
#include "lesson/lessonfile.h"
#include "lesson/limits.h"
#include "lesson/scene.h"
#include "lesson/turn.h"

#include <QFileInfo>

#include <algorithm>

namespace editing {

LessonEditor::LessonEditor(lesson::Lesson &lesson)
    : m_lesson(lesson)
    , m_undoBytes(std::size_t(lesson::limits::kUndoBytes))
{
    // Set while the stack is empty, as QUndoStack asks.
    m_undoStack.setUndoLimit(lesson::limits::kUndoSteps);
}

bool LessonEditor::plot()
{
    // Read before takePlot(), which can move the index on: the command needs the colour from both
    // sides of the plot.
    const std::int16_t colourBefore = m_lesson.colourIndex();
    const std::optional<lesson::Plot> plot = m_lesson.takePlot();
    if (!plot)
        return false;
    push(new history::AddPlot(m_lesson, *plot, colourBefore, m_lesson.colourIndex()));
    return true;
}

void LessonEditor::nameUnnamedPlots(int unnamed, const std::function<QString(const lesson::Plot &)> &name)
{
    history::nameUnnamedPlots(m_undoStack, unnamed, name);
}

void LessonEditor::clear()
{
    // On a clear surface there is nothing to bring back.
    if (m_lesson.isEmpty())
        m_lesson.clearPlots();
    else
        push(new history::ClearPlots(m_lesson));
}

// With the whole scene turning, only the angles of after are used. Otherwise all of after goes to
// the command, so a caller builds it from the last plot, as turnLastBy() and showView() do.
void LessonEditor::turnLast(const lesson::Plot &after, const QString &text)
{
    if (m_lesson.isEmpty())
        return;
    if (lesson::actsOnEveryPlot(m_lesson)) {
        turnScene(lesson::anglesOf(after), text);
        return;
    }
    const int index = int(m_lesson.plots().size()) - 1;
    const lesson::Plot before = m_lesson.plots().back();
    if (lesson::anglesOf(before) == lesson::anglesOf(after))
        return;
    push(new history::TurnPlot(m_lesson, index, before, after, text));
}

void LessonEditor::turnScene(lesson::Angles angles, const QString &text)
{
    std::vector<lesson::Plot> after = m_lesson.plots();
    bool changed = false;
    for (lesson::Plot &plot : after) {
        // One plot with other angles is enough for a step: with plots at 30° and 45° and 30° asked
        // for, the second sets changed, and the first is simply given the angles it has.
        changed = changed || lesson::anglesOf(plot) != angles;
        plot = lesson::withAngles(plot, angles);
    }
    if (!changed)
        return;
    m_undoStack.push(new history::TurnScene(m_lesson, std::move(after), text));
}

void LessonEditor::turnLastBy(double alfa, double beta)
{
    if (m_lesson.isEmpty())
        return;
    const lesson::Plot &last = m_lesson.plots().back();
    // Normalised before turnLast() compares, so a turn that comes round to the angles the plot
    // already has makes no step of its own.
    const lesson::Angles a = lesson::normalised({last.alfa + alfa, last.beta + beta});
    turnLast(lesson::withAngles(last, a), QCoreApplication::translate("History", "rotazione"));
}

void LessonEditor::showView(int view)
{
    const std::span<const lesson::View> views = lesson::standardViews();
    // With n views the valid indexes are 0 to n - 1, and others are ignored. The test for an empty
    // lesson guards back() below.
    if (view < 0 || view >= int(views.size()) || m_lesson.isEmpty())
        return;
    const lesson::View &v = views[size_t(view)];
    turnLast(lesson::withAngles(m_lesson.plots().back(), v.angles), QCoreApplication::translate("History", v.title));
}

std::vector<lesson::Plot> LessonEditor::preview(lesson::Value value, double x) const
{
    return lesson::plotsWithValue(m_lesson.plots(), value, x);
}

void LessonEditor::setValue(lesson::Value value, double x, const QString &text)
{
    if (m_lesson.isEmpty() || lesson::valueOf(m_lesson.plots().back(), value) == x)
        return;
    const int index = int(m_lesson.plots().size()) - 1;
    // The value goes into the last plot and the parameters in one command, so that the next plot()
    // starts from it too.
    const lesson::Plot after = lesson::withValue(m_lesson.plots().back(), value, x);
    m_undoStack.push(new history::ChangePlotValues(m_lesson, index, after,
                                                   lesson::withValue(m_lesson.parameters(), value, x), text));
}

void LessonEditor::open(const lesson::LessonFile &file, const QString &name)
{
    replace(opened(file), QCoreApplication::translate("History", "apertura di «%1»").arg(name));
}

history::LessonState LessonEditor::opened(const lesson::LessonFile &file) const
{
    // Starting from the present lesson keeps what the file does not replace: a file without plots
    // leaves the parameters and the colour index as they are.
    history::LessonState state = history::LessonState::of(m_lesson);
    state.plots = file.plots;
    state.texts = file.texts;
    // Keeps one text for each plot: with 5 plots and 3 texts two blank ones are added, with 7
    // texts the last two go.
    state.texts.resize(state.plots.size());
    state.title = file.title;
    // Drawn with this screen's ratio: the ratio belongs to the screen.
    for (lesson::Plot &plot : state.plots)
        plot.ratio = m_lesson.ratio();
    state.options = file.options;
    state.options.showLegend = true;
    state.section = file.section;
    if (!file.plots.empty()) {
        const lesson::Plot &last = file.plots.back();
        state.parameters.PQ = lesson::NumberSlot::number(last.q);
        state.parameters.PM = lesson::NumberSlot::number(last.m);
        state.parameters.PP = lesson::NumberSlot::number(last.p);
        state.parameters.AA = lesson::NumberSlot::number(last.alfa);
        state.parameters.AB = lesson::NumberSlot::number(last.beta);
        state.parameters.figure = last.figure;
        state.colourIndex = last.paletteIndex;
    }
    return state;
}

QString LessonEditor::openFile(const QString &path)
{
    const lesson::ReadResult read = lesson::readLessonFile(path);
    if (!read.lesson)
        return read.error;
    open(*read.lesson, QFileInfo(path).fileName());
    return {};
}

void LessonEditor::replace(history::LessonState state, const QString &text)
{
    push(new history::ReplaceLesson(m_lesson, std::move(state), text));
}

void LessonEditor::push(QUndoCommand *step)
{
    // Past the limit of steps the stack drops its oldest.
    const int dropped = std::max(0, m_undoStack.index() + 1 - m_undoStack.undoLimit());
    m_undoStack.push(step);
    // Dropping the oldest step moves the others down, and the floor has to follow: with a limit of
    // 50 and the index at 50, dropped is 1 and a floor of 8 becomes 7.
    m_floor = std::max(0, m_floor - dropped);
    // The steps' memory from the newest down: past the bound, the older
    // steps let go of their plots.
    std::size_t bytes = 0;
    for (int i = m_undoStack.count() - 1; i >= m_floor; --i) {
        auto *large = dynamic_cast<history::LargeStep *>(const_cast<QUndoCommand *>(m_undoStack.command(i)));
        if (!large)
            continue;
        bytes += large->bytes();
        // The newest step is exempt, so the last change can be undone however large it is. With a
        // bound of 100 and three steps of 60, the total reaches 120 at the middle one: it and the
        // oldest are released and the floor becomes 2.
        if (bytes <= m_undoBytes || i == m_undoStack.count() - 1)
            continue;
        for (int j = i; j >= m_floor; --j) {
            if (auto *older = dynamic_cast<history::LargeStep *>(const_cast<QUndoCommand *>(m_undoStack.command(j))))
                older->release();
        }
        m_floor = i + 1;
        break;
    }
}

bool LessonEditor::canUndo() const
{
    return m_undoStack.index() > m_floor;
}

void LessonEditor::setTitle(const QString &title)
{
    lesson::Lesson probe;
    // The probe holds the title in the form a lesson keeps, so one that comes out equal to the
    // present title makes no step.
    probe.setTitle(title);
    if (probe.title() != m_lesson.title())
        push(new history::SetTitle(m_lesson, probe.title()));
}

void LessonEditor::setStepText(int index, const lesson::StepText &text)
{
    // The index is checked against the texts and then used on the plots as well, which relies on
    // the lesson holding one text for each plot.
    if (index < 0 || index >= int(m_lesson.texts().size()))
        return;
    // Compared as the lesson keeps it, cut to its limits.
    lesson::Lesson probe;
    probe.setPlots({m_lesson.plots()[size_t(index)]}, {text});
    if (probe.texts().front() != m_lesson.texts()[size_t(index)])
        push(new history::SetStepText(m_lesson, index, probe.texts().front()));
}

void LessonEditor::moveStep(int from, int to)
{
    const int count = int(m_lesson.plots().size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    push(new history::MoveStep(m_lesson, from, to));
}

void LessonEditor::removeStep(int index)
{
    if (index < 0 || index >= int(m_lesson.plots().size()))
        return;
    push(new history::RemoveStep(m_lesson, index));
}

void LessonEditor::reopen(const lesson::LessonFile &file)
{
    // As it was: what was shown over the plots too.
    history::LessonState state = opened(file);
    state.options = file.options;
    replace(std::move(state), QCoreApplication::translate("History", "riapertura dell'ultima lezione"));
}

void LessonEditor::undo()
{
    // A section change still under way is closed first; otherwise the next changeSection() would
    // carry the number of a step that may just have been undone.
    endSectionChange();
    if (canUndo())
        m_undoStack.undo();
}

void LessonEditor::redo()
{
    endSectionChange();
    // No check of the floor is needed: undo() does not go below it, so the steps ahead of the
    // index still hold their plots.
    m_undoStack.redo();
}

void LessonEditor::withdrawOpening()
{
    const int top = m_undoStack.index() - 1;
    if (top < 0)
        return;
    // The stack hands its steps out as constants; this one is the editor's own.
    auto *step = dynamic_cast<history::ReplaceLesson *>(const_cast<QUndoCommand *>(m_undoStack.command(top)));
    // The test is on the command's type, so a lesson brought in by reopen() or directly by
    // replace() counts here as well as one from open().
    if (!step)
        return;
    if (!canUndo())
        return;
    // Marked only after all the checks, so that a step left in place stays an ordinary one, and
    // before undo(), during which the mark has to be there.
    step->forgetOnUndo();
    m_undoStack.undo();
}

void LessonEditor::setSection(const std::optional<lesson::SectionPlane> &plane)
{
    endSectionChange();
    std::optional<lesson::SectionPlane> bounded;
    if (plane) {
        bounded = lesson::boundedSection(*plane);
        // A plane that cannot be bounded must stop here: going on with bounded empty would take
        // the present section away.
        if (!bounded)
            return;
    }
    if (bounded == m_lesson.section())
        return;
    m_undoStack.push(new history::SetSection(m_lesson, bounded,
                                             bounded ? QCoreApplication::translate("History", "sezione")
                                                     : QCoreApplication::translate("History", "sezione tolta")));
}

void LessonEditor::changeSection(const lesson::SectionPlane &plane)
{
    const std::optional<lesson::SectionPlane> bounded = lesson::boundedSection(plane);
    if (!bounded || bounded == m_lesson.section())
        return;
    // A live change takes its number at its first real change: the moves of a first drag all carry
    // 1, endSectionChange() sets 0, and the next drag takes 2. Numbers are not reused, so two
    // drags in a row stay two steps.
    if (m_sectionChange == 0)
        m_sectionChange = ++m_lastSectionChange;
    m_undoStack.push(
        new history::SetSection(m_lesson, bounded, QCoreApplication::translate("History", "sezione"), m_sectionChange));
}

void LessonEditor::endSectionChange()
{
    m_sectionChange = 0;
}

void LessonEditor::setOptions(const lesson::Options &options)
{
    m_lesson.setOptions(options);
}

void LessonEditor::setPresentStepsAlone(bool alone)
{
    if (m_lesson.options().presentStepsAlone != alone)
        m_undoStack.push(new history::SetStepsAlone(m_lesson, alone));
}

void LessonEditor::setParameters(const lesson::Parameters &parameters)
{
    m_lesson.setParameters(parameters);
}

void LessonEditor::setRatio(double ratio)
{
    m_lesson.setRatio(ratio);
}

void LessonEditor::bringColourIntoRange()
{
    m_lesson.setColourIndex(geometry::colourIndexInRange(m_lesson.colourIndex()));
}

} // namespace editing

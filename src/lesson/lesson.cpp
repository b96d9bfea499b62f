/*
 * Holds the lesson's plots with their texts, paired by index, and the settings around them, and
 * announces changes by signals sent once the new data is in place, so a slot reads the finished
 * state. The setters of title, text, colour index, options and section stay silent when the value
 * is the same; those of parameters and ratio announce every call.
 */
#include "lesson/lesson.h"

#include "geometry/coloursequence.h"

namespace lesson {

namespace {

// The text cut to its first `limit` characters (code points), never
// between the halves of a surrogate pair.
QString cut(const QString &text, int limit)
{
    // size() counts UTF-16 units, never fewer than the characters, so a text that fits by units
    // fits by characters.
    if (text.size() <= limit)
        return text;
    qsizetype end = 0;
    // A surrogate pair advances by two units but counts once: with limit 2, "a", a pair and "b"
    // end at unit 3, the pair whole. A lone half counts as a character.
    for (int characters = 0; characters < limit && end < text.size(); ++characters)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) ? 2 : 1;
    return text.left(end);
}

StepText cut(const StepText &text)
{
    return {cut(text.caption, limits::kCaptionCharacters), cut(text.exercise, limits::kExerciseCharacters)};
}

} // namespace

Lesson::Lesson(QObject *parent)
    : QObject(parent)
{
}

// Leaves the colour sequence where it is, so asking twice gives the same plot; takePlot() is what
// moves it on.
std::optional<Plot> Lesson::peekPlot() const
{
    const Parameters &p = m_parameters;
    if (!p.areNumbers())
        return std::nullopt;
    Plot plot;
    // The figure of the option button that is on; the ellipse if none is.
    plot.figure = p.figure.value_or(geometry::Figure::Ellipse);
    plot.q = p.PQ.value();
    plot.m = p.PM.value();
    plot.p = p.PP.value();
    plot.alfa = p.AA.value();
    plot.beta = p.AB.value();
    // Drawn in a colour of the palette, whatever the index has come to.
    plot.paletteIndex = geometry::paletteIndexOf(geometry::nextColourIndex(m_Miocolor));
    plot.ratio = m_Incr;
    return plot;
}

std::optional<Plot> Lesson::takePlot()
{
    // Peeked before the index moves, or the plot would skip a colour; with no plot the sequence
    // stays.
    std::optional<Plot> plot = peekPlot();
    if (plot)
        setColourIndex(geometry::nextColourIndex(m_Miocolor));
    return plot;
}

void Lesson::addPlot(const Plot &plot)
{
    m_plots.push_back(plot);
    m_texts.emplace_back();
    emit plotAdded(int(m_plots.size()) - 1);
}

void Lesson::removeLastPlot()
{
    if (m_plots.empty())
        return;
    m_plots.pop_back();
    m_texts.pop_back();
    // After the removal the size is the index the plot had: of three plots, 2.
    emit plotRemoved(int(m_plots.size()));
}

void Lesson::replacePlot(int index, const Plot &plot)
{
    if (index < 0 || index >= int(m_plots.size()))
        return;
    m_plots[size_t(index)] = plot;
    emit plotChanged(index);
}

void Lesson::clearPlots()
{
    m_plots.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    m_plots.shrink_to_fit();
    m_texts.clear();
    m_texts.shrink_to_fit();
    emit plotsCleared();
}

void Lesson::setPlots(std::vector<Plot> plots, std::vector<StepText> texts)
{
    m_plots = std::move(plots);
    m_texts = std::move(texts);
    // Keeps one text to each plot: missing texts become empty, surplus ones are dropped.
    m_texts.resize(m_plots.size());
    for (StepText &text : m_texts)
        text = cut(text);
    emit plotsReset();
}

void Lesson::setTitle(const QString &title)
{
    // Cut before comparing, so a title that differs only past the limit counts as unchanged.
    const QString cutTitle = cut(title, limits::kTitleCharacters);
    if (cutTitle == m_title)
        return;
    m_title = cutTitle;
    emit textChanged();
}

void Lesson::setText(int index, const StepText &text)
{
    if (index < 0 || index >= int(m_texts.size()))
        return;
    const StepText cutText = cut(text);
    if (cutText == m_texts[size_t(index)])
        return;
    m_texts[size_t(index)] = cutText;
    emit textChanged();
}

void Lesson::setParameters(const Parameters &parameters)
{
    m_parameters = parameters;
    emit parametersChanged();
}

void Lesson::setRatio(double ratio)
{
    m_Incr = ratio;
    emit ratioChanged();
}

void Lesson::setColourIndex(std::int16_t index)
{
    if (index == m_Miocolor)
        return;
    m_Miocolor = index;
    emit colourIndexChanged();
}

void Lesson::setOptions(const Options &options)
{
    if (options == m_options)
        return;
    m_options = options;
    emit optionsChanged();
}

void Lesson::setSection(const std::optional<SectionPlane> &section)
{
    if (section == m_section)
        return;
    m_section = section;
    emit sectionChanged();
}

} // namespace lesson

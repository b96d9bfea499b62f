#include "lesson/lesson.h"

#include "geometry/coloursequence.h"

namespace lesson {

Lesson::Lesson(QObject *parent)
    : QObject(parent)
{
}

std::optional<Plot> Lesson::peekPlot() const
{
    const Parameters &p = m_parameters;
    if (!p.areNumbers())
        return std::nullopt;
    Plot plot;
    // The figure of the option button that is on; the ellipse if none is.
    plot.figure = p.figure.value_or(plot::Figure::Ellipse);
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
    std::optional<Plot> plot = peekPlot();
    if (plot)
        setColourIndex(geometry::nextColourIndex(m_Miocolor));
    return plot;
}

void Lesson::addPlot(const Plot &plot)
{
    m_plots.push_back(plot);
    emit plotAdded(int(m_plots.size()) - 1);
}

void Lesson::removeLastPlot()
{
    if (m_plots.empty())
        return;
    m_plots.pop_back();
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
    m_plots.shrink_to_fit();
    emit plotsCleared();
}

void Lesson::setPlots(std::vector<Plot> plots)
{
    m_plots = std::move(plots);
    emit plotsReset();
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

} // namespace lesson

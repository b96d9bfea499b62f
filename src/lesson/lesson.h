#pragma once

#include "lesson/limits.h"
#include "lesson/numberslot.h"
#include "lesson/plot.h"
#include "lesson/sectionplane.h"
#include "lesson/steptext.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The lesson: what the user has set and what has been plotted, kept as data
// between the arithmetic below and the windows above. In the program the
// lesson editor (editing/) is its only writer and the windows draw from it;
// undo, lesson files, turning the view and the command line are all its
// clients. Every mutator announces its change.
namespace lesson {

// The values the parameter window last read, and its figure choice.
struct Parameters
{
    NumberSlot PQ; // q, along the x axis; the parabola's parameter
    NumberSlot PM; // m, along the y axis
    NumberSlot PP; // p, along the z axis
    NumberSlot AA; // alfa in degrees, the observer's longitude
    NumberSlot AB; // beta in degrees, the observer's latitude
    // The figure whose option button is on; none before the first choice.
    std::optional<geometry::Figure> figure;

    // Whether all five slots hold numbers.
    bool areNumbers() const
    {
        return PQ.hasNumber() && PM.hasNumber() && PP.hasNumber() && AA.hasNumber() && AB.hasNumber();
    }
};

// What the plot window shows over its drawing.
struct Options
{
    bool showLegend = false;
    bool showAxisNames = false;
    // "Presenta la lezione": each step shown alone, instead of over the
    // steps before it as the plot window piles them up.
    bool presentStepsAlone = false;
    // "Gira tutta la scena": a drag, a standard view and the turning keys
    // give every plot the same angles (lesson/scene.h).
    bool turnScene = false;
    // "Assi con scala": one set of model axes with ticks and numbers.
    bool scaledAxes = false;
    // With the scaled axes, each plot's own three lines left out.
    bool hideOwnLines = false;
    // "Mostra le equazioni": each legend row with its base conic's
    // equation, and with the cone's as well when asked.
    bool showEquations = false;
    bool showConeEquations = false;
    bool operator==(const Options &) const = default;
};

class Lesson : public QObject
{
    Q_OBJECT
public:
    explicit Lesson(QObject *parent = nullptr);

    // What the parameter window last read: its five slots and its figure
    // choice, read by the plot window at each activation. Every change is
    // announced (parametersChanged), whoever makes it.
    const Parameters &parameters() const { return m_parameters; }
    void setParameters(const Parameters &parameters);

    // The screen's height-to-width ratio the calibration set (Incr). It
    // belongs to the screen: every plot is drawn with it.
    double ratio() const { return m_Incr; }
    void setRatio(double ratio);

    // The colour sequence (Miocolor): 16-bit signed, brought back into 0..6
    // by the parameter window's AVANTI and advanced by one before every
    // plot.
    std::int16_t colourIndex() const { return m_Miocolor; }
    void setColourIndex(std::int16_t index);

    // The plots since the last clear, in the order they were drawn.
    const std::vector<Plot> &plots() const { return m_plots; }
    bool isEmpty() const { return m_plots.empty(); }

    // The plot the parameters ask for now, in the next colour: advances the
    // colour index as a plot does, and draws the plot in the palette colour
    // of the new index (geometry::paletteIndexOf). Nothing, and the colour left as it was,
    // when a slot holds no number.
    std::optional<Plot> takePlot();
    // The plot the parameters would give, without advancing the colour:
    // the index it would be drawn in is the next one.
    std::optional<Plot> peekPlot() const;

    // Each plot's text, in step with plots(): one for each plot, empty
    // when the plot says nothing. The plots are drawn without it.
    const std::vector<StepText> &texts() const { return m_texts; }
    // The lesson's title, empty when it has none.
    const QString &title() const { return m_title; }
    // The title cut to limits::kTitleCharacters; announced by textChanged.
    void setTitle(const QString &title);
    // The text of the plot at the index, cut to the limits; announced by
    // textChanged. Nothing for an index with no plot.
    void setText(int index, const StepText &text);

    // A plot more, with an empty text.
    void addPlot(const Plot &plot);
    // Removes the last plot and its text; nothing when there is none.
    void removeLastPlot();
    // Replaces the plot at the index (a turn of the view, say); its text
    // stays.
    void replacePlot(int index, const Plot &plot);
    // Every plot and its text.
    void clearPlots();
    // Every plot at once, as a lesson file or an undo gives them back, with
    // their texts: one for each plot, a plot past the end of texts with an
    // empty one, each cut to the limits of lesson/limits.h.
    void setPlots(std::vector<Plot> plots, std::vector<StepText> texts = {});

    const Options &options() const { return m_options; }
    void setOptions(const Options &options);

    // The plane that cuts the last plot's cone, none at first; kept when
    // the plots change, drawn over whichever is the last.
    const std::optional<SectionPlane> &section() const { return m_section; }
    void setSection(const std::optional<SectionPlane> &section);

    // More plots than this are never read from a file (lesson/limits.h).
    static constexpr int kMaxPlots = limits::kPlots;

signals:
    void plotAdded(int index);
    void plotRemoved(int index);
    void plotChanged(int index);
    void plotsCleared();
    // Every plot may have changed: draw them all again.
    void plotsReset();
    void optionsChanged();
    void parametersChanged();
    void ratioChanged();
    void colourIndexChanged();
    // The title or a plot's text changed (setTitle, setText); the texts
    // also change with the plots.
    void textChanged();
    void sectionChanged();

private:
    Parameters m_parameters;
    double m_Incr = 0.51;
    std::int16_t m_Miocolor = 0;
    std::vector<Plot> m_plots;
    std::vector<StepText> m_texts;
    QString m_title;
    Options m_options;
    std::optional<SectionPlane> m_section;
};

} // namespace lesson

#pragma once

#include "lesson/lesson.h"
#include "lesson/plot.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

// The five values of a plot a slider moves and an animation runs through
// (q, m, p, alfa, beta), and an animation's plan: which value, from where to
// where, in how many frames over how long. Plain values, no windows: the
// plot window's panel, its "Anima..." and the command line's --anima all
// read the frames' plots from here.
namespace lesson {

enum class Value { Q, M, P, Alfa, Beta };
inline constexpr Value kValues[] = {Value::Q, Value::M, Value::P, Value::Alfa, Value::Beta};

// "q", "m", "p", "alfa", "beta"; and the value of such a name, in any case
// ("alpha" too, alfa's English name).
QString valueName(Value value);
std::optional<Value> valueNamed(const QString &name);

double valueOf(const Plot &plot, Value value);
Plot withValue(Plot plot, Value value, double x);
// The parameters with the value's slot holding x, the others as they are.
Parameters withValue(Parameters parameters, Value value, double x);

// Where a slider runs: q, m and p from 0 to 100, alfa round the circle,
// beta from the horizon to the pole on either side. A number outside is
// still taken from the entry beside the slider.
struct ValueRange
{
    double minimum = 0.0, maximum = 100.0;
};
ValueRange rangeOf(Value value);

// The plots one value's change gives: the lesson's plots with the last at
// x. This is the one place a slider's frame and an animation's frames are
// made from the lesson; a value that moves every plot, or a value of the
// section's plane, belongs here too.
std::vector<Plot> plotsWithValue(std::span<const Plot> plots, Value value, double x);

// An animation: the value from `from` to `to`, both shown, in `frames`
// frames that together last `seconds`. Alfa from a start to a full turn
// away (360 degrees either way) loops: its last frame comes one step
// before the start again, so that the loop shows no frame twice.
struct AnimationPlan
{
    Value value = Value::Alfa;
    double from = 0.0, to = 360.0;
    int frames = 36;
    double seconds = 3.0;
};

inline constexpr int kMostFrames = 1000;
inline constexpr double kMostSeconds = 600.0;

bool isFullTurn(const AnimationPlan &plan);
// The value in frame i, 0 to frames - 1.
double frameValue(const AnimationPlan &plan, int frame);
// How long each frame stays on the screen.
double frameSeconds(const AnimationPlan &plan);
// Why the plan makes no animation, in Italian, for the user; empty when it
// does: 2 to kMostFrames frames, a duration above zero up to kMostSeconds,
// a start and an end that are numbers and differ.
QString problemOf(const AnimationPlan &plan);

// The plots of frame i of an animation of the lesson's plots.
std::vector<Plot> framePlots(std::span<const Plot> plots, const AnimationPlan &plan, int frame);

} // namespace lesson

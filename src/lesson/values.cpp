/*
 * Reads and replaces one of a plot's five values, chosen by a Value, and builds an animation's
 * frames from that. framePlots asks frameValue for the number at a frame, and plotsWithValue puts
 * it in the last plot of a copy, so the caller's plots stay as they are. Nothing is kept between
 * calls, so frames can be made in any order. The frame functions do not call problemOf, which
 * judges a plan separately.
 */
#include "lesson/values.h"

#include <cmath>

namespace lesson {

QString valueName(Value value)
{
    switch (value) {
    case Value::Q:
        return QStringLiteral("q");
    case Value::M:
        return QStringLiteral("m");
    case Value::P:
        return QStringLiteral("p");
    case Value::Alfa:
        return QStringLiteral("alfa");
    case Value::Beta:
        return QStringLiteral("beta");
    }
    return {};
}

std::optional<Value> valueNamed(const QString &name)
{
    // Names are compared with what valueName gives, so the two functions agree on the spelling.
    for (const Value v : kValues) {
        if (name.compare(valueName(v), Qt::CaseInsensitive) == 0)
            return v;
    }
    // The English name of alfa, as the command line's --alpha.
    if (name.compare(QLatin1String("alpha"), Qt::CaseInsensitive) == 0)
        return Value::Alfa;
    return std::nullopt;
}

double valueOf(const Plot &plot, Value value)
{
    switch (value) {
    case Value::Q:
        return plot.q;
    case Value::M:
        return plot.m;
    case Value::P:
        return plot.p;
    case Value::Alfa:
        return plot.alfa;
    case Value::Beta:
        return plot.beta;
    }
    return 0.0;
}

Plot withValue(Plot plot, Value value, double x)
{
    switch (value) {
    case Value::Q:
        plot.q = x;
        break;
    case Value::M:
        plot.m = x;
        break;
    case Value::P:
        plot.p = x;
        break;
    case Value::Alfa:
        plot.alfa = x;
        break;
    case Value::Beta:
        plot.beta = x;
        break;
    }
    return plot;
}

Parameters withValue(Parameters parameters, Value value, double x)
{
    const NumberSlot slot = NumberSlot::number(x);
    switch (value) {
    case Value::Q:
        parameters.PQ = slot;
        break;
    case Value::M:
        parameters.PM = slot;
        break;
    case Value::P:
        parameters.PP = slot;
        break;
    case Value::Alfa:
        parameters.AA = slot;
        break;
    case Value::Beta:
        parameters.AB = slot;
        break;
    }
    return parameters;
}

ValueRange rangeOf(Value value)
{
    switch (value) {
    case Value::Alfa:
        return {0.0, 360.0};
    case Value::Beta:
        return {-90.0, 90.0};
    default:
        return {0.0, 100.0};
    }
}

std::vector<Plot> plotsWithValue(std::span<const Plot> plots, Value value, double x)
{
    std::vector<Plot> result(plots.begin(), plots.end());
    // back() needs an element, so an empty lesson gives an empty list.
    if (!result.empty())
        result.back() = withValue(result.back(), value, x);
    return result;
}

bool isFullTurn(const AnimationPlan &plan)
{
    // The comparison is exact: 0 to 360 and 360 to 0 are full turns, 0 to 359.5 is not.
    return plan.value == Value::Alfa && std::abs(plan.to - plan.from) == 360.0;
}

double frameValue(const AnimationPlan &plan, int frame)
{
    // A full turn of 36 frames from 0 to 360 takes 36 steps of 10, so frame 35 is at 350.
    // Otherwise the last frame lands on the end: 0 to 90 in 10 frames takes 9 steps, and frame 9
    // is at 90.
    const int steps = isFullTurn(plan) ? plan.frames : plan.frames - 1;
    // A single frame that is no full turn has no steps, and would divide by zero.
    if (steps <= 0)
        return plan.from;
    return plan.from + (plan.to - plan.from) * double(frame) / double(steps);
}

double frameSeconds(const AnimationPlan &plan)
{
    return plan.frames > 0 ? plan.seconds / plan.frames : plan.seconds;
}

QString problemOf(const AnimationPlan &plan)
{
    if (plan.frames < 2 || plan.frames > kMostFrames)
        return QStringLiteral("i fotogrammi vanno da 2 a %1").arg(kMostFrames);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(plan.seconds > 0.0 && plan.seconds <= kMostSeconds))
        return QStringLiteral("la durata va da più di 0 a %1 secondi").arg(kMostSeconds);
    // Comes before the equality test, which a NaN would pass as a differing number.
    if (!std::isfinite(plan.from) || !std::isfinite(plan.to))
        return QStringLiteral("l'inizio e la fine devono essere numeri");
    if (plan.from == plan.to)
        return QStringLiteral("l'inizio e la fine sono uguali: non c'è nulla da animare");
    return {};
}

std::vector<Plot> framePlots(std::span<const Plot> plots, const AnimationPlan &plan, int frame)
{
    return plotsWithValue(plots, plan.value, frameValue(plan, frame));
}

} // namespace lesson

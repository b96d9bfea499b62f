#pragma once

#include "lesson/lesson.h"

// Whether a change of the view acts on the last plot or on the whole scene:
// the one question every feature that turns or moves the plots asks of the
// lesson, so that they all follow "Gira tutta la scena" alike.
namespace lesson {

// True when a turn of the view (and any change of the kind) gives every
// plot the same values; false when it acts on the last plot alone.
inline bool actsOnEveryPlot(const Options &options)
{
    return options.turnScene;
}

inline bool actsOnEveryPlot(const Lesson &lesson)
{
    return actsOnEveryPlot(lesson.options());
}

} // namespace lesson

#pragma once

#include "geometry/sampling.h"

#include <cstdint>

namespace lesson {

// One plot of a lesson, as a plain value: everything it is drawn from. The
// drawing, the legend row, a saved lesson and an export are all made from
// these values, never from the pixels.
struct Plot
{
    geometry::Figure figure = geometry::Figure::Ellipse;
    double q = 0.0, m = 0.0, p = 0.0;
    // The projection angles in degrees: the observer's longitude and latitude.
    double alfa = 0.0, beta = 0.0;
    // The palette index its levels above the base are drawn in (Miocolor
    // as the plot took it): an index, not a colour, since the palette is the
    // drawing surface's.
    std::int16_t paletteIndex = 1;
    // The screen's height-to-width ratio (Incr) its scale was set from.
    double ratio = 0.0;

    bool operator==(const Plot &) const = default;
};

} // namespace lesson

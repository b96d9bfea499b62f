#pragma once

#include "geometry/projection.h"
#include "lesson/plot.h"

#include <array>
#include <cstdint>

namespace surface {
class Surface;
}

// Drawing a plot from its value: the one way a figure reaches a drawing
// surface, whether the plot window has just been activated, an undo draws
// the lesson again, a file is opened, the view is turned or a figure is
// exported without a window.
namespace render {

// What a drawing leaves behind for what is painted over it: the scale it
// set and the axis lines it drew, in user units.
struct Drawn
{
    float userWidth = 0.0f, userHeight = 0.0f;
    geometry::Origin origin;
    std::array<geometry::Segment, 3> axes{};
};

// Sets the plot window's scale on the surface for the ratio (centimetres,
// 200 units across, ratio x 200 down, in single precision), draws the three
// axis lines and then the truncated cone, the base level in dots of pen
// width 4 in the foreground colour and the other levels in dots of pen
// width 2 in the plot's palette colour.
Drawn drawPlot(surface::Surface &surface, const lesson::Plot &plot);
// The same, its three axis lines left out when ownLines is false (the
// scene's scaled axes in their place); the scale is set all the same.
Drawn drawPlot(surface::Surface &surface, const lesson::Plot &plot, bool ownLines);

// The scale and axes drawPlot would give on a surface, without drawing.
Drawn layoutOf(const lesson::Plot &plot);

} // namespace render

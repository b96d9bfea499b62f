#pragma once

#include "lesson/plot.h"

#include <cstdint>
#include <span>

namespace render {

// A name for the drawing the plots make, drawn in order with drawPlot: two
// lists of plots with the same values, in the same order, have the same
// key; any other list another one, but for a chance of one in 2^64. The
// surface keeps pictures of drawings under it.
std::uint64_t drawingKey(std::span<const lesson::Plot> plots);

} // namespace render

#pragma once

#include <cstdint>

// The colour sequence of the plots: the palette index (Miocolor) that the
// parameter window keeps and the plot window advances, one step a plot.
namespace geometry {

// Where a plot started by AVANTI begins: an index below 0 becomes 0, then
// one above 6 becomes 0; 0 to 6 stay as they are. The plot that follows
// advances it, so a plot started by AVANTI uses 1 to 7.
constexpr std::int16_t colourIndexInRange(std::int16_t index)
{
    if (index < 0)
        index = 0;
    if (index > 6)
        index = 0;
    return index;
}

// The index of the next plot: one more than the last, in 16-bit signed
// arithmetic. Bringing the plot window to the front again and again, with
// no AVANTI between, would take it past the palette (0..15): there it
// starts again at 1.
constexpr std::int16_t nextColourIndex(std::int16_t index)
{
    const int next = int(index) + 1;
    if (next < 0 || next > 15)
        return 1;
    return std::int16_t(next);
}

} // namespace geometry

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
// arithmetic (32767 is followed by -32768). Bringing the plot window to the
// front again and again, with no AVANTI between, takes it past the palette
// (0..15); it is kept as it is, and only the colour a plot is drawn in is
// brought back into the palette (paletteIndexOf).
constexpr std::int16_t nextColourIndex(std::int16_t index)
{
    return std::int16_t(std::uint16_t(std::uint16_t(index) + 1u));
}

// The palette index a plot taking the colour index is drawn in: the index
// itself within the palette; past it, the colours 1 to 15 again in turn
// (16 is drawn as 1, 30 as 15, 31 as 1), and so below it.
constexpr std::int16_t paletteIndexOf(std::int16_t index)
{
    if (index >= 0 && index <= 15)
        return index;
    const int turn = (int(index) - 1) % 15;
    return std::int16_t(1 + (turn < 0 ? turn + 15 : turn));
}

} // namespace geometry

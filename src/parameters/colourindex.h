#pragma once

#include <cstdint>

namespace parameters {

// The colour index a plot starts from: a value below 0 becomes 0, then one
// above 6 becomes 0; 0 to 6 stay as they are.
constexpr std::int16_t colourIndexInRange(std::int16_t index)
{
    if (index < 0)
        index = 0;
    if (index > 6)
        index = 0;
    return index;
}

} // namespace parameters

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

// Small helpers of the canvas's drawing loops, inline so that the loops stay
// as tight as one file's would be.
namespace surface::raster {

// floor() of a value already known to lie well inside the int range: the
// same result as std::floor, without the call.
inline int floorToInt(double v)
{
    const int i = int(v);
    return v < double(i) ? i - 1 : i;
}

// Fills a few pixels: a dot's row is a handful of them, too few to be worth
// a call to memset.
template<typename Pixel>
inline void fillShort(Pixel *p, int n, Pixel value)
{
    if (sizeof(Pixel) == 1 && n <= 8) {
        if (n >= 4) {
            const std::uint32_t v = std::uint32_t(value) * 0x01010101u;
            std::memcpy(p, &v, 4);
            std::memcpy(p + n - 4, &v, 4);
        } else {
            p[0] = value;
            p[n - 1] = value;
            p[n / 2] = value;
        }
        return;
    }
    std::fill(p, p + n, value);
}

} // namespace surface::raster

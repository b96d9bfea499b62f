#pragma once

#include <cmath>
#include <cstdint>

// The few colours the program names, as 0xAARRGGBB (the layout of Qt's QRgb).
namespace common {

// The parameter window's title and a bad entry's background, the
// calibration window's title, the help note's constants.
inline constexpr std::uint32_t kRed = 0xffff0000;
inline constexpr std::uint32_t kWhite = 0xffffffff;

inline constexpr std::uint32_t kBlack = 0xff000000;

// A colour's relative luminance, as WCAG 2 defines it: 0 for black, 1 for
// white.
inline double relativeLuminance(std::uint32_t colour)
{
    const auto linear = [](std::uint32_t channel) {
        const double c = double(channel & 0xffu) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour >> 16) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour);
}

// The contrast of two colours, from 1 (the same) to 21 (black on white).
inline double contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = relativeLuminance(a) + 0.05;
    const double lb = relativeLuminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

} // namespace common

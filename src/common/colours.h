#pragma once

#include <cstdint>

// The few colours the program names, as 0xAARRGGBB (the layout of Qt's QRgb).
namespace common {

// The parameter window's title and a bad entry's background, the
// calibration window's title, the help note's constants.
inline constexpr std::uint32_t kRed = 0xffff0000;
inline constexpr std::uint32_t kWhite = 0xffffffff;

} // namespace common

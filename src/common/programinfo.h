#pragma once

// What the program calls itself: the message boxes' caption, the exported
// figures' title, the printed document's name.
namespace common {

inline constexpr char kProgramTitle[] = "Cono in assonometria";
// The version the build was made from (the project's version in CMake).
inline constexpr char kProgramVersion[] = CONO_PROGRAM_VERSION;

} // namespace common

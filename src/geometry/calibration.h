#pragma once

// The screen calibration: the ratio of user height to user width that makes
// the test circle, of the same radius in user units both ways, look round.
namespace geometry {

// User width of the calibration surface (exact in single precision).
inline constexpr float kCalibrationWidth = 146367.359375f;
// Radius of the test circle in user units, both ways (exact in single
// precision, used as a double).
inline constexpr double kCircleRadius = 36367.36328125;
// The circle's centre lies this far right of the middle of the width.
inline constexpr float kCentreShift = 20000.0f;
// Spacing of the test circle's points, in degrees.
inline constexpr double kAngleStep = 0.1;
// The ratio after every activation.
inline constexpr double kStartRatio = 0.51;
// New ratio = scroll value * step + base.
inline constexpr double kRatioBase = 0.51;
inline constexpr double kRatioStep = 0.02;
// "OK - continua" needs a ratio above this.
inline constexpr double kGoOnThreshold = 0.52;
// Palette index of the test circle.
inline constexpr int kCircleColour = 4;

// The ratio a scroll value gives: value * 0.02 + 0.51, each step rounded to
// double.
double ratioForScrollValue(int value);

// Whether the ratio lets the user go on to the parameters.
bool ratioAllowsGoingOn(double ratio);

} // namespace geometry

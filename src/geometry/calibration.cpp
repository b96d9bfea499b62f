/*
 * Turns scroll values into ratios and tests them: 0 gives 0.51, too low.
 */
#include "geometry/calibration.h"

namespace geometry {

double ratioForScrollValue(int value)
{
    const double scaled = double(value) * kRatioStep;
    return scaled + kRatioBase;
}

bool ratioAllowsGoingOn(double ratio)
{
    return ratio > kGoOnThreshold;
}

} // namespace geometry

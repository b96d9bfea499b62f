/*
 * Finite heights and angles are clamped to the limits, so an angle of 120 becomes 90, while aboutX
 * passes through unchanged.
 */
#include "lesson/sectionplane.h"

#include <algorithm>
#include <cmath>

namespace lesson {

std::optional<SectionPlane> boundedSection(SectionPlane plane)
{
    // Checked before clamping, which would let a NaN through and turn an infinity into a limit.
    if (!std::isfinite(plane.h) || !std::isfinite(plane.theta))
        return std::nullopt;
    plane.h = std::clamp(plane.h, -kSectionMaxHeight, kSectionMaxHeight);
    plane.theta = std::clamp(plane.theta, -kSectionMaxAngle, kSectionMaxAngle);
    return plane;
}

} // namespace lesson

#pragma once

#include <optional>

// The plane the teacher cuts the last plot's cone with, as the lesson keeps
// it: through the point (0, 0, h) of the z axis, tilted by theta degrees
// about the line through that point parallel to the y axis, or to the x
// axis (theta = 0: the plane z = h). The lesson has none at first, and then
// draws and shows nothing of it.
namespace lesson {

struct SectionPlane
{
    double h = 0.0;
    double theta = 0.0;
    bool aboutX = false;

    bool operator==(const SectionPlane &) const = default;
};

// The most a plane's angle is turned either way, and the widest a height
// may be, in the model's units: what a lesson file and the editor accept.
inline constexpr double kSectionMaxAngle = 90.0;
inline constexpr double kSectionMaxHeight = 1.0e6;

// The plane with its angle kept within -90..90 degrees and its height
// within the limit; nothing for a number that is not finite.
std::optional<SectionPlane> boundedSection(SectionPlane plane);

} // namespace lesson

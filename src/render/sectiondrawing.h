#pragma once

#include "conics/section.h"
#include "geometry/projection.h"
#include "lesson/plot.h"
#include "lesson/sectionplane.h"

#include <QRgb>

#include <cstdint>
#include <optional>
#include <vector>

namespace surface {
class Surface;
}

// The plane that cuts the last plot's cone, drawn over the plot on the same
// surface, so that every figure made from the drawing (the window, an
// image, a vector picture, a page) shows it: the outline of the plane's
// part inside the box of the drawn surface, and the section's dots where
// the plane meets the drawn surface.
namespace render {

// Their colours, each a colour of its own, neither in the plots' palette
// nor taken for the overlay's arrows, both dark enough to show on white.
inline constexpr QRgb kSectionOutlineColour = 0xff1f78b4;
inline constexpr QRgb kSectionDotColour = 0xffe6007e;
// The outline's width and the dots' diameter, in pixels.
inline constexpr int kSectionOutlinePenWidth = 1;
inline constexpr int kSectionDotPenWidth = 3;

// The plot's cone and the plane as the section's arithmetic takes them.
conics::Cone coneOf(const lesson::Plot &plot);
conics::Plane planeOf(const lesson::SectionPlane &plane);

// The box the drawn surface fills in the model: x and y from the base's
// drawn part (every level is the base scaled towards the z axis), z from
// the base to the top level. Nothing when the plot samples no point.
struct ModelBox
{
    geometry::ModelPoint low, high;
};
std::optional<ModelBox> drawnBox(const lesson::Plot &plot);

// The plane's part inside the box, as a closed polygon in the model (its
// first point again at its end); empty where the plane misses the box.
std::vector<geometry::ModelPoint> outlineInBox(const ModelBox &box, const conics::Plane &plane);

// What the section adds to the drawing, in the surface's user units: the
// outline's segments, two ends each, and the dots inside the plot's box,
// each where the projection puts its model point.
struct SectionShapes
{
    std::vector<geometry::Segment> outline;
    std::vector<geometry::ModelPoint> dotsInModel;
    std::vector<geometry::SurfacePoint> dots;
};
SectionShapes sectionShapes(const lesson::Plot &plot, const lesson::SectionPlane &plane);

// Draws the shapes over the plot, the outline under the dots, on a surface
// whose scale the plot's drawing has set; the pen width left as the plot
// leaves it.
void drawSection(surface::Surface &surface, const lesson::Plot &plot, const lesson::SectionPlane &plane);

// The key of a drawing (drawingkey.h) with the section drawn over it: the
// plots' own key without a section, another one for each plane.
std::uint64_t withSection(std::uint64_t plotsKey, const std::optional<lesson::SectionPlane> &plane);

} // namespace render

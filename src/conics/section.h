#pragma once

#include "conics/equations.h"

#include <optional>
#include <vector>

// The cone cut by a plane: what the whole section of the quadric cone is, its
// eccentricity and its equation in the plane's own coordinates, and where the
// plane meets the part of the cone the plot draws.
namespace conics {

// About which line through (0, 0, h) the plane is tilted: the one parallel to
// the y axis or the one parallel to the x axis.
enum class Tilt { AboutY, AboutX };

// A plane through the point (0, 0, h) of the z axis, tilted by theta degrees
// (theta = 0: the plane z = h). Its own coordinates have their origin at
// (0, 0, h), u along the tilt and v along the tilt's axis:
//   about y:  (x, y, z) = (u cos theta, v, h + u sin theta)
//   about x:  (x, y, z) = (v, u cos theta, h + u sin theta)
// so a positive theta raises the plane on the side of positive x (or y).
struct Plane
{
    double h = 0.0;
    double theta = 0.0;
    Tilt tilt = Tilt::AboutY;
};

// The plane's origin, its unit directions u and v and its unit normal u × v.
struct Frame
{
    geometry::ModelPoint origin, u, v, normal;
};
Frame frameOf(const Plane &plane);

// The model point of the plane's point (u, v).
geometry::ModelPoint pointOf(const Frame &frame, double u, double v);

enum class SectionKind {
    Ellipse,
    Circle,
    Parabola,
    Hyperbola,
    // the plane through the apex
    Point,
    Line, // tangent to the cone along a generator: that line, twice
    TwoLines,
};

// The kind as the program names it: "ellisse", "circonferenza", "parabola",
// "iperbole", "un punto", "una retta", "due rette".
const char *kindName(SectionKind kind);

// How far from exact a quantity may be and still count as zero, as a share of
// the sizes of the terms it is the sum of. Each term is a product of a few
// doubles and carries a relative error of some 1e-16, so a quantity that is
// exactly 0 comes out within a few 1e-16 of that size; 1e-9 leaves a million
// times that margin, and counts as the parabola only planes within about
// 1e-9 radians of the parabola's angle, and as through the apex only planes
// within 1e-9 of the figure's size from it: no angle or height a user can
// set, in degrees and the model's units, is that close without being exact.
inline constexpr double kTolerance = 1e-9;

struct Section
{
    SectionKind kind = SectionKind::Ellipse;
    // The section's, or for the plane through the apex that of the sections
    // by the planes parallel to it, all similar to one another: 0 for a
    // circle or a point on a circular cone, 1 for a parabola or a line.
    double eccentricity = 0.0;
    // In (u, v), normalised as conicText writes it, each coefficient that
    // vanishes within the tolerance set to 0.
    Conic equation;
};

// The section of the cone's quadric by the plane, or nothing when there is
// no cone or the plane's numbers are not finite.
std::optional<Section> section(const Cone &cone, const Plane &plane);

// The height the top level of the sampling lies at, as a share of p: the
// sine of its level angle of 60 degrees, as the sampling works it out.
double topLevel();

using Polyline = std::vector<geometry::ModelPoint>;

// Where the plane meets the surface the plot draws, as polylines in model
// coordinates: the levels between the base and the top level, over the part
// of the base the sweeps reach (the whole ellipse; the hyperbola's branch
// from -85 to 85 degrees, the last sweeps it takes; the parabola out to
// where its sweeps at 5 and 175 degrees put it). Each point is where a
// generator, the segment from a base point towards the apex, meets the plane,
// with base points every stepDegrees of the base's parameter and the ends of
// each polyline where the section leaves the surface, at the base, the top
// level or the sweeps' last; a closed curve repeats its first point at its
// end. A plane through the apex meets the drawn surface only in the
// generators it holds: one segment each. Nothing when there is no cone.
std::vector<Polyline> sectionOnSurface(const Cone &cone, const Plane &plane, double stepDegrees = 0.25);

} // namespace conics

#pragma once

#include <array>
#include <cmath>

// The axonometric projection of the plot window, its origin and its axes:
// plain arithmetic on plain values, shared by the plot window, the tests and
// the benchmarks.
namespace geometry {

// Cosine and sine of the angles alfa and beta.
struct Coefficients
{
    double CA = 1.0, SA = 0.0;
    double CB = 1.0, SB = 0.0;
};

// The coefficients for alfa and beta in degrees: each angle is the factor
// times the degrees, product and functions in double precision.
Coefficients coefficients(float P1, double alfa, double beta);

// A model point: x and y in the base plane, z the height.
struct ModelPoint
{
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// Where a model point's image lies, as offsets from the image of the model
// origin in user units (y downward on the surface).
struct Image
{
    double M = 0.0, N = 0.0;
};

// The model x axis runs along (-cos alfa, sin alfa), the y axis along
// (cos beta, sin beta) and z straight up.
inline Image project(const ModelPoint &p, const Coefficients &c)
{
    const double m = -p.X * c.CA + p.Y * c.CB;
    const double n = p.X * c.SA + p.Y * c.SB - p.Z;
    return {m, n};
}

// The image of the model origin, in user units.
struct Origin
{
    float CX = 0.0f, CY = 0.0f;
};

// User width of the plot: 200 units across.
inline constexpr float kPlotWidth = 200.0f;
// The origin's image lies this far right of the middle of the width.
inline constexpr float kOriginShift = 10.0f;
// Pen widths: the axes and the upper levels, and the base level's dots.
inline constexpr int kLinePenWidth = 2;
inline constexpr int kBasePenWidth = 4;

// The origin's image on a surface of the given user width and height (as
// read back from it): 10 units right of the middle, halfway down, each in
// single precision.
Origin originOf(float userWidth, float userHeight);

// A point handed to the surface: each coordinate a double-precision sum
// rounded to single precision.
struct SurfacePoint
{
    float x = 0.0f, y = 0.0f;
};

inline SurfacePoint surfacePoint(const Origin &o, double dx, double dy)
{
    return {float(double(o.CX) + dx), float(double(o.CY) + dy)};
}

// One axis line, in user units.
struct Segment
{
    SurfacePoint from, to;
};

// Whether both ends are finite numbers: a line with an end that is not is
// left out of the drawing.
inline bool isFinite(const Segment &s)
{
    return std::isfinite(s.from.x) && std::isfinite(s.from.y) && std::isfinite(s.to.x) && std::isfinite(s.to.y);
}

// The three axis lines in the order they are drawn, given the image of the
// model point (CX, CY, 0): from the top edge straight down to the origin's
// image; from there to that image; and to the same with M and N exchanged.
// The far ends are double-precision sums rounded to single precision.
std::array<Segment, 3> axisLines(const Origin &o, const Image &imageOfCxCy);

} // namespace geometry

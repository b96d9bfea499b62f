#pragma once

// The axonometric projection of the plot window and its scale, free of any
// widget: the plot window and the tests and benchmarks share it.
namespace surface {
class Surface;
}

namespace plot {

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

// Sets the plot scale on the surface (centimetres, pen width 2, 200 units
// across and ratio x 200 down, in single precision) and gives the origin's
// image, from the width and height read back.
Origin setPlotScale(surface::Surface &surface, double ratio);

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

// The far ends of the second and third axis lines: the image of the model
// point (CX, CY, 0) from the origin's image, then the same with M and N
// exchanged.
struct AxisEnds
{
    Image image; // of the model point (CX, CY, 0)
    SurfacePoint second;
    SurfacePoint third;
};
AxisEnds axisEnds(const Origin &o, const Coefficients &c);

// The three axis lines in black at the surface's pen width: from the top
// edge down to the origin's image, then to the two far ends. A line with an
// end that is not a finite number is left out.
void drawAxes(surface::Surface &surface, const Origin &o, const AxisEnds &ends);

} // namespace plot

#pragma once

#include "geometry/figures.h"
#include "geometry/projection.h"

#include <cmath>
#include <cstdint>
#include <optional>

// Sampling the truncated cone over a conic, free of any widget.
//
// At level angle I the base conic is scaled by 1 - sin I and lifted to the
// height p sin I, so every level lies on the cone through the base conic with
// its apex at height p. The levels run over I = 0, 2, ..., 60 degrees and each
// level is swept over J = 0, 5, ..., 360 degrees.
namespace geometry {

inline constexpr int kLastLevel = 60;
inline constexpr int kLevelStep = 2;
inline constexpr int kLastSweep = 360;
inline constexpr int kSweepStep = 5;
inline constexpr int kLevels = kLastLevel / kLevelStep + 1; // 31
inline constexpr int kSweeps = kLastSweep / kSweepStep + 1; // 73, 0 and 360 both

// An angle in whole degrees in radians: the product formed and rounded in
// single precision, then widened.
inline double radians(float P1, int degrees)
{
    return double(P1 * float(degrees));
}

// Cosine, sine and tangent of a sweep angle.
struct Sweep
{
    double CJ = 1.0, SJ = 0.0, TJ = 0.0;
};
Sweep sweep(float P1, int J);

// The sweeps of a level and the levels' sines, for the factor P1: the same
// for every plot, worked out once for the last factor asked for.
struct SweepTables
{
    Sweep sweeps[kSweeps];
    double levelSines[kLevels];
};
const SweepTables &sweepTablesFor(float P1);

// What one run samples.
struct ConeRun
{
    Figure figure = Figure::Ellipse;
    double PQ = 0.0, PM = 0.0, PP = 0.0;
    Coefficients coefficients;
    Origin origin;
    float P1 = 0.0f;
};

// The model point at level sine SI and the sweep, or nothing where the
// figure skips the sample: the hyperbola where CJ < 0, the parabola where
// TJ <= 0. The parabola takes only q.
std::optional<ModelPoint> modelPoint(const ConeRun &run, double SI, const Sweep &s);

// Whether an image lies in the box around the origin's image: |M| <= CX and
// |N| <= CY. A value equal to its bound passes; an offset that is not a
// finite number fails.
inline bool insideBox(const Image &image, const Origin &o)
{
    return std::abs(image.M) <= double(o.CX) && std::abs(image.N) <= double(o.CY);
}

enum class Fate : std::uint8_t {
    NotTaken,   // skipped by the figure, or no mirror point for this sample
    OutsideBox, // projected, but failed the box test
    Plotted,
};

struct Projected
{
    ModelPoint model;
    Image image;
    Fate fate = Fate::NotTaken;
    SurfacePoint at; // where it is plotted, when it is
};

// One sample: its point and, for the parabola, the point's mirror image
// across the x axis, taken only when the first point passed the box test.
struct Sample
{
    int I = 0, J = 0;
    Projected first;
    Projected mirror;
};

inline Projected projectAndTest(const ModelPoint &p, const ConeRun &run)
{
    Projected r{p, project(p, run.coefficients), Fate::OutsideBox, {}};
    if (insideBox(r.image, run.origin)) {
        r.fate = Fate::Plotted;
        r.at = surfacePoint(run.origin, r.image.M, r.image.N);
    }
    return r;
}

// Walks all 31 x 73 samples in order, level by level, handing each to
// onSample(const Sample &).
template<typename OnSample>
void walkCone(const ConeRun &run, OnSample &&onSample)
{
    const SweepTables &angles = sweepTablesFor(run.P1);
    for (int I = 0; I <= kLastLevel; I += kLevelStep) {
        const double SI = angles.levelSines[I / kLevelStep];
        for (int k = 0; k < kSweeps; ++k) {
            Sample sample;
            sample.I = I;
            sample.J = k * kSweepStep;
            if (const std::optional<ModelPoint> p = modelPoint(run, SI, angles.sweeps[k])) {
                sample.first = projectAndTest(*p, run);
                if (run.figure == Figure::Parabola && sample.first.fate == Fate::Plotted)
                    sample.mirror = projectAndTest({p->X, -p->Y, p->Z}, run);
            }
            onSample(sample);
        }
    }
}

} // namespace geometry

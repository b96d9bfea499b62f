/*
 * Samples points on the cone of each figure: a sweep gives the direction, and the level's sine SI
 * both raises the point and shrinks its section by 1 - SI.
 */
#include "geometry/sampling.h"

#include <bit>

namespace geometry {

Sweep sweep(float P1, int J)
{
    const double a = radians(P1, J);
    return {std::cos(a), std::sin(a), std::tan(a)};
}

// The reference is to the calling thread's one table, which a later call with another factor
// overwrites.
const SweepTables &sweepTablesFor(float P1)
{
    // Compared bit for bit, so that 0 and -0, or a factor that is not a
    // number, each have angles of their own.
    thread_local std::optional<std::uint32_t> factor;
    thread_local SweepTables angles;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(P1);
    if (factor != bits) {
        for (int k = 0; k < kSweeps; ++k)
            angles.sweeps[k] = sweep(P1, k * kSweepStep);
        for (int i = 0; i < kLevels; ++i)
            angles.levelSines[i] = std::sin(radians(P1, i * kLevelStep));
        factor = bits;
    }
    return angles;
}

std::optional<ModelPoint> modelPoint(const ConeRun &run, double SI, const Sweep &s)
{
    const double k = 1.0 - SI;
    const double Z = SI * run.PP;
    switch (run.figure) {
    case Figure::Ellipse:
        return ModelPoint{(k * run.PQ) * s.CJ, (k * run.PM) * s.SJ, Z};
    case Figure::Hyperbola:
        if (s.CJ < 0.0)
            return std::nullopt;
        return ModelPoint{(k * run.PQ) / s.CJ, (k * run.PM) * s.TJ, Z};
    case Figure::Parabola: {
        if (s.TJ <= 0.0)
            return std::nullopt;
        // The point keeps Y * Y = twoQk * X: with PQ 10 and SI 0.5, twoQk is 10, and a tangent of
        // 2 gives X 2.5, Y 5.
        const double twoQk = 2.0 * run.PQ * k;
        return ModelPoint{twoQk / (s.TJ * s.TJ), twoQk / s.TJ, Z};
    }
    }
    return std::nullopt;
}

} // namespace geometry

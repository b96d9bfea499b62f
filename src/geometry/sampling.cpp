#include "geometry/sampling.h"

namespace plot {

Sweep sweep(float P1, int J)
{
    const double a = radians(P1, J);
    return {std::cos(a), std::sin(a), std::tan(a)};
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
        const double twoQk = 2.0 * run.PQ * k;
        return ModelPoint{twoQk / (s.TJ * s.TJ), twoQk / s.TJ, Z};
    }
    }
    return std::nullopt;
}

} // namespace plot

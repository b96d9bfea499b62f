/*
 * Computes the plot's angle coefficients, origin and axis lines from its arguments alone, keeping
 * no state.
 */
#include "geometry/projection.h"

#include <cmath>

namespace geometry {

Coefficients coefficients(float P1, double alfa, double beta)
{
    const double a = double(P1) * alfa;
    const double b = double(P1) * beta;
    return {std::cos(a), std::sin(a), std::cos(b), std::sin(b)};
}

Origin originOf(float userWidth, float userHeight)
{
    // A surface 200 wide and 150 high has its origin at (110, 75).
    return {userWidth / 2.0f + kOriginShift, userHeight / 2.0f};
}

std::array<Segment, 3> axisLines(const Origin &o, const Image &image)
{
    const SurfacePoint origin{o.CX, o.CY};
    return {{
        {{o.CX, 0.0f}, origin},
        {origin, surfacePoint(o, image.M, image.N)},
        {origin, surfacePoint(o, image.N, image.M)},
    }};
}

} // namespace geometry

#pragma once

namespace geometry {

// The degrees-to-radians factor: 3.1415927 divided by 180, both operands and
// the result in single precision (0.017453292...). An angle in radians is
// this factor times the degrees.
constexpr float degreesToRadiansFactor()
{
    return 3.1415927f / 180.0f;
}

} // namespace geometry

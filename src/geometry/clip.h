#pragma once

namespace geometry {

// Cuts the segment from (x0, y0) to (x1, y1) to the rectangle from left to
// right and top to bottom (Liang and Barsky), keeping its direction. False
// when nothing of it lies inside or an end is not a finite number.
bool clipSegment(double &x0, double &y0, double &x1, double &y1, double left, double top, double right, double bottom);

} // namespace geometry

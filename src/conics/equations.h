#pragma once

#include "geometry/sampling.h"

#include <functional>
#include <optional>
#include <string>

// Each figure's base conic and the cone over it as equations, derived from
// what the sampling computes (geometry/sampling.cpp), with k = 1 - sin I the
// level's scale and z = p sin I its height, so k = 1 - z/p:
//
// - Ellipse: x = k q cos J, y = k m sin J, so x²/q² + y²/m² = k² (cos²J +
//   sin²J) = k². The base (k = 1) is x²/q² + y²/m² = 1, the whole curve.
// - Hyperbola: x = k q / cos J, y = k m tan J, taken only where cos J >= 0,
//   so x²/q² - y²/m² = k² (1 - sin²J) / cos²J = k². The base is
//   x²/q² - y²/m² = 1, and only its branch on the side of q is drawn
//   (x q > 0): the sweeps from 270 to 360 degrees and from 0 to 85.
// - Parabola: x = 2 q k / tan²J, y = 2 q k / tan J where tan J > 0, each
//   with its mirror (x, -y), so y² = 4 q² k² / tan²J = 2 q k x. The base is
//   y² = 2 q x, both halves drawn, m taking no part.
//
// Each level is thus the base conic scaled by k = 1 - z/p about the z axis,
// and the levels lie on a quadric cone with its apex at (0, 0, p):
//
//   ellipse    x²/q² + y²/m² = (1 - z/p)²
//   hyperbola  x²/q² - y²/m² = (1 - z/p)²
//   parabola   y² = 2 q (1 - z/p) x
//
// each homogeneous of degree two in x, y and 1 - z/p, so that a line through
// the apex lies on the cone as soon as one more of its points does.
namespace conics {

// The figure a plot draws and its numbers, as the sampling takes them.
struct Cone
{
    geometry::Figure figure = geometry::Figure::Ellipse;
    double q = 0.0, m = 0.0, p = 0.0;
};

// A conic in a plane with coordinates (s, t):
//   A s² + B s t + C t² + D s + E t + F = 0.
struct Conic
{
    double A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0, F = 0.0;

    double at(double s, double t) const { return A * s * s + B * s * t + C * t * t + D * s + E * t + F; }
    // The sum of the terms' sizes at a point: the scale a residual is
    // measured against.
    double sizeAt(double s, double t) const;
};

// A quadric in space:
//   xx x² + yy y² + zz z² + xy x y + xz x z + yz y z + x0 x + y0 y + z0 z + c = 0.
struct Quadric
{
    double xx = 0.0, yy = 0.0, zz = 0.0, xy = 0.0, xz = 0.0, yz = 0.0;
    double x0 = 0.0, y0 = 0.0, z0 = 0.0, c = 0.0;

    double at(const geometry::ModelPoint &p) const;
    double sizeAt(const geometry::ModelPoint &p) const;
};

// Whether the numbers make the figure's conic: all finite, q not 0, and m not
// 0 for the ellipse and the hyperbola (the parabola ignores m).
bool hasBase(const Cone &cone);
// Whether they also make a cone: a base and a height p that is finite and
// not 0 (with p = 0 every level lies in the base plane).
bool hasCone(const Cone &cone);

// The base conic in (x, y), as written above with 1 on the right (the
// parabola's with 0): nothing when there is no base.
std::optional<Conic> baseEquation(const Cone &cone);
// The cone's quadric, expanded with 1 - z/p written out: nothing when there
// is no cone.
std::optional<Quadric> coneEquation(const Cone &cone);

// On which side of the y axis the drawn part of the base lies: the sign of
// q for the hyperbola's one branch, 0 for the ellipse and the parabola, whose
// base is drawn whole.
int drawnSide(const Cone &cone);

// A number as text, for a number that is never negative: the caller's, so
// that it writes the user's regional format.
using NumberText = std::function<std::string(double)>;

// An equation twice: plain Unicode text for a label ("x²/30² + y²/15² = 1",
// with "−" for minus) and the same in LaTeX math for TikZ
// ("\frac{x^2}{30^2} + \frac{y^2}{15^2} = 1").
struct EquationText
{
    std::string plain;
    std::string latex;
};

// The base conic with its numbers: "x²/30² + y²/15² = 1", "x²/30² − y²/15² = 1",
// "y² = 60x". A number that is not written with digits alone is put in
// brackets before it is squared: "x²/(2,5)²". Empty texts when there is no
// base.
EquationText baseEquationText(const Cone &cone, const NumberText &number);
// The cone with its numbers: "x²/30² + y²/15² = (1 − z/30)²",
// "y² = 60(1 − z/30)x"; a negative height gives "(1 + z/30)". Empty texts
// when there is no cone.
EquationText coneEquationText(const Cone &cone, const NumberText &number);

// The same conic scaled to 1 on the right when it has a constant term
// (F = -1), else so that its first second-degree term, in the order s², st,
// t², has coefficient 1; unchanged when all its coefficients are 0.
Conic normalised(const Conic &conic);

// A conic in the variables named (UTF-8, as "u" and "v"), in its general
// form with the numbers put in, terms of coefficient 0 left out and a
// coefficient of 1 not written, normalised first: "0,25u² + v² − 3u = 1"
// (LaTeX "0{,}25u^2 + v^2 - 3u = 1"), "v² − 60u = 0".
EquationText conicText(const Conic &conic, const NumberText &number, const std::string &s = "u",
                       const std::string &t = "v");

} // namespace conics

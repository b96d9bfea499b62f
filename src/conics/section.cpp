#include "conics/section.h"

#include "geometry/angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace conics {

namespace {

using geometry::ModelPoint;
using Matrix4 = std::array<std::array<double, 4>, 4>;
using Matrix3 = std::array<std::array<double, 3>, 3>;

double dot(const ModelPoint &a, const ModelPoint &b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

ModelPoint minus(const ModelPoint &a, const ModelPoint &b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

// Cosine and sine of an angle in degrees, exact at the quarter turns, so that
// theta = 90 is the upright plane itself and its equation has no stray terms.
void cosSin(double degrees, double &c, double &s)
{
    const double turns = degrees / 90.0;
    if (turns == std::trunc(turns) && std::abs(turns) < 1e15) {
        static constexpr double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const long long quarter = ((static_cast<long long>(turns) % 4) + 4) % 4;
        c = cs[quarter][0];
        s = cs[quarter][1];
        return;
    }
    const double r = degrees * (std::numbers::pi / 180.0);
    c = std::cos(r);
    s = std::sin(r);
}

// The quadric's symmetric matrix on (x, y, z, 1).
Matrix4 matrixOf(const Quadric &k)
{
    return {{{k.xx, k.xy / 2, k.xz / 2, k.x0 / 2},
             {k.xy / 2, k.yy, k.yz / 2, k.y0 / 2},
             {k.xz / 2, k.yz / 2, k.zz, k.z0 / 2},
             {k.x0 / 2, k.y0 / 2, k.z0 / 2, k.c}}};
}

// The quadric on the plane: the matrix Tᵀ S T, where T's columns are u, v and
// the origin, each on (x, y, z, 1), so that (u, v, 1) T is the model point.
// With sizes = true the same with every entry's size, the sum each
// coefficient's error is measured against.
Matrix3 restricted(const Matrix4 &s, const Frame &f, bool sizes)
{
    const std::array<std::array<double, 4>, 3> t = {
        {{f.u.X, f.u.Y, f.u.Z, 0.0}, {f.v.X, f.v.Y, f.v.Z, 0.0}, {f.origin.X, f.origin.Y, f.origin.Z, 1.0}}};
    Matrix3 r{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    r[a][b] += sizes ? std::abs(t[a][i] * s[i][j] * t[b][j]) : t[a][i] * s[i][j] * t[b][j];
    return r;
}

Conic conicOf(const Matrix3 &r)
{
    return {r[0][0], 2 * r[0][1], r[1][1], 2 * r[0][2], 2 * r[1][2], r[2][2]};
}

// A coefficient that is its terms' sum cancelled to within the tolerance is 0.
double cleaned(double value, double size)
{
    return std::abs(value) <= kTolerance * size ? 0.0 : value;
}

Conic cleaned(const Conic &k, const Conic &size)
{
    return {cleaned(k.A, size.A), cleaned(k.B, size.B), cleaned(k.C, size.C),
            cleaned(k.D, size.D), cleaned(k.E, size.E), cleaned(k.F, size.F)};
}

double determinant(const Conic &k)
{
    const double b = k.B / 2, d = k.D / 2, e = k.E / 2;
    return k.A * (k.C * k.F - e * e) - b * (b * k.F - e * d) + d * (b * e - k.C * d);
}

// The eccentricity of a central conic that is not degenerate, from its
// invariants:
//   e² = 2 r / (eta (A + C) + r),  r = √((A − C)² + B²),
// with eta = 1 where the conic's determinant is negative and -1 where it is
// positive: for the ellipse λ₂ X² + λ₁ Y² = k with |λ₁| ≥ |λ₂| this is
// 1 − λ₂/λ₁, for the hyperbola 1 + b²/a² on its transverse axis.
double centralEccentricity(const Conic &k)
{
    const double r = std::hypot(k.A - k.C, k.B);
    const double eta = determinant(k) < 0.0 ? 1.0 : -1.0;
    return std::sqrt(2.0 * r / (eta * (k.A + k.C) + r));
}

bool isCircle(const Conic &k, const Conic &size)
{
    return std::abs(k.A - k.C) <= kTolerance * (size.A + size.C) && std::abs(k.B) <= kTolerance * size.B;
}

// The apex and the scale of the figure: the lengths its numbers give.
ModelPoint apexOf(const Cone &cone)
{
    return {0.0, 0.0, cone.p};
}

double scaleOf(const Cone &cone, const Plane &plane)
{
    double scale = std::max({std::abs(cone.q), std::abs(cone.p), std::abs(plane.h)});
    if (cone.figure != geometry::Figure::Parabola)
        scale = std::max(scale, std::abs(cone.m));
    return scale;
}

bool throughApex(const Cone &cone, const Plane &plane, const Frame &frame)
{
    return std::abs(dot(frame.normal, minus(apexOf(cone), frame.origin))) <= kTolerance * scaleOf(cone, plane);
}

// The base curve by the sweep's parameter, in degrees, and the range the
// sampling's sweeps cover (see the header).
struct BaseCurve
{
    double from = 0.0, to = 360.0;
    bool closed = true;
};

constexpr double kOutermost = 90.0 - geometry::kSweepStep; // 85 degrees

BaseCurve baseCurve(geometry::Figure figure)
{
    switch (figure) {
    case geometry::Figure::Ellipse:
        return {0.0, 360.0, true};
    case geometry::Figure::Hyperbola:
        return {-kOutermost, kOutermost, false};
    case geometry::Figure::Parabola:
        return {90.0 - kOutermost, 90.0 + kOutermost, false};
    }
    return {};
}

// The base point at parameter phi: the ellipse (q cos, m sin), the
// hyperbola (q / cos, m tan), the parabola (2q cot², 2q cot), which is the
// sampling's point at J = phi and, past 90 degrees, the mirror of its point
// at J = 180 - phi.
ModelPoint basePoint(const Cone &cone, double phi)
{
    double c = 0.0, s = 0.0;
    cosSin(phi, c, s);
    switch (cone.figure) {
    case geometry::Figure::Ellipse:
        return {cone.q * c, cone.m * s, 0.0};
    case geometry::Figure::Hyperbola:
        return {cone.q / c, cone.m * (s / c), 0.0};
    case geometry::Figure::Parabola: {
        const double cot = c / s;
        return {2.0 * cone.q * cot * cot, 2.0 * cone.q * cot, 0.0};
    }
    }
    return {};
}

// The base parameter of a base point on the drawn part, or nothing when the
// point lies off it.
std::optional<double> parameterOf(const Cone &cone, const ModelPoint &b)
{
    constexpr double degrees = 180.0 / std::numbers::pi;
    double phi = 0.0;
    switch (cone.figure) {
    case geometry::Figure::Ellipse:
        return std::atan2(b.Y / cone.m, b.X / cone.q) * degrees;
    case geometry::Figure::Hyperbola:
        if (b.X * cone.q <= 0.0)
            return std::nullopt;
        phi = std::atan(b.Y / cone.m) * degrees;
        break;
    case geometry::Figure::Parabola:
        phi = std::atan2(1.0, b.Y / (2.0 * cone.q)) * degrees;
        break;
    }
    const BaseCurve curve = baseCurve(cone.figure);
    if (phi < curve.from || phi > curve.to)
        return std::nullopt;
    return phi;
}

ModelPoint onGenerator(const ModelPoint &base, const ModelPoint &apex, double t)
{
    return {(1.0 - t) * base.X + t * apex.X, (1.0 - t) * base.Y + t * apex.Y, (1.0 - t) * base.Z + t * apex.Z};
}

// Where the plane meets the generator from the base point at phi: its share
// t of the way to the apex, or nothing when the generator runs parallel to
// the plane.
std::optional<double> crossing(const Cone &cone, const Frame &frame, double phi)
{
    const ModelPoint b = basePoint(cone, phi);
    const double towards = dot(frame.normal, minus(apexOf(cone), b));
    if (towards == 0.0)
        return std::nullopt;
    const double t = dot(frame.normal, minus(frame.origin, b)) / towards;
    if (!std::isfinite(t))
        return std::nullopt;
    return t;
}

bool onSurface(const std::optional<double> &t)
{
    return t && *t >= 0.0 && *t <= topLevel();
}

// The generators the plane holds when it passes through the apex: those from
// the base points on the plane's trace on the base plane, found by putting
// the trace into the base conic, each one segment up to the top level.
std::vector<Polyline> generatorsInPlane(const Cone &cone, const Frame &frame, bool tangent)
{
    const std::optional<Conic> base = baseEquation(cone);
    const ModelPoint &n = frame.normal;
    const double across = n.X * n.X + n.Y * n.Y;
    if (!base || across == 0.0)
        return {}; // the plane z = p: only the apex
    // The trace n_x x + n_y y = n . origin, from its point nearest the z axis
    // along (-n_y, n_x).
    const double r = dot(n, frame.origin) / across;
    const double x0 = r * n.X, y0 = r * n.Y, dx = -n.Y, dy = n.X;
    const Conic &k = *base;
    const double a = k.A * dx * dx + k.B * dx * dy + k.C * dy * dy;
    const double b = 2 * k.A * x0 * dx + k.B * (x0 * dy + y0 * dx) + 2 * k.C * y0 * dy + k.D * dx + k.E * dy;
    const double c = k.at(x0, y0);
    std::vector<double> roots;
    if (tangent) {
        roots.push_back(a != 0.0 ? -b / (2 * a) : (b != 0.0 ? -c / b : 0.0));
    } else if (a == 0.0) {
        if (b != 0.0)
            roots.push_back(-c / b); // the other generator is the one at infinity
    } else {
        const double root = std::sqrt(std::max(0.0, b * b - 4 * a * c));
        // Each root from the formula that does not cancel.
        const double big = -(b + std::copysign(root, b)) / 2;
        roots.push_back(big / a);
        if (big != 0.0)
            roots.push_back(c / big);
    }
    std::vector<Polyline> lines;
    const ModelPoint apex = apexOf(cone);
    for (const double tau : roots) {
        const ModelPoint foot{x0 + tau * dx, y0 + tau * dy, 0.0};
        if (parameterOf(cone, foot))
            lines.push_back({foot, onGenerator(foot, apex, topLevel())});
    }
    return lines;
}

} // namespace

Frame frameOf(const Plane &plane)
{
    double c = 0.0, s = 0.0;
    cosSin(plane.theta, c, s);
    const ModelPoint origin{0.0, 0.0, plane.h};
    if (plane.tilt == Tilt::AboutY)
        return {origin, {c, 0.0, s}, {0.0, 1.0, 0.0}, {-s, 0.0, c}};
    return {origin, {0.0, c, s}, {1.0, 0.0, 0.0}, {0.0, s, -c}};
}

ModelPoint pointOf(const Frame &f, double u, double v)
{
    return {f.origin.X + u * f.u.X + v * f.v.X, f.origin.Y + u * f.u.Y + v * f.v.Y, f.origin.Z + u * f.u.Z + v * f.v.Z};
}

const char *kindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::Ellipse:
        return "ellisse";
    case SectionKind::Circle:
        return "circonferenza";
    case SectionKind::Parabola:
        return "parabola";
    case SectionKind::Hyperbola:
        return "iperbole";
    case SectionKind::Point:
        return "un punto";
    case SectionKind::Line:
        return "una retta";
    case SectionKind::TwoLines:
        return "due rette";
    }
    return "";
}

double topLevel()
{
    return std::sin(geometry::radians(geometry::degreesToRadiansFactor(), geometry::kLastLevel));
}

std::optional<Section> section(const Cone &cone, const Plane &plane)
{
    const std::optional<Quadric> quadric = coneEquation(cone);
    if (!quadric || !std::isfinite(plane.h) || !std::isfinite(plane.theta))
        return std::nullopt;
    const Matrix4 s = matrixOf(*quadric);
    Frame frame = frameOf(plane);
    const Conic raw = conicOf(restricted(s, frame, false));
    const Conic size = conicOf(restricted(s, frame, true));

    // The kind: through the apex or not, and the sign of the quadratic
    // part's determinant AC - B²/4, the same for every plane parallel to this
    // one (a point, an ellipse; a line, a parabola; two lines, a hyperbola),
    // measured against the size of its terms.
    const double delta = raw.A * raw.C - raw.B * raw.B / 4;
    const double deltaSize = size.A * size.C + size.B * size.B / 4;
    const double sign = std::abs(delta) <= kTolerance * deltaSize ? 0.0 : (delta > 0.0 ? 1.0 : -1.0);
    const bool apex = throughApex(cone, plane, frame);

    Section out;
    out.equation = normalised(cleaned(raw, size));
    if (apex)
        out.kind = sign > 0 ? SectionKind::Point : (sign < 0 ? SectionKind::TwoLines : SectionKind::Line);
    else
        out.kind = sign > 0 ? (isCircle(raw, size) ? SectionKind::Circle : SectionKind::Ellipse)
                            : (sign < 0 ? SectionKind::Hyperbola : SectionKind::Parabola);

    // The eccentricity: sections by parallel planes are alike (a homothety
    // about the apex maps one onto another), so through the apex it is that
    // of the parallel plane at the figure's size from it.
    if (sign == 0.0) {
        out.eccentricity = 1.0;
    } else if (out.kind == SectionKind::Circle || (out.kind == SectionKind::Point && isCircle(raw, size))) {
        out.eccentricity = 0.0;
    } else {
        Conic k = out.equation;
        if (apex) {
            const double away = scaleOf(cone, plane);
            frame.origin = {frame.origin.X + away * frame.normal.X, frame.origin.Y + away * frame.normal.Y,
                            frame.origin.Z + away * frame.normal.Z};
            k = cleaned(conicOf(restricted(s, frame, false)), conicOf(restricted(s, frame, true)));
        }
        out.eccentricity = centralEccentricity(k);
    }
    return out;
}

std::vector<Polyline> sectionOnSurface(const Cone &cone, const Plane &plane, double stepDegrees)
{
    const std::optional<Section> cut = section(cone, plane);
    if (!cut || !(stepDegrees > 0.0))
        return {};
    const Frame frame = frameOf(plane);
    switch (cut->kind) {
    case SectionKind::Point:
        return {};
    case SectionKind::Line:
    case SectionKind::TwoLines:
        return generatorsInPlane(cone, frame, cut->kind == SectionKind::Line);
    default:
        break;
    }

    const BaseCurve curve = baseCurve(cone.figure);
    const int steps = std::max(1, int(std::ceil((curve.to - curve.from) / stepDegrees)));
    const auto phiAt = [&](int i) { return i == steps ? curve.to : curve.from + (curve.to - curve.from) * i / steps; };
    const ModelPoint apex = apexOf(cone);
    const auto pointAt = [&](double phi, double t) { return onGenerator(basePoint(cone, phi), apex, t); };
    // Where the section leaves the surface between a parameter on it and one
    // off it, halved down to the last bit: the point on it.
    const auto edge = [&](double on, double off) {
        for (int i = 0; i < 64; ++i) {
            const double mid = (on + off) / 2;
            if (mid == on || mid == off)
                break;
            (onSurface(crossing(cone, frame, mid)) ? on : off) = mid;
        }
        return pointAt(on, *crossing(cone, frame, on));
    };

    std::vector<Polyline> lines;
    bool open = false;
    for (int i = 0; i <= steps; ++i) {
        const double phi = phiAt(i);
        const std::optional<double> t = crossing(cone, frame, phi);
        const bool on = onSurface(t);
        if (on && !open) {
            lines.emplace_back();
            if (i > 0)
                lines.back().push_back(edge(phi, phiAt(i - 1)));
            open = true;
        } else if (!on && open) {
            lines.back().push_back(edge(phiAt(i - 1), phi));
            open = false;
        }
        if (on)
            lines.back().push_back(pointAt(phi, *t));
    }
    // The ellipse's curve comes back to where it began: a section through
    // that point is one polyline, not two.
    if (curve.closed && lines.size() > 1 && onSurface(crossing(cone, frame, curve.from)) && open) {
        Polyline &last = lines.back();
        last.insert(last.end(), lines.front().begin() + 1, lines.front().end());
        lines.front() = std::move(last);
        lines.pop_back();
    }
    return lines;
}

} // namespace conics

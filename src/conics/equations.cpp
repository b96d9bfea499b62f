/*
 * Turns a figure and its q, m and p into coefficients to compute with and into label and LaTeX
 * text to show. The two routes are separate: the texts are put together from the numbers, not read
 * back from the coefficients, so a change of sign or form in one must be repeated in the other.
 * Both are gated by the same two predicates, and without a base or a cone the result is an empty
 * optional or empty texts. Conics with arbitrary coefficients take a third path, scaled first and
 * then written term by term. Nothing keeps state between calls.
 */
#include "conics/equations.h"

#include <algorithm>
#include <cmath>

namespace conics {

namespace {

bool finite(const Cone &cone)
{
    return std::isfinite(cone.q) && std::isfinite(cone.m) && std::isfinite(cone.p);
}

// The empty check matters because all_of holds for an empty range. Grouping spaces, decimal marks
// and exponents all make this false.
bool digitsOnly(const std::string &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number's text in LaTeX math: a decimal comma taken as an ordinary
// character ("2{,}5", not "2, 5"), a space that groups digits a thin space.
std::string latexNumber(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            out += "{,}";
        } else if (text.compare(i, 2, "\u00a0") == 0) { // no-break space
            out += "\\,";
            // The space is two bytes in UTF-8: this skips one and the loop's own step the other.
            i += 1;
        } else if (text.compare(i, 3, "\u202f") == 0 || text.compare(i, 3, "\u2009") == 0) {
            out += "\\,";
            // Three bytes here, so two are skipped before the loop's step.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// |value| squared: "30²", or "(2,5)²" when its text is not digits alone.
std::string plainSquare(double value, const NumberText &number)
{
    // Dropping the sign leaves the square unchanged and keeps to NumberText's rule of no negative
    // numbers: q = -30 gives "30²".
    const std::string text = number(std::abs(value));
    return digitsOnly(text) ? text + "²" : "(" + text + ")²";
}

std::string latexSquare(double value, const NumberText &number)
{
    const std::string text = number(std::abs(value));
    return digitsOnly(text) ? text + "^2" : "(" + latexNumber(text) + ")^2";
}

// 1 - z/p as text, "1 + z/|p|" for a negative p.
EquationText levelScaleText(double p, const NumberText &number)
{
    const std::string text = number(std::abs(p));
    const bool down = p < 0.0;
    return {std::string("1 ") + (down ? "+" : "−") + " z/" + text,
            std::string("1 ") + (down ? "+" : "-") + " \\frac{z}{" + latexNumber(text) + "}"};
}

} // namespace

// Never less than |at(s, t)|, since no terms cancel here.
double Conic::sizeAt(double s, double t) const
{
    return std::abs(A * s * s) + std::abs(B * s * t) + std::abs(C * t * t) + std::abs(D * s) + std::abs(E * t)
           + std::abs(F);
}

double Quadric::at(const geometry::ModelPoint &p) const
{
    return xx * p.X * p.X + yy * p.Y * p.Y + zz * p.Z * p.Z + xy * p.X * p.Y + xz * p.X * p.Z + yz * p.Y * p.Z
           + x0 * p.X + y0 * p.Y + z0 * p.Z + c;
}

double Quadric::sizeAt(const geometry::ModelPoint &p) const
{
    return std::abs(xx * p.X * p.X) + std::abs(yy * p.Y * p.Y) + std::abs(zz * p.Z * p.Z) + std::abs(xy * p.X * p.Y)
           + std::abs(xz * p.X * p.Z) + std::abs(yz * p.Y * p.Z) + std::abs(x0 * p.X) + std::abs(y0 * p.Y)
           + std::abs(z0 * p.Z) + std::abs(c);
}

bool hasBase(const Cone &cone)
{
    // These are the numbers baseEquation divides by. A parabola may have m = 0, but a non-finite m
    // still rules it out.
    return finite(cone) && cone.q != 0.0 && (cone.figure == geometry::Figure::Parabola || cone.m != 0.0);
}

bool hasCone(const Cone &cone)
{
    return hasBase(cone) && cone.p != 0.0;
}

std::optional<Conic> baseEquation(const Cone &cone)
{
    if (!hasBase(cone))
        return std::nullopt;
    const double q = cone.q, m = cone.m;
    switch (cone.figure) {
    case geometry::Figure::Ellipse:
        return Conic{1.0 / (q * q), 0.0, 1.0 / (m * m), 0.0, 0.0, -1.0};
    case geometry::Figure::Hyperbola:
        return Conic{1.0 / (q * q), 0.0, -1.0 / (m * m), 0.0, 0.0, -1.0};
    case geometry::Figure::Parabola:
        return Conic{0.0, 0.0, 1.0, -2.0 * q, 0.0, 0.0};
    }
    return std::nullopt;
}

std::optional<Quadric> coneEquation(const Cone &cone)
{
    if (!hasCone(cone))
        return std::nullopt;
    const double q = cone.q, m = cone.m, p = cone.p;
    // Coefficients not set below keep their default of 0.
    Quadric k;
    switch (cone.figure) {
    case geometry::Figure::Ellipse:
    case geometry::Figure::Hyperbola:
        // x²/q² ± y²/m² - (1 - z/p)² = 0, with (1 - z/p)² = 1 - 2z/p + z²/p².
        k.xx = 1.0 / (q * q);
        k.yy = (cone.figure == geometry::Figure::Ellipse ? 1.0 : -1.0) / (m * m);
        k.zz = -1.0 / (p * p);
        // With p = 30 the apex checks out: zz·900 + z0·30 + c = -1 + 2 - 1 = 0.
        k.z0 = 2.0 / p;
        k.c = -1.0;
        break;
    case geometry::Figure::Parabola:
        // y² - 2q (1 - z/p) x = y² - 2q x + (2q/p) x z = 0.
        k.yy = 1.0;
        k.x0 = -2.0 * q;
        // With q = 30 and p = 60 this is 1 and x0 is -60, so at z = 60 the x terms cancel and y² =
        // 0 is left.
        k.xz = 2.0 * q / p;
        break;
    }
    return k;
}

int drawnSide(const Cone &cone)
{
    // A hyperbola without a base also gives 0, so 0 alone does not prove that the whole base is
    // drawn.
    if (cone.figure != geometry::Figure::Hyperbola || !hasBase(cone))
        return 0;
    return cone.q > 0.0 ? 1 : -1;
}

EquationText baseEquationText(const Cone &cone, const NumberText &number)
{
    if (!hasBase(cone))
        return {};
    switch (cone.figure) {
    case geometry::Figure::Ellipse:
    case geometry::Figure::Hyperbola: {
        const bool ellipse = cone.figure == geometry::Figure::Ellipse;
        return {"x²/" + plainSquare(cone.q, number) + (ellipse ? " + " : " − ") + "y²/" + plainSquare(cone.m, number)
                    + " = 1",
                "\\frac{x^2}{" + latexSquare(cone.q, number) + "}" + (ellipse ? " + " : " - ") + "\\frac{y^2}{"
                    + latexSquare(cone.m, number) + "} = 1"};
    }
    case geometry::Figure::Parabola: {
        // The sign is written apart from the size, as number takes no negatives: q = -30 gives "y²
        // = −60x".
        const std::string twoQ = number(std::abs(2.0 * cone.q));
        const bool negative = cone.q < 0.0;
        return {"y² = " + std::string(negative ? "−" : "") + twoQ + "x",
                "y^2 = " + std::string(negative ? "-" : "") + latexNumber(twoQ) + "x"};
    }
    }
    return {};
}

EquationText coneEquationText(const Cone &cone, const NumberText &number)
{
    if (!hasCone(cone))
        return {};
    const EquationText scale = levelScaleText(cone.p, number);
    if (cone.figure == geometry::Figure::Parabola) {
        const std::string twoQ = number(std::abs(2.0 * cone.q));
        const bool negative = cone.q < 0.0;
        return {"y² = " + std::string(negative ? "−" : "") + twoQ + "(" + scale.plain + ")x",
                "y^2 = " + std::string(negative ? "-" : "") + latexNumber(twoQ) + "\\left(" + scale.latex
                    + "\\right)x"};
    }
    const EquationText base = baseEquationText(cone, number);
    // The base's left-hand side, with (1 - z/p)² for its 1.
    const auto lhs = [](const std::string &text) { return text.substr(0, text.size() - 1); };
    return {lhs(base.plain) + "(" + scale.plain + ")²", lhs(base.latex) + "\\left(" + scale.latex + "\\right)^2"};
}

// Dividing by one nonzero number keeps the same curve but may flip every sign: A = -1, F = 4 is
// divided by -4 and becomes A = 0.25, F = -1.
Conic normalised(const Conic &k)
{
    double by = 0.0;
    if (k.F != 0.0)
        by = -k.F;
    else
        for (const double c : {k.A, k.B, k.C, k.D, k.E})
            if (c != 0.0) {
                by = c;
                break;
            }
    if (by == 0.0)
        return k;
    return {k.A / by, k.B / by, k.C / by, k.D / by, k.E / by, k.F / by};
}

EquationText conicText(const Conic &conic, const NumberText &number, const std::string &s, const std::string &t)
{
    const Conic k = normalised(conic);
    struct Term
    {
        double coefficient;
        std::string plain, latex;
    };
    const Term terms[] = {
        {k.A, s + "²", s + "^2"}, {k.B, s + t, s + t}, {k.C, t + "²", t + "^2"}, {k.D, s, s}, {k.E, t, t},
    };
    const std::string one = number(1.0);
    EquationText out;
    for (const Term &term : terms) {
        // Also skips the -0.0 that normalising by a negative number can leave.
        if (term.coefficient == 0.0)
            continue;
        const bool negative = term.coefficient < 0.0;
        // The first term written takes a bare minus or nothing, later ones a spaced sign.
        // Emptiness is tested rather than the index because leading terms may have been skipped.
        const bool first = out.plain.empty();
        out.plain += first ? (negative ? "−" : "") : (negative ? " − " : " + ");
        out.latex += first ? (negative ? "-" : "") : (negative ? " - " : " + ");
        const std::string size = number(std::abs(term.coefficient));
        // Compared as text, so a coefficient the caller's format rounds to the same text as 1 is
        // left out as well.
        if (size != one) {
            out.plain += size;
            out.latex += latexNumber(size);
        }
        out.plain += term.plain;
        out.latex += term.latex;
    }
    // All five terms were zero, so the left-hand side still needs something: "0 = 0", or "0 = 1"
    // with a constant.
    if (out.plain.empty()) {
        out.plain = "0";
        out.latex = "0";
    }
    // After normalising, a nonzero F is -1, which moves to the right as 1.
    const std::string right = k.F != 0.0 ? " = 1" : " = 0";
    out.plain += right;
    out.latex += right;
    return out;
}

} // namespace conics

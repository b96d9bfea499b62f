// The cone cut by a plane, on sections worked out by hand: the kind, the
// eccentricity and the equation in the plane's coordinates (u along the
// tilt, v along its axis), and the dots where the plane meets the drawn
// surface.
#include "conics/section.h"

#include "geometry/angles.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
const double c15 = std::cos(15.0 * std::numbers::pi / 180), c30 = r3 / 2, c45 = r2 / 2, c60 = 0.5;
const double c75 = std::cos(75.0 * std::numbers::pi / 180), s75 = std::sin(75.0 * std::numbers::pi / 180);

std::string italian(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    std::string out = text;
    for (char &c : out)
        if (c == '.')
            c = ',';
    return out;
}

double largest(const conics::Conic &k)
{
    return std::max({std::abs(k.A), std::abs(k.B), std::abs(k.C), std::abs(k.D), std::abs(k.E), std::abs(k.F)});
}

} // namespace

Q_DECLARE_METATYPE(conics::Cone)
Q_DECLARE_METATYPE(conics::Plane)
Q_DECLARE_METATYPE(conics::Conic)
Q_DECLARE_METATYPE(conics::SectionKind)

class TestConicSection : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void texts_data();
    void texts();
    void dots_data();
    void dots();
    void levelsAreSections_data();
    void levelsAreSections();
    void noSection();
};

using conics::SectionKind;
using conics::Tilt;
using geometry::Figure;

void TestConicSection::kinds_data()
{
    QTest::addColumn<conics::Cone>("cone");
    QTest::addColumn<conics::Plane>("plane");
    QTest::addColumn<SectionKind>("kind");
    QTest::addColumn<double>("eccentricity");
    QTest::addColumn<conics::Conic>("equation"); // normalised: F = -1, or the first of A, B, C is 1

    // The plane z = h meets each cone in its base scaled by w = 1 - h/p, of
    // the same kind and eccentricity: here w = 3/4, semi-axes 15 and 7.5,
    // e = √(1 - m²/q²) = √(3/4); tilted about x, u runs along y.
    const conics::Cone ellipse{Figure::Ellipse, 20, 10, 40};
    QTest::newRow("ellipse, z = h") << ellipse << conics::Plane{10, 0, Tilt::AboutY} << SectionKind::Ellipse
                                    << std::sqrt(0.75) << conics::Conic{1 / 225.0, 0, 1 / 56.25, 0, 0, -1};
    QTest::newRow("ellipse, z = h, about x") << ellipse << conics::Plane{10, 0, Tilt::AboutX} << SectionKind::Ellipse
                                             << std::sqrt(0.75) << conics::Conic{1 / 56.25, 0, 1 / 225.0, 0, 0, -1};
    QTest::newRow("circle, z = h") << conics::Cone{Figure::Ellipse, 10, 10, 10} << conics::Plane{5, 0, Tilt::AboutY}
                                   << SectionKind::Circle << 0.0 << conics::Conic{1 / 25.0, 0, 1 / 25.0, 0, 0, -1};
    // w = 1/2: u²/10² - v²/5² = 1, e = √(1 + m²/q²).
    QTest::newRow("hyperbola, z = h") << conics::Cone{Figure::Hyperbola, 20, 10, 40}
                                      << conics::Plane{20, 0, Tilt::AboutY} << SectionKind::Hyperbola << std::sqrt(1.25)
                                      << conics::Conic{1 / 100.0, 0, -1 / 25.0, 0, 0, -1};
    // w = 1/2: v² = 2 q w u = 10u.
    QTest::newRow("parabola, z = h") << conics::Cone{Figure::Parabola, 10, 0, 40} << conics::Plane{20, 0, Tilt::AboutY}
                                     << SectionKind::Parabola << 1.0 << conics::Conic{0, 0, 1, -10, 0, 0};

    // The circular cone q = m = 10, p = 10√3: half-angle alpha = 30° at the
    // apex (tan alpha = q/p), x² + y² = (p - z)²/3. A plane tilted by theta
    // makes beta = 90° - theta with the axis, and e = cos beta / cos alpha:
    // below 60° an ellipse, at 60° the parabola, above it a hyperbola.
    // theta = 30°, h = 0: x = u √3/2, z = u/2, y = v, so 3u²/4 + v² =
    // (p - u/2)²/3, that is 2u² + 3v² + p u = p², or u²/150 + v²/100 +
    // u/(10√3) = 1; with the square completed 2(u + p/4)² + 3v² = 9p²/8,
    // a² = 9p²/16, b² = 3p²/8, e² = 1 - 2/3: e = 1/√3 = cos 60° / cos 30°.
    const conics::Cone circular{Figure::Ellipse, 10, 10, 10 * r3};
    QTest::newRow("circular, 30 degrees") << circular << conics::Plane{0, 30, Tilt::AboutY} << SectionKind::Ellipse
                                          << c60 / c30 << conics::Conic{1 / 150.0, 0, 1 / 100.0, 1 / (10 * r3), 0, -1};
    QTest::newRow("circular, -30 degrees")
        << circular << conics::Plane{0, -30, Tilt::AboutY} << SectionKind::Ellipse << c60 / c30
        << conics::Conic{1 / 150.0, 0, 1 / 100.0, -1 / (10 * r3), 0, -1};
    // theta = 60°: x = u/2, z = u √3/2: (u²/4 + v²)/100 = (1 - u/20)², the
    // u² terms cancel: v²/100 + u/10 = 1.
    QTest::newRow("circular, the parabola's angle")
        << circular << conics::Plane{0, 60, Tilt::AboutY} << SectionKind::Parabola << 1.0
        << conics::Conic{0, 0, 1 / 100.0, 1 / 10.0, 0, -1};
    // theta = 75°: (c²u² + v²)/100 = (1 - s u/(10√3))², c and s its cosine
    // and sine; e = cos 15° / cos 30° = 1.115.
    QTest::newRow("circular, 75 degrees")
        << circular << conics::Plane{0, 75, Tilt::AboutY} << SectionKind::Hyperbola << c15 / c30
        << conics::Conic{c75 * c75 / 100 - s75 * s75 / 300, 0, 1 / 100.0, 2 * s75 / (10 * r3), 0, -1};
    // About x by 45°: y = u/√2, z = u/√2, x = v: (u²/2 + v²)/100 =
    // (1 - u/(10√6))², u²/300 + v²/100 + u/(5√6) = 1; e = cos 45° / cos 30°.
    QTest::newRow("circular, 45 degrees about x")
        << circular << conics::Plane{0, 45, Tilt::AboutX} << SectionKind::Ellipse << c45 / c30
        << conics::Conic{1 / 300.0, 0, 1 / 100.0, 1 / (5 * std::sqrt(6.0)), 0, -1};

    // Through the apex (h = p): the same rule for the eccentricity, which
    // every plane parallel to it shares. Flat: u² + v² = 0, a point. At the
    // parabola's angle: (u²/4 + v²)/100 = (u/20)², v² = 0, the line along
    // which the plane touches the cone. At 75°: the quadratic part of the
    // row above, no constant, two lines.
    QTest::newRow("circular, flat through the apex") << circular << conics::Plane{10 * r3, 0, Tilt::AboutY}
                                                     << SectionKind::Point << 0.0 << conics::Conic{1, 0, 1, 0, 0, 0};
    QTest::newRow("circular, through the apex at the parabola's angle")
        << circular << conics::Plane{10 * r3, 60, Tilt::AboutY} << SectionKind::Line << 1.0
        << conics::Conic{0, 0, 1, 0, 0, 0};
    const double a75 = c75 * c75 / 100 - s75 * s75 / 300;
    QTest::newRow("circular, through the apex at 75 degrees")
        << circular << conics::Plane{10 * r3, 75, Tilt::AboutY} << SectionKind::TwoLines << c15 / c30
        << conics::Conic{1, 0, (1 / 100.0) / a75, 0, 0, 0};
    // Upright through the axis (x = 0, u along z): v²/100 = (1 - u/40)²,
    // -u²/1600 + v²/100 + u/20 = 1, the generators v = ±10(1 - u/40). The
    // parallel planes x = c give (z - p)²/p² - y²/m² = c²/q², transverse
    // along z, e² = 1 + m²/p² = 1 + 1/16.
    QTest::newRow("ellipse, upright through the axis")
        << ellipse << conics::Plane{0, 90, Tilt::AboutY} << SectionKind::TwoLines << std::sqrt(1.0625)
        << conics::Conic{-1 / 1600.0, 0, 1 / 100.0, 1 / 20.0, 0, -1};

    // A cone that is not circular: q = 20, m = 10, p = 10, tilted by 45°.
    // About y: x = z = u/√2, y = v: u²/800 + v²/100 = (1 - u/(10√2))²,
    // -3u²/800 + v²/100 + (√2/10)u = 1; completed,
    // (9/800)(u - u₀)² - (3/100)v² = 1: a² = 800/9, b² = 100/3,
    // e² = 1 + 3/8 = 11/8. About x, y = z = u/√2, x = v: the u² terms cancel,
    // the plane runs along a generator (m = p): v²/400 + (√2/10)u = 1.
    const conics::Cone oblong{Figure::Ellipse, 20, 10, 10};
    QTest::newRow("ellipse, 45 degrees about y")
        << oblong << conics::Plane{0, 45, Tilt::AboutY} << SectionKind::Hyperbola << std::sqrt(11.0 / 8)
        << conics::Conic{-3 / 800.0, 0, 1 / 100.0, r2 / 10, 0, -1};
    QTest::newRow("ellipse, 45 degrees about x")
        << oblong << conics::Plane{0, 45, Tilt::AboutX} << SectionKind::Parabola << 1.0
        << conics::Conic{0, 0, 1 / 400.0, r2 / 10, 0, -1};
    // The hyperbola's cone q = m = p = 10 about x by 45°: y = z = u/√2,
    // x = v: v²/100 - u²/200 = (1 - u/(10√2))², -u²/100 + v²/100 +
    // (√2/10)u = 1, completed v²/100 - (u - 5√2)²/100 = 1/2: rectangular,
    // e = √2.
    QTest::newRow("hyperbola, 45 degrees about x")
        << conics::Cone{Figure::Hyperbola, 10, 10, 10} << conics::Plane{0, 45, Tilt::AboutX} << SectionKind::Hyperbola
        << r2 << conics::Conic{-1 / 100.0, 0, 1 / 100.0, r2 / 10, 0, -1};

    // The parabola's cone y² = 2q(1 - z/p)x, q = p = 10, through (0, 0, 0),
    // which lies on it. About y by theta: x = u cos, z = u sin, y = v:
    // v² = 2q u cos (1 - u sin/p). At 45°: u² + v² - 10√2 u = 0, a circle
    // (the cone's circular sections); at -45°: -u² + v² - 10√2 u = 0,
    // rectangular, e = √2. About x by 45°: y = z = u/√2, x = v:
    // u²/2 = 20v(1 - u/(10√2)), ½u² + √2 uv - 20v = 0; its quadratic part
    // has eigenvalues 1 and -1/2 and the constant after the centre is
    // -Δ/δ = -100, so X² - Y²/2 = -100, Y²/200 - X²/100 = 1: e² = 3/2.
    const conics::Cone parabola{Figure::Parabola, 10, 0, 10};
    QTest::newRow("parabola, 45 degrees about y: a circle")
        << parabola << conics::Plane{0, 45, Tilt::AboutY} << SectionKind::Circle << 0.0
        << conics::Conic{1, 0, 1, -10 * r2, 0, 0};
    QTest::newRow("parabola, -45 degrees about y")
        << parabola << conics::Plane{0, -45, Tilt::AboutY} << SectionKind::Hyperbola << r2
        << conics::Conic{1, 0, -1, 10 * r2, 0, 0};
    QTest::newRow("parabola, 45 degrees about x")
        << parabola << conics::Plane{0, 45, Tilt::AboutX} << SectionKind::Hyperbola << std::sqrt(1.5)
        << conics::Conic{1, 2 * r2, 0, 0, -40, 0};
    // Through its apex. z = p: y² = 0, the plane touches the cone along the
    // line (x, 0, p). Upright, x = 0: y² = 0 again, along the z axis. Upright,
    // y = 0 (about x, u along z, v = x): 0 = 2q v(1 - u/p), uv - 10v = 0, the
    // z axis and the line (x, 0, p); the parallel planes y = c give
    // x (p - z) = c²p/(2q), rectangular: e = √2.
    QTest::newRow("parabola, flat through the apex") << parabola << conics::Plane{10, 0, Tilt::AboutY}
                                                     << SectionKind::Line << 1.0 << conics::Conic{0, 0, 1, 0, 0, 0};
    QTest::newRow("parabola, upright about y") << parabola << conics::Plane{0, 90, Tilt::AboutY} << SectionKind::Line
                                               << 1.0 << conics::Conic{0, 0, 1, 0, 0, 0};
    QTest::newRow("parabola, upright about x") << parabola << conics::Plane{0, 90, Tilt::AboutX}
                                               << SectionKind::TwoLines << r2 << conics::Conic{0, 1, 0, 0, -10, 0};
}

void TestConicSection::kinds()
{
    QFETCH(conics::Cone, cone);
    QFETCH(conics::Plane, plane);
    QFETCH(SectionKind, kind);
    QFETCH(double, eccentricity);
    QFETCH(conics::Conic, equation);

    const std::optional<conics::Section> cut = conics::section(cone, plane);
    QVERIFY(cut);
    QCOMPARE(QString(conics::kindName(cut->kind)), QString(conics::kindName(kind)));
    QVERIFY2(std::abs(cut->eccentricity - eccentricity) <= 1e-12,
             qPrintable(QString::number(cut->eccentricity, 'g', 17)));
    // A coefficient that is 0 is exactly 0, as the equation's text leaves
    // its term out; the others within rounding.
    const double scale = largest(equation);
    const double got[] = {cut->equation.A, cut->equation.B, cut->equation.C,
                          cut->equation.D, cut->equation.E, cut->equation.F};
    const double want[] = {equation.A, equation.B, equation.C, equation.D, equation.E, equation.F};
    for (int i = 0; i < 6; ++i) {
        const QString which = QStringLiteral("coefficient %1: %2 for %3")
                                  .arg(QChar("ABCDEF"[i]))
                                  .arg(got[i], 0, 'g', 17)
                                  .arg(want[i], 0, 'g', 17);
        if (want[i] == 0.0)
            QVERIFY2(got[i] == 0.0, qPrintable(which));
        else
            QVERIFY2(std::abs(got[i] - want[i]) <= 1e-12 * scale, qPrintable(which));
    }
}

void TestConicSection::texts_data()
{
    QTest::addColumn<conics::Cone>("cone");
    QTest::addColumn<conics::Plane>("plane");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("latex");

    QTest::newRow("parabola, z = h") << conics::Cone{Figure::Parabola, 10, 0, 40} << conics::Plane{20, 0, Tilt::AboutY}
                                     << u"v² − 10u = 0"_qs << u"v^2 - 10u = 0"_qs;
    QTest::newRow("ellipse, z = h") << conics::Cone{Figure::Ellipse, 20, 10, 20} << conics::Plane{10, 0, Tilt::AboutY}
                                    << u"0,01u² + 0,04v² = 1"_qs << u"0{,}01u^2 + 0{,}04v^2 = 1"_qs;
    QTest::newRow("circular, the parabola's angle")
        << conics::Cone{Figure::Ellipse, 10, 10, 10 * r3} << conics::Plane{0, 60, Tilt::AboutY}
        << u"0,01v² + 0,1u = 1"_qs << u"0{,}01v^2 + 0{,}1u = 1"_qs;
    QTest::newRow("parabola, a circle") << conics::Cone{Figure::Parabola, 10, 0, 10}
                                        << conics::Plane{0, 45, Tilt::AboutY} << u"u² + v² − 14,142135623731u = 0"_qs
                                        << u"u^2 + v^2 - 14{,}142135623731u = 0"_qs;
    QTest::newRow("parabola, two lines") << conics::Cone{Figure::Parabola, 10, 0, 10}
                                         << conics::Plane{0, 90, Tilt::AboutX} << u"uv − 10v = 0"_qs
                                         << u"uv - 10v = 0"_qs;
    QTest::newRow("hyperbola, z = h") << conics::Cone{Figure::Hyperbola, 20, 10, 40}
                                      << conics::Plane{20, 0, Tilt::AboutY} << u"0,01u² − 0,04v² = 1"_qs
                                      << u"0{,}01u^2 - 0{,}04v^2 = 1"_qs;
}

void TestConicSection::texts()
{
    QFETCH(conics::Cone, cone);
    QFETCH(conics::Plane, plane);
    const std::optional<conics::Section> cut = conics::section(cone, plane);
    QVERIFY(cut);
    const conics::EquationText text = conics::conicText(cut->equation, italian);
    QTEST(QString::fromStdString(text.plain), "plain");
    QTEST(QString::fromStdString(text.latex), "latex");
}

void TestConicSection::dots_data()
{
    QTest::addColumn<conics::Cone>("cone");
    QTest::addColumn<conics::Plane>("plane");
    QTest::addColumn<int>("polylines"); // -1: not counted
    QTest::addColumn<bool>("closed");

    const conics::Cone ellipse{Figure::Ellipse, 20, 10, 40};
    const conics::Cone circular{Figure::Ellipse, 10, 10, 10 * r3};
    const conics::Cone parabola{Figure::Parabola, 10, 0, 10};
    // The top level lies at 40 sin 60° = 34.64.
    QTest::newRow("ellipse, z = h: a closed ring") << ellipse << conics::Plane{10, 0, Tilt::AboutY} << 1 << true;
    QTest::newRow("ellipse, above the top") << ellipse << conics::Plane{36, 0, Tilt::AboutY} << 0 << false;
    QTest::newRow("ellipse, through the base") << ellipse << conics::Plane{0, 30, Tilt::AboutY} << 1 << false;
    QTest::newRow("ellipse, through the top, about x") << ellipse << conics::Plane{34, 60, Tilt::AboutX} << 1 << false;
    QTest::newRow("ellipse, upright through the axis") << ellipse << conics::Plane{0, 90, Tilt::AboutY} << 2 << false;
    QTest::newRow("circular, through the apex at 75 degrees")
        << circular << conics::Plane{10 * r3, 75, Tilt::AboutY} << 2 << false;
    QTest::newRow("circular, along a generator") << circular << conics::Plane{10 * r3, 60, Tilt::AboutY} << 1 << false;
    QTest::newRow("circular, the parabola's angle") << circular << conics::Plane{3, 60, Tilt::AboutY} << 1 << false;
    QTest::newRow("circular, flat through the apex")
        << circular << conics::Plane{10 * r3, 0, Tilt::AboutY} << 0 << false;
    QTest::newRow("hyperbola, z = h") << conics::Cone{Figure::Hyperbola, 20, 10, 40}
                                      << conics::Plane{20, 0, Tilt::AboutY} << 1 << false;
    QTest::newRow("hyperbola, 45 degrees about x")
        << conics::Cone{Figure::Hyperbola, 10, 10, 10} << conics::Plane{2, 45, Tilt::AboutX} << -1 << false;
    // Through the vertex, the circle rises on both sides to the top level.
    QTest::newRow("parabola, a circle") << parabola << conics::Plane{0, 45, Tilt::AboutY} << 1 << false;
    QTest::newRow("parabola, -45 degrees") << parabola << conics::Plane{3, -45, Tilt::AboutY} << -1 << false;
    QTest::newRow("parabola, 45 degrees about x") << parabola << conics::Plane{1, 45, Tilt::AboutX} << -1 << false;
    // The z axis, its one generator on the drawn surface.
    QTest::newRow("parabola, upright about x") << parabola << conics::Plane{0, 90, Tilt::AboutX} << 1 << false;
    QTest::newRow("parabola, upright about y") << parabola << conics::Plane{0, 90, Tilt::AboutY} << 1 << false;
}

// Every dot lies on the plane within 1e-9 of the figure's size, on the cone
// within 1e-9 of its terms' sizes, between the base and the top level, on the
// hyperbola's drawn branch, and on the section's equation in the plane's
// coordinates; a polyline that is not closed ends at the base or the top
// level, or, for the hyperbola and the parabola, at their last sweeps.
void TestConicSection::dots()
{
    QFETCH(conics::Cone, cone);
    QFETCH(conics::Plane, plane);
    QFETCH(int, polylines);
    QFETCH(bool, closed);

    const std::vector<conics::Polyline> lines = conics::sectionOnSurface(cone, plane);
    if (polylines >= 0)
        QCOMPARE(int(lines.size()), polylines);
    QVERIFY(polylines != -1 || !lines.empty());
    const std::optional<conics::Quadric> quadric = conics::coneEquation(cone);
    const std::optional<conics::Section> cut = conics::section(cone, plane);
    QVERIFY(quadric && cut);
    const conics::Frame frame = conics::frameOf(plane);
    const double size = std::max({std::abs(cone.q), std::abs(cone.m), std::abs(cone.p), std::abs(plane.h)});
    const double top = conics::topLevel();
    const auto dot = [](const geometry::ModelPoint &a, const geometry::ModelPoint &b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
    };
    for (const conics::Polyline &line : lines) {
        QVERIFY(line.size() >= 2);
        for (const geometry::ModelPoint &point : line) {
            const QString where = QStringLiteral("(%1, %2, %3)")
                                      .arg(point.X, 0, 'g', 17)
                                      .arg(point.Y, 0, 'g', 17)
                                      .arg(point.Z, 0, 'g', 17);
            const geometry::ModelPoint d{point.X - frame.origin.X, point.Y - frame.origin.Y, point.Z - frame.origin.Z};
            QVERIFY2(std::abs(dot(frame.normal, d)) <= 1e-9 * size, qPrintable(where));
            QVERIFY2(std::abs(quadric->at(point)) <= 1e-9 * quadric->sizeAt(point), qPrintable(where));
            const double level = point.Z / cone.p;
            QVERIFY2(level >= -1e-12 && level <= top + 1e-12, qPrintable(where));
            if (conics::drawnSide(cone) != 0)
                QVERIFY2(point.X * conics::drawnSide(cone) > 0.0, qPrintable(where));
            const double u = dot(frame.u, d), v = dot(frame.v, d);
            QVERIFY2(std::abs(cut->equation.at(u, v)) <= 1e-9 * cut->equation.sizeAt(u, v) + 1e-12, qPrintable(where));
        }
        const geometry::ModelPoint &first = line.front(), &last = line.back();
        const bool isClosed = first.X == last.X && first.Y == last.Y && first.Z == last.Z;
        QCOMPARE(isClosed, closed);
        if (!isClosed && cone.figure == Figure::Ellipse)
            for (const geometry::ModelPoint &end : {first, last}) {
                const double level = end.Z / cone.p;
                QVERIFY2(std::abs(level) <= 1e-9 || std::abs(level - top) <= 1e-9,
                         qPrintable(QString::number(level, 'g', 17)));
            }
    }
    // The plane z = h: every dot at that height.
    if (plane.theta == 0.0)
        for (const conics::Polyline &line : lines)
            for (const geometry::ModelPoint &point : line)
                QCOMPARE(point.Z, plane.h);
}

void TestConicSection::levelsAreSections_data()
{
    QTest::addColumn<conics::Cone>("cone");
    QTest::newRow("ellipse") << conics::Cone{Figure::Ellipse, 30, 15, 30};
    QTest::newRow("hyperbola") << conics::Cone{Figure::Hyperbola, -20, 5.5, 40};
    QTest::newRow("parabola") << conics::Cone{Figure::Parabola, 7.5, 0, -10};
}

// Each level the sampling draws is the section by the plane at its height:
// every point of it, the parabola's mirrors included, satisfies that
// section's equation in (u, v) = (x, y) within 1e-9 of its terms' sizes,
// and the section has the base's kind and eccentricity.
void TestConicSection::levelsAreSections()
{
    QFETCH(conics::Cone, cone);
    geometry::ConeRun run;
    run.figure = cone.figure;
    run.PQ = cone.q;
    run.PM = cone.m;
    run.PP = cone.p;
    run.P1 = geometry::degreesToRadiansFactor();
    const geometry::SweepTables &angles = geometry::sweepTablesFor(run.P1);
    const std::optional<conics::Section> base = conics::section(cone, {0, 0, Tilt::AboutY});
    QVERIFY(base);
    for (int level = 0; level < geometry::kLevels; ++level) {
        const double SI = angles.levelSines[level];
        const std::optional<conics::Section> cut = conics::section(cone, {SI * cone.p, 0, Tilt::AboutY});
        QVERIFY(cut);
        QCOMPARE(int(cut->kind), int(base->kind));
        QVERIFY(std::abs(cut->eccentricity - base->eccentricity) <= 1e-12);
        for (const geometry::Sweep &sweep : angles.sweeps)
            if (const std::optional<geometry::ModelPoint> p = geometry::modelPoint(run, SI, sweep))
                for (const double y : {p->Y, -p->Y}) {
                    if (y != p->Y && cone.figure != Figure::Parabola)
                        continue;
                    QVERIFY2(std::abs(cut->equation.at(p->X, y)) <= 1e-9 * cut->equation.sizeAt(p->X, y),
                             qPrintable(QStringLiteral("level %1, (%2, %3)").arg(level).arg(p->X).arg(y)));
                }
    }
}

// No cone, or a plane that is not a number, gives no section.
void TestConicSection::noSection()
{
    QVERIFY(!conics::section({Figure::Ellipse, 20, 10, 0}, {}));
    QVERIFY(!conics::section({Figure::Hyperbola, 20, 0, 10}, {}));
    QVERIFY(!conics::section({Figure::Ellipse, 20, 10, 10}, {std::nan(""), 0, Tilt::AboutY}));
    QVERIFY(!conics::section({Figure::Ellipse, 20, 10, 10}, {0, INFINITY, Tilt::AboutX}));
    QVERIFY(conics::sectionOnSurface({Figure::Parabola, 0, 10, 10}, {}).empty());
}

QTEST_APPLESS_MAIN(TestConicSection)
#include "tst_conicsection.moc"

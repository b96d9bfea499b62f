// Each figure's base conic and cone as equations: every point the sampling
// computes, at every level and sweep, satisfies the equation shown, and the
// texts read as a student writes them, in plain text and in LaTeX.
#include "conics/equations.h"

#include "geometry/angles.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Numbers as under Italian settings: a decimal comma, 15 digits at most.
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

} // namespace

Q_DECLARE_METATYPE(geometry::Figure)

class TestConicEquations : public QObject
{
    Q_OBJECT

private slots:
    void sampledPoints_data();
    void sampledPoints();
    void texts_data();
    void texts();
    void noEquation();
};

void TestConicEquations::sampledPoints_data()
{
    QTest::addColumn<geometry::Figure>("figure");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");

    using geometry::Figure;
    QTest::newRow("ellipse") << Figure::Ellipse << 30.0 << 15.0 << 30.0;
    QTest::newRow("ellipse, m over q, p below") << Figure::Ellipse << 2.5 << 7.0 << -12.0;
    QTest::newRow("hyperbola") << Figure::Hyperbola << 30.0 << 15.0 << 30.0;
    QTest::newRow("hyperbola, q negative") << Figure::Hyperbola << -20.0 << 5.5 << 40.0;
    QTest::newRow("parabola") << Figure::Parabola << 30.0 << 15.0 << 30.0;
    QTest::newRow("parabola, q negative") << Figure::Parabola << -7.5 << 0.0 << 10.0;
}

// Every model point the sampling computes, its levels and sweeps and the
// parabola's mirror points, lies on the cone's quadric within 1e-9 of the
// sizes of the terms; those of the base level on the base conic too; and the
// hyperbola's on the side of the branch said to be drawn.
void TestConicEquations::sampledPoints()
{
    QFETCH(geometry::Figure, figure);
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    const conics::Cone cone{figure, q, m, p};
    const std::optional<conics::Conic> base = conics::baseEquation(cone);
    const std::optional<conics::Quadric> quadric = conics::coneEquation(cone);
    QVERIFY(base && quadric);

    geometry::ConeRun run;
    run.figure = figure;
    run.PQ = q;
    run.PM = m;
    run.PP = p;
    run.P1 = geometry::degreesToRadiansFactor();
    const geometry::SweepTables &angles = geometry::sweepTablesFor(run.P1);
    int checked = 0;
    for (int level = 0; level < geometry::kLevels; ++level) {
        for (const geometry::Sweep &sweep : angles.sweeps) {
            const std::optional<geometry::ModelPoint> first = geometry::modelPoint(run, angles.levelSines[level],
                                                                                   sweep);
            if (!first)
                continue;
            std::vector<geometry::ModelPoint> points{*first};
            if (figure == geometry::Figure::Parabola)
                points.push_back({first->X, -first->Y, first->Z});
            for (const geometry::ModelPoint &point : points) {
                const QString where = QStringLiteral("level %1, point (%2, %3, %4)")
                                          .arg(level)
                                          .arg(point.X, 0, 'g', 17)
                                          .arg(point.Y, 0, 'g', 17)
                                          .arg(point.Z, 0, 'g', 17);
                QVERIFY2(std::abs(quadric->at(point)) <= 1e-9 * quadric->sizeAt(point), qPrintable(where));
                if (level == 0)
                    QVERIFY2(std::abs(base->at(point.X, point.Y)) <= 1e-9 * base->sizeAt(point.X, point.Y),
                             qPrintable(where));
                if (conics::drawnSide(cone) != 0)
                    QVERIFY2(point.X * conics::drawnSide(cone) > 0.0, qPrintable(where));
                ++checked;
            }
        }
    }
    // At each of the 31 levels the ellipse takes all 73 sweeps, the
    // hyperbola 37 (0 to 85 and 270 to 360, where cos J is a tiny positive
    // number at 270), the parabola 36 and their mirrors (5 to 85, 180 to 265
    // and 360, with tiny positive tangents at 180 and 360).
    const int perLevel = figure == geometry::Figure::Ellipse ? 73
                                                             : (figure == geometry::Figure::Hyperbola ? 37 : 2 * 36);
    QCOMPARE(checked, geometry::kLevels * perLevel);
}

void TestConicEquations::texts_data()
{
    QTest::addColumn<geometry::Figure>("figure");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("basePlain");
    QTest::addColumn<QString>("baseLatex");
    QTest::addColumn<QString>("conePlain");
    QTest::addColumn<QString>("coneLatex");

    using geometry::Figure;
    QTest::newRow("ellipse") << Figure::Ellipse << 30.0 << 15.0 << 30.0 << u"x²/30² + y²/15² = 1"_qs
                             << u"\\frac{x^2}{30^2} + \\frac{y^2}{15^2} = 1"_qs << u"x²/30² + y²/15² = (1 − z/30)²"_qs
                             << u"\\frac{x^2}{30^2} + \\frac{y^2}{15^2} = \\left(1 - \\frac{z}{30}\\right)^2"_qs;
    QTest::newRow("hyperbola, decimal q")
        << Figure::Hyperbola << 2.5 << 15.0 << 40.0 << u"x²/(2,5)² − y²/15² = 1"_qs
        << u"\\frac{x^2}{(2{,}5)^2} - \\frac{y^2}{15^2} = 1"_qs << u"x²/(2,5)² − y²/15² = (1 − z/40)²"_qs
        << u"\\frac{x^2}{(2{,}5)^2} - \\frac{y^2}{15^2} = \\left(1 - \\frac{z}{40}\\right)^2"_qs;
    // A negative q or m is squared away; a negative p turns the level's scale
    // into 1 + z/|p|.
    QTest::newRow("hyperbola, negative numbers")
        << Figure::Hyperbola << -20.0 << -5.0 << -12.5 << u"x²/20² − y²/5² = 1"_qs
        << u"\\frac{x^2}{20^2} - \\frac{y^2}{5^2} = 1"_qs << u"x²/20² − y²/5² = (1 + z/12,5)²"_qs
        << u"\\frac{x^2}{20^2} - \\frac{y^2}{5^2} = \\left(1 + \\frac{z}{12{,}5}\\right)^2"_qs;
    QTest::newRow("parabola") << Figure::Parabola << 30.0 << 15.0 << 30.0 << u"y² = 60x"_qs << u"y^2 = 60x"_qs
                              << u"y² = 60(1 − z/30)x"_qs << u"y^2 = 60\\left(1 - \\frac{z}{30}\\right)x"_qs;
    QTest::newRow("parabola, opening left")
        << Figure::Parabola << -7.25 << 0.0 << 10.0 << u"y² = −14,5x"_qs << u"y^2 = -14{,}5x"_qs
        << u"y² = −14,5(1 − z/10)x"_qs << u"y^2 = -14{,}5\\left(1 - \\frac{z}{10}\\right)x"_qs;
}

void TestConicEquations::texts()
{
    QFETCH(geometry::Figure, figure);
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    const conics::Cone cone{figure, q, m, p};
    const conics::EquationText base = conics::baseEquationText(cone, italian);
    const conics::EquationText surface = conics::coneEquationText(cone, italian);
    QTEST(QString::fromStdString(base.plain), "basePlain");
    QTEST(QString::fromStdString(base.latex), "baseLatex");
    QTEST(QString::fromStdString(surface.plain), "conePlain");
    QTEST(QString::fromStdString(surface.latex), "coneLatex");
}

// Numbers that make no conic, or no cone, give no equation and no text.
void TestConicEquations::noEquation()
{
    using geometry::Figure;
    const conics::Cone flat{Figure::Ellipse, 30.0, 15.0, 0.0};
    QVERIFY(conics::baseEquation(flat));
    QVERIFY(!conics::coneEquation(flat));
    QVERIFY(conics::coneEquationText(flat, italian).plain.empty());
    QCOMPARE(QString::fromStdString(conics::baseEquationText(flat, italian).plain), u"x²/30² + y²/15² = 1"_qs);
    // The parabola takes no m, so an m of 0 leaves it whole.
    QVERIFY(conics::coneEquation({Figure::Parabola, 30.0, 0.0, 30.0}));
    for (const conics::Cone &none :
         {conics::Cone{Figure::Ellipse, 0.0, 15.0, 30.0}, conics::Cone{Figure::Hyperbola, 30.0, 0.0, 30.0},
          conics::Cone{Figure::Parabola, 0.0, 15.0, 30.0}, conics::Cone{Figure::Ellipse, std::nan(""), 15.0, 30.0},
          conics::Cone{Figure::Hyperbola, 30.0, 15.0, INFINITY}}) {
        QVERIFY(!conics::coneEquation(none));
        QVERIFY(conics::baseEquationText(none, italian).plain.empty());
        QVERIFY(conics::coneEquationText(none, italian).latex.empty());
    }
}

QTEST_APPLESS_MAIN(TestConicEquations)
#include "tst_conicequations.moc"

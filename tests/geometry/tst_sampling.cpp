// The projection, origin, axes and sampling of the plot, and the colour
// sequence: plain arithmetic, without a window or any graphics.
#include "geometry/angles.h"
#include "geometry/coloursequence.h"
#include "geometry/projection.h"
#include "geometry/sampling.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

using namespace geometry;

Q_DECLARE_METATYPE(geometry::Figure)
Q_DECLARE_METATYPE(geometry::Fate)

namespace {

constexpr double kRatio = 0.55;
// The worked figures are given to two decimals.
constexpr double kTolerance = 0.0051;

// The plot's origin for a screen ratio, as the plot window sets its scale:
// 200 units across, the ratio times that down, in single precision.
Origin plotOrigin(double ratio = kRatio)
{
    return originOf(kPlotWidth, float(ratio * double(kPlotWidth)));
}

// The axis lines as the plot window draws them: to the image of the model
// point (CX, CY, 0).
std::array<Segment, 3> axesOf(const Origin &o, const Coefficients &c)
{
    return axisLines(o, project({double(o.CX), double(o.CY), 0.0}, c));
}

ConeRun standardRun(Figure figure, double q = 30, double m = 15, double p = 30, double alfa = 45, double beta = 45)
{
    ConeRun run;
    run.figure = figure;
    run.PQ = q;
    run.PM = m;
    run.PP = p;
    run.P1 = geometry::degreesToRadiansFactor();
    run.coefficients = coefficients(run.P1, alfa, beta);
    run.origin = plotOrigin();
    return run;
}

std::vector<Sample> allSamples(const ConeRun &run)
{
    std::vector<Sample> samples;
    walkCone(run, [&](const Sample &s) { samples.push_back(s); });
    return samples;
}

Sample sampleAt(const ConeRun &run, int I, int J)
{
    for (const Sample &s : allSamples(run)) {
        if (s.I == I && s.J == J)
            return s;
    }
    return {};
}

// Where a projected point lies or would lie on the surface.
QPointF position(const Origin &o, const Projected &p)
{
    return QPointF(double(o.CX) + p.image.M, double(o.CY) + p.image.N);
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) <= kTolerance && std::abs(a.y() - b.y()) <= kTolerance;
}

} // namespace

class TestSampling : public QObject
{
    Q_OBJECT
private slots:
    void originFromScale();
    void workedFigures_data();
    void workedFigures();
    void plottedPointsAreSingleSums();
    void countsPerFigure_data();
    void countsPerFigure();
    void skipRules();
    void flatConeGivesNestedConics();
    void eachWalkTakesItsOwnFactor();
    void boxTest_data();
    void boxTest();
    void nextColourIndex_data();
    void nextColourIndex();
    void axesLeaveOutNonFiniteEnds();
};

void TestSampling::originFromScale()
{
    // 200 x 110 units: 10 units right of the middle, halfway down.
    const Origin o = originOf(200.0f, 110.0f);
    QCOMPARE(o.CX, 110.0f);
    QCOMPARE(o.CY, 55.0f);

    // From the height as the surface holds it, in single precision: ratio
    // 0.57 gives 113.99999999999999 in double precision, 114 in single.
    const float height = float(0.57 * 200.0);
    QCOMPARE(height, 114.0f);
    QCOMPARE(originOf(200.0f, height).CY, 57.0f);
}

// Every figure worked out for q = 30, m = 15, p = 30 on a surface of
// 200 x 110 units. For the axes, "first" is the far end of the second line
// and "second" that of the third.
void TestSampling::workedFigures_data()
{
    QTest::addColumn<bool>("axes");
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::addColumn<int>("I");
    QTest::addColumn<int>("J");
    QTest::addColumn<Fate>("firstFate");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<Fate>("mirrorFate");
    QTest::addColumn<QPointF>("mirror"); // where the mirror point would lie

    const Figure E = Figure::Ellipse, H = Figure::Hyperbola, P = Figure::Parabola;
    const Fate plotted = Fate::Plotted, outside = Fate::OutsideBox, none = Fate::NotTaken;
    const QPointF nowhere;

    QTest::newRow("axes 45/45") << true << E << 45.0 << 45.0 << 0 << 0 //
                                << plotted << QPointF(71.11, 171.67) << plotted << QPointF(226.67, 16.11);
    QTest::newRow("axes 30/60") << true << E << 30.0 << 60.0 << 0 << 0 //
                                << plotted << QPointF(42.24, 157.63) << plotted << QPointF(212.63, -12.76);
    QTest::newRow("ellipse base J=0") << false << E << 45.0 << 45.0 << 0 << 0 //
                                      << plotted << QPointF(88.79, 76.21) << none << nowhere;
    QTest::newRow("ellipse base J=90") << false << E << 45.0 << 45.0 << 0 << 90 //
                                       << plotted << QPointF(120.61, 65.61) << none << nowhere;
    QTest::newRow("ellipse top J=0") << false << E << 45.0 << 45.0 << 60 << 0 //
                                     << plotted << QPointF(107.16, 31.86) << none << nowhere;
    QTest::newRow("hyperbola base J=45") << false << H << 45.0 << 45.0 << 0 << 45 //
                                         << plotted << QPointF(90.61, 95.61) << none << nowhere;
    QTest::newRow("parabola base J=45 fails, no mirror")
        << false << P << 45.0 << 45.0 << 0 << 45 //
        << outside << QPointF(110.00, 139.85) << none << QPointF(25.15, 55.00);
    QTest::newRow("parabola top J=45 and mirror")
        << false << P << 45.0 << 45.0 << 60 << 45 //
        << plotted << QPointF(110.00, 40.39) << plotted << QPointF(98.63, 29.02);
}

void TestSampling::workedFigures()
{
    QFETCH(bool, axes);
    QFETCH(Figure, figure);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    QFETCH(int, I);
    QFETCH(int, J);
    QFETCH(Fate, firstFate);
    QFETCH(QPointF, first);
    QFETCH(Fate, mirrorFate);
    QFETCH(QPointF, mirror);

    const ConeRun run = standardRun(figure, 30, 15, 30, alfa, beta);
    if (axes) {
        const std::array<Segment, 3> lines = axesOf(run.origin, run.coefficients);
        // From the top edge straight down to the origin's image, then from
        // there to the two far ends.
        const float cx = run.origin.CX, cy = run.origin.CY;
        QCOMPARE(lines[0].from.x, cx);
        QCOMPARE(lines[0].from.y, 0.0f);
        QCOMPARE(lines[0].to.x, cx);
        QCOMPARE(lines[0].to.y, cy);
        for (const Segment &line : {lines[1], lines[2]}) {
            QCOMPARE(line.from.x, cx);
            QCOMPARE(line.from.y, cy);
        }
        const SurfacePoint second = lines[1].to, third = lines[2].to;
        QVERIFY2(near(QPointF(second.x, second.y), first),
                 qPrintable(QStringLiteral("%1, %2").arg(second.x).arg(second.y)));
        QVERIFY2(near(QPointF(third.x, third.y), mirror),
                 qPrintable(QStringLiteral("%1, %2").arg(third.x).arg(third.y)));
        return;
    }

    const Sample s = sampleAt(run, I, J);
    QCOMPARE(s.I, I);
    QCOMPARE(s.J, J);
    QCOMPARE(s.first.fate, firstFate);
    QVERIFY2(near(position(run.origin, s.first), first), qPrintable(QStringLiteral("%1, %2")
                                                                        .arg(position(run.origin, s.first).x())
                                                                        .arg(position(run.origin, s.first).y())));
    QCOMPARE(s.mirror.fate, mirrorFate);
    if (figure == Figure::Parabola) {
        // Where the mirror image lies, taken or not.
        const Projected m = projectAndTest({s.first.model.X, -s.first.model.Y, s.first.model.Z}, run);
        QVERIFY(near(position(run.origin, m), mirror));
        if (mirrorFate == Fate::Plotted)
            QVERIFY(near(QPointF(s.mirror.at.x, s.mirror.at.y), mirror));
    }
}

// A plotted point is the double sum CX + M, CY + N rounded once to single
// precision.
void TestSampling::plottedPointsAreSingleSums()
{
    for (Figure f : {Figure::Ellipse, Figure::Hyperbola, Figure::Parabola}) {
        const ConeRun run = standardRun(f);
        for (const Sample &s : allSamples(run)) {
            for (const Projected *p : {&s.first, &s.mirror}) {
                if (p->fate != Fate::Plotted)
                    continue;
                QCOMPARE(p->at.x, float(110.0 + p->image.M));
                QCOMPARE(p->at.y, float(55.0 + p->image.N));
            }
        }
    }
}

void TestSampling::countsPerFigure_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("plotted");
    QTest::addColumn<int>("mirrors");
    QTest::addColumn<int>("baseDots");

    // Ellipse: all 2263 samples, no level reaches past the box.
    QTest::newRow("ellipse") << Figure::Ellipse << 0 << 0 << 2263 << 0 << 73;
    // Hyperbola: 36 sweeps a level have CJ < 0 (J = 90 to 265); of the 37
    // left, the points near J = 90 and from J = 270 on run out of the box.
    QTest::newRow("hyperbola") << Figure::Hyperbola << 31 * 36 << 145 << 1002 << 0 << 27;
    // Parabola: 37 sweeps a level have TJ <= 0 (J = 0, 90 to 175, 270 to
    // 355); every first point that passes has its mirror image inside too.
    QTest::newRow("parabola") << Figure::Parabola << 31 * 37 << 472 << 644 << 644 << 28;
}

void TestSampling::countsPerFigure()
{
    QFETCH(Figure, figure);
    QFETCH(int, skipped);
    QFETCH(int, outside);
    QFETCH(int, plotted);
    QFETCH(int, mirrors);
    QFETCH(int, baseDots);

    int nSkipped = 0, nOutside = 0, nPlotted = 0, nMirrors = 0, nBase = 0, nSamples = 0;
    for (const Sample &s : allSamples(standardRun(figure))) {
        ++nSamples;
        nSkipped += s.first.fate == Fate::NotTaken;
        nOutside += s.first.fate == Fate::OutsideBox;
        nPlotted += s.first.fate == Fate::Plotted;
        nMirrors += s.mirror.fate == Fate::Plotted;
        if (s.I == 0)
            nBase += (s.first.fate == Fate::Plotted) + (s.mirror.fate == Fate::Plotted);
        // A mirror point only after a first point that passed.
        if (s.mirror.fate != Fate::NotTaken)
            QCOMPARE(s.first.fate, Fate::Plotted);
    }
    QCOMPARE(nSamples, 31 * 73);
    QCOMPARE(nSkipped, skipped);
    QCOMPARE(nOutside, outside);
    QCOMPARE(nPlotted, plotted);
    QCOMPARE(nMirrors, mirrors);
    QCOMPARE(nBase, baseDots);
    QCOMPARE(nSkipped + nOutside + nPlotted, 2263);
}

void TestSampling::skipRules()
{
    const float P1 = geometry::degreesToRadiansFactor();
    // The rounded angles keep CJ off zero: just below at 90, just above at 270.
    QVERIFY(sweep(P1, 90).CJ < 0.0 && sweep(P1, 90).CJ > -1e-7);
    QVERIFY(sweep(P1, 270).CJ > 0.0 && sweep(P1, 270).CJ < 1e-7);

    std::map<int, Sample> hyperbola, parabola;
    for (const Sample &s : allSamples(standardRun(Figure::Hyperbola)))
        if (s.I == 0)
            hyperbola[s.J] = s;
    for (const Sample &s : allSamples(standardRun(Figure::Parabola)))
        if (s.I == 0)
            parabola[s.J] = s;

    for (int J = 0; J <= 360; J += 5) {
        const bool hyperbolaSkips = J >= 90 && J <= 265;
        QCOMPARE(hyperbola[J].first.fate == Fate::NotTaken, hyperbolaSkips);
        const bool parabolaSkips = J == 0 || (J >= 90 && J <= 175) || (J >= 270 && J <= 355);
        QCOMPARE(parabola[J].first.fate == Fate::NotTaken, parabolaSkips);
    }
    // Near-zero divisors land far outside the box.
    QCOMPARE(hyperbola[270].first.fate, Fate::OutsideBox);
    QVERIFY(std::abs(hyperbola[270].first.image.M) > 1e6);
    QCOMPARE(parabola[180].first.fate, Fate::OutsideBox);
    QCOMPARE(parabola[360].first.fate, Fate::OutsideBox);
    QVERIFY(sweep(P1, 180).TJ > 0.0 && sweep(P1, 360).TJ > 0.0);
}

// Every sample's model point is the one of its level's sine and its sweep
// for the run's own factor, exactly, whatever factor the walk before used.
void TestSampling::eachWalkTakesItsOwnFactor()
{
    const float standard = geometry::degreesToRadiansFactor();
    for (float factor : {standard, 0.02f, standard, -0.0f, 0.0f, standard}) {
        for (Figure f : {Figure::Ellipse, Figure::Hyperbola, Figure::Parabola}) {
            ConeRun run = standardRun(f);
            run.P1 = factor;
            for (const Sample &s : allSamples(run)) {
                const std::optional<ModelPoint> p = modelPoint(run, std::sin(radians(factor, s.I)), sweep(factor, s.J));
                QCOMPARE(s.first.fate == Fate::NotTaken, !p.has_value());
                // Bit for bit: the sign of a zero included.
                const auto same = [](double a, double b) {
                    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
                };
                if (p)
                    QVERIFY(same(s.first.model.X, p->X) && same(s.first.model.Y, p->Y) && same(s.first.model.Z, p->Z));
            }
        }
    }
}

// With p = 0 every level lies in the base plane: the base conic scaled by
// 1 - sin I about the origin.
void TestSampling::flatConeGivesNestedConics()
{
    for (Figure f : {Figure::Ellipse, Figure::Hyperbola, Figure::Parabola}) {
        const ConeRun run = standardRun(f, 30, 15, 0);
        std::map<int, Sample> base;
        int levelsWithDots = 0;
        int lastI = -1;
        for (const Sample &s : allSamples(run)) {
            if (s.I == 0)
                base[s.J] = s;
            if (s.first.fate == Fate::NotTaken)
                continue;
            QCOMPARE(s.first.model.Z, 0.0);
            const double k = 1.0 - std::sin(radians(run.P1, s.I));
            const Image b = base[s.J].first.image;
            QVERIFY(std::abs(s.first.image.M - k * b.M) <= 1e-9 * std::max(1.0, std::abs(b.M)));
            QVERIFY(std::abs(s.first.image.N - k * b.N) <= 1e-9 * std::max(1.0, std::abs(b.N)));
            // Shrinking towards the origin keeps a point inside the box.
            if (base[s.J].first.fate == Fate::Plotted)
                QCOMPARE(s.first.fate, Fate::Plotted);
            if (s.first.fate == Fate::Plotted && s.I != lastI) {
                ++levelsWithDots;
                lastI = s.I;
            }
        }
        QCOMPARE(levelsWithDots, 31);
    }
}

void TestSampling::boxTest_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("M");
    QTest::addColumn<double>("N");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << 0.0 << 0.0 << true;
    QTest::newRow("on the corners") << 110.0 << -55.0 << true;
    QTest::newRow("on the left and bottom") << -110.0 << 55.0 << true;
    QTest::newRow("just right") << std::nextafter(110.0, 200.0) << 0.0 << false;
    QTest::newRow("just above") << 0.0 << std::nextafter(-55.0, -100.0) << false;
    QTest::newRow("nan across") << nan << 0.0 << false;
    QTest::newRow("nan down") << 0.0 << nan << false;
    QTest::newRow("nan both") << nan << nan << false;
    QTest::newRow("infinite") << -inf << 0.0 << false;
}

void TestSampling::boxTest()
{
    QFETCH(double, M);
    QFETCH(double, N);
    QFETCH(bool, inside);
    QCOMPARE(insideBox({M, N}, {110.0f, 55.0f}), inside);
}

void TestSampling::nextColourIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("drawn");
    QTest::newRow("first plot") << 0 << 1 << 1;
    QTest::newRow("last from AVANTI") << 6 << 7 << 7;
    QTest::newRow("last in palette") << 14 << 15 << 15;
    QTest::newRow("past the palette") << 15 << 16 << 1;
    QTest::newRow("second turn's last") << 29 << 30 << 15;
    QTest::newRow("third turn") << 30 << 31 << 1;
    QTest::newRow("far past") << 100 << 101 << 11;
    QTest::newRow("16-bit limit") << 32767 << -32768 << 7;
    QTest::newRow("negative") << -5 << -4 << 11;
    QTest::newRow("minus one") << -1 << 0 << 0;
}

// The index is kept as 16-bit arithmetic gives it; a plot is drawn in a
// colour of the palette whatever the index.
void TestSampling::nextColourIndex()
{
    QFETCH(int, index);
    QFETCH(int, next);
    QFETCH(int, drawn);
    QCOMPARE(int(geometry::nextColourIndex(std::int16_t(index))), next);
    QCOMPARE(int(geometry::paletteIndexOf(std::int16_t(next))), drawn);
}

void TestSampling::axesLeaveOutNonFiniteEnds()
{
    const Origin o = plotOrigin();
    const double inf = std::numeric_limits<double>::infinity();
    const Coefficients broken = coefficients(geometry::degreesToRadiansFactor(), inf, 45);
    QVERIFY(std::isnan(broken.CA));
    const std::array<Segment, 3> lines = axesOf(o, broken);
    // Only the line down to the origin is drawn.
    QVERIFY(isFinite(lines[0]));
    QVERIFY(!isFinite(lines[1]));
    QVERIFY(!isFinite(lines[2]));
    QVERIFY(isFinite(axesOf(o, coefficients(geometry::degreesToRadiansFactor(), 45, 45))[2]));
}

QTEST_APPLESS_MAIN(TestSampling)
#include "tst_sampling.moc"

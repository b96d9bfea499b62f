// The cut of a segment to a rectangle, on cases worked out by hand: where a
// line enters and leaves the drawing decides which pixels the surface paints
// and where an axis name stands, so each edge is crossed alone, in pairs,
// through a corner, along itself, and from either end.
#include "geometry/clip.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

struct Segment
{
    double x0, y0, x1, y1;
};

} // namespace

Q_DECLARE_METATYPE(Segment)

class TestClip : public QObject
{
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
};

void TestClip::cut_data()
{
    QTest::addColumn<QRectF>("box"); // left, top, right, bottom as a rectangle
    QTest::addColumn<Segment>("segment");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<Segment>("expected");

    const QRectF square(QPointF(0, 0), QPointF(10, 10));
    const auto row = [&](const char *name, Segment s, bool kept, Segment e, QRectF box = QRectF()) {
        QTest::newRow(name) << (box.isNull() ? square : box) << s << kept << e;
    };
    const Segment none{0, 0, 0, 0};

    row("inside", {2, 3, 7, 8}, true, {2, 3, 7, 8});
    row("crossing the left edge", {-5, 5, 5, 5}, true, {0, 5, 5, 5});
    row("crossing the right edge", {5, 2, 15, 2}, true, {5, 2, 10, 2});
    row("crossing the top edge", {4, -6, 4, 4}, true, {4, 0, 4, 4});
    row("crossing the bottom edge", {3, 5, 3, 20}, true, {3, 5, 3, 10});
    row("across, left to right", {-5, 5, 15, 5}, true, {0, 5, 10, 5});
    row("across, top to bottom", {5, -5, 5, 15}, true, {5, 0, 5, 10});
    // Slanting through two edges: y = x - 8 meets the top at x 8 and the
    // right at y 2; x + y = 2 meets the top at x 2 and the left at y 2;
    // y = x + 9 meets the left at y 9 and the bottom at x 1.
    row("top and right", {6, -2, 14, 6}, true, {8, 0, 10, 2});
    row("top and left, leftwards", {3, -1, -1, 3}, true, {2, 0, 0, 2});
    row("left and bottom", {-1, 8, 3, 12}, true, {0, 9, 1, 10});
    // y = x / 2 + 5 meets the left at y 5 and leaves through the corner
    // (10, 10).
    row("left and out through a corner", {-2, 4, 12, 11}, true, {0, 5, 10, 10});
    row("corner to corner", {-5, -5, 15, 15}, true, {0, 0, 10, 10});
    row("along the top edge", {-3, 0, 13, 0}, true, {0, 0, 10, 0});
    row("along the right edge", {10, -4, 10, 4}, true, {10, 0, 10, 4});
    row("touching a corner only", {10, 10, 14, 14}, true, {10, 10, 10, 10});
    row("parallel above", {-3, -1, 13, -1}, false, none);
    row("parallel right", {11, 2, 11, 8}, false, none);
    row("parallel below", {-3, 10.5, 13, 10.5}, false, none);
    row("parallel left", {-0.5, -3, -0.5, 13}, false, none);
    // x - y = 13 passes the corner (10, 0) by, outside.
    row("slanting past a corner", {8, -5, 15, 2}, false, none);
    row("outside, reaching toward it", {-9, -1, -1, -1}, false, none);
    row("a point inside", {3, 3, 3, 3}, true, {3, 3, 3, 3});
    row("a point outside", {12, 3, 12, 3}, false, none);
    row("reversed, crossing the left edge", {5, 5, -5, 5}, true, {5, 5, 0, 5});
    row("reversed, through a corner", {12, 11, -2, 4}, true, {10, 10, 0, 5});
    // A rectangle off the origin and not square: -2..6 across, 1..5 down.
    const QRectF offset(QPointF(-2, 1), QPointF(6, 5));
    row("off the origin, across", {-4, 3, 8, 3}, true, {-2, 3, 6, 3}, offset);
    row("off the origin, corner to corner", {-6, -1, 10, 7}, true, {-2, 1, 6, 5}, offset);
    row("off the origin, above", {0, 0.5, 4, 0.5}, false, none, offset);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    row("an end not a number", {nan, 5, 5, 5}, false, none);
    row("an end infinite", {5, 5, 5, inf}, false, none);
}

void TestClip::cut()
{
    QFETCH(QRectF, box);
    QFETCH(Segment, segment);
    QFETCH(bool, kept);
    QFETCH(Segment, expected);

    Segment s = segment;
    QCOMPARE(geometry::clipSegment(s.x0, s.y0, s.x1, s.y1, box.left(), box.top(), box.right(), box.bottom()), kept);
    if (!kept)
        return;
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12; };
    QVERIFY2(near(s.x0, expected.x0) && near(s.y0, expected.y0) && near(s.x1, expected.x1) && near(s.y1, expected.y1),
             qPrintable(QStringLiteral("(%1, %2) to (%3, %4)").arg(s.x0).arg(s.y0).arg(s.x1).arg(s.y1)));
}

QTEST_MAIN(TestClip)
#include "tst_clip.moc"

// Whole drawings kept as pixels: given back only at the size, ratio and
// background they were drawn at, as their own pixels, the oldest going
// first past the bound of memory.
#include "surface/keptpictures.h"

#include <QtTest>

namespace {

using Geometry = surface::KeptPictures::Geometry;

surface::RasterCanvas canvasWithDot(QSize size, QPointF at)
{
    surface::RasterCanvas c(0xffefefef);
    c.resize(size, 1.0, false);
    c.dot(at, 3, 0xff000080);
    return c;
}

Geometry geometryOf(const surface::RasterCanvas &c)
{
    return {c.logicalSize(), c.deviceSize(), c.devicePixelRatio(), c.background()};
}

} // namespace

class TestKeptPictures : public QObject
{
    Q_OBJECT

private slots:
    void givesBackItsOwnPixels();
    void otherGeometriesAndTheOldestGo();
};

void TestKeptPictures::givesBackItsOwnPixels()
{
    surface::KeptPictures kept;
    surface::RasterCanvas canvas = canvasWithDot(QSize(200, 100), QPointF(50, 50));
    const QImage drawn = canvas.image();
    kept.keep(7, geometryOf(canvas), canvas, QSize(200, 100));
    // Drawn over since: the picture is still what was kept.
    canvas.dot(QPointF(150, 20), 5, 0xff008000);
    const surface::KeptPictures::Picture picture = kept.find(7, geometryOf(canvas));
    QVERIFY(picture.pixels);
    QCOMPARE(picture.drawnSize, QSize(200, 100));
    QCOMPARE(picture.pixels->image(), drawn);
    // Put back into the canvas: only the tile the green dot is in differs.
    const surface::RasterCanvas::Tiles tiles = canvas.differingTiles(*picture.pixels);
    QCOMPARE(canvas.regionOf(tiles), QRegion(128, 0, 64, 64));
    canvas.copyTiles(*picture.pixels, tiles);
    QCOMPARE(canvas.image(), drawn);
    QVERIFY(!kept.find(8, geometryOf(canvas)).pixels);
}

void TestKeptPictures::otherGeometriesAndTheOldestGo()
{
    const surface::RasterCanvas a = canvasWithDot(QSize(100, 100), QPointF(10, 10));
    // Room for two pictures of a's size.
    surface::KeptPictures kept(2 * a.pixelBytes() + 1);
    kept.keep(1, geometryOf(a), a, {});
    kept.keep(2, geometryOf(a), a, {});
    QVERIFY(kept.find(1, geometryOf(a)).pixels); // 1 is now the latest used
    kept.keep(3, geometryOf(a), a, {});
    QVERIFY(kept.contains(1, geometryOf(a)));
    QVERIFY(!kept.contains(2, geometryOf(a)));
    QVERIFY(kept.contains(3, geometryOf(a)));
    QCOMPARE(kept.bytes(), 2 * a.pixelBytes());

    Geometry other = geometryOf(a);
    other.background = 0xff000000;
    QVERIFY(!kept.find(1, other).pixels);
    // A picture at another geometry: the others would never be given back.
    kept.keep(4, other, a, {});
    QCOMPARE(kept.count(), std::size_t(1));
    QVERIFY(!kept.contains(3, geometryOf(a)));

    // Four pictures at most, however small.
    surface::KeptPictures many;
    for (std::uint64_t key = 1; key <= 5; ++key)
        many.keep(key, geometryOf(a), a, {});
    QCOMPARE(many.count(), surface::KeptPictures::kMaxPictures);
    QVERIFY(!many.contains(1, geometryOf(a)));
    QVERIFY(many.contains(5, geometryOf(a)));

    // A picture larger than the bound is not kept.
    surface::KeptPictures small(a.pixelBytes() - 1);
    small.keep(1, geometryOf(a), a, {});
    QCOMPARE(small.count(), std::size_t(0));
}

QTEST_MAIN(TestKeptPictures)
#include "tst_keptpictures.moc"

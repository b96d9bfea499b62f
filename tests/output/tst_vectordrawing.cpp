// The shapes a vector figure keeps of a drawing: each dot once, a path for
// each colour and size, and where shapes overlap the window's order.
#include "lesson/plot.h"
#include "output/overlay.h"
#include "output/vectordrawing.h"
#include "render/plotdrawing.h"
#include "support/picturecompare.h"
#include "surface/raster.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <map>

namespace {

constexpr QRgb kBackground = 0xfff0f0f0;
constexpr QRgb kForeground = 0xff000000;

// A surface that draws as the window does, into a canvas of pixels.
class PixelSurface final : public surface::Surface
{
public:
    explicit PixelSurface(QSize size)
        : Surface(true)
        , m_canvas(kBackground)
    {
        m_canvas.resize(size, 1.0, false);
        m_size = QSizeF(size);
    }
    void PlotPoint(float x, float y) override { PlotPoint(x, y, kForeground); }
    void PlotPoint(float x, float y, QRgb colour) override { m_canvas.dot(at(x, y), PenWidth(), colour); }
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override
    {
        m_canvas.line(at(x1, y1), at(x2, y2), PenWidth(), colour);
    }
    void Clear() override { m_canvas.clear(); }
    QImage image() const { return m_canvas.image(); }

private:
    QPointF at(float x, float y) const
    {
        return QPointF(double(x) / double(UserWidth()) * m_size.width(),
                       double(y) / double(UserHeight()) * m_size.height());
    }
    surface::RasterCanvas m_canvas;
    QSizeF m_size;
};

lesson::Plot plotOf(geometry::Figure figure, double q, double m, double p, double alfa, double beta, int colour)
{
    return {figure, q, m, p, alfa, beta, std::int16_t(colour), 0.55};
}

QImage painted(const std::vector<output::VectorLayer> &layers, QSize size, int scale = 1)
{
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.scale(scale, scale);
    output::paintLayers(painter, layers);
    return image;
}

} // namespace

class TestVectorDrawing : public QObject
{
    Q_OBJECT
private slots:
    void eachDotOnce();
    void paintedAsTheWindowPaints_data();
    void paintedAsTheWindowPaints();
    void smoothWhereAskedFor_data();
    void smoothWhereAskedFor();
};

// A dot drawn again at the same place in the same colour and size is kept
// once; in another colour or size, or elsewhere, it is another dot. A line
// drawn again is kept once. Outside the area nothing is kept.
void TestVectorDrawing::eachDotOnce()
{
    output::VectorDrawing d(QSizeF(200, 100), kForeground);
    d.setUserWidth(200);
    d.setUserHeight(100);
    d.setPenWidth(2);
    d.PlotPoint(10, 10, 0xffff0000);
    d.PlotPoint(10, 10, 0xffff0000);
    d.PlotPoint(10, 10, 0xff00ff00);
    d.PlotPoint(10, 10);
    d.PlotPoint(10.5f, 10, 0xffff0000);
    d.setPenWidth(4);
    d.PlotPoint(10, 10, 0xffff0000);
    d.PlotPoint(-10, 50, 0xffff0000);
    d.PlotPoint(50, 104, 0xffff0000);
    d.DrawLine(0, 0, 200, 100, kForeground);
    d.DrawLine(0, 0, 200, 100, kForeground);
    d.DrawLine(0, 150, 200, 150, kForeground);
    QCOMPARE(d.dotsDrawn(), std::size_t(8));
    QCOMPARE(d.dotsKept(), std::size_t(5));

    std::map<std::tuple<int, QRgb, int>, int> kept;
    for (const output::VectorLayer &layer : d.layers())
        kept[{int(layer.kind), layer.colour, layer.penWidth}] += int(layer.points.size())
                                                                 / (layer.kind == output::VectorLayer::Kind::Lines ? 2
                                                                                                                   : 1);
    const std::map<std::tuple<int, QRgb, int>, int> expected{{{0, 0xffff0000, 2}, 2},
                                                             {{0, 0xff00ff00, 2}, 1},
                                                             {{0, kForeground, 2}, 1},
                                                             {{0, 0xffff0000, 4}, 1},
                                                             {{1, kForeground, 4}, 1}};
    QCOMPARE(kept, expected);

    d.Clear();
    QVERIFY(d.layers().empty());
    QCOMPARE(d.dotsKept(), std::size_t(0));
}

void TestVectorDrawing::paintedAsTheWindowPaints_data()
{
    QTest::addColumn<std::vector<lesson::Plot>>("plots");
    QTest::addColumn<int>("maxLayers");
    using geometry::Figure;
    QTest::newRow("one plot") << std::vector{plotOf(Figure::Ellipse, 30, 15, 30, 45, 45, 1)} << 3;
    // The same plot again and again in the next colour: the last one is on
    // top everywhere, though its colour first appeared under the others.
    std::vector<lesson::Plot> again;
    for (int i = 0; i < 10; ++i)
        again.push_back(plotOf(Figure::Ellipse, 30, 15, 30, 45, 45, 1 + i % 7));
    QTest::newRow("ten times the same") << again << 24;
    QTest::newRow("three figures overlaid")
        << std::vector{plotOf(Figure::Ellipse, 40, 20, 50, 30, 60, 1), plotOf(Figure::Hyperbola, 25, 20, 40, 30, 60, 2),
                       plotOf(Figure::Parabola, 10, 0, 40, 30, 60, 3), plotOf(Figure::Ellipse, 40, 20, 50, 30, 60, 4)}
        << 16;
    QTest::newRow("other angles") << std::vector{plotOf(Figure::Ellipse, 60, 0, 40, 30, 60, 5),
                                                 plotOf(Figure::Ellipse, 0, 60, 40, 60, 20, 6)}
                                  << 12;
}

// Painted from its layers, the figure shows the colour the window shows
// wherever the window drew, dots overlapping included, and about as many
// pixels of each colour; a path for each colour and size, and not many
// more.
void TestVectorDrawing::paintedAsTheWindowPaints()
{
    QFETCH(std::vector<lesson::Plot>, plots);
    QFETCH(int, maxLayers);
    const QSize size(960, 528);
    PixelSurface window(size);
    output::VectorDrawing vectors(QSizeF(size), kForeground);
    std::vector<QRgb> colours{kBackground, kForeground};
    for (const lesson::Plot &plot : plots) {
        render::drawPlot(window, plot);
        render::drawPlot(vectors, plot);
        colours.push_back(*surface::PaletteColour(plot.paletteIndex));
    }
    const std::vector<output::VectorLayer> layers = vectors.layers();
    QVERIFY2(int(layers.size()) <= maxLayers, qPrintable(QString::number(layers.size())));

    const testsupport::Comparison c = testsupport::compare(window.image(), painted(layers, size),
                                                           painted(layers, size, 4), kBackground, colours);
    QVERIFY(c.drawn > 1000);
    QVERIFY2(c.missed * 100 < c.drawn, qPrintable(QStringLiteral("%1 of %2").arg(c.missed).arg(c.drawn)));
    // A dot two pixels across is a square of four pixels in the window and
    // a disc of 3.14 in the figure; where colours meet, the figure's smooth
    // edges are a little darker.
    for (const auto &[colour, count] : c.counts) {
        const auto [inWindow, inFigure] = count;
        if (colour == kBackground || inWindow < 100)
            continue;
        QVERIFY2(inFigure > 0.7 * inWindow && inFigure < 1.25 * inWindow,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(colour, 0, 16).arg(inWindow).arg(inFigure)));
    }
}

void TestVectorDrawing::smoothWhereAskedFor_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a slanted line of a layer") << QStringLiteral("line");
    QTest::newRow("a dot of a layer") << QStringLiteral("dot");
    QTest::newRow("the corners of an axis name's box") << QStringLiteral("name box");
}

// The pictures painted from a figure's shapes (a PNG at a chosen width, a
// raster printout) and the boxes of the axis names are antialiased: their
// edges hold blends of the shape's colour and what is under it, so
// neither dots, lines nor the boxes' round corners come out jagged.
void TestVectorDrawing::smoothWhereAskedFor()
{
    QFETCH(QString, what);
    // On grey, so that the name box's white shows its edge too.
    constexpr QRgb grey = 0xff808080;
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(grey);
    QRect looked;
    QRgb colour = kForeground;
    {
        QPainter painter(&image);
        if (what == QLatin1String("name box")) {
            output::ModelAxes axes{QPointF(100, 100), {QPointF(40, 130), QPointF(160, 130), QPointF(100, 30)}};
            const auto marks = output::layoutAxes(QSizeF(200, 200), axes, 2.0);
            QVERIFY(marks);
            output::paintAxes(painter, *marks, 2.0);
            // A corner of the z name's box, away from its letter.
            const QRect box = (*marks)[2].nameBox.toAlignedRect();
            looked = QRect(box.topLeft(), QSize(3, 3));
            colour = image.pixel(box.left() + 2, box.center().y());
        } else {
            output::VectorLayer layer;
            layer.colour = kForeground;
            layer.penWidth = 5;
            if (what == QLatin1String("line")) {
                layer.kind = output::VectorLayer::Kind::Lines;
                layer.points = {QPointF(20, 20), QPointF(180, 70)};
                looked = QRect(20, 10, 160, 70);
            } else {
                layer.points = {QPointF(100.3, 100.6)};
                looked = QRect(94, 94, 13, 13);
            }
            output::paintLayers(painter, {layer});
        }
    }
    int blends = 0;
    for (int y = looked.top(); y <= looked.bottom(); ++y)
        for (int x = looked.left(); x <= looked.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != grey && p != (colour | 0xff000000))
                ++blends;
        }
    QVERIFY2(blends > 0, qPrintable(what));
}

QTEST_MAIN(TestVectorDrawing)
#include "tst_vectordrawing.moc"

// What the plot window shows over its drawing: the model's axes as arrows
// with their names, and the legend, as the user sees them in the window and
// as they are painted at ratios 1 and 2.
#include "calibration/form2.h"
#include "lesson/lesson.h"
#include "output/export.h"
#include "output/overlay.h"
#include "output/paper.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surface.h"
#include "surface/surfacewidget.h"
#include "typefaces/typefaces.h"

#include <QAction>
#include <QFontMetricsF>
#include <QPainter>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

using lesson::NumberSlot;

namespace {

struct Values
{
    geometry::Figure figure = geometry::Figure::Ellipse;
    double q = 30, m = 15, p = 30, alfa = 45, beta = 45;
};

// The program with its plot window open, plotting as AVANTI does.
struct Plotting
{
    explicit Plotting(double ratio = 0.55)
        : f3(program->form3())
        , f4(program->form4())
    {
        program->editor().setRatio(ratio);
    }

    void plot(const Values &v) { testsupport::plotAsAvanti(*program, {v.figure, v.q, v.m, v.p, v.alfa, v.beta}); }

    lesson::Lesson &lesson() { return program->lesson(); }
    surface::SurfaceWidget &surface() { return *f4.surfaceWidget(); }

    testsupport::TestProgram program;
    Form3 &f3;
    Form4 &f4;
};

QRgb at(const QImage &image, QPointF logical)
{
    const qreal dpr = image.devicePixelRatio();
    const QPoint p(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
    if (!image.rect().contains(p))
        return 0;
    return image.pixel(p) | 0xff000000u;
}

// Whether a pixel of the colour lies within the distance (logical pixels)
// of the point.
bool colourNear(const QImage &image, QPointF logical, QRgb colour, double within)
{
    const qreal dpr = image.devicePixelRatio();
    const int r = int(std::ceil(within * dpr));
    const QPoint c(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p) && (image.pixel(p) | 0xff000000u) == (colour | 0xff000000u))
                return true;
        }
    return false;
}

// Dark pixels (text) inside the logical rectangle.
int inkIn(const QImage &image, const QRectF &logical)
{
    const qreal dpr = image.devicePixelRatio();
    const QRect r = QRect(QPoint(int(logical.left() * dpr), int(logical.top() * dpr)),
                          QPoint(int(logical.right() * dpr) - 1, int(logical.bottom() * dpr) - 1))
                        .intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                ++n;
    return n;
}

// Distance of a point from the infinite line through a and b.
double offLine(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    return std::abs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / std::hypot(d.x(), d.y());
}

lesson::Plot plotOf(double alfa, double beta, std::int16_t colour, double ratio = 0.55)
{
    return lesson::Plot{geometry::Figure::Ellipse, 30, 15, 30, alfa, beta, colour, ratio};
}

} // namespace

class TestOverlay : public QObject
{
    Q_OBJECT
private slots:
    void modelAxesRunAlongTheBase_data();
    void modelAxesRunAlongTheBase();
    void placedForTheWindowsFinalSize();
    void legendFitsTheArea_data();
    void legendFitsTheArea();
    void legendNeverWiderThanTheArea();
    void overlayAsPictures_data();
    void overlayAsPictures();
    void paperColours();
};

// A figure flat on its base (p = 0) with m = 0 is a segment along the model's
// x axis, with q = 0 one along its y axis: every dot the window shows in the
// plot's colour lies on the line of the arrow the overlay draws and names
// so, on both sides of the origin.
void TestOverlay::modelAxesRunAlongTheBase_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::addColumn<int>("axis"); // 0 x, 1 y
    // The case: the second specified line is not the x axis here.
    QTest::newRow("m = 0 at 30/60: x") << 60.0 << 0.0 << 30.0 << 60.0 << 0;
    QTest::newRow("q = 0 at 30/60: y") << 0.0 << 60.0 << 30.0 << 60.0 << 1;
    QTest::newRow("m = 0 at 45/45: x") << 60.0 << 0.0 << 45.0 << 45.0 << 0;
    QTest::newRow("q = 0 at 20/70: y") << 0.0 << 60.0 << 20.0 << 70.0 << 1;
}

void TestOverlay::modelAxesRunAlongTheBase()
{
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    QFETCH(int, axis);
    Plotting p;
    p.plot({geometry::Figure::Ellipse, q, m, 0, alfa, beta});
    p.f4.showAxesAction->trigger();
    testsupport::settle();
    QVERIFY(p.lesson().options().showAxisNames);

    const output::Source source = p.f4.figureSource();
    const output::OverlayLayout layout = output::layoutOverlay(source.size, source.overlay, source.pixelsPerPoint);
    QVERIFY(layout.axes.has_value());
    const output::AxisMark &mark = (*layout.axes)[size_t(axis)];
    QCOMPARE(mark.name, axis == 0 ? QStringLiteral("x") : QStringLiteral("y"));

    // The arrow and its name are on the screen where the layout has them.
    const QImage shown = p.f4.grab().toImage();
    for (double t : {0.3, 0.6})
        QVERIFY2(colourNear(shown, mark.arrow.pointAt(t), output::kArrowColour, 1.5), qPrintable(QString::number(t)));
    QVERIFY(inkIn(shown, mark.nameBox) > 0);

    // Every dot in the plot's colour on the arrow's line, reaching past its
    // tip and as far the other way.
    const QImage drawing = p.surface().picture();
    const QRgb colour = *surface::PaletteColour(p.f4.plots().back().paletteIndex);
    const qreal dpr = drawing.devicePixelRatio();
    const QPointF along = (mark.arrow.p2() - mark.arrow.p1()) / mark.arrow.length();
    double far = 0.0, back = 0.0, worst = 0.0;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            if ((drawing.pixel(x, y) | 0xff000000u) != colour)
                continue;
            const QPointF c((x + 0.5) / dpr, (y + 0.5) / dpr);
            worst = std::max(worst, offLine(c, mark.arrow.p1(), mark.arrow.p2()));
            const double s = QPointF::dotProduct(c - mark.arrow.p1(), along);
            far = std::max(far, s);
            back = std::min(back, s);
        }
    QVERIFY2(worst <= 2.5, qPrintable(QStringLiteral("a dot %1 px off the arrow's line").arg(worst)));
    QVERIFY2(far > mark.arrow.length() && -back > mark.arrow.length(),
             qPrintable(QStringLiteral("%1 %2 %3").arg(far).arg(back).arg(mark.arrow.length())));
}

// The first plot of a run is drawn before the window has its final size;
// the arrows and names then follow that size, in the window and in the
// exported image.
void TestOverlay::placedForTheWindowsFinalSize()
{
    Plotting p;
    p.program->editor().setOptions({true, true});
    p.f4.resize(640, 400);
    p.f4.showNormal();
    testsupport::settle();
    p.lesson().addPlot(plotOf(30, 60, 1));
    testsupport::settle();
    const QSizeF small = QSizeF(p.surface().size());
    QVERIFY(small.width() < 700);
    (void)p.f4.grab(); // painted once at that size
    p.f4.showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return p.surface().width() > 1000; }, 20000));
    testsupport::settle();
    const QSizeF area = QSizeF(p.surface().size());

    const output::Source source = p.f4.figureSource();
    QCOMPARE(source.size, area);
    const output::ModelAxes expected = output::modelAxesInPixels(p.f4.plots().back(), area);
    QVERIFY(source.overlay.axes.has_value());
    const output::ModelAxes before = output::modelAxesInPixels(p.f4.plots().back(), small);
    QVERIFY(QLineF(before.ends[2], expected.ends[2]).length() > 100);
    const auto marks = output::layoutAxes(area, expected, source.pixelsPerPoint);
    QVERIFY(marks.has_value());
    const QImage shown = p.f4.grab().toImage();
    const QImage exported = output::image(source);
    for (const output::AxisMark &m : *marks) {
        QVERIFY2(inkIn(shown, m.nameBox) > 0, qPrintable(m.name));
        QVERIFY2(inkIn(exported, m.nameBox) > 0, qPrintable(m.name));
        QVERIFY(colourNear(shown, m.arrow.pointAt(0.5), output::kArrowColour, 1.5));
        QVERIFY(colourNear(exported, m.arrow.pointAt(0.5), output::kArrowColour, 1.5));
    }
}

// However many plots, the legend stays inside the drawing area, in full,
// clear of the axis names: the most recent rows, and a line over them that
// says how many earlier ones it leaves out.
void TestOverlay::legendFitsTheArea_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("beta");
    QTest::newRow("1") << 1 << 0.55 << 45.0;
    QTest::newRow("76, where it once filled the height") << 76 << 0.55 << 45.0;
    QTest::newRow("400") << 400 << 0.55 << 45.0;
    // The y axis's name then stands right above the legend's corner.
    QTest::newRow("400, y's name over the legend") << 400 << 1.0 << 20.0;
}

void TestOverlay::legendFitsTheArea()
{
    QFETCH(int, plots);
    QFETCH(double, ratio);
    QFETCH(double, beta);
    Plotting p(ratio);
    p.plot({geometry::Figure::Ellipse, 30, 15, 30, 45, beta});
    std::vector<lesson::Plot> all;
    for (int i = 0; i < plots; ++i)
        all.push_back(
            lesson::Plot{geometry::Figure(i % 3), 30.0 + i, 15, 30, 45, beta, std::int16_t(1 + i % 7), ratio});
    p.lesson().setPlots(all);
    p.program->editor().setOptions({true, true});
    testsupport::settle();

    const output::Source source = p.f4.figureSource();
    const output::OverlayLayout layout = output::layoutOverlay(source.size, source.overlay, source.pixelsPerPoint);
    const QRectF box = layout.legendBox;
    QVERIFY(!box.isNull());
    QVERIFY2(QRectF(QPointF(), source.size).contains(box),
             qPrintable(QStringLiteral("%1 %2").arg(box.top()).arg(box.bottom())));
    const output::LegendRows &rows = layout.legendRows;
    QVERIFY(rows.count >= 1);
    QCOMPARE(rows.first + rows.count, std::size_t(plots)); // the most recent
    QCOMPARE(box.height(), output::legendHeight(source.overlay.entries, rows, source.pixelsPerPoint));
    QVERIFY(layout.axes.has_value());
    for (const output::AxisMark &m : *layout.axes)
        QVERIFY2(!box.intersects(m.nameBox), qPrintable(m.name));
    if (plots <= 3)
        QCOMPARE(rows.first, std::size_t(0));
    if (plots >= 76)
        QVERIFY(rows.first > 0);

    // On the screen: the box's top and bottom edges, the last row's swatch.
    const QImage shown = p.f4.grab().toImage();
    QVERIFY(colourNear(shown, QPointF(box.center().x(), box.top()), output::kBoxOutline, 1.0));
    QVERIFY(colourNear(shown, QPointF(box.center().x(), box.bottom()), output::kBoxOutline, 1.0));
    const lesson::Plot &last = all.back();
    QVERIFY(colourNear(shown, box.bottomLeft() + QPointF(10, -20), *surface::PaletteColour(last.paletteIndex), 4.0));
    if (rows.first > 0) {
        // The line over the rows, with the count it names.
        QCOMPARE(output::earlierRowsText(rows.first),
                 QStringLiteral("… %1 disegni precedenti non mostrati").arg(rows.first));
        QVERIFY(inkIn(shown, QRectF(box.left(), box.top(), box.width(), 12)) > 0);
    }
    QCOMPARE(output::earlierRowsText(1), QStringLiteral("… 1 disegno precedente non mostrato"));

    // The SVG picture holds every row, where its composition puts them:
    // clear of the axis names and of the drawing, below it where the
    // drawing has no room.
    const output::Composition paper = output::composeFigure(source, output::paperMedium(source.pixelsPerPoint));
    QCOMPARE(paper.legendRows.first, std::size_t(0));
    QCOMPARE(paper.legendRows.count, std::size_t(plots));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.svg"));
    QCOMPARE(output::save(path, output::Format::Svg, source), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int legendLines = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const double x = xml.attributes().value(QStringLiteral("x")).toDouble();
        const double y = xml.attributes().value(QStringLiteral("y")).toDouble();
        const QString text = xml.readElementText().trimmed();
        if (text.size() == 1)
            continue; // an axis name
        ++legendLines;
        QVERIFY2(paper.legendBox.contains(QPointF(x, y)), qPrintable(text));
        for (const output::AxisMark &m : *paper.axes)
            QVERIFY2(!paper.legendBox.intersects(m.nameBox), qPrintable(text));
    }
    QVERIFY(legendLines >= plots + 1);
}

// In an area narrower than its rows the legend keeps inside it, and its
// rows end in an ellipsis inside the box's padding instead of running out.
void TestOverlay::legendNeverWiderThanTheArea()
{
    const QSizeF area(220, 300);
    const double ppp = 96.0 / 72.0;
    const std::vector<lesson::Plot> plots = {plotOf(45, 45, 1), plotOf(30, 60, 2)};
    const output::Overlay overlay = output::overlayOf(plots, true, false, area);
    const output::OverlayLayout layout = output::layoutOverlay(area, overlay, ppp);
    const QRectF box = layout.legendBox;
    QVERIFY(!box.isNull());
    QVERIFY(QRectF(QPointF(), area).contains(box));
    QCOMPARE(layout.legendRows.count, std::size_t(2));
    QImage image(area.toSize(), QImage::Format_RGB32);
    image.fill(qRgb(240, 240, 240));
    {
        QPainter painter(&image);
        output::paintOverlay(painter, area, overlay, ppp);
    }
    QVERIFY(inkIn(image, box) > 0);
    // The padding on the right, inside the outline, is bare.
    const double padding = 4.5 * ppp;
    QCOMPARE(inkIn(image, QRectF(box.right() - padding + 1.0, box.top() + 1.0, padding - 2.0, box.height() - 2.0)), 0);
}

// The overlay painted on its own, at ratio 1 and 2, for each combination of
// the two options, against its layout: the legend's box (outline, fill),
// each row's swatch in its colour and its text in the legend's type, the
// note in italic, the arrows to their tips and each name beyond its tip.
void TestOverlay::overlayAsPictures_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<bool>("names");
    for (qreal ratio : {1.0, 2.0})
        for (int options = 0; options < 4; ++options)
            QTest::addRow("ratio %g, legend %s, names %s", ratio, options & 1 ? "on" : "off",
                          options & 2 ? "on" : "off")
                << ratio << bool(options & 1) << bool(options & 2);
}

void TestOverlay::overlayAsPictures()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, legend);
    QFETCH(bool, names);
    const QSizeF area(960, 528);
    const double ppp = 96.0 / 72.0;
    const QRgb background = qRgb(240, 240, 240);
    const std::vector<lesson::Plot> plots = {plotOf(45, 45, 1), plotOf(30, 60, 2), plotOf(20, 70, 7)};
    const output::Overlay overlay = output::overlayOf(plots, legend, names, area);
    QImage image((area * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    {
        QPainter painter(&image);
        output::paintOverlay(painter, area, overlay, ppp);
    }
    const output::OverlayLayout layout = output::layoutOverlay(area, overlay, ppp);
    QCOMPARE(layout.axes.has_value(), names);
    QCOMPARE(!layout.legendBox.isNull(), legend);

    if (!legend && !names) {
        QImage blank(image.size(), QImage::Format_RGB32);
        blank.setDevicePixelRatio(ratio);
        blank.fill(background);
        QCOMPARE(image, blank);
    }
    if (!names) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY((image.pixel(x, y) | 0xff000000u) != output::kArrowColour);
    }

    if (names) {
        const output::ModelAxes axes = output::modelAxesInPixels(plots.back(), area);
        for (size_t i = 0; i < 3; ++i) {
            const output::AxisMark &m = (*layout.axes)[i];
            QCOMPARE(m.name, QString::fromLatin1(output::kAxisNames[i]));
            QCOMPARE(m.arrow.p1(), axes.origin);
            QCOMPARE(m.arrow.p2(), axes.ends[i]);
            // The shaft, and the head filled up to the tip.
            const QPointF along = (m.arrow.p2() - m.arrow.p1()) / m.arrow.length();
            QVERIFY(colourNear(image, m.arrow.pointAt(0.5), output::kArrowColour, 1.0));
            QCOMPARE(at(image, m.arrow.p2() - along * 3.0), output::kArrowColour);
            QVERIFY(colourNear(image, m.arrow.p2() - along * 0.5, output::kArrowColour, 1.0));
            QVERIFY(!colourNear(image, m.arrow.p2() + along * 2.5, output::kArrowColour, 1.0));
            // The name beyond the tip, not on the arrow, inside the area.
            QVERIFY(QRectF(QPointF(), area).contains(m.nameBox));
            QVERIFY(!m.nameBox.contains(m.arrow.p2()));
            QVERIFY(QLineF(m.nameBox.center(), m.arrow.p2()).length()
                    < QLineF(m.nameBox.center(), m.arrow.p1()).length());
            QVERIFY(QLineF(m.nameBox.center(), m.arrow.p2()).length() < m.nameBox.width() + m.nameBox.height());
            QVERIFY(inkIn(image, m.nameBox) > 0);
            QCOMPARE(at(image, QPointF(m.nameBox.left() + 1.0, m.nameBox.center().y())), output::kBoxFill);
            // Italic serif: the letter painted in that type is what is there.
            QFont font = typefaces::font(typefaces::Typeface::TimesNewRoman, 14, false, true);
            font.setPixelSize(int(std::lround(14 * ppp)));
            const double advance = QFontMetricsF(font).horizontalAdvance(m.name);
            QVERIFY(m.nameBox.width() >= advance);
        }
    }

    if (legend) {
        const QRectF box = layout.legendBox;
        QCOMPARE(layout.legendRows, (output::LegendRows{0, 3, true}));
        // In the lower right corner, inside the area.
        QVERIFY(box.right() <= area.width() && box.right() > area.width() - 12);
        QVERIFY(box.bottom() <= area.height() && box.bottom() > area.height() - 12);
        // Outline on its four sides, background just outside, fill inside.
        const QPointF c = box.center();
        for (const QPointF &edge : {QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()), QPointF(box.left(), c.y()),
                                    QPointF(box.right(), c.y())}) {
            QVERIFY(colourNear(image, edge, output::kBoxOutline, 0.6));
        }
        QCOMPARE(at(image, box.topLeft() - QPointF(2, 2)), background);
        QCOMPARE(at(image, box.bottomRight() + QPointF(2, 2)), background);
        QCOMPARE(at(image, box.topRight() + QPointF(-2, 2)), output::kBoxFill);
        QCOMPARE(at(image, box.bottomLeft() + QPointF(2, -2)), output::kBoxFill);

        // The rows: a swatch of the plot's colour and the row's text, in
        // the 9-point upright face (bold would be wider); the note last.
        QFont rowFont = typefaces::font(typefaces::Typeface::MsSansSerif, 9);
        rowFont.setPixelSize(int(std::lround(9 * ppp)));
        const QFontMetricsF rowMetrics(rowFont);
        const double padding = 4.5 * ppp, swatch = 8 * ppp;
        double top = box.top() + padding;
        for (const lesson::Plot &e : plots) {
            const QRectF band(box.left() + padding, top, box.width() - 2 * padding, rowMetrics.lineSpacing());
            const QPointF swatchCentre(band.left() + swatch / 2.0, band.center().y());
            QCOMPARE(at(image, swatchCentre), *surface::PaletteColour(e.paletteIndex));
            QVERIFY(colourNear(image, swatchCentre - QPointF(swatch / 2.0, 0), output::kBoxOutline, 0.8));
            // The text's ink spans the row's advance in that face.
            const QRectF text(band.left() + swatch + 1.0, band.top(), band.width() - swatch, band.height());
            QVERIFY(inkIn(image, text) > 0);
            const qreal dpr = image.devicePixelRatio();
            int right = 0;
            for (int y = int(text.top() * dpr); y < int(text.bottom() * dpr); ++y)
                for (int x = int(text.left() * dpr); x < int(box.right() * dpr) - 1; ++x)
                    if (qGray(image.pixel(x, y)) < 96)
                        right = std::max(right, x);
            const double inkRight = (right + 1) / dpr;
            const double expectedRight = band.left() + swatch + 4.5 * ppp
                                         + rowMetrics.horizontalAdvance(output::legendText(e));
            QVERIFY2(std::abs(inkRight - expectedRight) <= 3.0,
                     qPrintable(QStringLiteral("%1 %2").arg(inkRight).arg(expectedRight)));
            top += rowMetrics.lineSpacing();
        }
        // The note: in the 8-point italic face, the picture matches the
        // italic text, not the upright one, at its place.
        QFont note = typefaces::font(typefaces::Typeface::MsSansSerif, 8, false, true);
        note.setPixelSize(int(std::lround(8 * ppp)));
        QFont upright = note;
        upright.setItalic(false);
        const QString noteText = QStringLiteral("In nero la figura base di ogni disegno.");
        const QRectF noteBand(box.left() + padding, top, box.width() - 2 * padding, QFontMetricsF(note).lineSpacing());
        const auto differing = [&](const QFont &font) {
            QImage ref = image.copy();
            ref.setDevicePixelRatio(ratio);
            QPainter painter(&ref);
            painter.fillRect(noteBand, QColor::fromRgb(output::kBoxFill));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(noteBand.left(), noteBand.top() + QFontMetricsF(font).ascent()), noteText);
            painter.end();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) != ref.pixel(x, y);
            return n;
        };
        QCOMPARE(differing(note), 0);
        QVERIFY(differing(upright) > 0);
    }
}

// On paper every colour the window draws in stands out from white; the
// dark ones are as they are.
void TestOverlay::paperColours()
{
    const auto luminance = [](QRgb c) {
        const auto lin = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
    };
    for (int i = 0; i < 16; ++i) {
        const QRgb c = *surface::PaletteColour(i);
        const QRgb paper = output::paperColour(c);
        const double contrast = 1.05 / (luminance(paper) + 0.05);
        QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("colour %1: %2").arg(i).arg(contrast)));
        const bool light = i == 7 || i == 10 || i == 11 || i == 14 || i == 15;
        QCOMPARE(paper == c, !light);
    }
    QCOMPARE(output::paperColour(surface::kBlack), surface::kBlack);
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"

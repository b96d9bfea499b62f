#include "output/export.h"

#include "output/composition.h"
#include "output/pageunits.h"
#include "output/paper.h"
#include "output/vectordrawing.h"
#include "render/plotdrawing.h"
#include "render/sectiondrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// The figure drawn again from the lesson's plots: its vector layers, its
// composition for each medium, the image and the painted figure.
namespace output {

namespace {

// Paints the figure's shapes. False when the progress said to stop.
bool paintPlots(QPainter &painter, const Source &source)
{
    const std::optional<std::vector<VectorLayer>> layers = figureLayers(source);
    if (!layers)
        return false;
    paintLayers(painter, *layers);
    return !source.progress || source.progress->step(0.9);
}

} // namespace

std::optional<std::vector<VectorLayer>> figureLayers(const Source &source)
{
    const auto step = [&](double done) { return !source.progress || source.progress->step(done); };
    VectorDrawing drawing(source.size, source.foreground);
    const std::size_t count = source.plots.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Drawing the plots takes about half of the time, writing the rest.
        if (i % 16 == 0 && !step(0.5 * double(i) / double(count)))
            return std::nullopt;
        render::drawPlot(drawing, source.plots[i], source.overlay.ownLines);
    }
    if (source.section && count > 0)
        render::drawSection(drawing, source.plots.back(), *source.section);
    std::vector<VectorLayer> layers = drawing.layers();
    for (VectorLayer &layer : layers)
        layer.colour = paperColour(layer.colour);
    if (!step(0.5))
        return std::nullopt;
    return layers;
}

bool hasVectors(const Source &)
{
    return true;
}

Composition composeFigure(const Source &source, const Medium &medium)
{
    return compose(source.size, source.overlay, medium, Ink{source.picture, source.background});
}

Composition composeImage(const Source &source, int width)
{
    // The type as many image pixels high as the window's, whatever the
    // image's width.
    Medium medium = paperMedium(source.pixelsPerPoint, /*screenImage=*/true);
    const double dpr = source.picture.isNull() ? 1.0 : source.picture.devicePixelRatio();
    if (width > 0 && !source.size.isEmpty())
        medium.pixelsPerPoint *= dpr / (width / source.size.width());
    return composeFigure(source, medium);
}

Composition composeOnPaper(const Source &source, double widthCentimetres)
{
    // Type of its size in points on paper, the drawing that wide.
    Medium medium = paperMedium(source.pixelsPerPoint);
    if (widthCentimetres > 0 && !source.size.isEmpty())
        medium.pixelsPerPoint = 2.54 / 72.0 / (widthCentimetres / source.size.width());
    return composeFigure(source, medium);
}

QImage image(const Source &source)
{
    QImage drawing = onPaper(source.picture, source.background);
    if (!source.overlay.showsAnything())
        return drawing;
    const Composition c = composeImage(source, 0);
    const qreal dpr = drawing.devicePixelRatio();
    QImage result = drawing;
    if (c.size != source.size) {
        // Grown to hold the legend: the drawing at its top left corner.
        result = QImage(int(std::ceil(c.size.width() * dpr)), int(std::ceil(c.size.height() * dpr)),
                        QImage::Format_RGB32);
        result.setDevicePixelRatio(dpr);
        result.fill(QColor::fromRgb(kPaper));
        QPainter copy(&result);
        copy.drawImage(QPointF(), drawing);
    }
    QPainter painter(&result);
    paintComposition(painter, c, source.overlay, /*onPaper=*/true);
    return result;
}

void paintFigure(QPainter &painter, const Source &source, double namesPixelsPerPoint)
{
    const QRectF area(QPointF(), source.size);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(kPaper));
    if (!paintPlots(painter, source)) {
        painter.restore();
        return;
    }
    if (source.overlay.showScaledAxes && source.overlay.axes) {
        const double ppp = namesPixelsPerPoint > 0.0 ? namesPixelsPerPoint : source.pixelsPerPoint;
        if (const auto scaled = layoutScaledAxes(source.size, *source.overlay.axes, ppp))
            paintScaledAxes(painter, *scaled, ppp);
    }
    if (source.overlay.showAxisNames && source.overlay.axes) {
        const double ppp = namesPixelsPerPoint > 0.0 ? namesPixelsPerPoint : source.pixelsPerPoint;
        if (const auto marks = layoutAxes(source.size, *source.overlay.axes, ppp))
            paintAxes(painter, *marks, ppp);
    }
    painter.restore();
}

} // namespace output

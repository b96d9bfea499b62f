#include "surface/raster.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The pixels as they leave the canvas: as a colour image, painted with a
// painter, or written as colours straight into the rows of a window's
// backing store.
namespace surface {

QImage RasterCanvas::image() const
{
    if (m_width == 0)
        return {};
    if (m_wide)
        return m_image.copy();
    QImage colours(m_image.size(), QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y)
        m_colours.toColours(m_image.constScanLine(y), reinterpret_cast<QRgb *>(colours.scanLine(y)), m_width);
    colours.setDevicePixelRatio(m_dpr);
    return colours;
}

void RasterCanvas::paint(QPainter &painter, const QRegion &logicalRegion) const
{
    if (m_width == 0 || logicalRegion.isEmpty())
        return;
    if (writeInto(painter, logicalRegion))
        return;
    for (const QRect &r : logicalRegion)
        paint(painter, r);
}

bool RasterCanvas::writeInto(QPainter &painter, const QRegion &logicalRegion) const
{
    if (m_wide || m_dpr != std::floor(m_dpr))
        return false;
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *target = static_cast<QImage *>(device);
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Only a whole-pixel move and the canvas's own ratio between the
    // logical pixels and the image: then each canvas pixel is one pixel of
    // the image, as drawImage would copy it.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != m_dpr || t.m22() != m_dpr || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()) || painter.hasClipping())
        return false;
    const int dx = int(t.dx()), dy = int(t.dy());
    const int ratio = int(m_dpr);
    QRegion onImage;
    for (const QRect &r : logicalRegion) {
        const QRect canvasRect = QRect(r.left() * ratio, r.top() * ratio, r.width() * ratio, r.height() * ratio)
                                 & QRect(0, 0, m_width, m_height);
        onImage += canvasRect.translated(dx, dy);
    }
    onImage &= QRect(QPoint(0, 0), target->size());
    const QRegion allowed = engine->systemClip();
    if (!allowed.isEmpty())
        onImage &= allowed;
    // The image is the painter's, already detached when it began: its rows
    // are written without asking for them again.
    uchar *const bits = const_cast<uchar *>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    for (const QRect &r : onImage) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            m_colours.toColours(m_bits + (y - dy) * m_stride + (r.left() - dx),
                                reinterpret_cast<QRgb *>(bits + y * stride) + r.left(), r.width());
    }
    return true;
}

void RasterCanvas::paint(QPainter &painter, const QRect &r) const
{
    if (m_width == 0 || r.isEmpty())
        return;
    const QRectF source(r.left() * m_dpr, r.top() * m_dpr, r.width() * m_dpr, r.height() * m_dpr);
    if (m_wide) {
        painter.drawImage(QRectF(r), m_image, source);
        return;
    }
    // The indices of the area (and a pixel around it, for a fractional
    // ratio's sampling) as colours, then drawn as the colour image would be:
    // in bands of rows at a whole ratio, through one small image used again
    // and again, so that a whole window's paint needs no second window's
    // worth of memory.
    const QRect device = source.toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(0, 0, m_width, m_height);
    if (device.isEmpty())
        return;
    const bool wholeRatio = m_dpr == std::floor(m_dpr);
    const int band = wholeRatio ? kBandRows * int(m_dpr) : device.height();
    if (m_scratch.width() < device.width() || m_scratch.height() < std::min(band, device.height()))
        m_scratch = QImage(std::max(m_scratch.width(), device.width()),
                           std::max(m_scratch.height(), std::min(band, device.height())), QImage::Format_RGB32);
    for (int y0 = device.top(); y0 <= device.bottom(); y0 += band) {
        const int rows = std::min(band, device.bottom() + 1 - y0);
        for (int y = 0; y < rows; ++y)
            m_colours.toColours(m_image.constScanLine(y0 + y) + device.left(),
                                reinterpret_cast<QRgb *>(m_scratch.scanLine(y)), device.width());
        const QImage part(m_scratch.constBits(), device.width(), rows, m_scratch.bytesPerLine(), QImage::Format_RGB32);
        if (wholeRatio) {
            // The band's own part of the area, in logical pixels.
            const QRectF bandSource = QRectF(source.left(), y0, source.width(), rows) & source;
            if (bandSource.isEmpty())
                continue;
            const QRectF target(bandSource.left() / m_dpr, bandSource.top() / m_dpr, bandSource.width() / m_dpr,
                                bandSource.height() / m_dpr);
            painter.drawImage(target, part, bandSource.translated(-device.left(), -y0));
        } else {
            painter.drawImage(QRectF(r), part, source.translated(-device.topLeft()));
        }
    }
}

} // namespace surface

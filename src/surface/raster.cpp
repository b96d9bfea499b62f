#include "surface/raster.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace surface {

RasterCanvas::RasterCanvas(QRgb background)
    : m_background(background)
{
}

QSize RasterCanvas::logicalSize() const
{
    if (m_image.isNull())
        return {};
    return QSize(int(std::floor(m_image.width() / m_dpr)), int(std::floor(m_image.height() / m_dpr)));
}

void RasterCanvas::resize(QSize logicalSize, qreal devicePixelRatio, bool keep)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QSize device(int(std::ceil(logicalSize.width() * dpr)), int(std::ceil(logicalSize.height() * dpr)));
    device = device.expandedTo(QSize(1, 1));

    if (keep && !m_image.isNull()) {
        QImage old = m_image;
        if (dpr != m_dpr) {
            // Moved to a screen with another ratio: the drawing keeps its
            // logical size.
            old = old.scaled(QSize(int(std::ceil(old.width() / m_dpr * dpr)),
                                   int(std::ceil(old.height() / m_dpr * dpr))),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        device = device.expandedTo(old.size());
        if (device == old.size() && dpr == m_dpr)
            return;
        QImage grown(device, QImage::Format_RGB32);
        grown.fill(m_background);
        {
            QPainter painter(&grown);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            old.setDevicePixelRatio(1.0);
            painter.drawImage(0, 0, old);
        }
        m_image = grown;
    } else {
        m_image = QImage(device, QImage::Format_RGB32);
        m_image.fill(m_background);
    }
    m_dpr = dpr;
    m_image.setDevicePixelRatio(dpr);
    m_width = m_image.width();
    m_height = m_image.height();
    m_stride = m_image.bytesPerLine();
    m_dotPen = 0;
    addDirty(m_image.rect());
}

void RasterCanvas::clear()
{
    if (m_image.isNull())
        return;
    m_image.fill(m_background);
    addDirty(m_image.rect());
}

const RasterCanvas::Disc &RasterCanvas::disc(int diameter)
{
    Disc &d = diameter < int(m_discs.size()) ? m_discs[size_t(diameter)] : m_largeDisc;
    if (d.diameter == diameter)
        return d;
    d.diameter = diameter;
    d.rows.clear();
    const double r = diameter / 2.0;
    for (int j = 0; j < diameter; ++j) {
        const double dy = j + 0.5 - r;
        int first = diameter, last = -1;
        for (int i = 0; i < diameter; ++i) {
            const double dx = i + 0.5 - r;
            // A pixel belongs to the disc when its centre lies inside it.
            if (diameter <= 2 || dx * dx + dy * dy <= r * r + 1e-9) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
        }
        d.rows.emplace_back(first, last + 1);
    }
    return d;
}

void RasterCanvas::dot(QPointF centre, int penWidth, QRgb colour)
{
    if (m_width == 0)
        return;
    const int pen = std::max(1, penWidth);
    if (pen != m_dotPen) {
        m_dotPen = pen;
        m_dotDiameter = std::max(1, int(std::lround(pen * m_dpr)));
    }
    const int diameter = m_dotDiameter;
    const double cx = centre.x() * m_dpr;
    const double cy = centre.y() * m_dpr;
    const int w = m_width;
    const int h = m_height;
    // Also refuses NaN, which fails every comparison.
    if (!(cx > -diameter - 2.0 && cx < w + diameter + 2.0 && cy > -diameter - 2.0 && cy < h + diameter + 2.0))
        return;

    const int left = int(std::floor(cx - diameter / 2.0 + 0.5));
    const int top = int(std::floor(cy - diameter / 2.0 + 0.5));
    const Disc &d = diameter < int(m_discs.size()) && m_discs[size_t(diameter)].diameter == diameter
        ? m_discs[size_t(diameter)]
        : disc(diameter);

    uchar *bits = m_image.bits();
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int j = 0; j < diameter; ++j) {
        const int y = top + j;
        if (y < 0 || y >= h)
            continue;
        const int x0 = std::max(0, left + d.rows[size_t(j)].first);
        const int x1 = std::min(w, left + d.rows[size_t(j)].second);
        if (x0 >= x1)
            continue;
        auto *row = reinterpret_cast<QRgb *>(bits + y * m_stride);
        std::fill(row + x0, row + x1, colour | 0xff000000u);
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1 - 1);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX < minX || maxY < minY)
        return;
    if (m_dirty.isNull()) {
        m_dirty = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    } else {
        m_dirty.setCoords(std::min(m_dirty.left(), minX), std::min(m_dirty.top(), minY),
                          std::max(m_dirty.right(), maxX), std::max(m_dirty.bottom(), maxY));
    }
}

namespace {

// Cuts the segment to the rectangle (Liang-Barsky). False when nothing of it
// lies inside or an end is not finite.
bool clipSegment(double &x0, double &y0, double &x1, double &y1, double left, double top, double right,
                 double bottom)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return false;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    const double nx1 = x0 + t1 * dx, ny1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    x1 = nx1;
    y1 = ny1;
    return true;
}

} // namespace

void RasterCanvas::line(QPointF from, QPointF to, int penWidth, QRgb colour)
{
    if (m_image.isNull())
        return;
    const int width = std::max(1, penWidth);
    const QSizeF logical(m_image.width() / m_dpr, m_image.height() / m_dpr);
    double x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    const double margin = width + 2.0;
    if (!clipSegment(x0, y0, x1, y1, -margin, -margin, logical.width() + margin, logical.height() + margin))
        return;

    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgb(colour));
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));

    const double half = width / 2.0 + 1.0;
    const QRectF bounds = QRectF(QPointF(std::min(x0, x1) - half, std::min(y0, y1) - half),
                                 QPointF(std::max(x0, x1) + half, std::max(y0, y1) + half));
    const QRectF device(bounds.left() * m_dpr, bounds.top() * m_dpr, bounds.width() * m_dpr,
                        bounds.height() * m_dpr);
    addDirty(device.toAlignedRect() & m_image.rect());
}

void RasterCanvas::addDirty(const QRect &deviceRect)
{
    m_dirty |= deviceRect;
}

QRect RasterCanvas::takeDirty()
{
    const QRect d = m_dirty;
    m_dirty = QRect();
    if (d.isEmpty())
        return {};
    const int left = int(std::floor(d.left() / m_dpr));
    const int top = int(std::floor(d.top() / m_dpr));
    const int right = int(std::ceil((d.right() + 1) / m_dpr));
    const int bottom = int(std::ceil((d.bottom() + 1) / m_dpr));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace surface

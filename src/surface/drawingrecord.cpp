#include "surface/drawingrecord.h"

#include "surface/raster.h"

#include <QPainter>
#include <QPen>


namespace surface {

DrawingRecord::Run &DrawingRecord::runFor(const Style &style, Kind kind)
{
    if (!m_runs.empty()) {
        Run &last = m_runs.back();
        if (last.kind == kind && m_styles[last.style] == style)
            return last;
    }
    // A plot goes back and forth between a few styles: look for it among
    // the latest before adding it.
    std::uint32_t index = std::uint32_t(m_styles.size());
    const std::size_t lookBack = std::min<std::size_t>(m_styles.size(), 8);
    for (std::size_t k = 1; k <= lookBack; ++k) {
        if (m_styles[m_styles.size() - k] == style) {
            index = std::uint32_t(m_styles.size() - k);
            break;
        }
    }
    if (index == m_styles.size())
        m_styles.push_back(style);
    m_runs.push_back({index, kind, std::uint32_t(m_points.size()), 0});
    return m_runs.back();
}

void DrawingRecord::dot(const Style &style, float x, float y)
{
    if (!m_keeping)
        return;
    if (m_points.size() + 1 > kMaxPoints) {
        stopKeeping();
        return;
    }
    Run &run = runFor(style, Kind::Dots);
    m_points.push_back({x, y});
    ++run.count;
    ++m_dots;
}

void DrawingRecord::line(const Style &style, float x1, float y1, float x2, float y2)
{
    if (!m_keeping)
        return;
    if (m_points.size() + 2 > kMaxPoints) {
        stopKeeping();
        return;
    }
    Run &run = runFor(style, Kind::Lines);
    m_points.push_back({x1, y1});
    m_points.push_back({x2, y2});
    ++run.count;
}

void DrawingRecord::clear()
{
    m_styles.clear();
    m_runs.clear();
    m_points.clear();
    m_dots = 0;
    m_complete = true;
    m_keeping = true;
}

void DrawingRecord::stopKeeping()
{
    clear();
    m_styles.shrink_to_fit();
    m_runs.shrink_to_fit();
    m_points.shrink_to_fit();
    m_complete = false;
    m_keeping = false;
}

std::size_t DrawingRecord::bytes() const
{
    return m_styles.capacity() * sizeof(Style) + m_runs.capacity() * sizeof(Run)
        + m_points.capacity() * sizeof(Point);
}

void DrawingRecord::setClientSize(QSizeF client)
{
    for (Style &style : m_styles)
        style.scale.client = client;
}

void DrawingRecord::replay(RasterCanvas &canvas) const
{
    for (const Run &run : m_runs) {
        const Style &style = m_styles[run.style];
        const Point *p = m_points.data() + run.first;
        if (run.kind == Kind::Dots) {
            for (std::uint32_t i = 0; i < run.count; ++i, ++p)
                canvas.dot(style.scale.toPixels(p->x, p->y), style.penWidth, style.colour);
        } else {
            for (std::uint32_t i = 0; i < run.count; ++i, p += 2)
                canvas.line(style.scale.toPixels(p[0].x, p[0].y), style.scale.toPixels(p[1].x, p[1].y),
                            style.penWidth, style.colour);
        }
    }
}

void DrawingRecord::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Run &run : m_runs) {
        const Style &style = m_styles[run.style];
        const QColor colour = QColor::fromRgb(style.colour);
        const Point *p = m_points.data() + run.first;
        if (run.kind == Kind::Dots) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            const double r = style.penWidth / 2.0;
            for (std::uint32_t i = 0; i < run.count; ++i)
                painter.drawEllipse(style.scale.toPixels(p[i].x, p[i].y), r, r);
        } else {
            QPen pen(colour);
            pen.setWidthF(style.penWidth);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            for (std::uint32_t i = 0; i < run.count; ++i, p += 2)
                painter.drawLine(style.scale.toPixels(p[0].x, p[0].y), style.scale.toPixels(p[1].x, p[1].y));
        }
    }
    painter.restore();
}

} // namespace surface

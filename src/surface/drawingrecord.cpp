/*
 * Keeps drawing operations as runs that point into a shared list of styles and a shared list of
 * points, and plays them back. Dots and lines enter through runFor, which extends the last run or
 * opens a new one, and their points are appended straight after. replay and paint walk the runs in
 * the order they were made, so later operations land on top of earlier ones.
 */
#include "surface/drawingrecord.h"

#include "surface/raster.h"

#include <QPainter>

#include <algorithm>
#include <QPen>


namespace surface {

void DrawingRecord::Points::append(const Point *points, std::size_t count)
{
    while (count > 0) {
        const std::size_t offset = m_size & (kBlock - 1);
        // A block is added when the points fill those there are: at 65536 points and one block,
        // the offset is 0 and the block number 1 equals the block count.
        if (offset == 0 && (m_size >> kBlockShift) == m_blocks.size())
            m_blocks.push_back(std::make_unique<Point[]>(kBlock));
        const std::size_t n = std::min(count, kBlock - offset);
        std::copy_n(points, n, m_blocks[m_size >> kBlockShift].get() + offset);
        m_size += n;
        points += n;
        count -= n;
    }
}

DrawingRecord::Points &DrawingRecord::Points::operator=(const Points &other)
{
    if (this == &other)
        return *this;
    release();
    // Each step starts on a block boundary, so the points copied lie next to each other in one
    // source block.
    for (std::size_t i = 0; i < other.m_size; i += kBlock)
        append(&other[i], std::min(kBlock, other.m_size - i));
    return *this;
}

void DrawingRecord::Points::release()
{
    // Swapping with an empty vector also frees the list's own storage, which clear() would keep.
    std::vector<std::unique_ptr<Point[]>>().swap(m_blocks);
    m_size = 0;
}

DrawingRecord::Run &DrawingRecord::runFor(const Style &style, Kind kind)
{
    if (!m_runs.empty()) {
        // Extending the last run is sound because its points end where the next ones will be
        // appended.
        Run &last = m_runs.back();
        if (last.kind == kind && m_styles[last.style] == style)
            return last;
    }
    // A plot goes back and forth between a few styles: look for it among
    // the latest before adding it.
    std::uint32_t index = std::uint32_t(m_styles.size());
    // A style used further back than eight entries is stored again, which costs a little memory
    // but changes nothing drawn, as runs refer to styles by index.
    const std::size_t lookBack = std::min<std::size_t>(m_styles.size(), 8);
    for (std::size_t k = 1; k <= lookBack; ++k) {
        if (m_styles[m_styles.size() - k] == style) {
            index = std::uint32_t(m_styles.size() - k);
            break;
        }
    }
    if (index == m_styles.size())
        m_styles.push_back(style);
    // The run starts at the current end of the points, so callers must append after this call, not
    // before.
    m_runs.push_back({index, kind, std::uint32_t(m_points.size()), 0});
    return m_runs.back();
}

void DrawingRecord::dot(const Style &style, float x, float y)
{
    if (!m_keeping)
        return;
    // Going past the cap drops the whole record, not just the new point; exactly kMaxPoints still
    // fits.
    if (m_points.size() + 1 > kMaxPoints) {
        stopKeeping();
        return;
    }
    Run &run = runFor(style, Kind::Dots);
    const Point p{x, y};
    m_points.append(&p, 1);
    ++run.count;
    ++m_dots;
}

void DrawingRecord::dots(const Style &style, const DotAt *at, std::size_t count)
{
    if (!m_keeping || count == 0)
        return;
    if (m_points.size() + count > kMaxPoints) {
        stopKeeping();
        return;
    }
    Run &run = runFor(style, Kind::Dots);
    m_points.append(at, count);
    // The cap tested above keeps the total well within 32 bits.
    run.count += std::uint32_t(count);
    m_dots += count;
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
    const Point ends[2] = {{x1, y1}, {x2, y2}};
    m_points.append(ends, 2);
    // Counts lines, not points: three lines add six points and 3 to the count.
    ++run.count;
}

void DrawingRecord::clear()
{
    std::vector<Style>().swap(m_styles);
    std::vector<Run>().swap(m_runs);
    m_points.release();
    m_dots = 0;
    m_complete = true;
    m_keeping = true;
}

void DrawingRecord::stopKeeping()
{
    // The flags must be set after clear(), which turns both back to true.
    clear();
    m_complete = false;
    m_keeping = false;
}

std::size_t DrawingRecord::bytes() const
{
    return m_styles.capacity() * sizeof(Style) + m_runs.capacity() * sizeof(Run) + m_points.bytes();
}

void DrawingRecord::setClientSize(QSizeF client)
{
    // Points are kept in user units, so changing the scale of the styles is enough to move every
    // operation to the new size.
    for (Style &style : m_styles)
        style.scale.client = client;
}

void DrawingRecord::replay(RasterCanvas &canvas) const
{
    for (const Run &run : m_runs) {
        const Style &style = m_styles[run.style];
        if (run.kind == Kind::Dots) {
            // In the spans that lie in one block each.
            std::size_t i = run.first;
            const std::size_t end = std::size_t(run.first) + run.count;
            while (i < end) {
                // Points are contiguous only within a block, so a run of 1000 from point 65000
                // goes out as 536 and then 464.
                const std::size_t n = std::min(end - i, Points::kBlock - (i & (Points::kBlock - 1)));
                canvas.dots(&m_points[i], n, style.scale, style.penWidth, style.colour);
                i += n;
            }
        } else {
            for (std::uint32_t k = 0; k < run.count; ++k) {
                // Line k has its ends at first + 2k and the point after: the third line of a run
                // uses first + 4 and first + 5.
                const Point &a = m_points[run.first + 2 * std::size_t(k)];
                const Point &b = m_points[run.first + 2 * std::size_t(k) + 1];
                canvas.line(style.scale.toPixels(a.x, a.y), style.scale.toPixels(b.x, b.y), style.penWidth,
                            style.colour);
            }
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
        if (run.kind == Kind::Dots) {
            // With a pen set, its stroke would widen the circle beyond the pen width the dot
            // stands for.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            // Half the width in floating point, so a pen of 3 gives a radius of 1.5 rather than 1.
            const double r = style.penWidth / 2.0;
            for (std::uint32_t k = 0; k < run.count; ++k) {
                const Point &p = m_points[run.first + std::size_t(k)];
                painter.drawEllipse(style.scale.toPixels(p.x, p.y), r, r);
            }
        } else {
            QPen pen(colour);
            pen.setWidthF(style.penWidth);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            for (std::uint32_t k = 0; k < run.count; ++k) {
                const Point &a = m_points[run.first + 2 * std::size_t(k)];
                const Point &b = m_points[run.first + 2 * std::size_t(k) + 1];
                painter.drawLine(style.scale.toPixels(a.x, a.y), style.scale.toPixels(b.x, b.y));
            }
        }
    }
    painter.restore();
}

} // namespace surface

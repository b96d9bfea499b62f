#include "surface/raster.h"

#include "surface/rasterfill.h"

#include "geometry/clip.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <span>

// Lines: QPainter's pixels, read back once as runs and filled from the
// runs when the same line is drawn again.
namespace surface {

using raster::fillShort;
using raster::floorToInt;

void RasterCanvas::line(QPointF from, QPointF to, int penWidth, QRgb colour)
{
    if (m_width == 0)
        return;
    beginWrite();
    const int width = std::max(1, penWidth);
    const QSizeF logical(m_width / m_dpr, m_height / m_dpr);
    // The part that can reach the image: where its pixels are read back and
    // its tiles marked.
    Segment cut{from.x(), from.y(), to.x(), to.y()};
    const double margin = width + 2.0;
    if (!geometry::clipSegment(cut.x0, cut.y0, cut.x1, cut.y1, -margin, -margin, logical.width() + margin,
                               logical.height() + margin))
        return;
    // What QPainter paints: the line as it was asked for, cut to the image
    // by QPainter itself, since the pixels it paints along the image depend
    // on where the line's ends are (a line cut beforehand comes out a pixel
    // off here and there). Only ends further out than 16384 logical pixels
    // are brought in to there, well within QPainter's fixed-point range.
    Segment whole{from.x(), from.y(), to.x(), to.y()};
    const double far = 16384.0;
    const auto near = [&](double x, double y) {
        return x >= -far && x <= logical.width() + far && y >= -far && y <= logical.height() + far;
    };
    if (!near(whole.x0, whole.y0) || !near(whole.x1, whole.y1))
        geometry::clipSegment(whole.x0, whole.y0, whole.x1, whole.y1, -far, -far, logical.width() + far,
                              logical.height() + far);

    if (!m_wide) {
        const int index = m_colours.indexOf(colour);
        if (index >= 0) {
            LineRuns *known = knownLine(whole, width);
            if (!known) {
                m_lines.insert(m_lines.begin(), paintLine(whole, cut, width));
                if (m_lines.size() > 8)
                    m_lines.pop_back();
                known = &m_lines.front();
            }
            fillRuns(*known, uchar(index));
            return;
        }
        widen();
    }
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(QColor::fromRgb(colour));
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(whole.x0, whole.y0), QPointF(whole.x1, whole.y1));
    }

    // The tiles along the line: squares around points of it, in steps of at
    // most an eighth of a tile, each reaching halfway to the next.
    const double reach = (width / 2.0 + 1.0) * m_dpr;
    const double length = std::hypot(cut.x1 - cut.x0, cut.y1 - cut.y0) * m_dpr;
    const int steps = std::max(1, int(std::ceil(length / ((1 << kTileShift) / 8.0))));
    const double r = reach + length / steps / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = (cut.x0 + t * (cut.x1 - cut.x0)) * m_dpr;
        const double y = (cut.y0 + t * (cut.y1 - cut.y0)) * m_dpr;
        m_tiles.markDirty(floorToInt(x - r), floorToInt(y - r), floorToInt(x + r), floorToInt(y + r));
    }
}

RasterCanvas::LineRuns *RasterCanvas::knownLine(const Segment &s, int width)
{
    for (LineRuns &l : m_lines) {
        if (l.x0 == s.x0 && l.y0 == s.y0 && l.x1 == s.x1 && l.y1 == s.y1 && l.width == width && l.dpr == m_dpr
            && l.device == QSize(m_width, m_height))
            return &l;
    }
    return nullptr;
}

RasterCanvas::LineRuns RasterCanvas::paintLine(const Segment &whole, const Segment &cut, int width)
{
    LineRuns result{whole.x0, whole.y0, whole.x1, whole.y1, width, m_dpr, QSize(m_width, m_height), {}, {}};
    // The level of a grey whose red, green and blue are all one value is
    // that value: the byte image takes the reserved level, 255, exactly
    // where QPainter paints the line.
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(QColor(kLineLevel, kLineLevel, kLineLevel));
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(whole.x0, whole.y0), QPointF(whole.x1, whole.y1));
    }
    // Read back along the rows it can reach: within its half width and two
    // pixels of the part that reaches the image, in device pixels.
    const double ax = cut.x0 * m_dpr, ay = cut.y0 * m_dpr, bx = cut.x1 * m_dpr, by = cut.y1 * m_dpr;
    const double reach = width * m_dpr / 2.0 + 2.0;
    const int top = std::max(0, floorToInt(std::min(ay, by) - reach));
    const int bottom = std::min(m_height - 1, floorToInt(std::max(ay, by) + reach));
    for (int y = top; y <= bottom; ++y) {
        // The segment's x over the row and its reach above and below.
        double lo, hi;
        if (ay == by) {
            lo = std::min(ax, bx);
            hi = std::max(ax, bx);
        } else {
            const auto xAt = [&](double yy) {
                const double t = std::clamp((yy - ay) / (by - ay), 0.0, 1.0);
                return ax + t * (bx - ax);
            };
            const double xa = xAt(y - reach), xb = xAt(y + 1 + reach);
            lo = std::min(xa, xb);
            hi = std::max(xa, xb);
        }
        const int from = std::max(0, floorToInt(lo - reach));
        const int to = std::min(m_width - 1, floorToInt(hi + reach));
        const uchar *row = m_bits + y * m_stride;
        for (int x = from; x <= to; ++x) {
            if (row[x] != kLineLevel)
                continue;
            const int start = x;
            while (x <= to && row[x] == kLineLevel)
                ++x;
            // Cut where it crosses into the next tile.
            for (int x0 = start; x0 < x;) {
                const int x1 = std::min(x, ((x0 >> kTileShift) + 1) << kTileShift);
                result.runs.push_back({y, x0, x1});
                x0 = x1;
            }
        }
    }
    const auto tileOf = [this](const Run &r) { return (r.y >> kTileShift) * m_tiles.across() + (r.x0 >> kTileShift); };
    std::stable_sort(result.runs.begin(), result.runs.end(),
                     [&](const Run &a, const Run &b) { return tileOf(a) < tileOf(b); });
    for (int i = 0; i < int(result.runs.size()); ++i) {
        const int tile = tileOf(result.runs[size_t(i)]);
        if (result.tiles.empty() || result.tiles.back().tile != tile)
            result.tiles.push_back({tile, i, 0});
        ++result.tiles.back().count;
    }
    return result;
}

void RasterCanvas::fillRuns(LineRuns &line, uchar index)
{
    const bool all = line.index != index;
    for (const TileRuns &t : line.tiles) {
        if (!all && m_tiles.writtenBy(t.tile) <= line.filled)
            continue;
        for (const Run &run : std::span(line.runs).subspan(size_t(t.first), size_t(t.count)))
            fillShort(m_bits + run.y * m_stride + run.x0, run.x1 - run.x0, index);
        m_tiles.markTile(t.tile % m_tiles.across(), t.tile / m_tiles.across());
    }
    line.filled = m_tiles.serial();
    line.index = index;
}

} // namespace surface

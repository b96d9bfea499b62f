#include "surface/raster.h"

#include "surface/rasterfill.h"

#include "geometry/clip.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <span>

// Lines: QPainter's pixels, painted on a small image a band of rows at a
// time and read back once as runs, filled from the runs whenever the same
// line is drawn.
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

    LineRuns *known = knownLine(whole, width);
    if (!known) {
        m_lines.push_back(paintLine(whole, cut, width));
        m_lineBytes += m_lines.back().bytes();
        // Every line of a lesson stays known (three a plot, a few dozen
        // kilobytes each at 4K), up to a bound: past it the least recently
        // drawn go first.
        while (m_lines.size() > 1 && m_lineBytes > kLineCacheBytes) {
            const auto oldest = std::min_element(m_lines.begin(), m_lines.end() - 1,
                                                 [](const LineRuns &a, const LineRuns &b) { return a.used < b.used; });
            m_lineBytes -= oldest->bytes();
            m_lines.erase(oldest);
        }
        known = &m_lines.back();
    }
    known->used = ++m_lineClock;
    if (!m_wide) {
        const int index = m_colours.indexOf(colour);
        if (index >= 0) {
            fillRuns(*known, uchar(index));
            return;
        }
        // Widening forgets the lines: the line is found again on the colours.
        widen();
        line(from, to, penWidth, colour);
        return;
    }
    fillRunsWide(*known, colour | 0xff000000u);
}

RasterCanvas::LineRuns *RasterCanvas::knownLine(const Segment &s, int width)
{
    // The latest painted first: a plot's axes are most often those of the
    // plot before.
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        LineRuns &l = *it;
        if (l.x0 == s.x0 && l.y0 == s.y0 && l.x1 == s.x1 && l.y1 == s.y1 && l.width == width && l.dpr == m_dpr
            && l.device == QSize(m_width, m_height))
            return &l;
    }
    return nullptr;
}

RasterCanvas::LineRuns RasterCanvas::paintLine(const Segment &whole, const Segment &cut, int width)
{
    LineRuns result{whole.x0, whole.y0, whole.x1, whole.y1, width, m_dpr, QSize(m_width, m_height), {}, {}};
    // QPainter paints the line a band of one tile's rows at a time, into a
    // small image of its own (at ratio 1, the canvas's scale and the band's
    // place in the painter's transform) that holds only the part of the
    // line the band's rows can reach, and the line's pixels there are read
    // back as runs. QPainter's raster engine hands a fill of more than about
    // a hundred spans to a pool of threads; a band of 64 rows never reaches
    // that, at any width or ratio, so the line is painted on this thread
    // alone, pixel for pixel as painting it on the whole image would (the
    // line is handed over whole and cut by QPainter to the band, the band's
    // place a whole number of device pixels).
    //
    // A line one device pixel wide (width 1 at ratio 1) is the exception:
    // QPainter draws it with a stroker of its own that cuts the line to the
    // image it paints on, and cut to a band it comes out a pixel off here and
    // there. It is painted on a grey image of the canvas's whole size
    // instead, as the canvas itself would be painted, where QPainter may
    // share a long fill out among its threads.
    const bool whole1 = width * m_dpr <= 1.0;
    const double ax = cut.x0 * m_dpr, ay = cut.y0 * m_dpr, bx = cut.x1 * m_dpr, by = cut.y1 * m_dpr;
    const double reach = width * m_dpr / 2.0 + 2.0;
    const int top = std::max(0, floorToInt(std::min(ay, by) - reach));
    const int bottom = std::min(m_height - 1, floorToInt(std::max(ay, by) + reach));
    // The columns a row can reach: the segment's x over the row and its
    // reach above and below, within the half width and two pixels.
    const auto columns = [&](int y) {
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
        return std::pair{std::max(0, floorToInt(lo - reach)), std::min(m_width - 1, floorToInt(hi + reach))};
    };
    constexpr int kBand = 1 << kTileShift;
    QImage band;
    for (int bandTop = top; bandTop <= bottom;) {
        const int bandBottom = whole1 ? bottom : std::min(bottom, ((bandTop >> kTileShift) + 1) * kBand - 1);
        int left = m_width, right = -1;
        for (int y = bandTop; y <= bandBottom; ++y) {
            const auto [from, to] = columns(y);
            left = std::min(left, from);
            right = std::max(right, to);
        }
        if (left <= right) {
            const int w = right - left + 1;
            if (whole1) {
                band = QImage(m_width, m_height, QImage::Format_Grayscale8);
                left = 0;
            } else if (band.width() < w) {
                band = QImage(w, kBand, QImage::Format_Grayscale8);
            }
            band.fill(0);
            {
                QPainter painter(&band);
                painter.setRenderHint(QPainter::Antialiasing, false);
                if (whole1)
                    painter.scale(m_dpr, m_dpr);
                else
                    painter.setTransform(QTransform(m_dpr, 0, 0, m_dpr, -left, -bandTop));
                QPen pen(QColor(kLineLevel, kLineLevel, kLineLevel));
                pen.setWidth(width);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(pen);
                painter.drawLine(QPointF(whole.x0, whole.y0), QPointF(whole.x1, whole.y1));
            }
            for (int y = bandTop; y <= bandBottom; ++y) {
                const auto [from, to] = columns(y);
                const uchar *row = band.constScanLine(whole1 ? y : y - bandTop) - left;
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
        }
        bandTop = bandBottom + 1;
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

void RasterCanvas::fillRunsWide(LineRuns &line, QRgb colour)
{
    for (const TileRuns &t : line.tiles) {
        for (const Run &run : std::span(line.runs).subspan(size_t(t.first), size_t(t.count))) {
            QRgb *p = reinterpret_cast<QRgb *>(m_bits + run.y * m_stride) + run.x0;
            std::fill(p, p + (run.x1 - run.x0), colour);
        }
        m_tiles.markTile(t.tile % m_tiles.across(), t.tile / m_tiles.across());
    }
    // Filled with a colour, not an index: the next fill is a whole one.
    line.index = -1;
}

} // namespace surface

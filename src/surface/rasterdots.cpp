/*
 * Turns dots into short horizontal fills of the pixel rows. disc() works out the row spans of a
 * diameter; stamp() and stampRun() lay them at a top left corner, cut them to the image and mark
 * the tiles they touch. dot() places one dot and dots() a run, with the same roundings. Both begin
 * a drawing operation, then look up the colour's index, and widen the canvas before stamping if
 * there is none. The templates take uchar for indices and QRgb for colours, which must agree with
 * m_wide.
 */
#include "surface/raster.h"

#include "surface/rasterfill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Dots: discs precomputed for each diameter, stamped straight into the
// pixels, one at a time or a run of them in one loop.
namespace surface {

using raster::fillShort;
using raster::floorToInt;

// Diameters up to 32 have a slot each. Larger ones share m_largeDisc, so a reference to one of
// those shows another disc once a different large diameter is asked for.
const RasterCanvas::Disc &RasterCanvas::disc(int diameter)
{
    Disc &d = diameter < int(m_discs.size()) ? m_discs[size_t(diameter)] : m_largeDisc;
    if (d.diameter == diameter)
        return d;
    d.diameter = diameter;
    d.rows.clear();
    const double r = diameter / 2.0;
    for (int j = 0; j < diameter; ++j) {
        // Measured from the row's centre: at diameter 4 the first row has dy = -1.5, so column 0
        // (2.25 + 2.25 = 4.5, over 4) is out while columns 1 and 2 (2.5) are in.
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
    d.first = diameter;
    d.end = 0;
    d.solid = true;
    for (const auto &[first, end] : d.rows) {
        d.solid = d.solid && first < end;
        d.first = std::min(d.first, first);
        d.end = std::max(d.end, end);
    }
    return d;
}

template<typename Pixel>
void RasterCanvas::stamp(const Disc &d, int left, int top, Pixel value)
{
    const int diameter = d.diameter;
    const int w = m_width;
    const int h = m_height;
    // Rows above the image are skipped: a top of -2 starts at the disc's row 2.
    const int j0 = std::max(0, -top);
    const int j1 = std::min(diameter, h - top);
    int minX = w, maxX = -1;
    for (int j = j0; j < j1; ++j) {
        const int x0 = std::max(0, left + d.rows[size_t(j)].first);
        const int x1 = std::min(w, left + d.rows[size_t(j)].second);
        if (x0 >= x1)
            continue;
        auto *row = reinterpret_cast<Pixel *>(m_bits + (top + j) * m_stride);
        fillShort(row + x0, x1 - x0, value);
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1 - 1);
    }
    // With nothing painted maxX is still -1, and no tile is marked.
    if (maxX >= minX)
        m_tiles.markDirty(minX, top + j0, maxX, top + j1 - 1);
}

int RasterCanvas::dotDiameter(int penWidth)
{
    const int pen = std::max(1, penWidth);
    // The ratio is not compared here: adopt() sets m_dotPen to 0, which no pen equals, so a new
    // image has the diameter worked out again.
    if (pen != m_dotPen) {
        m_dotPen = pen;
        // Halves round up: pen 3 at ratio 1.5 is 4.5, hence 5.
        m_dotDiameter = std::max(1, int(std::lround(pen * m_dpr)));
    }
    return m_dotDiameter;
}

void RasterCanvas::dot(QPointF centre, int penWidth, QRgb colour)
{
    if (m_width == 0)
        return;
    beginWrite();
    const int diameter = dotDiameter(penWidth);
    // The range is tested on the doubles, before floorToInt() makes ints of them, which huge
    // values would not fit.
    const double cx = centre.x() * m_dpr;
    const double cy = centre.y() * m_dpr;
    // Also refuses NaN, which fails every comparison.
    if (!(cx > -diameter - 2.0 && cx < m_width + diameter + 2.0 && cy > -diameter - 2.0
          && cy < m_height + diameter + 2.0))
        return;

    // An odd disc is centred on the pixel that holds the point: diameter 3 at 10.9 gives
    // floor(9.9) = 9, so columns 9 to 11.
    const int left = floorToInt(cx - diameter / 2.0 + 0.5);
    const int top = floorToInt(cy - diameter / 2.0 + 0.5);
    const Disc &d = diameter < int(m_discs.size()) && m_discs[size_t(diameter)].diameter == diameter
                        ? m_discs[size_t(diameter)]
                        : disc(diameter);

    if (!m_wide) {
        const int index = m_colours.indexOf(colour);
        if (index >= 0) {
            stamp<uchar>(d, left, top, uchar(index));
            return;
        }
        // Size, ratio and discs survive widen(), so left, top and d still hold.
        widen();
    }
    stamp<QRgb>(d, left, top, colour | 0xff000000u);
}

template<typename Pixel>
void RasterCanvas::stampRun(const DotAt *at, std::size_t count, const UserScale &scale, const Disc &d, Pixel value)
{
    // Members are read into locals because a write through a uchar pointer may alias them, and
    // they would have to be loaded again after the fills. Nothing in the loop may therefore
    // replace the image or begin another operation.
    const int diameter = d.diameter;
    const int w = m_width;
    const int h = m_height;
    const double dpr = m_dpr;
    const double userWidth = double(scale.userWidth), userHeight = double(scale.userHeight);
    const double clientWidth = scale.client.width(), clientHeight = scale.client.height();
    const double half = diameter / 2.0;
    const double lowest = -diameter - 2.0;
    const double right = w + diameter + 2.0, bottom = h + diameter + 2.0;
    const std::pair<int, int> *rows = d.rows.data();
    uchar *const bits = m_bits;
    const qsizetype stride = m_stride;
    // The dirty bits are packed 64 tiles to a word, the serials one to a tile: column 70 in tile
    // row 2 is bit 6 of word 2 * words + 1, and serial 2 * across + 70.
    std::uint64_t *const tiles = m_tiles.dirtyBits();
    const size_t words = m_tiles.words();
    std::uint32_t *const written = m_tiles.writtenSerials();
    const size_t across = size_t(m_tiles.across());
    const std::uint32_t serial = m_tiles.serial();
    bool any = false;
    // A dot is smaller than a tile: the tiles of its corners are all it can
    // touch, and nearly always they are one.
    const auto markCorners = [&](int tx0, int ty0, int tx1, int ty1) {
        const std::uint64_t left0 = std::uint64_t(1) << (tx0 & 63), left1 = std::uint64_t(1) << (tx1 & 63);
        tiles[size_t(ty0) * words + size_t(tx0 >> 6)] |= left0;
        written[size_t(ty0) * across + size_t(tx0)] = serial;
        if (tx0 != tx1 || ty0 != ty1) {
            tiles[size_t(ty0) * words + size_t(tx1 >> 6)] |= left1;
            tiles[size_t(ty1) * words + size_t(tx0 >> 6)] |= left0;
            tiles[size_t(ty1) * words + size_t(tx1 >> 6)] |= left1;
            written[size_t(ty0) * across + size_t(tx1)] = serial;
            written[size_t(ty1) * across + size_t(tx0)] = serial;
            written[size_t(ty1) * across + size_t(tx1)] = serial;
        }
        any = true;
    };
    const bool whole = d.solid && w >= diameter && h >= diameter;
    // In blocks: first where each dot goes, then the dots themselves, each
    // asking for the rows of a dot a few ahead, so that the cache lines of a
    // canvas the caches no longer hold arrive while others are stamped.
    constexpr std::size_t kBlock = 64, kAhead = 6;
    // No real dot gives this value, since those that pass the range test start close to the
    // canvas.
    constexpr int kOutside = std::numeric_limits<int>::min();
    int lefts[kBlock], tops[kBlock];
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t n = std::min(kBlock, count - start);
        for (std::size_t k = 0; k < n; ++k) {
            // The same roundings as UserScale::toPixels and dot().
            const double cx = double(at[start + k].x) / userWidth * clientWidth * dpr;
            const double cy = double(at[start + k].y) / userHeight * clientHeight * dpr;
            // NaN fails these comparisons and infinity lies out of range, so a user width or
            // height of zero leaves the dots out.
            const bool inside = cx > lowest && cx < right && cy > lowest && cy < bottom;
            lefts[k] = inside ? floorToInt(cx - half + 0.5) : kOutside;
            tops[k] = inside ? floorToInt(cy - half + 0.5) : 0;
        }
        for (std::size_t k = 0; k < n; ++k) {
            // Looks ahead within the block only, as the next block's places are not worked out
            // yet. The clamps keep the addresses inside the image for dots that hang over an edge.
            if (k + kAhead < n && lefts[k + kAhead] != kOutside) {
                const int aheadTop = std::clamp(tops[k + kAhead], 0, h - 1);
                const int aheadLeft = std::clamp(lefts[k + kAhead], 0, w - 1);
                for (int j = 0; j < diameter && aheadTop + j < h; ++j)
                    __builtin_prefetch(bits + (aheadTop + j) * stride + qsizetype(aheadLeft) * qsizetype(sizeof(Pixel)),
                                       1);
            }
            const int left = lefts[k];
            if (left == kOutside)
                continue;
            const int top = tops[k];
            // As unsigned, a negative place becomes huge, so one comparison checks both ends: with
            // w = 100 and diameter 4, left may be 0 to 96, and -1 fails. whole must be tested
            // first, as it keeps w - diameter from being negative.
            if (whole && unsigned(left) <= unsigned(w - diameter) && unsigned(top) <= unsigned(h - diameter)) {
                // Nearly every dot: all of it on the canvas, no row cut.
                uchar *row = bits + top * stride;
                for (int j = 0; j < diameter; ++j, row += stride)
                    fillShort(reinterpret_cast<Pixel *>(row) + left + rows[j].first, rows[j].second - rows[j].first,
                              value);
                const int ty0 = top >> kTileShift, ty1 = (top + diameter - 1) >> kTileShift;
                const int tx0 = (left + d.first) >> kTileShift, tx1 = (left + d.end - 1) >> kTileShift;
                markCorners(tx0, ty0, tx1, ty1);
                continue;
            }
            const int j0 = std::max(0, -top);
            const int j1 = std::min(diameter, h - top);
            int minX = w, maxX = -1;
            for (int j = j0; j < j1; ++j) {
                const int x0 = std::max(0, left + rows[j].first);
                const int x1 = std::min(w, left + rows[j].second);
                if (x0 >= x1)
                    continue;
                fillShort(reinterpret_cast<Pixel *>(bits + (top + j) * stride) + x0, x1 - x0, value);
                minX = std::min(minX, x0);
                maxX = std::max(maxX, x1 - 1);
            }
            // Must come before the marking: with nothing painted, minX and maxX name no tile.
            if (maxX < minX)
                continue;
            markCorners(minX >> kTileShift, (top + j0) >> kTileShift, maxX >> kTileShift, (top + j1 - 1) >> kTileShift);
        }
    }
    // The bits were set directly, without markDirty(), so the grid is told once for the whole run.
    if (any)
        m_tiles.noteDirty();
}

void RasterCanvas::dots(const DotAt *at, std::size_t count, const UserScale &scale, int penWidth, QRgb colour)
{
    if (m_width == 0 || count == 0)
        return;
    // One operation covers the run, and it must begin before stampRun() reads the serial that it
    // writes into the tiles.
    beginWrite();
    const int diameter = dotDiameter(penWidth);
    const Disc &d = disc(diameter);
    // Four corners would miss a tile in the middle of a wide dot: 66 columns from 63 reach 128 and
    // touch three tiles. dot() marks the whole box instead.
    if (diameter > (1 << kTileShift)) {
        // Dots wider than a tile: one at a time.
        for (std::size_t i = 0; i < count; ++i)
            dot(scale.toPixels(at[i].x, at[i].y), penWidth, colour);
        return;
    }
    if (!m_wide) {
        const int index = m_colours.indexOf(colour);
        if (index >= 0) {
            stampRun<uchar>(at, count, scale, d, uchar(index));
            return;
        }
        // Comes before stampRun(), which takes the pixel pointer, row length and serial at its
        // start.
        widen();
    }
    stampRun<QRgb>(at, count, scale, d, colour | 0xff000000u);
}

} // namespace surface

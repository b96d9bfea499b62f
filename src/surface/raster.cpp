/*
 * Holds a drawing as pixels, one byte per pixel indexing a colour table for as long as the table
 * has room, and 32-bit colours after that. Dots are stamped as precomputed discs and lines are
 * painted once, remembered as pixel runs and filled again from those. Each write takes a new
 * serial number and marks the tiles it touches, which tells callers what to repaint and tells
 * remembered lines where they were painted over. resize must give the canvas pixels first; until
 * then drawing and painting do nothing. Painting turns the indices into colours, straight into the
 * target image where it can and through QPainter otherwise.
 */
#include "surface/raster.h"

#include "geometry/clip.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace surface {

namespace {

// floor() of a value already known to lie well inside the int range: the
// same result as std::floor, without the call.
inline int floorToInt(double v)
{
    // The conversion cuts towards zero, which is one too high for negative fractions: -2.3 becomes
    // -2, and since -2.3 < -2 the result is -3.
    const int i = int(v);
    return v < double(i) ? i - 1 : i;
}

// Fills a few pixels: a dot's row is a handful of them, too few to be worth
// a call to memset.
template<typename Pixel>
inline void fillShort(Pixel *p, int n, Pixel value)
{
    // n must be at least 1. From 4 to 8 bytes, two writes of four overlap in the middle: for n = 5
    // they cover bytes 0 to 3 and 1 to 4. Below 4, the first, last and middle bytes are all there
    // are, and for n = 1 the three are the same byte.
    if (sizeof(Pixel) == 1 && n <= 8) {
        if (n >= 4) {
            const std::uint32_t v = std::uint32_t(value) * 0x01010101u;
            std::memcpy(p, &v, 4);
            std::memcpy(p + n - 4, &v, 4);
        } else {
            p[0] = value;
            p[n - 1] = value;
            p[n / 2] = value;
        }
        return;
    }
    std::fill(p, p + n, value);
}

#if defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// QImage calls this when the last image sharing the pixels goes away. The pair was allocated along
// with the mapping and is owned by it, so it is deleted here too.
void unmapPixels(void *info)
{
    const auto *mapping = static_cast<const std::pair<void *, std::size_t> *>(info);
    munmap(mapping->first, mapping->second);
    delete mapping;
}
#endif

// The pixels of a canvas. A window's canvas spans megabytes and a plot's
// dots fall all over it: in pages of 4 KiB nearly every row a dot touches
// is a page of its own, and after a paint has emptied the caches each of
// them costs a walk of the page tables. Pages of 2 MiB, where the system
// grants them to those that ask, make the whole canvas a handful of pages.
QImage pixels(QSize size, QImage::Format format)
{
#if defined(MADV_HUGEPAGE)
    // Bytes per pixel: the byte format of the indices, or else a 32-bit format.
    const int depth = format == QImage::Format_Grayscale8 ? 1 : 4;
    // Rows laid out as QImage lays out its own: Qt 6.4 scales an image with
    // longer rows wrongly once it has a pixel ratio.
    const qsizetype stride = (qsizetype(size.width()) * depth + 3) & ~qsizetype(3);
    // Below 1 MiB, half a huge page, an ordinary QImage is used. Above it the size is rounded up
    // to whole huge pages, so 3 MiB takes 4.
    const std::size_t bytes = std::size_t(stride) * std::size_t(size.height());
    if (bytes >= kHugePage / 2 && size.width() > 0 && size.height() > 0) {
        const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        // Mapped with a huge page to spare, so that the pixels can start on
        // a huge page's boundary; the spare parts are given back at once.
        void *mapped = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto start = reinterpret_cast<std::uintptr_t>(mapped);
            // If the mapping starts 1 MiB past a boundary, the pixels start 1 MiB further on; that
            // first MiB is unmapped, and so is the MiB left over at the end.
            const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
            if (aligned > start)
                munmap(mapped, aligned - start);
            const std::uintptr_t end = aligned + rounded;
            if (start + rounded + kHugePage > end)
                munmap(reinterpret_cast<void *>(end), start + rounded + kHugePage - end);
            void *data = reinterpret_cast<void *>(aligned);
            // Only a request: if the system turns it down, the memory works the same in ordinary
            // pages, so the result is not looked at.
            madvise(data, rounded, MADV_HUGEPAGE);
            // The image needs the address and length again when it frees the pixels, and hands
            // this pair to unmapPixels then.
            auto *mapping = new std::pair<void *, std::size_t>(data, rounded);
            QImage image(static_cast<uchar *>(data), size.width(), size.height(), stride, format, unmapPixels, mapping);
            if (!image.isNull())
                return image;
            // No image took the mapping over, so it is released here and the ordinary allocation
            // below is tried.
            unmapPixels(mapping);
        }
    }
#endif
    return QImage(size, format);
}

} // namespace

// Starts without pixels. The background is made opaque as indexOf makes its colours, so that the
// same colour with another alpha does not take a second table entry.
RasterCanvas::RasterCanvas(QRgb background)
    : m_background(background | 0xff000000u)
{
}

QSize RasterCanvas::logicalSize() const
{
    if (m_width == 0)
        return {};
    // Rounding down undoes the rounding up in resize: 67 logical pixels at ratio 1.5 take 101
    // device pixels, and 101 / 1.5 = 67.3 gives 67 again.
    return QSize(int(std::floor(m_width / m_dpr)), int(std::floor(m_height / m_dpr)));
}

// Finds the colour in the table or adds it at the end. A result of -1 means the table is full, and
// the caller then has to go over to 32-bit pixels with widen.
int RasterCanvas::indexOf(QRgb colour)
{
    colour |= 0xff000000u;
    // Drawing tends to ask for one colour many times in a row, so the last answer is tried before
    // the search. clear resets it, because the table's positions change there.
    if (colour == m_lastColour && m_lastIndex >= 0)
        return m_lastIndex;
    int index = -1;
    for (int i = 0; i < m_colourCount; ++i) {
        if (m_colours[size_t(i)] == colour) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // Indices stop one short of kLineLevel, which no colour may have: paintLine finds a line's
        // pixels by that value.
        if (m_colourCount == kLineLevel)
            return -1;
        index = m_colourCount++;
        m_colours[size_t(index)] = colour;
    }
    m_lastColour = colour;
    m_lastIndex = index;
    return index;
}

// Pixels already there keep the old background; the new one is used from the next clear or resize
// on.
void RasterCanvas::setBackground(QRgb background)
{
    m_background = background | 0xff000000u;
}

// Takes over a new image and rebuilds all that depends on its size, ratio or memory. Every change
// of m_image for another one goes through here, since the raw pointer, the stride and the tile
// tables would otherwise belong to the old image.
void RasterCanvas::adopt(QImage image, qreal dpr)
{
    m_image = std::move(image);
    m_dpr = dpr;
    m_image.setDevicePixelRatio(dpr);
    // Taken after the ratio is set, because setting it can detach the image and move its pixels.
    m_bits = m_image.bits();
    m_width = m_image.width();
    m_height = m_image.height();
    m_stride = m_image.bytesPerLine();
    // No pen has width 0 in dotDiameter, so this makes it work out the diameter again for the new
    // ratio.
    m_dotPen = 0;
    m_lines.clear();
    // Rounded up, so a partly filled tile at the right or bottom edge counts as one.
    m_tilesAcross = (m_width + (1 << kTileShift) - 1) >> kTileShift;
    m_tilesDown = (m_height + (1 << kTileShift) - 1) >> kTileShift;
    // One bit per tile, each row of tiles starting a new 64-bit word: 65 tiles across take two
    // words a row. m_written holds a whole serial number per tile instead.
    m_dirtyTiles.assign(size_t(m_tilesDown) * size_t((m_tilesAcross + 63) / 64), 0);
    m_written.assign(size_t(m_tilesDown) * size_t(m_tilesAcross), 0);
    m_serial = 0;
    beginWrite();
    markAllDirty();
}

// Gives the coming write its number. It has to run before any tile is marked, because marking
// stores the current number, and fillRuns compares that with the number a line was last filled at.
void RasterCanvas::beginWrite()
{
    if (m_serial == std::numeric_limits<std::uint32_t>::max()) {
        // Numbered afresh: no line is known to be intact any more.
        m_lines.clear();
        std::fill(m_written.begin(), m_written.end(), 0);
        m_serial = 0;
    }
    ++m_serial;
}

// Goes over to 32-bit pixels, keeping the drawing. There is no way back: even clear leaves the
// canvas wide. The image is replaced, so pointers into the old pixels are no longer valid
// afterwards, while size and ratio stay as they were.
void RasterCanvas::widen()
{
    if (m_wide)
        return;
    QImage colours = pixels(m_image.size(), QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        const uchar *in = m_image.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(colours.scanLine(y));
        // Each byte has to be a table index by now, so no pixel may still hold the reserved line
        // level.
        for (int x = 0; x < m_width; ++x)
            out[x] = m_colours[in[x]];
    }
    m_wide = true;
    adopt(std::move(colours), m_dpr);
}

// Without keep, the canvas gets the new size filled with the background. With keep it only ever
// grows: the drawing stays at the top left and the added part is background.
void RasterCanvas::resize(QSize logicalSize, qreal devicePixelRatio, bool keep)
{
    // A ratio of zero, below zero or NaN is taken as 1.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QSize device(int(std::ceil(logicalSize.width() * dpr)), int(std::ceil(logicalSize.height() * dpr)));
    // At least one pixel, so a canvas that has been resized never has the width 0 that stands for
    // no pixels.
    device = device.expandedTo(QSize(1, 1));
    const QImage::Format format = m_wide ? QImage::Format_RGB32 : QImage::Format_Grayscale8;
    const int background = m_wide ? 0 : indexOf(m_background);
    // The table is full and lacks the background. After widening, the second call takes the 32-bit
    // path and does not come here again.
    if (!m_wide && background < 0) {
        widen();
        resize(logicalSize, devicePixelRatio, keep);
        return;
    }
    const auto filled = [&](QSize size) {
        QImage image = pixels(size, format);
        if (m_wide)
            image.fill(m_background);
        else
            image.fill(uint(background));
        return image;
    };

    if (keep && m_width > 0) {
        QImage old = m_image;
        if (dpr != m_dpr) {
            // Moved to a screen with another ratio: the drawing keeps its
            // logical size (nearest pixels, so indices stay indices).
            old = old.scaled(QSize(int(std::ceil(old.width() / m_dpr * dpr)), int(std::ceil(old.height() / m_dpr * dpr))),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        // A smaller request does not cut the drawing: keeping 800 x 600 device pixels when 700 x
        // 650 are asked for gives 800 x 650.
        device = device.expandedTo(old.size());
        // Nothing grows, so the pixels stay and no tile is marked for repainting.
        if (device == old.size() && dpr == m_dpr)
            return;
        QImage grown = filled(device);
        // Only the old rows are copied, by their own width and not the stride, which can differ
        // between the two images.
        const int bytes = old.width() * (m_wide ? 4 : 1);
        for (int y = 0; y < old.height(); ++y)
            std::copy_n(old.constScanLine(y), bytes, grown.scanLine(y));
        adopt(std::move(grown), dpr);
    } else {
        adopt(filled(device), dpr);
    }
}

void RasterCanvas::clear()
{
    if (m_width == 0)
        return;
    beginWrite();
    if (m_wide) {
        m_image.fill(m_background);
    } else {
        // Nothing but the background is left: the table starts again with
        // it, so that it stays short.
        m_colourCount = 0;
        // The remembered index refers to the old table. Left in place, it could be returned for a
        // colour the new table does not hold.
        m_lastIndex = -1;
        m_image.fill(uint(indexOf(m_background)));
    }
    // This also gives every tile the new number, so a line drawn again after the clear is filled
    // in full, not taken to be still there.
    markAllDirty();
}

// Gives the rows of pixels of a dot, worked out once per diameter. Diameters beyond the table
// share one entry, so such a disc is valid only until another large diameter is asked for.
const RasterCanvas::Disc &RasterCanvas::disc(int diameter)
{
    Disc &d = diameter < int(m_discs.size()) ? m_discs[size_t(diameter)] : m_largeDisc;
    if (d.diameter == diameter)
        return d;
    d.diameter = diameter;
    d.rows.clear();
    const double r = diameter / 2.0;
    for (int j = 0; j < diameter; ++j) {
        // Distances run from the disc's centre to pixel centres. With diameter 4, row 0 has dy =
        // -1.5: dx = 0.5 gives 2.5, within 4, and dx = 1.5 gives 4.5, outside, so the row covers
        // pixels 1 and 2 and is stored as 1 to 3, end excluded.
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
        // A row without pixels comes out as diameter to 0, a span that ends before it starts.
        d.rows.emplace_back(first, last + 1);
    }
    // The leftmost and rightmost columns of all rows, for finding the tiles. solid says that no
    // row is empty, which fillShort needs where stampRun skips the test.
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

// Writes one disc, cut to the canvas; left and top may be negative. The columns really written are
// gathered on the way, so only tiles that changed are marked.
template<typename Pixel>
void RasterCanvas::stamp(const Disc &d, int left, int top, Pixel value)
{
    const int diameter = d.diameter;
    const int w = m_width;
    const int h = m_height;
    // The rows on the canvas: with diameter 6, top = -2 starts at row 2, and top = 97 on a canvas
    // 100 pixels high stops before row 3.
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
    if (maxX >= minX)
        markDirty(minX, top + j0, maxX, top + j1 - 1);
}

// The width of a dot in device pixels, kept for the last pen until adopt resets it. Pen 2 at ratio
// 1.25 gives 2.5, rounded to 3; a pen below 1 counts as 1, and the result is never below 1.
int RasterCanvas::dotDiameter(int penWidth)
{
    const int pen = std::max(1, penWidth);
    if (pen != m_dotPen) {
        m_dotPen = pen;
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
    const double cx = centre.x() * m_dpr;
    const double cy = centre.y() * m_dpr;
    // Also refuses NaN, which fails every comparison.
    if (!(cx > -diameter - 2.0 && cx < m_width + diameter + 2.0 && cy > -diameter - 2.0
          && cy < m_height + diameter + 2.0))
        return;

    // Places the disc so that its middle is nearest the centre: diameter 4 at 10.0 gives 8.5, so
    // pixels 8 to 11; diameter 3 at 10.5 gives 9.5, so pixels 9 to 11.
    const int left = floorToInt(cx - diameter / 2.0 + 0.5);
    const int top = floorToInt(cy - diameter / 2.0 + 0.5);
    const Disc &d = diameter < int(m_discs.size()) && m_discs[size_t(diameter)].diameter == diameter
        ? m_discs[size_t(diameter)]
        : disc(diameter);

    if (!m_wide) {
        const int index = indexOf(colour);
        if (index >= 0) {
            stamp<uchar>(d, left, top, uchar(index));
            return;
        }
        // Widening keeps the size and ratio, so the position and disc worked out above still hold
        // for the new pixels.
        widen();
    }
    stamp<QRgb>(d, left, top, colour | 0xff000000u);
}


// Does for many dots of one size and colour what dot does for one. The caller has to have called
// beginWrite, and the diameter must not exceed a tile. The members are copied to locals first,
// since the compiler has to assume that a write through a byte pointer can change any member.
template<typename Pixel>
void RasterCanvas::stampRun(const DotAt *at, std::size_t count, const UserScale &scale, const Disc &d, Pixel value)
{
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
    std::uint64_t *const tiles = m_dirtyTiles.data();
    const size_t words = size_t((m_tilesAcross + 63) / 64);
    std::uint32_t *const written = m_written.data();
    const size_t across = size_t(m_tilesAcross);
    const std::uint32_t serial = m_serial;
    bool any = false;
    // A dot is smaller than a tile: the tiles of its corners are all it can
    // touch, and nearly always they are one.
    const auto markCorners = [&](int tx0, int ty0, int tx1, int ty1) {
        // Bit and word of a tile within its row: tile 70 is bit 6 of word 1.
        const std::uint64_t left0 = std::uint64_t(1) << (tx0 & 63), left1 = std::uint64_t(1) << (tx1 & 63);
        tiles[size_t(ty0) * words + size_t(tx0 >> 6)] |= left0;
        written[size_t(ty0) * across + size_t(tx0)] = serial;
        // A dot over a tile boundary has corners in two or four tiles. Setting all four
        // combinations is simpler than telling the cases apart, and setting a bit twice does no
        // harm.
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
    // Needs a canvas at least as large as the dot: otherwise w - diameter or h - diameter would be
    // negative and turn into a huge unsigned bound below.
    const bool whole = d.solid && w >= diameter && h >= diameter;
    // In blocks: first where each dot goes, then the dots themselves, each
    // asking for the rows of a dot a few ahead, so that the cache lines of a
    // canvas the caches no longer hold arrive while others are stamped.
    constexpr std::size_t kBlock = 64, kAhead = 6;
    // Cannot be mistaken for a real position, since those that pass the test lie within a few
    // pixels and a diameter of the canvas.
    constexpr int kOutside = std::numeric_limits<int>::min();
    int lefts[kBlock], tops[kBlock];
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t n = std::min(kBlock, count - start);
        for (std::size_t k = 0; k < n; ++k) {
            // The same roundings as UserScale::toPixels and dot().
            const double cx = double(at[start + k].x) / userWidth * clientWidth * dpr;
            const double cy = double(at[start + k].y) / userHeight * clientHeight * dpr;
            // A coordinate that is NaN or infinite fails here, before it is converted to int.
            const bool inside = cx > lowest && cx < right && cy > lowest && cy < bottom;
            lefts[k] = inside ? floorToInt(cx - half + 0.5) : kOutside;
            tops[k] = inside ? floorToInt(cy - half + 0.5) : 0;
        }
        for (std::size_t k = 0; k < n; ++k) {
            // Looks ahead within the block only, so its last six dots are not announced. The
            // position is clamped because a dot partly outside still has to give an address on the
            // canvas.
            if (k + kAhead < n && lefts[k + kAhead] != kOutside) {
                const int aheadTop = std::clamp(tops[k + kAhead], 0, h - 1);
                const int aheadLeft = std::clamp(lefts[k + kAhead], 0, w - 1);
                for (int j = 0; j < diameter && aheadTop + j < h; ++j)
                    __builtin_prefetch(bits + (aheadTop + j) * stride + qsizetype(aheadLeft) * qsizetype(sizeof(Pixel)), 1);
            }
            const int left = lefts[k];
            if (left == kOutside)
                continue;
            const int top = tops[k];
            // As unsigned numbers, negative positions become very large, so one comparison checks
            // both ends: -1 turns into 4294967295 and goes to the cut path below.
            if (whole && unsigned(left) <= unsigned(w - diameter) && unsigned(top) <= unsigned(h - diameter)) {
                // Nearly every dot: all of it on the canvas, no row cut.
                uchar *row = bits + top * stride;
                for (int j = 0; j < diameter; ++j, row += stride)
                    fillShort(reinterpret_cast<Pixel *>(row) + left + rows[j].first, rows[j].second - rows[j].first,
                              value);
                // The last row and column covered are one less than the ends; without that, a dot
                // ending exactly on a boundary would mark the next tile too.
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
            // The dot passed the wide margin but has no pixel on the canvas, so no tile is marked.
            if (maxX < minX)
                continue;
            markCorners(minX >> kTileShift, (top + j0) >> kTileShift, maxX >> kTileShift, (top + j1 - 1) >> kTileShift);
        }
    }
    // Kept in a local over the loop and merged here, so tiles marked by earlier writes stay
    // pending.
    m_anyDirty = m_anyDirty || any;
}

// Draws a run of dots with one serial number, disc and colour lookup for all of them, giving the
// same pixels as calling dot for each.
void RasterCanvas::dots(const DotAt *at, std::size_t count, const UserScale &scale, int penWidth, QRgb colour)
{
    if (m_width == 0 || count == 0)
        return;
    beginWrite();
    const int diameter = dotDiameter(penWidth);
    const Disc &d = disc(diameter);
    // The corners of a dot up to one tile across lie in the same or adjoining tiles. A wider dot
    // could cover tiles between its corners, which stampRun would leave unmarked.
    if (diameter > (1 << kTileShift)) {
        // Dots wider than a tile: one at a time.
        for (std::size_t i = 0; i < count; ++i)
            dot(scale.toPixels(at[i].x, at[i].y), penWidth, colour);
        return;
    }
    if (!m_wide) {
        const int index = indexOf(colour);
        if (index >= 0) {
            stampRun<uchar>(at, count, scale, d, uchar(index));
            return;
        }
        widen();
    }
    stampRun<QRgb>(at, count, scale, d, colour | 0xff000000u);
}

// Works with two versions of the line: whole decides which pixels are painted, and cut only where
// to look for them or mark tiles. On an indexed canvas the pixels come from a remembered or newly
// painted line; on a wide one QPainter draws each time and the tiles are marked from the geometry.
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
    // More than half the pen width, so a line just outside whose thickness reaches in is not
    // dropped.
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
        const int index = indexOf(colour);
        if (index >= 0) {
            LineRuns *known = knownLine(whole, width);
            if (!known) {
                // Newest first and at most eight: the ninth pushes out the one painted longest
                // ago, however recently it was used.
                m_lines.insert(m_lines.begin(), paintLine(whole, cut, width));
                if (m_lines.size() > 8)
                    m_lines.pop_back();
                // Taken again after the insertion, which moves the elements of the vector.
                known = &m_lines.front();
            }
            // Also needed right after paintLine, which leaves the reserved level in the pixels;
            // this puts the colour's index there.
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
    // A line eight tiles long takes 64 steps. At least one step keeps the divisions below defined
    // for a line whose ends coincide.
    const int steps = std::max(1, int(std::ceil(length / ((1 << kTileShift) / 8.0))));
    // Half a step is added to the line's own reach, so that neighbouring squares meet and no tile
    // between two points is missed.
    const double r = reach + length / steps / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = (cut.x0 + t * (cut.x1 - cut.x0)) * m_dpr;
        const double y = (cut.y0 + t * (cut.y1 - cut.y0)) * m_dpr;
        // Squares may stick out of the canvas; markDirty cuts them.
        markDirty(floorToInt(x - r), floorToInt(y - r), floorToInt(x + r), floorToInt(y + r));
    }
}

// Looks for a line with exactly the same ends, width, ratio and canvas size, since the pixels
// depend on all of them. The pointer is valid only until m_lines changes.
RasterCanvas::LineRuns *RasterCanvas::knownLine(const Segment &s, int width)
{
    for (LineRuns &l : m_lines) {
        if (l.x0 == s.x0 && l.y0 == s.y0 && l.x1 == s.x1 && l.y1 == s.y1 && l.width == width && l.dpr == m_dpr
            && l.device == QSize(m_width, m_height))
            return &l;
    }
    return nullptr;
}

// Finds out which pixels QPainter gives a line, by painting it in the reserved level and reading
// the rows back. It relies on no other pixel holding that level. The result lists horizontal runs,
// end excluded, grouped by tile so that fillRuns can refill single tiles.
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
        // A level line has the same x range in every row, and the division by the height below
        // would be by zero.
        if (ay == by) {
            lo = std::min(ax, bx);
            hi = std::max(ax, bx);
        } else {
            // The line's x at a given height. Beyond the ends the clamp gives the x of the nearer
            // end, so rows beside a round cap still search around it.
            const auto xAt = [&](double yy) {
                const double t = std::clamp((yy - ay) / (by - ay), 0.0, 1.0);
                return ax + t * (bx - ax);
            };
            // Taken above and below the row by the line's reach, since a thick slanting line
            // touches this row from points of its middle that lie in other rows.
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
            // Stops at the first pixel that is not the line's or past the last column; the outer
            // loop then steps over that pixel, already known not to belong.
            while (x <= to && row[x] == kLineLevel)
                ++x;
            // Cut where it crosses into the next tile.
            for (int x0 = start; x0 < x;) {
                // The next tile boundary or the end of the run, whichever is first: a run from 4
                // pixels before a boundary to 10 after it becomes pieces of 4 and 10.
                const int x1 = std::min(x, ((x0 >> kTileShift) + 1) << kTileShift);
                result.runs.push_back({y, x0, x1});
                x0 = x1;
            }
        }
    }
    // Tiles are numbered row by row from the top left; fillRuns gets column and row back by
    // dividing by the tiles across.
    const auto tileOf = [this](const Run &r) { return (r.y >> kTileShift) * m_tilesAcross + (r.x0 >> kTileShift); };
    // Puts the runs of a tile next to one another, as first and count require. Being stable, it
    // keeps them from top to bottom within the tile.
    std::stable_sort(result.runs.begin(), result.runs.end(),
                     [&](const Run &a, const Run &b) { return tileOf(a) < tileOf(b); });
    for (int i = 0; i < int(result.runs.size()); ++i) {
        const int tile = tileOf(result.runs[size_t(i)]);
        // Sorted runs in tiles 3, 3, 3, 7, 7 give two entries: tile 3 from run 0 with count 3, and
        // tile 7 from run 3 with count 2.
        if (result.tiles.empty() || result.tiles.back().tile != tile)
            result.tiles.push_back({tile, i, 0});
        ++result.tiles.back().count;
    }
    return result;
}

// Brings a remembered line back into the pixels, touching only tiles written since it was last
// filled, or all of them when the index is another one.
void RasterCanvas::fillRuns(LineRuns &line, uchar index)
{
    const bool all = line.index != index;
    for (const TileRuns &t : line.tiles) {
        // For a line filled at number 40, a tile a dot wrote at 43 is filled again; one last
        // written at 40 or before still shows the line and is skipped, unmarked.
        if (!all && m_written[size_t(t.tile)] <= line.filled)
            continue;
        for (const Run &run : std::span(line.runs).subspan(size_t(t.first), size_t(t.count)))
            fillShort(m_bits + run.y * m_stride + run.x0, run.x1 - run.x0, index);
        markTile(t.tile % m_tilesAcross, t.tile / m_tilesAcross);
    }
    // The same number its tiles have just been given, so its own filling does not count as having
    // been painted over.
    line.filled = m_serial;
    line.index = index;
}

// Records a tile both as waiting to be repainted and as written by the current write. The tile has
// to exist; nothing is checked here.
void RasterCanvas::markTile(int tx, int ty)
{
    const int words = (m_tilesAcross + 63) / 64;
    m_dirtyTiles[size_t(ty) * size_t(words) + size_t(tx >> 6)] |= std::uint64_t(1) << (tx & 63);
    m_written[size_t(ty) * size_t(m_tilesAcross) + size_t(tx)] = m_serial;
    m_anyDirty = true;
}

// Marks the tiles under a rectangle in device pixels, right and bottom included. It may reach
// beyond the canvas or lie outside altogether.
void RasterCanvas::markDirty(int left, int top, int right, int bottom)
{
    const int words = (m_tilesAcross + 63) / 64;
    // A dot lies in one tile nearly always.
    if (left >= 0 && top >= 0 && right < m_width && bottom < m_height && left >> kTileShift == right >> kTileShift
        && top >> kTileShift == bottom >> kTileShift && left <= right && top <= bottom) {
        markTile(left >> kTileShift, top >> kTileShift);
        return;
    }
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(m_width - 1, right);
    bottom = std::min(m_height - 1, bottom);
    // Cutting an area outside the canvas turns its edges around, so nothing is left to mark.
    if (left > right || top > bottom)
        return;
    const int tx0 = left >> kTileShift, tx1 = right >> kTileShift;
    for (int ty = top >> kTileShift; ty <= bottom >> kTileShift; ++ty) {
        std::uint64_t *row = m_dirtyTiles.data() + size_t(ty) * size_t(words);
        std::uint32_t *written = m_written.data() + size_t(ty) * size_t(m_tilesAcross);
        for (int tx = tx0; tx <= tx1; ++tx) {
            row[tx >> 6] |= std::uint64_t(1) << (tx & 63);
            written[tx] = m_serial;
        }
    }
    m_anyDirty = true;
}

void RasterCanvas::markAllDirty()
{
    if (m_width == 0)
        return;
    markDirty(0, 0, m_width - 1, m_height - 1);
}

// Calls f for each horizontal stretch of set tiles, in device pixels with right and bottom
// excluded. Stretches never span two rows of tiles, so top alone tells the row.
template<typename F>
void RasterCanvas::forEachTileRun(const Tiles &tiles, F &&f) const
{
    const int words = (m_tilesAcross + 63) / 64;
    // A set that does not fit this canvas, such as one taken before a resize, is passed over, as
    // its bits would name other tiles.
    if (tiles.size() != size_t(m_tilesDown) * size_t(words))
        return;
    const int tile = 1 << kTileShift;
    for (int ty = 0; ty < m_tilesDown; ++ty) {
        const std::uint64_t *row = tiles.data() + size_t(ty) * size_t(words);
        int tx = 0;
        while (tx < m_tilesAcross) {
            if (!row[tx >> 6]) {
                // A word of zeros is skipped at once: from tile 5 the search goes on at tile 64.
                tx = (tx | 63) + 1;
                continue;
            }
            if (!(row[tx >> 6] >> (tx & 63) & 1)) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < m_tilesAcross && (row[tx >> 6] >> (tx & 63) & 1))
                ++tx;
            // The last tile in a row or column may be partial, so the edges are held to the
            // canvas.
            f(first * tile, ty * tile, std::min(m_width, tx * tile), std::min(m_height, (ty + 1) * tile));
        }
    }
}

// Hands over the marked tiles and leaves none marked. The answer has the full size even when
// nothing was marked, so it can be passed on without a check.
RasterCanvas::Tiles RasterCanvas::takeDirtyTiles()
{
    Tiles tiles(m_dirtyTiles.size(), 0);
    if (!m_anyDirty)
        return tiles;
    m_anyDirty = false;
    // The set made above is all zeros, so the swap empties the canvas's own set and fills the
    // returned one.
    tiles.swap(m_dirtyTiles);
    return tiles;
}

// Turns tiles into logical pixels, rounding outwards so that no device pixel is left out: edges 64
// and 128 at ratio 1.5 are 42.7 and 85.3 and become 42 and 86.
QRegion RasterCanvas::regionOf(const Tiles &tiles) const
{
    QRegion region;
    const auto toLogical = [this](int device, bool up) {
        const double v = device / m_dpr;
        return up ? int(std::ceil(v)) : int(std::floor(v));
    };
    forEachTileRun(tiles, [&](int left, int top, int right, int bottom) {
        // QRect takes its bottom right corner as included, hence the one taken off.
        region += QRect(QPoint(toLogical(left, false), toLogical(top, false)),
                        QPoint(toLogical(right, true) - 1, toLogical(bottom, true) - 1));
    });
    return region;
}

QRegion RasterCanvas::takeDirty()
{
    if (!m_anyDirty)
        return {};
    return regionOf(takeDirtyTiles());
}

// A canvas of the same size, ratio and format showing only the background. The colour table comes
// along, so indices mean the same in both and tiles can be compared and copied as bytes.
RasterCanvas RasterCanvas::blankCopy() const
{
    RasterCanvas copy(m_background);
    copy.m_wide = m_wide;
    copy.m_colours = m_colours;
    copy.m_colourCount = m_colourCount;
    if (m_width == 0)
        return copy;
    QImage image = pixels(m_image.size(), m_image.format());
    if (m_wide)
        image.fill(m_background);
    else
        image.fill(uint(std::max(0, copy.indexOf(m_background))));
    copy.adopt(std::move(image), m_dpr);
    // adopt has marked every tile; the marks are dropped so that the copy starts with nothing to
    // repaint.
    copy.takeDirtyTiles();
    return copy;
}

// Fills map with the index each of the other canvas's colours has here, or -1 where it is missing,
// and returns whether all of them are the same. White, black, red there against white, red, black
// here gives 0, 2, 1 and false.
bool RasterCanvas::translation(const RasterCanvas &from, std::array<int, 256> &map) const
{
    bool own = true;
    map.fill(-1);
    for (int i = 0; i < from.m_colourCount; ++i) {
        for (int j = 0; j < m_colourCount; ++j) {
            if (m_colours[size_t(j)] == from.m_colours[size_t(i)]) {
                map[size_t(i)] = j;
                break;
            }
        }
        own = own && map[size_t(i)] == i;
    }
    return own;
}

// Compares by colour and not by index, so canvases with different tables or formats can be
// compared. The result follows this canvas's tiles; if the sizes differ, all of them count as
// different.
RasterCanvas::Tiles RasterCanvas::differingTiles(const RasterCanvas &other) const
{
    const int words = (m_tilesAcross + 63) / 64;
    Tiles tiles(size_t(m_tilesDown) * size_t(words), 0);
    const bool sameSize = other.deviceSize() == deviceSize();
    std::array<int, 256> map{};
    // When the other canvas's colours all have the same index here, equal bytes mean equal
    // colours, and each row can be compared with memcmp.
    const bool own = !m_wide && !other.m_wide && translation(other, map);
    const auto colourAt = [](const RasterCanvas &c, const uchar *row, int x) {
        return c.m_wide ? reinterpret_cast<const QRgb *>(row)[x] : c.m_colours[row[x]];
    };
    // Bits past the last tile of a row are set too, but forEachTileRun stops before them.
    Tiles all(tiles.size(), ~std::uint64_t(0));
    forEachTileRun(all, [&](int left, int top, int right, int bottom) {
        for (int x0 = left; x0 < right; x0 += 1 << kTileShift) {
            const int x1 = std::min(right, x0 + (1 << kTileShift));
            // When the sizes differ this starts as true, so the rows are never compared and the
            // other canvas is not read beyond its pixels.
            bool differs = !sameSize;
            for (int y = top; y < bottom && !differs; ++y) {
                const uchar *a = m_bits + y * m_stride;
                const uchar *b = other.m_bits + y * other.m_stride;
                if (own) {
                    differs = std::memcmp(a + x0, b + x0, size_t(x1 - x0)) != 0;
                } else {
                    for (int x = x0; x < x1 && !differs; ++x)
                        differs = colourAt(*this, a, x) != colourAt(other, b, x);
                }
            }
            if (differs) {
                const int tx = x0 >> kTileShift;
                tiles[size_t(top >> kTileShift) * size_t(words) + size_t(tx >> 6)] |= std::uint64_t(1) << (tx & 63);
            }
        }
    });
    return tiles;
}

// Makes the given tiles look like those of the other canvas, which must have the same device size.
// The new serial number makes remembered lines there be filled again, but the tiles are not marked
// for repainting, so takeDirtyTiles does not report them.
void RasterCanvas::copyTiles(const RasterCanvas &from, const Tiles &tiles)
{
    if (m_width == 0 || from.deviceSize() != deviceSize())
        return;
    std::array<int, 256> map{};
    bool own = false;
    if (!m_wide && !from.m_wide) {
        // Colours the other canvas has and this one lacks join the table.
        for (int i = 0; i < from.m_colourCount; ++i) {
            if (indexOf(from.m_colours[size_t(i)]) < 0) {
                widen();
                break;
            }
        }
        // Asked only once the missing colours have been added, so the map has an index for every
        // colour of the other canvas.
        if (!m_wide)
            own = translation(from, map);
    } else if (!m_wide) {
        widen();
    }
    // Comes after any widening, which starts the numbering again.
    beginWrite();
    forEachTileRun(tiles, [&](int left, int top, int right, int bottom) {
        const int n = right - left;
        for (int tx = left >> kTileShift; tx <= (right - 1) >> kTileShift; ++tx)
            m_written[size_t(top >> kTileShift) * size_t(m_tilesAcross) + size_t(tx)] = m_serial;
        for (int y = top; y < bottom; ++y) {
            const uchar *in = from.m_bits + y * from.m_stride;
            uchar *out = m_bits + y * m_stride;
            if (m_wide && from.m_wide) {
                // Both wide, so the pixels are copied as they are; otherwise indices are looked up
                // as colours, copied when they mean the same, or renumbered through the map.
                std::memcpy(out + left * 4, in + left * 4, size_t(n) * 4);
            } else if (m_wide) {
                auto *o = reinterpret_cast<QRgb *>(out);
                for (int x = left; x < right; ++x)
                    o[x] = from.m_colours[in[x]];
            } else if (own) {
                std::memcpy(out + left, in + left, size_t(n));
            } else {
                for (int x = left; x < right; ++x)
                    out[x] = uchar(map[in[x]]);
            }
        }
    });
}

// A copy in 32-bit colours that later drawing does not change, with the canvas's ratio so that it
// shows at the same logical size.
QImage RasterCanvas::image() const
{
    if (m_width == 0)
        return {};
    if (m_wide)
        return m_image.copy();
    QImage colours(m_image.size(), QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y)
        toColours(m_image.constScanLine(y), reinterpret_cast<QRgb *>(colours.scanLine(y)), m_width);
    colours.setDevicePixelRatio(m_dpr);
    return colours;
}

// Tries writing into the target image directly, which is all or nothing, and draws rectangle by
// rectangle if that is refused.
void RasterCanvas::paint(QPainter &painter, const QRegion &logicalRegion) const
{
    if (m_width == 0 || logicalRegion.isEmpty())
        return;
    if (writeInto(painter, logicalRegion))
        return;
    for (const QRect &r : logicalRegion)
        paint(painter, r);
}

// Writes colours into the painter's image without QPainter. All refusals come before the first
// write, so after false the caller can draw the whole region. True also covers a region that
// clipping leaves empty.
bool RasterCanvas::writeInto(QPainter &painter, const QRegion &logicalRegion) const
{
    if (m_wide || m_dpr != std::floor(m_dpr))
        return false;
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    // The cast to QImage below holds only for a device of this type; a widget or page goes the
    // ordinary way.
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *target = static_cast<QImage *>(device);
    const QImage::Format format = target->format();
    // The table's colours are opaque, and an opaque pixel has the same four bytes in all three
    // formats.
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
        // At ratio 2, a logical rectangle at (10, 5) of 20 x 10 is (20, 10) of 40 x 20 on the
        // canvas, cut to the pixels there are.
        const QRect canvasRect = QRect(r.left() * ratio, r.top() * ratio, r.width() * ratio, r.height() * ratio)
            & QRect(0, 0, m_width, m_height);
        onImage += canvasRect.translated(dx, dy);
    }
    // Keeps the writes within the image's memory. The system clip then limits them to the part Qt
    // allows; an empty one means no limit.
    onImage &= QRect(QPoint(0, 0), target->size());
    const QRegion allowed = engine->systemClip();
    if (!allowed.isEmpty())
        onImage &= allowed;
    // The image is the painter's, already detached when it began: its rows
    // are written without asking for them again.
    uchar *const bits = const_cast<uchar *>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    // The offset is taken off again to find the source: image row y comes from canvas row y - dy,
    // and likewise for columns.
    for (const QRect &r : onImage) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            toColours(m_bits + (y - dy) * m_stride + (r.left() - dx), reinterpret_cast<QRgb *>(bits + y * stride) + r.left(),
                      r.width());
    }
    return true;
}

// Draws one logical rectangle through QPainter, so it works for any device and transform. A wide
// canvas is drawn as it is; indices are first turned into colours.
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
    // A fractional ratio samples between neighbouring rows, so its area is converted and drawn in
    // one piece and the loop runs once.
    const int band = wholeRatio ? kBandRows * int(m_dpr) : device.height();
    // Grows as needed and never shrinks. What it held does not matter, since the rows used are
    // written before each drawing.
    if (m_scratch.width() < device.width() || m_scratch.height() < std::min(band, device.height()))
        m_scratch = QImage(std::max(m_scratch.width(), device.width()),
                           std::max(m_scratch.height(), std::min(band, device.height())), QImage::Format_RGB32);
    for (int y0 = device.top(); y0 <= device.bottom(); y0 += band) {
        const int rows = std::min(band, device.bottom() + 1 - y0);
        for (int y = 0; y < rows; ++y)
            toColours(m_image.constScanLine(y0 + y) + device.left(), reinterpret_cast<QRgb *>(m_scratch.scanLine(y)),
                      device.width());
        // Uses the scratch image's memory without copying it, so it has to be drawn before the
        // next band overwrites the rows.
        const QImage part(m_scratch.constBits(), device.width(), rows, m_scratch.bytesPerLine(), QImage::Format_RGB32);
        if (wholeRatio) {
            // The band's own part of the area, in logical pixels.
            const QRectF bandSource = QRectF(source.left(), y0, source.width(), rows) & source;
            // The pixel added around the area can leave a band with rows outside the source only.
            if (bandSource.isEmpty())
                continue;
            const QRectF target(bandSource.left() / m_dpr, bandSource.top() / m_dpr, bandSource.width() / m_dpr,
                                bandSource.height() / m_dpr);
            // The source is given in the canvas's pixels, while the small image starts at the
            // area's left edge and the band's first row.
            painter.drawImage(target, part, bandSource.translated(-device.left(), -y0));
        } else {
            painter.drawImage(QRectF(r), part, source.translated(-device.topLeft()));
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Sixteen pixels at a time where the table has at most sixteen colours (as
// a drawing nearly always has): the indices pick each colour's blue, green
// and red bytes from three registers, and the bytes are woven into pixels.
__attribute__((target("ssse3"))) int toColoursSsse3(const uchar *in, QRgb *out, int count, const QRgb *table)
{
    // The first 16 table entries are read even when fewer colours are in use, so the table has to
    // be at least that long.
    alignas(16) uchar planes[3][16];
    for (int i = 0; i < 16; ++i) {
        planes[0][i] = uchar(qBlue(table[i]));
        planes[1][i] = uchar(qGreen(table[i]));
        planes[2][i] = uchar(qRed(table[i]));
    }
    const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[0]));
    const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[1]));
    const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[2]));
    const __m128i alpha = _mm_set1_epi8(char(0xff));
    int x = 0;
    // Only whole groups of sixteen are done and their number is returned: for 100 pixels that is
    // 96, and the caller does the last 4.
    for (; x + 16 <= count; x += 16) {
        const __m128i index = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x));
        // The shuffle uses the low four bits of each index to pick a byte, so it is right only for
        // indices below 16.
        const __m128i b = _mm_shuffle_epi8(blue, index);
        const __m128i g = _mm_shuffle_epi8(green, index);
        const __m128i r = _mm_shuffle_epi8(red, index);
        // First blue with green and red with alpha, then those pairs with each other, which puts
        // the bytes in memory as blue, green, red, alpha, the order of a QRgb on these processors.
        const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
        const __m128i raLow = _mm_unpacklo_epi8(r, alpha), raHigh = _mm_unpackhi_epi8(r, alpha);
        auto *o = reinterpret_cast<__m128i *>(out + x);
        // The low and high halves of each step keep the pixels in order: 0 to 3, 4 to 7, 8 to 11
        // and 12 to 15.
        _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, raLow));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, raLow));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
    }
    return x;
}

bool haveSsse3()
{
    // The processor is asked once and the answer kept, since this is called for every row.
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

} // namespace
#endif

// Looks up a row of indices as colours. The fast version takes what it can when the table is short
// enough, and x then says where the plain loop goes on, which is at 0 when it was not used.
void RasterCanvas::toColours(const uchar *in, QRgb *out, int count) const
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (m_colourCount <= 16 && haveSsse3())
        x = toColoursSsse3(in, out, count, m_colours.data());
#endif
    for (; x < count; ++x)
        out[x] = m_colours[in[x]];
}

} // namespace surface

/*
 * Keeps the canvas's pixels as one-byte colour indices while the table has room, then as RGB32. A
 * new image goes in through adopt(), which refreshes the cached pointer and measures, forgets the
 * lines and takes a new generation. The writing methods call beginWrite() before they touch
 * pixels, so that the tiles they mark belong to the current operation; writtenSince() compares
 * those numbers later. A negative index from the colour table means that it has no place left, and
 * the caller turns to widen(). An m_width of 0 stands for a canvas without an image.
 */
#include "surface/raster.h"

#include "surface/pixelmemory.h"
#include "surface/rasterfill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The canvas's measures, its colours, its size and clearing, the tiles it
// hands on to be repainted and the copying of tiles between two canvases.
// Dots, lines and the painting of the pixels have files of their own
// (rasterdots.cpp, rasterlines.cpp, rasterpaint.cpp).
namespace surface {

namespace {

// Every canvas's pixels get their own generation.
std::uint64_t nextGeneration()
{
    // One counter serves all canvases, so a number handed out once is not handed out again. It
    // starts at 1; 0 is the value before the first image.
    static std::uint64_t generation = 0;
    return ++generation;
}

} // namespace

RasterCanvas::RasterCanvas(QRgb background)
    : m_background(background | 0xff000000u)
{
}

QSize RasterCanvas::logicalSize() const
{
    if (m_width == 0)
        return {};
    // With resize() rounding up, rounding down leads back to the size asked for: 101 at ratio 1.5
    // makes 152 device pixels, and 152 / 1.5 = 101.3 gives 101.
    return QSize(int(std::floor(m_width / m_dpr)), int(std::floor(m_height / m_dpr)));
}

void RasterCanvas::setBackground(QRgb background)
{
    // Pixels already drawn keep the old colour; the new one serves the next fill.
    m_background = background | 0xff000000u;
}

void RasterCanvas::adopt(QImage image, qreal dpr)
{
    m_image = std::move(image);
    m_dpr = dpr;
    m_image.setDevicePixelRatio(dpr);
    // Taken after setDevicePixelRatio(), since a QImage may detach in either call and move its
    // pixels.
    m_bits = m_image.bits();
    m_width = m_image.width();
    m_height = m_image.height();
    m_stride = m_image.bytesPerLine();
    // The dot diameter depends on the ratio and the kept runs on the device size, so neither
    // outlives the old image.
    m_dotPen = 0;
    m_lines.clear();
    m_lineBytes = 0;
    m_tiles.reset(m_width, m_height);
    m_generation = nextGeneration();
    beginWrite();
    m_tiles.markAllDirty();
}

void RasterCanvas::beginWrite()
{
    // Numbered afresh: no line is known to be intact any more.
    if (m_tiles.beginWrite()) {
        m_lines.clear();
        m_lineBytes = 0;
        // A serial remembered from before the restart can't be compared with the new ones; the
        // changed generation tells its holder so.
        m_generation = nextGeneration();
    }
}

// Looks up each index's colour into a second image and adopts that, so the lines are forgotten and
// the whole canvas becomes dirty. Size and ratio stay, which lets a drawing call go on after it
// with the positions it has worked out.
void RasterCanvas::widen()
{
    if (m_wide)
        return;
    QImage colours = allocatePixels(m_image.size(), QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        const uchar *in = m_image.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(colours.scanLine(y));
        for (int x = 0; x < m_width; ++x)
            out[x] = m_colours[in[x]];
    }
    m_wide = true;
    adopt(std::move(colours), m_dpr);
}

void RasterCanvas::resize(QSize logicalSize, qreal devicePixelRatio, bool keep)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QSize device(int(std::ceil(logicalSize.width() * dpr)), int(std::ceil(logicalSize.height() * dpr)));
    // At least one pixel each way, so that a resized canvas is not taken for one without an image.
    device = device.expandedTo(QSize(1, 1));
    const QImage::Format format = m_wide ? QImage::Format_RGB32 : QImage::Format_Grayscale8;
    const int background = m_wide ? 0 : m_colours.indexOf(m_background);
    if (!m_wide && background < 0) {
        // The table is full and lacks the background. Once widened the canvas needs no index, so
        // the second call can't come back here.
        widen();
        resize(logicalSize, devicePixelRatio, keep);
        return;
    }
    const auto filled = [&](QSize size) {
        QImage image = allocatePixels(size, format);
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
            old = old.scaled(QSize(int(std::ceil(old.width() / m_dpr * dpr)),
                                   int(std::ceil(old.height() / m_dpr * dpr))),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        // Grows only: 100 x 80 held and 60 x 200 asked for gives 100 x 200.
        device = device.expandedTo(old.size());
        // Returning here spares the kept lines and the generation, which adopt() would replace.
        if (device == old.size() && dpr == m_dpr)
            return;
        QImage grown = filled(device);
        // Only the old width is copied; what lies beyond it keeps the background fill.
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
        m_colours.clear();
        m_image.fill(uint(m_colours.indexOf(m_background)));
    }
    m_tiles.markAllDirty();
}

void RasterCanvas::clear(const QRegion &logicalRegion)
{
    if (m_width == 0 || logicalRegion.isEmpty())
        return;
    const int index = m_wide ? -1 : m_colours.indexOf(m_background);
    // The index of -1 is not used after this, since m_wide then selects the colour fill.
    if (!m_wide && index < 0)
        widen();
    beginWrite();
    const QRect inside(0, 0, m_width, m_height);
    // QRect's right() is the last pixel itself, hence the + 1 and - 1: at ratio 1.5 logical column
    // 1 covers device 1.5 to 3, so columns 1 and 2 are erased.
    for (const QRect &r : logicalRegion) {
        // Every device pixel the logical rectangle touches.
        const QRect device = QRect(QPoint(raster::floorToInt(r.left() * m_dpr), raster::floorToInt(r.top() * m_dpr)),
                                   QPoint(int(std::ceil((r.right() + 1) * m_dpr)) - 1,
                                          int(std::ceil((r.bottom() + 1) * m_dpr)) - 1))
                                 .intersected(inside);
        if (device.isEmpty())
            continue;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            uchar *row = m_bits + y * m_stride;
            if (m_wide)
                std::fill_n(reinterpret_cast<QRgb *>(row) + device.left(), device.width(), m_background);
            else
                std::memset(row + device.left(), index, size_t(device.width()));
        }
        m_tiles.markDirty(device.left(), device.top(), device.right(), device.bottom());
    }
}

RasterCanvas::Tiles RasterCanvas::takeDirtyTiles()
{
    return m_tiles.take();
}

// Rounds outwards: at ratio 1.5 the tile of columns 64 to 127 covers 42.7 to 85.3, so logical
// columns 42 to 85 are reported. Neighbouring tiles may share a column, which the region joins.
QRegion RasterCanvas::regionOf(const Tiles &tiles) const
{
    QRegion region;
    const auto toLogical = [this](int device, bool up) {
        const double v = device / m_dpr;
        return up ? int(std::ceil(v)) : int(std::floor(v));
    };
    m_tiles.forEachRun(tiles, [&](int left, int top, int right, int bottom) {
        region += QRect(QPoint(toLogical(left, false), toLogical(top, false)),
                        QPoint(toLogical(right, true) - 1, toLogical(bottom, true) - 1));
    });
    return region;
}

QRegion RasterCanvas::takeDirty()
{
    if (!m_tiles.anyDirty())
        return {};
    return regionOf(takeDirtyTiles());
}

RasterCanvas RasterCanvas::blankCopy() const
{
    RasterCanvas copy(m_background);
    copy.m_wide = m_wide;
    copy.m_colours = m_colours;
    if (m_width == 0)
        return copy;
    QImage image = allocatePixels(m_image.size(), m_image.format());
    if (m_wide)
        image.fill(m_background);
    else
        image.fill(uint(std::max(0, copy.m_colours.indexOf(m_background))));
    copy.adopt(std::move(image), m_dpr);
    // adopt() marked everything dirty, but the copy has nothing to repaint yet.
    copy.takeDirtyTiles();
    return copy;
}

RasterCanvas::Tiles RasterCanvas::writtenSince(std::uint32_t serial) const
{
    Tiles tiles = m_tiles.none();
    for (int ty = 0; ty < m_tiles.down(); ++ty) {
        for (int tx = 0; tx < m_tiles.across(); ++tx) {
            // Strictly later: a copy taken at serial 7 already holds what operation 7 wrote, so
            // only tiles numbered 8 or more count.
            if (m_tiles.writtenBy(ty * m_tiles.across() + tx) > serial)
                m_tiles.add(tiles, tx, ty);
        }
    }
    return tiles;
}

// The copy takes a generation of its own. To compare it with its source later, the source's
// generation and serial must be noted beside it, as KeptPictures::keep() does.
RasterCanvas RasterCanvas::pixelCopy() const
{
    RasterCanvas copy(m_background);
    copy.m_wide = m_wide;
    copy.m_colours = m_colours;
    if (m_width == 0)
        return copy;
    copy.adopt(m_image.copy(), m_dpr);
    copy.takeDirtyTiles();
    return copy;
}

RasterCanvas::Tiles RasterCanvas::differingTiles(const RasterCanvas &other) const
{
    Tiles tiles = m_tiles.none();
    const bool sameSize = other.deviceSize() == deviceSize();
    std::array<int, 256> map{};
    // Where both tables number the colours alike, the bytes are compared as they stand; otherwise
    // each pixel goes through its own canvas's table.
    const bool own = !m_wide && !other.m_wide && m_colours.translation(other.m_colours, map);
    const auto colourAt = [](const RasterCanvas &c, const uchar *row, int x) {
        return c.m_wide ? reinterpret_cast<const QRgb *>(row)[x] : c.m_colours[row[x]];
    };
    m_tiles.forEachRun(m_tiles.all(), [&](int left, int top, int right, int bottom) {
        // A run may join several tiles, so it is cut again every 64 columns: 128 to 300 gives
        // tiles 2, 3 and 4, the last 44 wide.
        for (int x0 = left; x0 < right; x0 += 1 << kTileShift) {
            const int x1 = std::min(right, x0 + (1 << kTileShift));
            // Starting at true for unequal sizes also keeps the loop from reading rows the other
            // image may not have.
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
            if (differs)
                m_tiles.add(tiles, x0 >> kTileShift, top >> kTileShift);
        }
    });
    return tiles;
}

void RasterCanvas::copyTiles(const RasterCanvas &from, const Tiles &tiles)
{
    if (m_width == 0 || from.deviceSize() != deviceSize())
        return;
    std::array<int, 256> map{};
    bool own = false;
    // Done before any pixel is written: widen() replaces m_bits, and the map must be made from the
    // finished table. The other canvas's whole table counts, not only the colours in the tiles.
    if (!m_wide && !from.m_wide) {
        // Colours the other canvas has and this one lacks join the table.
        for (int i = 0; i < from.m_colours.count(); ++i) {
            if (m_colours.indexOf(from.m_colours[size_t(i)]) < 0) {
                widen();
                break;
            }
        }
        if (!m_wide)
            own = m_colours.translation(from.m_colours, map);
    } else if (!m_wide) {
        widen();
    }
    beginWrite();
    m_tiles.forEachRun(tiles, [&](int left, int top, int right, int bottom) {
        const int n = right - left;
        // Marked as written but not as dirty: writtenSince() reports these tiles, while
        // takeDirty() does not.
        for (int tx = left >> kTileShift; tx <= (right - 1) >> kTileShift; ++tx)
            m_tiles.setWritten(tx, top >> kTileShift);
        for (int y = top; y < bottom; ++y) {
            const uchar *in = from.m_bits + y * from.m_stride;
            uchar *out = m_bits + y * m_stride;
            if (m_wide && from.m_wide) {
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

} // namespace surface

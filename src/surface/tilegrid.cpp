/*
 * Tracks drawing per tile in two records: dirty bits, which take hands over and clears, and
 * serials of the last writing operation, which outlast it; beginWrite must come before an
 * operation's marks so that they carry its number.
 */
#include "surface/tilegrid.h"

#include <limits>

namespace surface {

void TileGrid::reset(int width, int height)
{
    m_width = width;
    m_height = height;
    // Rounded up, so a partial tile at the edge counts: 65 pixels give (65 + 63) >> 6 = 2 tiles.
    m_across = (width + kSize - 1) >> kShift;
    m_down = (height + kSize - 1) >> kShift;
    m_dirty.assign(size_t(m_down) * words(), 0);
    m_written.assign(size_t(m_down) * size_t(m_across), 0);
    m_serial = 0;
}

bool TileGrid::beginWrite()
{
    bool renumbered = false;
    // Serials from before the wrap would look newer than the restarted ones, so all go back to 0.
    if (m_serial == std::numeric_limits<std::uint32_t>::max()) {
        std::fill(m_written.begin(), m_written.end(), 0);
        m_serial = 0;
        renumbered = true;
    }
    ++m_serial;
    return renumbered;
}

void TileGrid::markRectangle(int left, int top, int right, int bottom)
{
    const int words = (m_across + 63) / 64;
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(m_width - 1, right);
    bottom = std::min(m_height - 1, bottom);
    if (left > right || top > bottom)
        return;
    const int tx0 = left >> kShift, tx1 = right >> kShift;
    for (int ty = top >> kShift; ty <= bottom >> kShift; ++ty) {
        std::uint64_t *row = m_dirty.data() + size_t(ty) * size_t(words);
        std::uint32_t *written = m_written.data() + size_t(ty) * size_t(m_across);
        for (int tx = tx0; tx <= tx1; ++tx) {
            row[tx >> 6] |= std::uint64_t(1) << (tx & 63);
            written[tx] = m_serial;
        }
    }
    m_anyDirty = true;
}

void TileGrid::markAllDirty()
{
    if (m_width == 0)
        return;
    markDirty(0, 0, m_width - 1, m_height - 1);
}

TileGrid::Tiles TileGrid::take()
{
    Tiles tiles(m_dirty.size(), 0);
    if (!m_anyDirty)
        return tiles;
    m_anyDirty = false;
    // The zeroed set becomes the new dirty bits, at the same size.
    tiles.swap(m_dirty);
    return tiles;
}

} // namespace surface

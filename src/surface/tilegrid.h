#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace surface {

// The tiles of 64 x 64 device pixels a canvas is cut into: which of them
// were drawn in since they were last handed on to be repainted, a bit
// each, row by row; and for each the number of the last drawing operation
// that wrote in it. Positions are device pixels, inclusive where a
// rectangle is given by its corners.
class TileGrid
{
public:
    using Tiles = std::vector<std::uint64_t>;
    static constexpr int kShift = 6;
    static constexpr int kSize = 1 << kShift;

    // Tiles for an image of width x height device pixels, none drawn in and
    // none written, the operations numbered from the start.
    void reset(int width, int height);

    // Every drawing operation has a serial number, and each tile keeps the
    // number of the last one that wrote in it. Starts the next operation;
    // true where the numbers ran out and every tile's was forgotten.
    bool beginWrite();
    std::uint32_t serial() const { return m_serial; }

    int across() const { return m_across; }
    int down() const { return m_down; }
    // The words of a row of tiles in a set of tiles.
    std::size_t words() const { return std::size_t((m_across + 63) / 64); }

    // One tile drawn in by the current operation.
    void markTile(int tx, int ty)
    {
        const int words = (m_across + 63) / 64;
        m_dirty[size_t(ty) * size_t(words) + size_t(tx >> 6)] |= std::uint64_t(1) << (tx & 63);
        m_written[size_t(ty) * size_t(m_across) + size_t(tx)] = m_serial;
        m_anyDirty = true;
    }
    // The tiles of a rectangle drawn in, cut to the image.
    void markDirty(int left, int top, int right, int bottom)
    {
        // A dot lies in one tile nearly always.
        if (left >= 0 && top >= 0 && right < m_width && bottom < m_height && left >> kShift == right >> kShift
            && top >> kShift == bottom >> kShift && left <= right && top <= bottom) {
            markTile(left >> kShift, top >> kShift);
            return;
        }
        markRectangle(left, top, right, bottom);
    }
    void markAllDirty();
    // A tile written by the current operation, not marked drawn in.
    void setWritten(int tx, int ty) { m_written[size_t(ty) * size_t(m_across) + size_t(tx)] = m_serial; }
    // The operation that last wrote in a tile (row of tiles x tiles across
    // + column).
    std::uint32_t writtenBy(int tile) const { return m_written[size_t(tile)]; }

    // The bits and numbers themselves, for the loop that stamps a run of
    // dots: it marks the tiles a dot touches in place and says so once.
    std::uint64_t *dirtyBits() { return m_dirty.data(); }
    std::uint32_t *writtenSerials() { return m_written.data(); }
    void noteDirty() { m_anyDirty = true; }
    bool anyDirty() const { return m_anyDirty; }

    // The tiles drawn in since the last call: taking them forgets them.
    Tiles take();
    // A set of this grid's size with no tile, or every tile, in it.
    Tiles none() const { return Tiles(size_t(m_down) * words(), 0); }
    Tiles all() const { return Tiles(size_t(m_down) * words(), ~std::uint64_t(0)); }
    // Puts a tile into a set of this grid's size.
    void add(Tiles &tiles, int tx, int ty) const
    {
        tiles[size_t(ty) * words() + size_t(tx >> 6)] |= std::uint64_t(1) << (tx & 63);
    }

    // Calls f(left, top, right, bottom) in device pixels, right and bottom
    // one past the last, for each run of tiles along a row of tiles; nothing
    // for a set of another size.
    template<typename F>
    void forEachRun(const Tiles &tiles, F &&f) const
    {
        const int words = (m_across + 63) / 64;
        if (tiles.size() != size_t(m_down) * size_t(words))
            return;
        for (int ty = 0; ty < m_down; ++ty) {
            const std::uint64_t *row = tiles.data() + size_t(ty) * size_t(words);
            int tx = 0;
            while (tx < m_across) {
                if (!row[tx >> 6]) {
                    tx = (tx | 63) + 1;
                    continue;
                }
                if (!(row[tx >> 6] >> (tx & 63) & 1)) {
                    ++tx;
                    continue;
                }
                const int first = tx;
                while (tx < m_across && (row[tx >> 6] >> (tx & 63) & 1))
                    ++tx;
                f(first * kSize, ty * kSize, std::min(m_width, tx * kSize), std::min(m_height, (ty + 1) * kSize));
            }
        }
    }

private:
    void markRectangle(int left, int top, int right, int bottom);

    int m_width = 0;
    int m_height = 0;
    int m_across = 0;
    int m_down = 0;
    Tiles m_dirty;
    bool m_anyDirty = false;
    std::uint32_t m_serial = 0;
    std::vector<std::uint32_t> m_written;
};

} // namespace surface

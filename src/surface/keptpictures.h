#pragma once

#include "surface/raster.h"

#include <QRgb>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace surface {

// Drawings kept as pixels, each under the key of what it was drawn from (a
// window's own name for its state, such as the plots it drew), so that
// going back to a state puts its picture back in place of drawing it again.
// A picture holds only the canvas's pixels and colours, at the size, ratio
// and background it was drawn with: it is given back only to a canvas that
// has the same, and only where it was the whole drawing made afresh at that
// size. Together the pictures stay within a bound of memory and of number:
// past either the picture used longest ago goes first.
class KeptPictures
{
public:
    // 32 MiB, and 4 pictures: the drawing shown, the undo of the last two
    // steps and a redo (8 MiB on a window of 1920 x 1080 device pixels,
    // 32 MiB on one of 3840 x 2160).
    static constexpr std::size_t kDefaultBudget = std::size_t(32) << 20;
    static constexpr std::size_t kMaxPictures = 4;

    explicit KeptPictures(std::size_t budget = kDefaultBudget)
        : m_budget(budget)
    {
    }

    // What a picture was drawn at besides its key.
    struct Geometry
    {
        QSize logical; // the surface's size in logical pixels
        QSize device;  // the canvas's size in device pixels
        qreal dpr = 1.0;
        QRgb background = 0;
        bool operator==(const Geometry &) const = default;
    };

    bool contains(std::uint64_t key, const Geometry &geometry) const;
    // A copy of the canvas's pixels kept under the key; pictures at another
    // geometry go, and the oldest while the memory is over the bound. A
    // picture larger than the bound is not kept.
    void keep(std::uint64_t key, const Geometry &geometry, const RasterCanvas &canvas, QSize drawnSize);
    // The picture kept under the key at the geometry, or null; it stays
    // kept, now the latest used.
    struct Picture
    {
        const RasterCanvas *pixels = nullptr;
        QSize drawnSize;
        // The kept canvas's generation and serial when it was copied.
        std::uint64_t generation = 0;
        std::uint32_t serial = 0;
    };
    Picture find(std::uint64_t key, const Geometry &geometry);

    void clear();
    std::size_t bytes() const { return m_bytes; }
    std::size_t count() const { return m_pictures.size(); }
    std::size_t budget() const { return m_budget; }

private:
    struct Kept
    {
        std::uint64_t key;
        Geometry geometry;
        RasterCanvas pixels;
        QSize drawnSize;
        std::uint64_t generation;
        std::uint32_t serial;
        std::size_t bytes;
        std::uint64_t used;
    };
    void dropOldestOver(std::size_t budget);

    std::size_t m_budget;
    std::vector<Kept> m_pictures;
    std::size_t m_bytes = 0;
    std::uint64_t m_clock = 0;
};

} // namespace surface

#pragma once

#include "surface/surface.h"
#include "surface/userscale.h"

#include <QRgb>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace surface {

class RasterCanvas;

// What was drawn on a surface since its last clear, kept compactly so that
// it can be drawn again: into a pixel image (the window's own pixels, at
// any device pixel ratio) or, as dots and lines, into any paint device (a
// vector picture, a page).
//
// Dots take 8 bytes each: their user coordinates. The scale, the client
// size the scale spanned, the pen width and the colour are kept once for a
// run of operations that share them. Past a fixed cap the record stops
// keeping and says it is incomplete, until the next clear.
class DrawingRecord
{
public:
    // How the operations of a run were drawn.
    struct Style
    {
        UserScale scale;  // user width and height, client size in logical pixels
        int penWidth = 1; // logical pixels
        QRgb colour = 0;

        // Exactly the same, field by field (a plot asks at every dot).
        bool operator==(const Style &o) const
        {
            return penWidth == o.penWidth && colour == o.colour && scale.userWidth == o.scale.userWidth
                   && scale.userHeight == o.scale.userHeight && scale.client.width() == o.scale.client.width()
                   && scale.client.height() == o.scale.client.height();
        }
    };

    // Points past which the record stops keeping: 4 million, 32 MiB of
    // coordinates, over 1800 plots of the truncated cone on the ellipse
    // (2263 dots each) and more of the others.
    static constexpr std::size_t kMaxPoints = std::size_t(4) << 20;

    void dot(const Style &style, float x, float y);
    // A run of dots of one style, kept at once.
    void dots(const Style &style, const DotAt *at, std::size_t count);
    void line(const Style &style, float x1, float y1, float x2, float y2);

    // Forgets everything and gives back the memory it took; a record that
    // had stopped keeping starts again.
    void clear();
    // Forgets everything and keeps nothing more until the next clear.
    void stopKeeping();

    bool isEmpty() const { return m_runs.empty(); }
    // False when operations were drawn that the record no longer holds.
    bool isComplete() const { return m_complete; }
    std::size_t dotCount() const { return m_dots; }
    // The memory the record takes.
    std::size_t bytes() const;

    // Every operation is now taken to span a client of the given size (the
    // surface drew them again at that size).
    void setClientSize(QSizeF client);

    // Draws everything again into the canvas, in order, as the surface drew
    // it the first time.
    void replay(RasterCanvas &canvas) const;

    // Draws everything with the painter, in logical pixels of the client
    // (the painter's transform maps them onto its device): dots as filled
    // circles one pen width across, lines with round caps.
    void paint(QPainter &painter) const;

private:
    enum class Kind : std::uint8_t { Dots, Lines };
    struct Run
    {
        std::uint32_t style;
        Kind kind;
        std::uint32_t first; // index into m_points
        std::uint32_t count; // operations
    };
    using Point = DotAt;

    // The points in blocks of a fixed size: the record grows without ever
    // copying what it holds, where a growing array would hold twice its
    // size for a moment each time it doubles.
    class Points
    {
    public:
        static constexpr std::size_t kBlockShift = 16; // 65536 points, 512 KiB
        static constexpr std::size_t kBlock = std::size_t(1) << kBlockShift;

        Points() = default;
        Points(const Points &other) { *this = other; }
        Points &operator=(const Points &other);
        Points(Points &&) noexcept = default;
        Points &operator=(Points &&) noexcept = default;

        std::size_t size() const { return m_size; }
        void append(const Point *points, std::size_t count);
        const Point &operator[](std::size_t i) const { return m_blocks[i >> kBlockShift][i & (kBlock - 1)]; }
        // Gives back every block.
        void release();
        std::size_t bytes() const
        {
            return m_blocks.size() * kBlock * sizeof(Point) + m_blocks.capacity() * sizeof(void *);
        }

    private:
        std::vector<std::unique_ptr<Point[]>> m_blocks;
        std::size_t m_size = 0;
    };

    Run &runFor(const Style &style, Kind kind);

    std::vector<Style> m_styles;
    std::vector<Run> m_runs;
    Points m_points;
    std::size_t m_dots = 0;
    bool m_complete = true;
    bool m_keeping = true;
};

} // namespace surface

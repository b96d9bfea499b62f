#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include "surface/colourtable.h"
#include "surface/surface.h"
#include "surface/tilegrid.h"
#include "surface/userscale.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

namespace surface {

// A pixel image that dots and lines are rasterised into, at a device pixel
// ratio: positions and pen widths are in logical pixels, the image holds
// device pixels, so drawing stays sharp on a high-resolution screen.
//
// A drawing holds few colours (the palette, the foreground and the
// background), so each pixel is one byte, an index into the canvas's own
// table of colours: a quarter of the memory of a colour image, and a
// quarter of the cache lines a plot's dots touch. Past 256 colours the
// canvas turns into a colour image and goes on.
//
// Dots are stamped from precomputed discs straight into the pixels. Lines
// are QPainter's, without antialiasing: painted once on a small grey image
// a band of rows at a time (never on the canvas itself) and read back as
// runs along the rows, which the canvas then fills. The runs of every line
// drawn are kept, up to a bound of memory: a line drawn again at the same
// place (the plot's axes, at every plot of the same angles, and at every
// redraw of a lesson) is filled from them at once, pixel for pixel as
// QPainter painted it, and only in the tiles something else has been drawn
// in since it was last filled there: in the others its pixels are still
// the line's. Everything is clipped to the image.
class RasterCanvas
{
public:
    explicit RasterCanvas(QRgb background = 0xffffffff);

    // Makes the image cover logicalSize at the ratio. With keep, what was
    // drawn stays where it is and the image only grows; otherwise the image
    // is made anew, all background.
    void resize(QSize logicalSize, qreal devicePixelRatio, bool keep);

    void setBackground(QRgb background);
    QRgb background() const { return m_background; }

    // Erases everything to the background colour.
    void clear();
    // Erases the device pixels under a region in logical pixels.
    void clear(const QRegion &logicalRegion);

    // A filled disc penWidth logical pixels across (one device pixel at
    // width 1 and ratio 1), centred on the point. Non-finite or far-away
    // positions draw nothing.
    void dot(QPointF centre, int penWidth, QRgb colour);

    // A run of dots of one pen width and colour, in order, at user
    // coordinates mapped by the scale: the same pixels as dot() for each in
    // turn, stamped in one loop.
    void dots(const DotAt *at, std::size_t count, const UserScale &scale, int penWidth, QRgb colour);

    // A solid line penWidth logical pixels wide with round ends.
    void line(QPointF from, QPointF to, int penWidth, QRgb colour);

    // The pixels as colours (RGB32), at the ratio: a copy.
    QImage image() const;
    bool isNull() const { return m_width == 0; }
    qreal devicePixelRatio() const { return m_dpr; }
    QSize logicalSize() const;
    QSize deviceSize() const { return QSize(m_width, m_height); }
    // The memory a pixel takes: one byte while the drawing holds no more
    // colours than a byte tells apart, four once it has turned into a
    // colour image.
    int bytesPerPixel() const { return m_image.depth() / 8; }

    // Paints the part of the pixels under a rectangle of logical pixels
    // with the painter, at its place.
    void paint(QPainter &painter, const QRect &logicalRect) const;
    // Paints the rectangles of a region the same way; where the painter
    // paints on a colour image at the canvas's whole ratio (a window's
    // backing store), the colours are written straight into its rows.
    void paint(QPainter &painter, const QRegion &logicalRegion) const;

    // The area drawn since the last call, in logical pixels: the tiles of
    // 64 x 64 device pixels that something was drawn in, so that a few dots
    // far apart do not make the whole window be copied again.
    QRegion takeDirty();

    // The same area as tiles, a bit each, row by row: taking them forgets
    // them, as takeDirty does.
    using Tiles = TileGrid::Tiles;
    Tiles takeDirtyTiles();
    // The tiles as an area of logical pixels.
    QRegion regionOf(const Tiles &tiles) const;

    // A canvas of the same size, ratio and colours, all background: the
    // picture under a figure that is drawn again and again.
    RasterCanvas blankCopy() const;
    // The tiles in which this canvas shows other colours than another of
    // the same device size; every tile when the sizes differ.
    Tiles differingTiles(const RasterCanvas &other) const;
    // Puts the pixels of the tiles back from another canvas of the same
    // device size, as colours (the two may number them differently). Marks
    // nothing drawn.
    void copyTiles(const RasterCanvas &from, const Tiles &tiles);

    // A canvas of the same pixels, colours and ratio, apart from this one
    // (its own copy of the pixels) and knowing no lines: a picture kept to
    // be put back later with differingTiles and copyTiles.
    RasterCanvas pixelCopy() const;
    // The memory the pixels take.
    std::size_t pixelBytes() const { return std::size_t(m_image.sizeInBytes()); }
    // Which pixels these are: the generation changes whenever the image is
    // made anew (a resize, the turn into colours) or its tiles' numbers of
    // operations start again; within one generation, serial() numbers the
    // drawing operations, and writtenSince() gives the tiles written in
    // after the operation of a serial. Pixels copied at a serial of this
    // generation differ from these only in those tiles.
    std::uint64_t generation() const { return m_generation; }
    std::uint32_t serial() const { return m_tiles.serial(); }
    Tiles writtenSince(std::uint32_t serial) const;

private:
    struct Disc
    {
        int diameter = 0;
        // For each row of the disc, the first column and one past the last.
        std::vector<std::pair<int, int>> rows;
        // The columns the rows span together, and whether no row is empty.
        int first = 0, end = 0;
        bool solid = false;
    };
    static constexpr int kTileShift = TileGrid::kShift; // tiles of 64 x 64 device pixels
    static constexpr int kLineLevel = ColourTable::kLineLevel;

    // The canvas (raster.cpp).
    //
    // Makes the pixels colours (RGB32) from now on.
    void widen();
    // The image and its measures changed.
    void adopt(QImage image, qreal dpr);
    // Starts a drawing operation (the tiles keep the number of the last one
    // that wrote in them).
    void beginWrite();

    // Dots (rasterdots.cpp).
    const Disc &disc(int diameter);
    // The dot's diameter in device pixels for a pen width.
    int dotDiameter(int penWidth);
    template<typename Pixel>
    void stamp(const Disc &d, int left, int top, Pixel value);
    template<typename Pixel>
    void stampRun(const DotAt *at, std::size_t count, const UserScale &scale, const Disc &d, Pixel value);

    // Lines (rasterlines.cpp): a line's pixels, as runs along the device
    // rows, each within one tile, the runs of a tile together.
    struct Run
    {
        int y, x0, x1; // x1 one past the last
    };
    struct TileRuns
    {
        int tile; // row of tiles x tiles across + column
        int first, count;
    };
    struct LineRuns
    {
        double x0, y0, x1, y1; // logical pixels, as painted
        int width;
        qreal dpr;
        QSize device;
        std::vector<Run> runs;
        std::vector<TileRuns> tiles;
        // The drawing operation that last filled the runs, and the index it
        // filled them with: in a tile nothing has been drawn in since, the
        // line's pixels are still there.
        std::uint32_t filled = 0;
        int index = -1;
        std::uint64_t used = 0; // when it was last drawn
        std::size_t bytes() const
        {
            return sizeof(LineRuns) + runs.size() * sizeof(Run) + tiles.size() * sizeof(TileRuns);
        }
    };
    struct Segment
    {
        double x0, y0, x1, y1; // logical pixels
    };
    LineRuns *knownLine(const Segment &whole, int width);
    // Paints the whole line with QPainter and reads back its runs along the
    // part of it that reaches the image.
    LineRuns paintLine(const Segment &whole, const Segment &cut, int width);
    // Fills the line's runs with the index where they may have been drawn
    // over since the line was last filled there.
    void fillRuns(LineRuns &line, uchar index);
    // Fills all of the line's runs with a colour, on a colour image.
    void fillRunsWide(LineRuns &line, QRgb colour);

    // The backing-store writer (rasterpaint.cpp): writes the colours of the
    // region straight into the rows of the image the painter paints on;
    // false where that is not a colour image at the canvas's whole ratio.
    bool writeInto(QPainter &painter, const QRegion &logicalRegion) const;
    // Painting turns indices into colours a band of rows at a time.
    static constexpr int kBandRows = 64;
    mutable QImage m_scratch;

    TileGrid m_tiles;
    std::uint64_t m_generation = 0;

    QImage m_image;      // Grayscale8 indices, or RGB32 once widened
    bool m_wide = false; // the image holds colours, not indices
    ColourTable m_colours;
    // The image's size and row length, kept with it: a plot stamps thousands
    // of dots and each would otherwise ask the image again.
    uchar *m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    qsizetype m_stride = 0;
    // The dot diameter in device pixels for the last pen width asked for
    // (0: none yet).
    int m_dotPen = 0;
    int m_dotDiameter = 1;
    qreal m_dpr = 1.0;
    QRgb m_background;
    std::array<Disc, 33> m_discs{};
    Disc m_largeDisc;
    std::vector<LineRuns> m_lines; // the latest painted last
    std::size_t m_lineBytes = 0;   // the memory m_lines' runs take
    std::uint64_t m_lineClock = 0; // counts the lines drawn
    static constexpr std::size_t kLineCacheBytes = std::size_t(64) << 20;
};

} // namespace surface

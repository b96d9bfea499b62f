#pragma once

#include "surface/surface.h"

#include <QPointF>
#include <QRgb>
#include <QSizeF>

#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

namespace output {

// Shapes of one kind, colour and pen width, painted together as one path.
struct VectorLayer
{
    enum class Kind : std::uint8_t { Dots, Lines };
    Kind kind = Kind::Dots;
    QRgb colour = 0;
    // In logical pixels of the drawing area: a dot's diameter, a line's width.
    int penWidth = 1;
    // Dots: their centres. Lines: their two ends, one line after another.
    // Logical pixels of the drawing area.
    std::vector<QPointF> points;
};

// A drawing surface that keeps what is drawn on it for a vector figure: a
// plot drawn on it is the same figure as in the window, made of shapes
// instead of pixels.
//
// A figure of a thousand plots has millions of dots, most of them drawn
// again where an earlier plot of the same values put one. So a dot drawn
// again at the same place in the same colour and size is kept once, and
// the shapes are gathered into layers of one colour and size, one path
// each, rather than one element a dot.
//
// Gathering must not change what the window shows where shapes overlap:
// there the one drawn later is on top. A shape joins the last layer of its
// colour and size unless a shape of another colour drawn since that layer
// began overlaps it (to within a pixel); then it starts a new layer at the
// top. A shape drawn again moves up to where it was drawn last, as the
// later one covers the earlier exactly. Shapes of the same colour may be
// painted in either order: they look the same.
//
// Shapes are clipped to the drawing area (within a pixel and their width):
// what lies outside is not kept.
class VectorDrawing final : public surface::Surface
{
public:
    // The drawing area in logical pixels, which the user scale spans, and
    // the colour of a dot drawn without one.
    VectorDrawing(const QSizeF &area, QRgb foreground);
    ~VectorDrawing() override;

    void PlotPoint(float x, float y) override;
    void PlotPoint(float x, float y, QRgb colour) override;
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override;
    void Clear() override;

    // The shapes kept, as layers in the order they are painted.
    std::vector<VectorLayer> layers() const;

    // Dots handed to the surface since the last clear, and those kept.
    std::size_t dotsDrawn() const { return m_dotsDrawn; }
    std::size_t dotsKept() const { return m_dotsKept; }

private:
    struct Shape
    {
        float x0, y0, x1, y1; // logical pixels; a dot's two ends are the same
        std::uint32_t layer;  // its place in the painting order
        std::uint16_t style;
    };
    struct Style
    {
        VectorLayer::Kind kind;
        QRgb colour;
        int penWidth;
        std::int64_t lastLayer; // -1: none yet
    };
    // A shape in a cell, with the layer it went into: a shape that moves up
    // is entered again at its new layer, so the entries at a layer or above
    // hold every shape that is there now.
    struct Entry
    {
        std::uint32_t shape;
        std::uint32_t layer;
    };
    struct Cell
    {
        // In the order of their layers, the latest last.
        std::vector<Entry> entries;
        // No shape in the cell was ever in a later layer.
        std::uint32_t lastLayer = 0;
    };

    void add(VectorLayer::Kind kind, float x0, float y0, float x1, float y1, QRgb colour);
    std::uint16_t styleOf(VectorLayer::Kind kind, QRgb colour, int penWidth);
    // The shape's index where the same shape was kept before, else -1.
    std::int64_t find(const Shape &shape) const;
    void remember(std::uint32_t index);
    void growTable();
    std::size_t slotOf(const Shape &shape) const;
    // The cells the shape's reach (its width and half a pixel around it)
    // touches, each once.
    void cellsOf(const Shape &shape, std::vector<std::uint32_t> &cells) const;
    // The shape entered in the cells at the layer, in the layers' order.
    void enter(std::uint32_t shape, std::uint32_t layer, const std::vector<std::uint32_t> &cells);
    // Whether a shape of another colour overlapping this one is in a layer
    // from `from` on.
    bool blocked(const Shape &shape, std::uint32_t from, const std::vector<std::uint32_t> &cells) const;
    bool overlap(const Shape &a, const Shape &b) const;

    QSizeF m_area;
    QRgb m_foreground;
    std::vector<Shape> m_shapes;
    std::vector<Style> m_styles;
    std::vector<std::uint16_t> m_layerStyles; // the style of each layer
    // Open addressing: shape index + 1, 0 for an empty slot.
    std::vector<std::uint32_t> m_table;
    // Cells of kCell logical pixels over the area and a border around it.
    std::vector<Cell> m_cells;
    int m_columns = 0, m_rows = 0;
    std::size_t m_dotsDrawn = 0;
    std::size_t m_dotsKept = 0;
    mutable std::vector<std::uint32_t> m_scratch;
};

// Paints the layers in order, in logical pixels of the drawing area (the
// painter's transform maps them onto its device): each as one path, dots as
// round dots one pen width across, lines with round ends.
void paintLayers(QPainter &painter, const std::vector<VectorLayer> &layers);

} // namespace output

#pragma once

#include "docs/picture.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>

#include <vector>

namespace docs {

// A picture made ready to paint at one scale: each glyph run in a font of
// its pixel size, rules and positions in pixels. Painting it only draws.
class PreparedPicture
{
public:
    PreparedPicture() = default;
    PreparedPicture(const Picture &picture, double pixelsPerMm);

    double pixelsPerMm() const { return m_pixelsPerMm; }
    bool isNull() const { return m_pixelsPerMm <= 0.0; }

    // Draws the picture with its top-left corner at topLeft (painter
    // coordinates, pixels). It paints no background; clipping is the
    // painter's.
    void paint(QPainter &painter, QPointF topLeft) const;

private:
    struct Run
    {
        QGlyphRun glyphs;
        QPointF origin; // pixels
        QColor colour;
        double slant = 0.0;
    };
    struct Bar
    {
        QRectF rect; // pixels
        QColor colour;
    };

    double m_pixelsPerMm = 0.0;
    std::vector<Run> m_runs;
    std::vector<Bar> m_bars;
};

// Pixels per millimetre for a logical resolution in dots per inch.
constexpr double pixelsPerMm(double dpi)
{
    return dpi / 25.4;
}

} // namespace docs

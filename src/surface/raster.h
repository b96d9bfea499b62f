#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>
#include <vector>

namespace surface {

// A pixel image that dots and lines are rasterised into, at a device pixel
// ratio: positions and pen widths are in logical pixels, the image holds
// device pixels, so drawing stays sharp on a high-resolution screen.
//
// Dots are stamped from precomputed discs straight into the pixels; lines go
// through QPainter without antialiasing. Everything is clipped to the image.
class RasterCanvas
{
public:
    explicit RasterCanvas(QRgb background = 0xffffffff);

    // Makes the image cover logicalSize at the ratio. With keep, what was
    // drawn stays where it is and the image only grows; otherwise the image
    // is made anew, all background.
    void resize(QSize logicalSize, qreal devicePixelRatio, bool keep);

    void setBackground(QRgb background) { m_background = background; }
    QRgb background() const { return m_background; }

    // Erases everything to the background colour.
    void clear();

    // A filled disc penWidth logical pixels across (one device pixel at
    // width 1 and ratio 1), centred on the point. Non-finite or far-away
    // positions draw nothing.
    void dot(QPointF centre, int penWidth, QRgb colour);

    // A solid line penWidth logical pixels wide with round ends.
    void line(QPointF from, QPointF to, int penWidth, QRgb colour);

    const QImage &image() const { return m_image; }
    qreal devicePixelRatio() const { return m_dpr; }
    QSize logicalSize() const;

    // The area drawn since the last call, in logical pixels.
    QRect takeDirty();

private:
    struct Disc
    {
        int diameter = 0;
        // For each row of the disc, the first column and one past the last.
        std::vector<std::pair<int, int>> rows;
    };
    const Disc &disc(int diameter);
    void addDirty(const QRect &deviceRect);

    QImage m_image;
    // The image's size and row length, kept with it: a plot stamps thousands
    // of dots and each would otherwise ask the image again.
    int m_width = 0;
    int m_height = 0;
    qsizetype m_stride = 0;
    // The dot diameter in device pixels for the last pen width asked for
    // (0: none yet).
    int m_dotPen = 0;
    int m_dotDiameter = 1;
    qreal m_dpr = 1.0;
    QRgb m_background;
    QRect m_dirty; // device pixels
    std::array<Disc, 33> m_discs{};
    Disc m_largeDisc;
};

} // namespace surface

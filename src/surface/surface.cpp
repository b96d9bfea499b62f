/*
 * Draws a run of dots through one virtual PlotPoint call per dot, and looks up palette colours by
 * index.
 */
#include "surface/surface.h"

namespace surface {

Surface::~Surface() = default;

void Surface::PlotPoints(const DotAt *dots, std::size_t count, std::optional<QRgb> colour)
{
    // Without a colour the two-argument overload runs, so the derived class picks the foreground.
    for (std::size_t i = 0; i < count; ++i) {
        if (colour)
            PlotPoint(dots[i].x, dots[i].y, *colour);
        else
            PlotPoint(dots[i].x, dots[i].y);
    }
}

std::optional<QRgb> PaletteColour(int index)
{
    // Bit 0 of the index gives blue, bit 1 green, bit 2 red; 9 to 15 are full strength, so 12 (8 +
    // 4) is pure red.
    static constexpr QRgb kPalette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    if (index < 0 || index > 15)
        return std::nullopt;
    return kPalette[index];
}

} // namespace surface

#pragma once

#include "surface/surface.h"

// A drawing surface that draws on another with its dots wider by a
// factor: the presentation's thicker dots, for a room where the thin ones
// are lost. The scale, the unit, the lines and clearing pass through
// unchanged.
namespace presentation {

class ThickerDots final : public surface::Surface
{
public:
    ThickerDots(surface::Surface &target, int factor);

    void PlotPoint(float x, float y) override;
    void PlotPoint(float x, float y, QRgb colour) override;
    void PlotPoints(const surface::DotAt *dots, std::size_t count, std::optional<QRgb> colour) override;
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override;
    void Clear() override;

private:
    // The target given this surface's scale, and its pen widened for dots.
    surface::Surface &ready(bool dots);

    surface::Surface &m_target;
    int m_factor;
};

} // namespace presentation

/*
 * Works out where the axes, their names and the legend of a figure stand, and paints them there.
 * compose fills a Composition from the drawing's size, the overlay and a Medium, with Ink telling
 * it whether the drawing's pixels leave the legend's corner free; paintComposition later paints
 * from that result without laying those parts out again. A bounded medium leaves the legend to
 * layoutOverlay, while the others try the corner first and otherwise make the figure taller.
 */
#include "output/composition.h"

#include "output/sectionreadout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// In points, as the overlay's own.
constexpr double kMargin = 6.0;
constexpr double kPaperTypeFloorPoints = 6.0;
constexpr double kScreenTypeFloorPixels = 9.0;
constexpr double kLegendPoints = 9.0;

// Whether the line crosses the rectangle.
bool crosses(const QLineF &line, const QRectF &box)
{
    // Needed besides the edge test below, since a line lying wholly inside the box crosses no
    // edge.
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF &e : edges) {
        // Only a crossing within both segments counts, not one where their extensions would meet.
        if (line.intersects(e, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

} // namespace

Medium windowMedium(double pixelsPerPoint)
{
    // The values go by position to pixelsPerPoint, bounded and smallestType, so reordering
    // Medium's fields changes their meaning.
    return {pixelsPerPoint, true, 1.0};
}

Medium paperMedium(double pixelsPerPoint, bool screenImage)
{
    // On paper the least share is 6 / 9, about 0.67. For a screen image at 96 / 72 it is 9 / 12 =
    // 0.75; where the full type is already under 9 pixels the cap of 1 stops it from shrinking at
    // all.
    Medium m{pixelsPerPoint, false, kPaperTypeFloorPoints / kLegendPoints};
    if (screenImage)
        m.smallestType = std::min(1.0, kScreenTypeFloorPixels / (kLegendPoints * pixelsPerPoint));
    return m;
}

bool Ink::inside(const QRectF &area, const QSizeF &drawingSize) const
{
    // Without a picture nothing counts as ink, so only the axes can keep the legend out of the
    // corner. The size test also guards the divisions below.
    if (picture.isNull() || drawingSize.isEmpty())
        return false;
    const double sx = picture.width() / drawingSize.width();
    const double sy = picture.height() / drawingSize.height();
    // Rounded outwards, so a pixel the area covers only in part is looked at too, then clipped to
    // the picture. At two pixels to a logical unit, a left edge of 10.3 starts at pixel 20.
    const int x0 = std::max(0, int(std::floor(area.left() * sx)));
    const int y0 = std::max(0, int(std::floor(area.top() * sy)));
    const int x1 = std::min(picture.width(), int(std::ceil(area.right() * sx)));
    const int y1 = std::min(picture.height(), int(std::ceil(area.bottom() * sy)));
    // Alpha is forced to opaque on both sides, so only the colour is compared.
    const QRgb paper = background | 0xff000000u;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if ((picture.pixel(x, y) | 0xff000000u) != paper)
                return true;
        }
    }
    return false;
}

double fittedLegendType(Entries entries, double pixelsPerPoint, double room, double smallestType,
                        const LegendContent &content)
{
    double scale = 1.0;
    double wide = legendWidth(entries, pixelsPerPoint, content);
    while (wide > room && scale > smallestType) {
        // The width need not shrink exactly with the type, so it is measured again each time. At
        // 500 wide for a room of 400 the scale goes straight to 0.8; the step of at least 0.02
        // makes the loop end. At the least scale the rows may still be too wide, which compose
        // handles by wrapping.
        scale = std::max(smallestType, std::min(scale - 0.02, scale * room / wide));
        wide = legendWidth(entries, pixelsPerPoint * scale, content);
    }
    return pixelsPerPoint * scale;
}

Composition compose(const QSizeF &drawingSize, const Overlay &overlay, const Medium &medium, const Ink &ink)
{
    Composition c;
    c.size = drawingSize;
    c.drawing = QRectF(QPointF(), drawingSize);
    c.pixelsPerPoint = medium.namesPixelsPerPoint > 0.0 ? medium.namesPixelsPerPoint : medium.pixelsPerPoint;
    c.legendPixelsPerPoint = medium.pixelsPerPoint;
    const double ppp = medium.pixelsPerPoint;
    // Laid out before the bounded branch, so the window gets the scaled axes as well.
    if (overlay.showScaledAxes && overlay.axes)
        c.scaledAxes = layoutScaledAxes(drawingSize, *overlay.axes, c.pixelsPerPoint);
    if (medium.bounded) {
        const OverlayLayout layout = layoutOverlay(drawingSize, overlay, ppp);
        c.axes = layout.axes;
        c.legendBox = layout.legendBox;
        c.legendRows = layout.legendRows;
        return c;
    }
    if (overlay.showAxisNames && overlay.axes)
        c.axes = layoutAxes(drawingSize, *overlay.axes, c.pixelsPerPoint);
    // The legend box stays null here, which is what makes paintComposition skip the legend.
    if (!overlay.showLegend || overlay.entries.empty())
        return c;

    const Entries entries = overlay.entries;
    const LegendContent &content = overlay.legend;
    LegendRows all{0, entries.size(), true};
    all.content = content;
    c.legendRows = all;
    const double margin = std::round(kMargin * ppp);
    const double width = legendWidth(entries, ppp, content);
    const double height = legendHeight(entries, all, ppp);

    // In the corner, where all of it fits clear of everything drawn.
    const QRectF corner(std::round(drawingSize.width() - margin - width),
                        std::round(drawingSize.height() - margin - height), width, height);
    // A drawing of 454 by 290 with a margin of 8 puts a legend of 200 by 60 at (246, 222). One 440
    // wide would start at 6, inside the margin, and goes below.
    bool clear = !medium.legendBelow && corner.left() >= margin && corner.top() >= margin;
    const QRectF around = corner.adjusted(-margin / 2, -margin / 2, margin / 2, margin / 2);
    if (clear && c.axes) {
        for (const AxisMark &m : *c.axes)
            clear = clear && !around.intersects(m.nameBox) && !crosses(m.arrow, around);
    }
    if (clear && c.scaledAxes) {
        for (const ScaledAxis &a : c.scaledAxes->axes) {
            clear = clear && !around.intersects(a.nameBox) && !crosses(a.line, around);
            for (const ScaleTick &t : a.ticks)
                clear = clear && !around.intersects(t.textBox);
        }
    }
    // The ink is looked at last, because it may read every pixel of the area.
    if (clear && !ink.inside(around, drawingSize)) {
        c.legendBox = corner;
        return c;
    }

    // Below the drawing: its type smaller where it is wider than the
    // drawing, down to the least; then its rows on further lines.
    const double room = medium.legendRoom > 0.0 ? medium.legendRoom : drawingSize.width() - 2 * margin;
    c.legendPixelsPerPoint = fittedLegendType(entries, ppp, room, medium.smallestType, content);
    double wide = legendWidth(entries, c.legendPixelsPerPoint, content);
    if (wide > room) {
        // The floor keeps the wrapped text from passing a fractional room, and the least of 1
        // keeps the wrap width positive.
        c.legendRows.wrap = std::max(1.0, legendTextRoom(std::floor(room), c.legendPixelsPerPoint));
        wide = legendWidth(entries, c.legendRows, c.legendPixelsPerPoint);
    }
    const double high = legendHeight(entries, c.legendRows, c.legendPixelsPerPoint);
    // Wider only where not even a character fits.
    const double figureWidth = std::max(drawingSize.width(), wide + 2 * margin);
    c.legendBox = QRectF(std::round(figureWidth - margin - wide), drawingSize.height() + margin, wide, high);
    // Only the whole size grows; c.drawing stays as it was. A legend 60 high under a drawing of
    // 290 ends at 358, and the figure at 366.
    c.size = QSizeF(figureWidth, c.legendBox.bottom() + margin);
    return c;
}

// Positions are in the figure's units, so the painter must already be scaled to them, as writePdf
// does.
void paintComposition(QPainter &painter, const Composition &c, const Overlay &overlay, bool onPaper)
{
    if (c.scaledAxes)
        paintScaledAxes(painter, *c.scaledAxes, c.pixelsPerPoint);
    if (c.axes)
        paintAxes(painter, *c.axes, c.pixelsPerPoint);
    if (!c.legendBox.isNull())
        paintLegend(painter, c.legendBox, overlay.entries, c.legendRows, c.legendPixelsPerPoint, onPaper);
    // The section's box is worked out here from c.drawing and not in compose, so it affects
    // neither the figure's size nor the choice of the legend's place.
    if (!overlay.section.isEmpty())
        paintSectionReadout(painter,
                            sectionReadoutBox(overlay.section, overlay.sectionShape, c.drawing, c.legendPixelsPerPoint),
                            overlay.section, overlay.sectionShape, c.legendPixelsPerPoint);
}

} // namespace output

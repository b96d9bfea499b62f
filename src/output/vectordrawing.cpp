#include "output/vectordrawing.h"

#include "geometry/clip.h"
#include "surface/userscale.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <bit>
#include <cmath>

namespace output {

namespace {

// Cells of 8 logical pixels: a few dots' widths, so that a dot looks in one
// to four cells for what it overlaps.
constexpr double kCell = 8.0;
// Cells reach this far past the area on every side; what lies farther out
// shares the border cells.
constexpr double kBorder = 16.0;
// Two shapes overlap when they come closer than a pixel: half a pixel
// around each, for the window's rounding to whole pixels and for the
// smoothed edges of the vector figure.
constexpr double kReach = 0.5;

double halfWidth(int penWidth)
{
    return penWidth / 2.0;
}

// The distance from the point to the segment.
double pointToSegment(double px, double py, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    // A segment of length nought leaves t at 0 and gives the distance to its start, which lets
    // dots pass through here as segments.
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// The sign tells on which side of the first vector the second one lies; 0 means they are parallel
// or one has no length.
double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Whether the two segments cross (touching counts).
bool segmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const double d1 = cross(bx - ax, by - ay, cx - ax, cy - ay);
    const double d2 = cross(bx - ax, by - ay, dx - ax, dy - ay);
    const double d3 = cross(dx - cx, dy - cy, ax - cx, ay - cy);
    const double d4 = cross(dx - cx, dy - cy, bx - cx, by - cy);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0)
           && !(d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0);
}

} // namespace

VectorDrawing::VectorDrawing(const QSizeF &area, QRgb foreground)
    : Surface(true)
    , m_area(area)
    , m_foreground(foreground)
{
    // An 800 pixel wide area gets (800 + 32) / 8 = 104 columns. There is at least one even for an
    // empty area, because cellsOf clamps to m_columns - 1.
    m_columns = std::max(1, int(std::ceil((std::max(0.0, area.width()) + 2 * kBorder) / kCell)));
    m_rows = std::max(1, int(std::ceil((std::max(0.0, area.height()) + 2 * kBorder) / kCell)));
    m_cells.resize(size_t(m_columns) * size_t(m_rows));
    // The size must stay a power of two, since slots are found by masking with size - 1. An entry
    // is a shape's index plus one, which leaves 0 to mean empty.
    m_table.assign(1024, 0);
}

VectorDrawing::~VectorDrawing() = default;

void VectorDrawing::PlotPoint(float x, float y)
{
    PlotPoint(x, y, m_foreground);
}

void VectorDrawing::PlotPoint(float x, float y, QRgb colour)
{
    // Counted before the test against the area, so dots outside it and repeated ones are included;
    // m_dotsKept counts those stored.
    ++m_dotsDrawn;
    const QPointF p = surface::UserScale{UserWidth(), UserHeight(), m_area}.toPixels(x, y);
    // What lies wholly outside the area is not seen (NaN fails too).
    const double reach = halfWidth(PenWidth()) + 2 * kReach;
    if (!(p.x() > -reach && p.x() < m_area.width() + reach && p.y() > -reach && p.y() < m_area.height() + reach))
        return;
    // A dot is stored as a segment with equal ends, so cells, overlap and the search for repeats
    // need one kind of shape.
    add(VectorLayer::Kind::Dots, float(p.x()), float(p.y()), float(p.x()), float(p.y()), colour);
}

void VectorDrawing::DrawLine(float x1, float y1, float x2, float y2, QRgb colour)
{
    const surface::UserScale scale{UserWidth(), UserHeight(), m_area};
    const QPointF a = scale.toPixels(x1, y1);
    const QPointF b = scale.toPixels(x2, y2);
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    const double reach = halfWidth(PenWidth()) + 2 * kReach;
    // The area is widened by half the pen and one pixel more, so the round cap at a cut end stays
    // outside what is seen.
    if (!geometry::clipSegment(ax, ay, bx, by, -reach, -reach, m_area.width() + reach, m_area.height() + reach))
        return;
    add(VectorLayer::Kind::Lines, float(ax), float(ay), float(bx), float(by), colour);
}

void VectorDrawing::Clear()
{
    m_shapes.clear();
    m_styles.clear();
    m_layerStyles.clear();
    m_table.assign(1024, 0);
    for (Cell &cell : m_cells)
        cell = Cell{};
    m_dotsDrawn = 0;
    m_dotsKept = 0;
}

std::uint16_t VectorDrawing::styleOf(VectorLayer::Kind kind, QRgb colour, int penWidth)
{
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        const Style &s = m_styles[i];
        if (s.kind == kind && s.colour == colour && s.penWidth == penWidth)
            return std::uint16_t(i);
    }
    // A figure has a few colours and two pen widths; past 65536 styles the
    // last one is shared (never reached by a plot).
    if (m_styles.size() == 0xffff)
        return std::uint16_t(m_styles.size() - 1);
    // The -1 says that the style has no layer yet; add opens one for its first shape.
    m_styles.push_back({kind, colour, penWidth, -1});
    return std::uint16_t(m_styles.size() - 1);
}

void VectorDrawing::add(VectorLayer::Kind kind, float x0, float y0, float x1, float y1, QRgb colour)
{
    Shape shape{x0, y0, x1, y1, 0, styleOf(kind, colour, PenWidth())};
    std::vector<std::uint32_t> &cells = m_scratch;
    cellsOf(shape, cells);

    // Its layer: the last of its style, unless another colour has been
    // drawn over that one where this shape goes.
    Style &style = m_styles[shape.style];
    std::uint32_t layer = 0;
    if (style.lastLayer >= 0 && !blocked(shape, std::uint32_t(style.lastLayer), cells)) {
        layer = std::uint32_t(style.lastLayer);
    } else {
        layer = std::uint32_t(m_layerStyles.size());
        m_layerStyles.push_back(shape.style);
        style.lastLayer = layer;
    }

    const std::int64_t known = find(shape);
    if (known >= 0) {
        // Drawn again: it moves up, and is entered again where it now is.
        Shape &kept = m_shapes[size_t(known)];
        if (kept.layer != layer) {
            kept.layer = layer;
            enter(std::uint32_t(known), layer, cells);
        }
    } else {
        shape.layer = layer;
        const auto index = std::uint32_t(m_shapes.size());
        m_shapes.push_back(shape);
        remember(index);
        enter(index, layer, cells);
        if (kind == VectorLayer::Kind::Dots)
            ++m_dotsKept;
    }
    for (const std::uint32_t c : cells)
        m_cells[c].lastLayer = std::max(m_cells[c].lastLayer, layer);
}

std::size_t VectorDrawing::slotOf(const Shape &shape) const
{
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint32_t word :
         {std::bit_cast<std::uint32_t>(shape.x0), std::bit_cast<std::uint32_t>(shape.y0),
          std::bit_cast<std::uint32_t>(shape.x1), std::bit_cast<std::uint32_t>(shape.y1), std::uint32_t(shape.style)}) {
        h ^= word;
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    return std::size_t(h) & (m_table.size() - 1);
}

std::int64_t VectorDrawing::find(const Shape &shape) const
{
    // Steps on from slot to slot until the shape or an empty slot turns up. The loop is sure to
    // end because remember keeps at least half of the table empty.
    for (std::size_t slot = slotOf(shape);; slot = (slot + 1) & (m_table.size() - 1)) {
        const std::uint32_t entry = m_table[slot];
        if (entry == 0)
            return -1;
        const Shape &s = m_shapes[entry - 1];
        if (s.style == shape.style && s.x0 == shape.x0 && s.y0 == shape.y0 && s.x1 == shape.x1 && s.y1 == shape.y1)
            return std::int64_t(entry - 1);
    }
}

void VectorDrawing::remember(std::uint32_t index)
{
    // The new shape is counted already: the 512th doubles a table of 1024 before it goes in.
    if ((m_shapes.size() + 1) * 2 > m_table.size())
        growTable();
    std::size_t slot = slotOf(m_shapes[index]);
    while (m_table[slot] != 0)
        slot = (slot + 1) & (m_table.size() - 1);
    m_table[slot] = index + 1;
}

void VectorDrawing::growTable()
{
    std::vector<std::uint32_t> old(m_table.size() * 2, 0);
    // Swapped before any slot is worked out, because slotOf masks with the size of m_table.
    old.swap(m_table);
    for (const std::uint32_t entry : old) {
        if (entry == 0)
            continue;
        std::size_t slot = slotOf(m_shapes[entry - 1]);
        while (m_table[slot] != 0)
            slot = (slot + 1) & (m_table.size() - 1);
        m_table[slot] = entry;
    }
}

void VectorDrawing::cellsOf(const Shape &shape, std::vector<std::uint32_t> &cells) const
{
    cells.clear();
    // With kBorder added, x = 10 falls in column 26 / 8 = 3. Anything beyond the grid lands in its
    // first or last column.
    const auto column = [&](double x) { return std::clamp(int(std::floor((x + kBorder) / kCell)), 0, m_columns - 1); };
    const auto row = [&](double y) { return std::clamp(int(std::floor((y + kBorder) / kCell)), 0, m_rows - 1); };
    const auto box = [&](double x, double y, double r) {
        const int c0 = column(x - r), c1 = column(x + r), r0 = row(y - r), r1 = row(y + r);
        for (int j = r0; j <= r1; ++j)
            for (int i = c0; i <= c1; ++i)
                cells.push_back(std::uint32_t(j * m_columns + i));
    };
    // The two reaches of a pair add up to the distance overlap tests against, so shapes that
    // overlap always share a cell. Making this smaller alone would let blocked miss some.
    const double reach = halfWidth(m_styles[shape.style].penWidth) + kReach;
    if (shape.x0 == shape.x1 && shape.y0 == shape.y1) {
        box(shape.x0, shape.y0, reach);
    } else {
        // Boxes along the line, half a cell apart, wide enough to cover it
        // between them.
        const double dx = double(shape.x1) - shape.x0, dy = double(shape.y1) - shape.y0;
        const int steps = std::max(1, int(std::ceil(std::hypot(dx, dy) / (kCell / 2))));
        const double half = reach + std::hypot(dx, dy) / steps / 2;
        for (int k = 0; k <= steps; ++k)
            box(shape.x0 + dx * k / steps, shape.y0 + dy * k / steps, half);
    }
    // Neighbouring boxes share cells; without this a shape would be listed, and later tested,
    // several times in one cell.
    if (cells.size() > 1) {
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    }
}

void VectorDrawing::enter(std::uint32_t shape, std::uint32_t layer, const std::vector<std::uint32_t> &cells)
{
    for (const std::uint32_t c : cells) {
        std::vector<Entry> &entries = m_cells[c].entries;
        if (entries.empty() || entries.back().layer <= layer) {
            entries.push_back({shape, layer});
            continue;
        }
        // An earlier layer of its style, which it joins.
        const auto at = std::upper_bound(entries.begin(), entries.end(), layer,
                                         [](std::uint32_t l, const Entry &e) { return l < e.layer; });
        entries.insert(at, {shape, layer});
    }
}

bool VectorDrawing::blocked(const Shape &shape, std::uint32_t from, const std::vector<std::uint32_t> &cells) const
{
    const QRgb colour = m_styles[shape.style].colour;
    for (const std::uint32_t c : cells) {
        const Cell &cell = m_cells[c];
        if (cell.lastLayer < from)
            continue;
        // Only what is in a layer from `from` on can lie over the shape's
        // layer: the entries from the end back to there.
        for (auto e = cell.entries.rbegin(); e != cell.entries.rend() && e->layer >= from; ++e) {
            const Shape &other = m_shapes[e->shape];
            if (m_styles[other.style].colour == colour)
                continue;
            if (overlap(shape, other))
                return true;
        }
    }
    return false;
}

bool VectorDrawing::overlap(const Shape &a, const Shape &b) const
{
    const double within = halfWidth(m_styles[a.style].penWidth) + halfWidth(m_styles[b.style].penWidth) + 2 * kReach;
    if (segmentsCross(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0, b.x1, b.y1))
        return true;
    const double d = std::min(
        {pointToSegment(a.x0, a.y0, b.x0, b.y0, b.x1, b.y1), pointToSegment(a.x1, a.y1, b.x0, b.y0, b.x1, b.y1),
         pointToSegment(b.x0, b.y0, a.x0, a.y0, a.x1, a.y1), pointToSegment(b.x1, b.y1, a.x0, a.y0, a.x1, a.y1)});
    return d < within;
}

std::vector<VectorLayer> VectorDrawing::layers() const
{
    // Consecutive layers of one style merge: nothing lies between them.
    std::vector<std::uint32_t> merged(m_layerStyles.size());
    std::vector<std::size_t> counts(m_layerStyles.size(), 0);
    for (const Shape &s : m_shapes)
        ++counts[s.layer];
    std::vector<VectorLayer> result;
    std::vector<std::int64_t> target(m_layerStyles.size(), -1);
    for (std::size_t i = 0; i < m_layerStyles.size(); ++i) {
        if (counts[i] == 0)
            continue;
        const Style &style = m_styles[m_layerStyles[i]];
        const bool same = !result.empty() && result.back().kind == style.kind && result.back().colour == style.colour
                          && result.back().penWidth == style.penWidth;
        if (!same)
            result.push_back({style.kind, style.colour, style.penWidth, {}});
        target[i] = std::int64_t(result.size() - 1);
        result.back().points.reserve(result.back().points.size()
                                     + counts[i] * (style.kind == VectorLayer::Kind::Lines ? 2 : 1));
    }
    for (const Shape &s : m_shapes) {
        VectorLayer &layer = result[size_t(target[s.layer])];
        layer.points.emplace_back(s.x0, s.y0);
        if (layer.kind == VectorLayer::Kind::Lines)
            layer.points.emplace_back(s.x1, s.y1);
    }
    return result;
}

void paintLayers(QPainter &painter, const std::vector<VectorLayer> &layers)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Without this, drawPath would also fill the paths with the painter's brush.
    painter.setBrush(Qt::NoBrush);
    for (const VectorLayer &layer : layers) {
        QPen pen(QColor::fromRgb(layer.colour));
        pen.setWidthF(layer.penWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // A dot is a stroke with round ends a hair long: a path keeps no
        // segment of length nought. The hair is long enough to survive
        // the six significant digits an SVG file's coordinates are written
        // with.
        const auto hair = [](const QPointF &p) { return std::max(0.02, std::abs(p.x()) * 1e-5); };
        QPainterPath path;
        const std::vector<QPointF> &p = layer.points;
        if (layer.kind == VectorLayer::Kind::Dots) {
            path.reserve(int(p.size() * 2));
            for (const QPointF &c : p) {
                path.moveTo(c);
                // At x = 5000 the hair is 0.05, and 5000.05 just fits in six digits; up to x =
                // 2000 it is 0.02.
                path.lineTo(c.x() + hair(c), c.y());
            }
        } else {
            path.reserve(int(p.size()));
            // Ends come in pairs, start and then end; a line whose ends coincide gets the hair as
            // well, or it would vanish.
            for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
                path.moveTo(p[i]);
                path.lineTo(p[i + 1] == p[i] ? QPointF(p[i].x() + hair(p[i]), p[i].y()) : p[i + 1]);
            }
        }
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace output

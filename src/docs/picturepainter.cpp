/*
 * Turns a picture in millimetres into pixel positions and sized fonts once, in the constructor,
 * and then replays them on each paint. The picture is not kept, so a change of scale needs a new
 * object. Glyph runs are drawn first and the rules after them, with the rules snapped vertically
 * to device pixels at paint time, since only then are the top-left corner and the device's pixel
 * ratio known.
 */
#include "docs/picturepainter.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace docs {

PreparedPicture::PreparedPicture(const Picture &picture, double pixelsPerMm)
    : m_pixelsPerMm(pixelsPerMm)
{
    // One font of each face and size, shared by the runs set in it.
    struct Sized
    {
        QRawFont design;
        double pointSize;
        QRawFont font;
    };
    std::vector<Sized> fonts;
    // The key is design font and point size; the scale is the same for the whole object and needs
    // no place in it.
    auto fontFor = [&](const GlyphRun &run) {
        for (const Sized &s : fonts) {
            if (s.pointSize == run.pointSize && s.design == run.font.raw)
                return s.font;
        }
        QRawFont font = run.font.raw;
        // At 4 pixels per mm, 12 points give 12 / 72 * 25.4 * 4 = 16.9 pixels. Positions are
        // scaled by the same factor, so glyphs and their spacing stay in step.
        font.setPixelSize(run.pointSize / 72.0 * 25.4 * pixelsPerMm);
        fonts.push_back(Sized{run.font.raw, run.pointSize, font});
        return font;
    };

    for (const GlyphRun &source : picture.runs) {
        const QRawFont font = fontFor(source);
        QList<QPointF> positions;
        positions.reserve(source.offsets.size());
        for (double offset : source.offsets)
            positions.append(QPointF(offset * pixelsPerMm, 0.0));
        Run run;
        run.glyphs.setRawFont(font);
        run.glyphs.setGlyphIndexes(source.glyphs);
        run.glyphs.setPositions(positions);
        run.origin = source.origin * pixelsPerMm;
        run.colour = QColor::fromRgba(source.colour);
        run.slant = source.font.slant;
        m_runs.push_back(std::move(run));
    }
    for (const Rule &rule : picture.rules) {
        const QRectF r = rule.rect;
        m_bars.push_back(Bar{QRectF(r.left() * pixelsPerMm, r.top() * pixelsPerMm, r.width() * pixelsPerMm,
                                    r.height() * pixelsPerMm),
                             QColor::fromRgba(rule.colour)});
    }
}

void PreparedPicture::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.translate(topLeft);
    for (const Run &run : m_runs) {
        painter.setPen(run.colour);
        if (run.slant == 0.0) {
            painter.drawGlyphRun(run.origin, run.glyphs);
            continue;
        }
        // A face shown oblique: sheared about its baseline.
        painter.save();
        painter.translate(run.origin);
        // With y downwards, points above the baseline have negative y, so the negative factor
        // moves them right: a slant of 0.2 shifts a point 10 pixels up by 2 pixels. The origin
        // must be moved to the baseline first, or the whole run would shift sideways.
        painter.shear(-run.slant, 0.0);
        painter.drawGlyphRun(QPointF(0.0, 0.0), run.glyphs);
        painter.restore();
    }

    // Rules are thinner than a pixel at screen resolutions: each covers at
    // least one device pixel row and sits on whole device pixels, so that
    // it stays a crisp line.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF origin = painter.transform().map(QPointF(0.0, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Bar &bar : m_bars) {
        // Rounding is done on the absolute position, then taken back to painter coordinates. At
        // ratio 1, an origin at 10.3 and a top at 5.4 make 15.7, which rounds to 16, so the bar
        // starts at 5.7. This holds for a painter that is translated but not scaled.
        const double top = (std::round((origin.y() + bar.rect.top()) * ratio) / ratio) - origin.y();
        const double height = std::max(1.0, std::round(bar.rect.height() * ratio)) / ratio;
        painter.fillRect(QRectF(bar.rect.left(), top, bar.rect.width(), height), bar.colour);
    }
    painter.restore();
}

} // namespace docs

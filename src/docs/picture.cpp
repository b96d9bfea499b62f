/*
 * Unites the ink of the glyph runs with the rule rectangles; null rectangles are skipped, so an
 * empty picture yields a null one.
 */
#include "docs/picture.h"

namespace docs {

QRectF Picture::inkBounds() const
{
    QRectF r;
    auto unite = [&r](const QRectF &part) {
        if (!part.isNull())
            r = r.isNull() ? part : r.united(part);
    };
    for (const GlyphRun &run : runs)
        unite(run.ink);
    for (const Rule &rule : rules)
        unite(rule.rect);
    return r;
}

} // namespace docs

#pragma once

#include "docs/fonts.h"

#include <QList>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <vector>

// A laid-out document: glyph runs and rules placed in millimetres from the
// picture's top-left corner, x to the right and y downwards.
namespace docs {

// Glyphs of one face, size and colour on one baseline.
struct GlyphRun
{
    Face face = Face::Prose;
    FaceFont font;
    double pointSize = 0.0;
    QRgb colour = 0xff000000;
    QPointF origin; // the baseline origin, mm
    QList<quint32> glyphs;
    QList<double> offsets; // each glyph's pen position from the origin, mm
    double advance = 0.0;  // mm
    QRectF ink;            // mm, in picture coordinates
    QString text;          // the characters shown
};

// A filled rectangle: fraction rules, the bar over letters.
struct Rule
{
    QRectF rect; // mm
    QRgb colour = 0xff000000;
};

// One line of a paragraph as laid out, for whoever checks the layout.
struct TextLine
{
    int paragraph = 0; // from 1
    double baseline = 0.0;
    double left = 0.0;  // where the line starts
    double right = 0.0; // the end of its last visible character or formula
    QString text;       // its prose, blanks included; a formula shows as U+FFFC
};

// Where a formula stands.
struct FormulaPlace
{
    int number = 0;            // from 1, in reading order
    QRectF box;                // mm
    double baseline = 0.0;     // the text baseline it stands on
    std::vector<double> lines; // baselines of its stacked lines, if any
};

struct Picture
{
    QSizeF size; // mm
    std::vector<GlyphRun> runs;
    std::vector<Rule> rules;
    std::vector<TextLine> lines;
    std::vector<FormulaPlace> formulas;

    // The bounding box of everything the picture paints, mm.
    QRectF inkBounds() const;
};

} // namespace docs

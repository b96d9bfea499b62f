#pragma once

#include "docs/document.h"
#include "docs/picture.h"

#include <vector>

namespace docs {

// The typographic rules of the formulas, in millimetres unless named
// otherwise. One set serves every formula.
struct MathStyle
{
    double pointSize = 12.0;      // letters, digits, signs
    double scriptPointSize = 7.0; // subscripts and exponents

    // Space between neighbouring atoms, by their kinds. The document sets
    // its binary signs wide apart from their operands.
    double thinSpace = 0.7;   // around a function name
    double mediumSpace = 3.3; // around +, −
    double thickSpace = 0.75; // around =, ≤

    double axis = 1.114; // fraction rules and brace middles: the minus sign's middle
    double ruleThickness = 0.5 * 25.4 / 72.0;
    double numeratorGap = 0.52;    // numerator's descent to the rule
    double denominatorGap = 0.05;  // rule to the denominator's ascent
    double fractionOverhang = 0.1; // rule beyond the wider of the two

    double superscriptRise = 1.43; // exponent baseline above the base's
    double superscriptDrop = 0.92; // after a bar: exponent baseline below the bar's top
    double subscriptDrop = 1.05;   // subscript baseline below the base's
    double scriptGap = 0.3;        // base to script
    double scriptSpace = 0.32;     // after a script

    double barGap = 0.35; // letters' ascent to the bar over them

    double lineGap = 1.3;   // a stacked line's descent to the next one's ascent
    double braceGap = 0.05; // brace to its lines' ink

    double marginX = 1.3; // the formula's box around its ink
    double marginY = 0.85;
};

// A formula set in its box: everything relative to the box's left edge on
// the formula's baseline (y downwards).
struct LaidFormula
{
    double width = 0.0;
    double ascent = 0.0;  // box top above the baseline
    double descent = 0.0; // box bottom below the baseline
    std::vector<GlyphRun> runs;
    std::vector<Rule> rules;
    std::vector<double> lines; // baselines of stacked lines, relative
};

LaidFormula layOutFormula(const MathNode &root, const FontBook &fonts, const MathStyle &style = MathStyle());

} // namespace docs

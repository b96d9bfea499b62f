#pragma once

#include "docs/document.h"
#include "docs/mathlayout.h"
#include "docs/picture.h"

namespace docs {

// Lays a document out as a picture: paragraphs broken into lines where the
// next word no longer fits the picture's width (blanks at a line's end
// hang past it), each line as tall as its tallest run or formula, the next
// line's top at the previous one's bottom.
Picture layOut(const DocumentContent &content, const FontBook &fonts, const MathStyle &style = MathStyle());

} // namespace docs

#pragma once

#include "docs/document.h"

// The program's two fixed documents.
namespace docs {

// The start window's introductory document: sixteen paragraphs, seven
// formulas.
const DocumentContent &introductionContent();

// The parameter window's help note: six paragraphs of prose.
const DocumentContent &helpNoteContent();

} // namespace docs

#pragma once

#include "cli/commandline.h"
#include "cli/figureexport.h"

// --foglio: the lesson's worksheet written as a PDF file without a window,
// through the same save routine as every file.
namespace cli {

Outcome exportWorksheet(const WorksheetRequest &request);

} // namespace cli

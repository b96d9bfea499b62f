#pragma once

#include "cli/commandline.h"
#include "cli/figureexport.h"

// The animation --anima asks for, written without a window: the lesson's
// plots (or the one plot of the command line) with one value of the last
// running from a start to an end, each frame drawn as the plot window
// draws it, saved through the same checked path as the window's "Anima...".
namespace cli {

// Needs the application object (offscreen will do). request.animation must
// hold the plan.
Outcome exportAnimation(const ExportRequest &request);

} // namespace cli

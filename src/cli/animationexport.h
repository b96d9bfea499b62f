#pragma once

#include "cli/commandline.h"
#include "cli/figureexport.h"

#include <functional>

// The animation --anima asks for, written without a window: the lesson's
// plots (or the one plot of the command line) with one value of the last
// running from a start to an end, each frame drawn as the plot window
// draws it, saved through the same checked path as the window's "Anima...".
namespace cli {

// Needs the application object (offscreen will do). request.animation must
// hold the plan. progress, when given, is told how far it has gone, and
// stops it by giving false: nothing is written, any file of the target's
// name stays as it was.
Outcome exportAnimation(const ExportRequest &request, const std::function<bool(double)> &progress = {});

} // namespace cli

#pragma once

#include "cli/commandline.h"

#include <QString>

// The figure the command line asks for, written without a window: the
// plots drawn as the plot window draws them, at the export's size, and
// saved through the same checked path as the window's "Salva immagine...".
namespace cli {

struct Outcome
{
    int status = kDone;
    // The line for standard error when it failed.
    QString error;
};

// Needs the application object (on any platform, offscreen will do): the
// drawing is a surface widget that is never shown.
Outcome exportFigure(const ExportRequest &request);

} // namespace cli

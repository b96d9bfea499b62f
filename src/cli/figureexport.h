#pragma once

#include "cli/commandline.h"

#include "output/export.h"

#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace surface {
class SurfaceWidget;
}

// The figure the command line asks for, written without a window: the
// plots drawn as the plot window draws them, at the export's size, and
// saved through the same checked path as the window's "Salva immagine...".
namespace cli {

struct Outcome
{
    int status = kDone;
    // The line for standard error when it failed.
    QString error;
    // The signal (SIGINT, SIGTERM) that stopped the export, 0 when none
    // did: the program then ends by that same signal, as a program stopped
    // by it does, once the error is told.
    int signal = 0;
};

// The figure an export writes, drawn and ready for output::save: the plots,
// the drawing they are drawn on and the source made of them.
struct Figure
{
    std::vector<lesson::Plot> plots;
    std::unique_ptr<surface::SurfaceWidget> drawing;
    output::Source source;
};

// Reads the lesson and draws the figure; the outcome of a lesson that
// cannot be read otherwise. drawing, when given, is told before each plot
// how far the drawing has gone, and stops it (an outcome with no text) by
// giving false.
std::variant<Figure, Outcome> prepareFigure(const ExportRequest &request,
                                            const std::function<bool(double)> &drawing = {});

// Needs the application object (on any platform, offscreen will do): the
// drawing is a surface widget that is never shown. While it runs, SIGINT
// and SIGTERM stop it where it has got to, writing nothing and leaving any
// file of the target's name as it was; when standard error is a terminal it
// shows there how far it has gone, on one line it clears at the end.
Outcome exportFigure(const ExportRequest &request);

} // namespace cli

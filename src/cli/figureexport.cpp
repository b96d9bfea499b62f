#include "cli/figureexport.h"

#include "lesson/lessonfile.h"
#include "render/plotdrawing.h"
#include "surface/surfacewidget.h"

#include <QDir>

#include <cmath>
#include <vector>

namespace cli {

namespace {

// Vector figures are laid out as the window would be at 96 dpi: dots and
// type keep their window sizes, and the whole is scaled to the width asked.
constexpr double kLayoutPixelsPerCentimetre = 96.0 / 2.54;

Outcome failed(const QString &file, const QString &reason)
{
    return {kFailed, QStringLiteral("cono-assonometria: «%1»: %2").arg(QDir::toNativeSeparators(file), reason)};
}

} // namespace

Outcome exportFigure(const ExportRequest &request)
{
    std::vector<lesson::Plot> plots;
    lesson::Options options{request.legend, request.axisNames};
    if (request.lessonPath.isEmpty()) {
        plots.push_back(request.plot);
    } else {
        const lesson::ReadResult read = lesson::readLessonFile(request.lessonPath);
        if (!read.lesson)
            return {kFailed, QStringLiteral("cono-assonometria: ") + read.error};
        plots = read.lesson->plots;
        // What the lesson shows over its drawing, and what the command line
        // adds to it.
        options.showLegend = options.showLegend || read.lesson->options.showLegend;
        options.showAxisNames = options.showAxisNames || read.lesson->options.showAxisNames;
    }
    // A lesson is drawn with the ratio of where it is shown; here that is
    // the export's.
    for (lesson::Plot &p : plots)
        p.ratio = request.ratio;

    // The drawing area in logical pixels.
    const bool pixels = request.format == output::Format::Png;
    const int width = pixels ? int(request.width) : int(std::lround(request.width * kLayoutPixelsPerCentimetre));
    const int height = std::max(1, int(std::lround(request.ratio * width)));

    surface::SurfaceWidget drawing(/*persistent=*/true);
    drawing.resize(width, height);
    // The canvas is made, at the export's size, even when no plot is drawn
    // on it: an empty lesson is an empty figure.
    drawing.Clear();
    for (const lesson::Plot &p : plots)
        render::drawPlot(drawing, p);

    output::Source source;
    source.plots = plots;
    source.picture = drawing.picture();
    source.size = QSizeF(drawing.size());
    source.background = drawing.background();
    source.foreground = drawing.foreground();
    source.overlay = output::overlayOf(plots, options.showLegend, options.showAxisNames, source.size);
    source.pixelsPerPoint = 96.0 / 72.0;
    if (!pixels) {
        // Exactly the width asked; the height as the whole pixels above give it.
        const double millimetres = request.width * 10.0;
        source.paperSize = QSizeF(millimetres, millimetres * height / width);
    }
    const QString error = output::save(request.target, request.format, source);
    if (!error.isEmpty())
        return failed(request.target, error);
    return {};
}

} // namespace cli

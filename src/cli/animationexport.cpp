/*
 * Exports an animation of either the single plot in the request or all the plots of a lesson file,
 * in the format given by the target's suffix. Each failure comes back as an Outcome with a
 * message, and nothing is saved until the lesson, the plots and the suffix have been checked.
 */
#include "cli/animationexport.h"

#include "lesson/lessonfile.h"
#include "motion/motion.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

// request.animation is dereferenced unchecked, so the caller must have set it.
Outcome exportAnimation(const ExportRequest &request, const std::function<bool(double)> &progress)
{
    const auto failed = [&](const QString &reason) {
        return Outcome{kFailed,
                       QStringLiteral("cono-assonometria: «%1»: %2")
                           .arg(QDir::toNativeSeparators(request.target), reason),
                       0};
    };
    std::vector<lesson::Plot> plots;
    motion::Look shape;
    shape.options = {request.legend, request.axisNames};
    if (request.lessonPath.isEmpty()) {
        plots.push_back(request.plot);
    } else {
        const lesson::ReadResult read = lesson::readLessonFile(request.lessonPath);
        if (!read.lesson)
            return Outcome{kFailed, QStringLiteral("cono-assonometria: ") + read.error, 0};
        plots = read.lesson->plots;
        // The request can turn a legend or axis names on but not off: with false in the request
        // and true in the lesson, they are shown.
        shape.options.showLegend = shape.options.showLegend || read.lesson->options.showLegend;
        shape.options.showAxisNames = shape.options.showAxisNames || read.lesson->options.showAxisNames;
    }
    if (plots.empty())
        return failed(QStringLiteral("la lezione non ha disegni da animare."));
    // Replaces the ratio stored with a lesson's plots too, so that they agree with shape.ratio.
    for (lesson::Plot &p : plots)
        p.ratio = request.ratio;
    const std::optional<motion::Format> format = motion::formatOfSuffix(QFileInfo(request.target).suffix());
    if (!format)
        return failed(QStringLiteral("il nome deve finire in %1.").arg(motion::suffixList()));
    shape.ratio = request.ratio;
    // The same width means centimetres for a vector format and whole pixels otherwise, where 640.9
    // becomes 640.
    if (motion::isVector(*format))
        shape.centimetres = request.width;
    else
        shape.widthPixels = int(request.width);
    // Without a callback the answer is true, as from one that always returns true.
    const animation::Progress told([&](double done) { return !progress || progress(done); });
    const QString error = motion::save(request.target, *format, plots, *request.animation, shape, &told);
    if (!error.isEmpty())
        return {kFailed,
                QStringLiteral("cono-assonometria: «%1»: %2").arg(QDir::toNativeSeparators(request.target), error), 0};
    return {};
}

} // namespace cli

/*
 * Checks a run of frames and passes it to the GIF or the video writer, on an open device or at a
 * path. Both ways go through problemOf first, because the two writers take the first frame's size
 * for all the frames. Saving runs the check before files::saveFile is called, then write checks
 * again, since it also serves callers that bring their own device.
 */
#include "animation/animation.h"

#include <QCoreApplication>

#include "animation/gif.h"
#include "animation/video.h"

#include <cmath>

namespace animation {

QString suffix(Format format)
{
    switch (format) {
    case Format::Gif:
        return QStringLiteral("gif");
    case Format::WebM:
        return QStringLiteral("webm");
    case Format::Mp4:
        return QStringLiteral("mp4");
    }
    return {};
}

// Asks suffix for each name, so the two directions agree. The whole text must match: "GIF" gives
// Gif, ".gif" with its dot gives none.
std::optional<Format> formatOfSuffix(const QString &text)
{
    for (const Format format : {Format::Gif, Format::WebM, Format::Mp4}) {
        if (text.compare(suffix(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString problemOf(std::span<const Frame> frames)
{
    if (frames.empty())
        return QCoreApplication::translate("Animation", "l'animazione non ha fotogrammi.");
    const QSize size = frames.front().image.size();
    for (const Frame &frame : frames) {
        if (frame.image.isNull())
            return QCoreApplication::translate("Animation", "un fotogramma è vuoto.");
        if (frame.image.size() != size)
            return QCoreApplication::translate("Animation", "i fotogrammi non hanno tutti la stessa misura.");
        // The finite test is needed beside the comparison: a NaN is not <= 0 either and would
        // pass.
        if (!std::isfinite(frame.seconds) || frame.seconds <= 0.0)
            return QCoreApplication::translate("Animation", "la durata di un fotogramma non è maggiore di zero.");
    }
    return {};
}

files::Outcome write(QIODevice &device, Format format, std::span<const Frame> frames, const Progress *progress)
{
    if (const QString problem = problemOf(frames); !problem.isEmpty())
        return files::Outcome::failed(problem);
    if (format == Format::Gif)
        return writeGif(device, frames, progress);
    return writeVideo(device, format, frames, progress);
}

QString save(const QString &path, Format format, std::span<const Frame> frames, const Progress *progress)
{
    // What cannot be written is said before anything is looked at or made.
    QString problem = problemOf(frames);
    // A GIF needs no encoder from the libraries, so only videos are asked about. A problem with
    // the frames is told first.
    if (problem.isEmpty() && format != Format::Gif && !hasEncoder(format))
        problem = missingEncoderReason(format);
    files::Outcome outcome
        = problem.isEmpty()
              ? files::saveFile(path, [&](QIODevice &device) { return write(device, format, frames, progress); })
              : files::Outcome::failed(problem);
    if (!outcome.isFailed())
        return {};
    return QCoreApplication::translate("Animation", "L'animazione non è stata salvata: ") + outcome.reason;
}

} // namespace animation

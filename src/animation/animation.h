#pragma once

#include "files/progress.h"
#include "files/savefile.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <span>

// An animation as it leaves the program: its frames, each shown for its own
// time, saved as an animated GIF or as a video.
namespace animation {

// One picture of the animation and how long it stays on the screen.
struct Frame
{
    QImage image;
    double seconds = 0.1;
};

// How far it has gone, and whether it is to stop (files/progress.h).
using Progress = files::Progress;

// Steps a progress that may be none: false when it says to stop.
inline bool step(const Progress *progress, double done)
{
    return !progress || progress->step(done);
}

enum class Format {
    // An animated GIF, looping for ever.
    Gif,
    // A WebM video with VP9.
    WebM,
    // An MP4 video with H.264, where the libraries have an H.264 encoder.
    Mp4,
};

// "gif", "webm", "mp4"; and the format of a suffix, in any case (none for
// a suffix that is no animation's).
QString suffix(Format format);
std::optional<Format> formatOfSuffix(const QString &suffix);

// Why these frames make no animation, in Italian, for the user; empty when
// they do: at least one frame, every image of one size and not null, every
// duration above zero and finite.
QString problemOf(std::span<const Frame> frames);

// Writes the frames to a device open for writing, in the format. A device
// that refuses a write, or cuts it short, gives Failed with
// files::writeFailedReason(); the progress, asked after every frame, gives
// Stopped.
files::Outcome write(QIODevice &device, Format format, std::span<const Frame> frames,
                     const Progress *progress = nullptr);

// Saves the frames at the path through files::saveFile: the file is
// replaced whole or left exactly as it was. Gives an empty text when saved
// or stopped (the progress said so: nothing written), else the message for
// the user, "L'animazione non è stata salvata: " and the reason.
QString save(const QString &path, Format format, std::span<const Frame> frames, const Progress *progress = nullptr);

} // namespace animation

#pragma once

#include "animation/animation.h"

class QIODevice;

namespace animation {

// Whether the libraries the program runs with can encode the video format
// (VP9 for WebM, H.264 for MP4): looked at when asked, not when built.
bool hasEncoder(Format format);

// The encoder a video format is written with ("libvpx-vp9", "libx264"...),
// empty when there is none.
QString encoderName(Format format);

// "queste librerie FFmpeg non hanno un codificatore H.264 ...": why a video
// cannot be written without its encoder.
QString missingEncoderReason(Format format);

// Writes a WebM (VP9) or MP4 (H.264) video of the frames. Each frame keeps
// its own duration: frames of one duration make a video of that constant
// frame rate; others get time stamps in milliseconds, the stated frame rate
// the frames' count over their total time. The video is made in memory, where
// the container can go back to fill in its sizes and index, and written to
// the device once whole. H.264 takes frames of even sides only: an odd
// width or height gets one more column or row, the frame's last repeated.
// The frames are assumed valid (problemOf).
files::Outcome writeVideo(QIODevice &device, Format format, std::span<const Frame> frames,
                          const Progress *progress = nullptr);

} // namespace animation

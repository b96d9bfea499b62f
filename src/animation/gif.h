#pragma once

#include "animation/animation.h"

#include <QRgb>

#include <vector>

class QIODevice;

namespace animation {

// The colours a GIF is drawn in: every colour of the frames (their alpha
// left out) when there are at most 256 of them, sorted by value; else the
// 256 most used, ties by value, and each other colour drawn in the nearest
// of those.
std::vector<QRgb> gifPalette(std::span<const Frame> frames, const Progress *progress = nullptr);

// The delay of each frame in hundredths of a second, as a GIF keeps it. The
// delays follow the running total of the durations, each frame ending at
// its total rounded to the hundredth, so the rounding never adds up: at any
// frame the animation is within half a hundredth of its time. A frame is
// given at least 2 hundredths (viewers play a shorter delay at 10), and at
// most 655.35 seconds, the field's end, the time it loses not made up by
// the frames after it.
std::vector<int> gifDelays(std::span<const Frame> frames);

// Writes an animated GIF (GIF89a) that loops for ever (the NETSCAPE2.0
// application block), one global palette (gifPalette), each frame after the
// first only the rectangle where it differs from the one before, laid over
// it. The frames are assumed valid (problemOf).
files::Outcome writeGif(QIODevice &device, std::span<const Frame> frames, const Progress *progress = nullptr);

} // namespace animation

#pragma once

#include <QImage>
#include <QSize>

namespace surface {

// The pixels of a canvas, uninitialised: in pages of 2 MiB where the system
// grants them and the image is large enough to gain from them, else an
// ordinary QImage. The rows are laid out as QImage lays out its own.
QImage allocatePixels(QSize size, QImage::Format format);

} // namespace surface

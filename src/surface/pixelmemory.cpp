#include "surface/pixelmemory.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace surface {

namespace {

#if defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t(2) << 20;

void unmapPixels(void *info)
{
    const auto *mapping = static_cast<const std::pair<void *, std::size_t> *>(info);
    munmap(mapping->first, mapping->second);
    delete mapping;
}
#endif

} // namespace

// A window's canvas spans megabytes and a plot's dots fall all over it: in
// pages of 4 KiB nearly every row a dot touches is a page of its own, and
// after a paint has emptied the caches each of them costs a walk of the
// page tables. Pages of 2 MiB, where the system grants them to those that
// ask, make the whole canvas a handful of pages.
QImage allocatePixels(QSize size, QImage::Format format)
{
#if defined(MADV_HUGEPAGE)
    const int depth = format == QImage::Format_Grayscale8 ? 1 : 4;
    // Rows laid out as QImage lays out its own: Qt 6.4 scales an image with
    // longer rows wrongly once it has a pixel ratio.
    const qsizetype stride = (qsizetype(size.width()) * depth + 3) & ~qsizetype(3);
    const std::size_t bytes = std::size_t(stride) * std::size_t(size.height());
    if (bytes >= kHugePage / 2 && size.width() > 0 && size.height() > 0) {
        const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        // Mapped with a huge page to spare, so that the pixels can start on
        // a huge page's boundary; the spare parts are given back at once.
        void *mapped = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto start = reinterpret_cast<std::uintptr_t>(mapped);
            const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
            if (aligned > start)
                munmap(mapped, aligned - start);
            const std::uintptr_t end = aligned + rounded;
            if (start + rounded + kHugePage > end)
                munmap(reinterpret_cast<void *>(end), start + rounded + kHugePage - end);
            void *data = reinterpret_cast<void *>(aligned);
            madvise(data, rounded, MADV_HUGEPAGE);
            auto *mapping = new std::pair<void *, std::size_t>(data, rounded);
            QImage image(static_cast<uchar *>(data), size.width(), size.height(), stride, format, unmapPixels, mapping);
            if (!image.isNull())
                return image;
            unmapPixels(mapping);
        }
    }
#endif
    return QImage(size, format);
}

} // namespace surface

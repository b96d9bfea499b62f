/*
 * Turns frames into one looping GIF in two passes over the pixels. The first counts colours to fix
 * a palette of at most 256; the second turns each frame into palette indices, compares them with
 * the frame before and writes the changed rectangle through giflib. The bytes reach the device
 * through a callback, whose Output remembers a refused write so that it can be told from an error
 * of giflib's own. An empty palette means that the progress stopped the first pass, which holds
 * only for frames that problemOf accepts.
 */
#include "animation/gif.h"

#include <QCoreApplication>

#include <QHash>
#include <QIODevice>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace animation {

namespace {

constexpr int kMaxColours = 256;
// The shortest delay viewers keep, and the longest the field holds.
constexpr int kShortestDelay = 2;
constexpr int kLongestDelay = 65535;

// Rows of the frame as opaque 32-bit colours.
QImage opaque(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The squared distance, enough for comparing and without a root: (10, 20, 30) against (13, 16, 30)
// gives 9 + 16 + 0 = 25. The largest, black to white, is 195075 and fits an int.
int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// Each colour's index in the palette, the colours beyond it the nearest.
class Indexer
{
public:
    // The palette is held by reference and must outlive the indexer. It may have at most 256
    // entries, since an index is one byte.
    explicit Indexer(const std::vector<QRgb> &palette)
        : m_palette(palette)
    {
        for (size_t i = 0; i < palette.size(); ++i)
            m_index.insert(palette[i], GifByteType(i));
    }

    GifByteType operator()(QRgb colour)
    {
        colour |= 0xff000000u;
        // Neighbouring pixels are often alike, so the last answer saves a hash lookup. The initial
        // m_lastColour of 0 matches nothing, the colour having just had its top byte set.
        if (colour == m_lastColour)
            return m_lastIndex;
        auto found = m_index.constFind(colour);
        if (found == m_index.constEnd()) {
            size_t best = 0;
            for (size_t i = 1; i < m_palette.size(); ++i) {
                if (distance(colour, m_palette[i]) < distance(colour, m_palette[best]))
                    best = i;
            }
            // Remembered, so the palette is searched once for a colour, however many pixels have
            // it.
            found = m_index.insert(colour, GifByteType(best));
        }
        m_lastColour = colour;
        m_lastIndex = *found;
        return m_lastIndex;
    }

private:
    const std::vector<QRgb> &m_palette;
    QHash<QRgb, GifByteType> m_index;
    QRgb m_lastColour = 0;
    GifByteType m_lastIndex = 0;
};

struct Output
{
    QIODevice *device;
    bool failed = false;
};

// giflib takes a return other than length as an error. After one refusal nothing more is offered
// to the device, not even the closing byte, so no later piece can land after a gap.
int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    auto *output = static_cast<Output *>(gif->UserData);
    if (output->failed || output->device->write(reinterpret_cast<const char *>(data), length) != length) {
        output->failed = true;
        return 0;
    }
    return length;
}

// Closes the GIF on the early returns, where the outcome is already decided and the result of
// closing is dropped. EGifCloseFile still writes through the callback, so the Output must outlive
// this handle.
struct Closer
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFree
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

} // namespace

std::vector<QRgb> gifPalette(std::span<const Frame> frames, const Progress *progress)
{
    QHash<QRgb, qint64> uses;
    for (size_t f = 0; f < frames.size(); ++f) {
        const QImage image = opaque(frames[f].image);
        QRgb last = 0;
        qint64 run = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb colour = row[x] | 0xff000000u;
                // Equal neighbours are counted as one run, also across row ends, and the hash is
                // touched only when the colour changes. The initial 0 has no opaque top byte, so
                // the first pixel starts a run.
                if (colour != last) {
                    if (run > 0)
                        uses[last] += run;
                    last = colour;
                    run = 0;
                }
                ++run;
            }
        }
        if (run > 0)
            uses[last] += run;
        if (!step(progress, 0.25 * double(f + 1) / double(frames.size())))
            return {};
    }
    std::vector<std::pair<QRgb, qint64>> colours(uses.keyValueBegin(), uses.keyValueEnd());
    if (colours.size() > size_t(kMaxColours)) {
        // Only the first 256 need to be in order. The tie by value makes the choice independent of
        // the hash's order, so the same frames give the same palette.
        std::partial_sort(colours.begin(), colours.begin() + kMaxColours, colours.end(),
                          [](const auto &a, const auto &b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        colours.resize(kMaxColours);
    }
    std::vector<QRgb> palette;
    palette.reserve(colours.size());
    for (const auto &[colour, count] : colours)
        palette.push_back(colour);
    std::sort(palette.begin(), palette.end());
    return palette;
}

// Here end is where the delays given so far end, and each frame gets the distance from there to
// its own rounded end. Three frames of 0.125 seconds end at 13, 25 and 38, so their delays are 13,
// 12 and 13.
std::vector<int> gifDelays(std::span<const Frame> frames)
{
    std::vector<int> delays;
    delays.reserve(frames.size());
    double total = 0.0;
    long long end = 0;
    for (const Frame &frame : frames) {
        total += frame.seconds;
        const long long target = std::llround(total * 100.0);
        if (target - end > kLongestDelay) {
            // Held longer than a GIF can say: the time it loses is not made
            // up by the frames after it.
            delays.push_back(kLongestDelay);
            end = target;
            continue;
        }
        // The minimum can push end past the target; later frames that are long enough give the
        // time back. Durations of 0.01, 0.01 and 0.1 get 2, 2 and 8, twelve hundredths in all.
        const long long delay = std::max<long long>(target - end, kShortestDelay);
        delays.push_back(int(delay));
        end += delay;
    }
    return delays;
}

files::Outcome writeGif(QIODevice &device, std::span<const Frame> frames, const Progress *progress)
{
    const std::vector<QRgb> palette = gifPalette(frames, progress);
    if (palette.empty())
        return files::Outcome::stopped();
    const std::vector<int> delays = gifDelays(frames);
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();
    if (width > 65535 || height > 65535)
        return files::Outcome::failed(
            QCoreApplication::translate("Animation", "un GIF non può superare 65535 pixel per lato."));

    // The palette's size is a power of two, at least 2.
    int bits = 1;
    // Five colours give 3 bits and a map of eight entries, the last three black; no pixel's index
    // points at those.
    while ((1 << bits) < int(palette.size()))
        ++bits;
    std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        throw std::bad_alloc();
    for (int i = 0; i < map->ColorCount; ++i) {
        const QRgb colour = i < int(palette.size()) ? palette[size_t(i)] : 0;
        map->Colors[i] = {GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))};
    }

    Output output{&device};
    int error = 0;
    std::unique_ptr<GifFileType, Closer> gif(EGifOpen(&output, writeToDevice, &error));
    if (!gif)
        throw std::bad_alloc();
    const auto faulted = [&] {
        if (output.failed)
            return files::Outcome::failed(files::writeFailedReason());
        return files::Outcome::failed(QCoreApplication::translate("Animation", "errore del GIF (%1).")
                                          .arg(QString::fromUtf8(GifErrorString(gif->Error))));
    };
    // The version stands in the file's first bytes, so it is set before the screen descriptor is
    // written.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, bits, 0, map.get()) != GIF_OK)
        return faulted();
    // Looping for ever: the NETSCAPE2.0 block, a repeat count of 0.
    static const GifByteType kLoop[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK
        || EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0") != GIF_OK
        || EGifPutExtensionBlock(gif.get(), 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif.get()) != GIF_OK)
        return faulted();

    Indexer indexOf(palette);
    std::vector<GifByteType> previous, current(size_t(width) * size_t(height));
    for (size_t f = 0; f < frames.size(); ++f) {
        const QImage image = opaque(frames[f].image);
        for (int y = 0; y < height; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            GifByteType *out = current.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x)
                out[x] = indexOf(row[x]);
        }
        // The rectangle where the frame differs from the one before: the
        // rest stays on the screen. A frame like the one before is one pixel
        // laid again, so that it keeps its place and its delay.
        int left = 0, top = 0, right = width - 1, bottom = height - 1;
        // Palette indices are compared, not colours: two colours drawn alike are no change. The
        // rectangle starts inside out, so that the first differing row sets all four sides.
        if (!previous.empty()) {
            left = width, top = height, right = -1, bottom = -1;
            for (int y = 0; y < height; ++y) {
                const GifByteType *a = current.data() + size_t(y) * size_t(width);
                const GifByteType *b = previous.data() + size_t(y) * size_t(width);
                if (std::memcmp(a, b, size_t(width)) == 0)
                    continue;
                top = std::min(top, y);
                bottom = y;
                int x0 = 0, x1 = width - 1;
                // Neither walk needs a bound, as memcmp has found a difference in this row. Rows
                // that differ in columns 3 to 7 and 5 to 9 give left 3 and right 9.
                while (a[x0] == b[x0])
                    ++x0;
                while (a[x1] == b[x1])
                    --x1;
                left = std::min(left, x0);
                right = std::max(right, x1);
            }
            if (right < 0)
                left = top = right = bottom = 0;
        }
        GraphicsControlBlock control{};
        // Leaves the picture in place after its time, because the next frame may redraw only part
        // of it.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delays[f];
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK
            || EGifPutImageDesc(gif.get(), left, top, right - left + 1, bottom - top + 1, false, nullptr) != GIF_OK)
            return faulted();
        for (int y = top; y <= bottom; ++y) {
            if (EGifPutLine(gif.get(), current.data() + size_t(y) * size_t(width) + size_t(left), right - left + 1)
                != GIF_OK)
                return faulted();
        }
        if (output.failed)
            return faulted();
        // The indices just drawn become the ones to compare with. The first swap leaves current
        // empty, hence the resize; later ones reuse the two buffers.
        previous.swap(current);
        current.resize(previous.size());
        if (!step(progress, 0.25 + 0.75 * double(f + 1) / double(frames.size())))
            return files::Outcome::stopped();
    }
    // Released first, so that the deleter does not close it again. This close is checked because
    // it writes the GIF's last byte, which the device may refuse.
    GifFileType *done = gif.release();
    if (EGifCloseFile(done, &error) != GIF_OK || output.failed) {
        if (output.failed)
            return files::Outcome::failed(files::writeFailedReason());
        return files::Outcome::failed(QCoreApplication::translate("Animation", "errore del GIF (%1).")
                                          .arg(QString::fromUtf8(GifErrorString(error))));
    }
    return files::Outcome::done();
}

} // namespace animation

/*
 * Encodes frames with FFmpeg and copies the finished video to the device. writeVideo picks an
 * encoder, works out the time stamps and opens encoder and muxer; then it pads each frame,
 * converts it to YUV, sends it to the encoder and drains the packets into the muxer. The muxer
 * writes into a Memory through two callbacks, so the device gets no byte until the trailer is
 * done, and a failure or a stop before that leaves it untouched.
 */
#include "animation/video.h"

#include <QCoreApplication>

#include <QByteArray>
#include <QIODevice>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace animation {

namespace {

// The encoders tried for each format, in order; an encoder of a device
// (a graphics card's) is never taken, since it needs that device.
const AVCodec *encoderFor(Format format)
{
    if (format == Format::WebM)
        return avcodec_find_encoder_by_name("libvpx-vp9");
    if (format == Format::Mp4) {
        for (const char *name : {"libx264", "libopenh264"}) {
            if (const AVCodec *codec = avcodec_find_encoder_by_name(name))
                return codec;
        }
        void *walk = nullptr;
        while (const AVCodec *codec = av_codec_iterate(&walk)) {
            // Another software H.264 encoder will do when neither named one is there; writeVideo
            // opens it without options.
            if (av_codec_is_encoder(codec) && codec->id == AV_CODEC_ID_H264
                && !(codec->capabilities & AV_CODEC_CAP_HARDWARE))
                return codec;
        }
    }
    return nullptr;
}

QString libraryError(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QCoreApplication::translate("Animation", "la codifica del video non è riuscita (%1).")
        .arg(QString::fromUtf8(text));
}

// A file in memory that the muxer writes and goes back in.
struct Memory
{
    QByteArray bytes;
    qint64 position = 0;
};

// Overwrites from the position and grows the bytes only past their end: 20 bytes written at 90 in
// 100 end at 110, replacing 10 and adding 10. So the muxer can go back and fill in a field without
// losing what follows it.
int writeMemory(void *opaque, uint8_t *data, int length)
{
    auto *memory = static_cast<Memory *>(opaque);
    const qint64 end = memory->position + length;
    if (end > memory->bytes.size())
        memory->bytes.resize(end);
    std::memcpy(memory->bytes.data() + memory->position, data, size_t(length));
    memory->position = end;
    return length;
}

int64_t seekMemory(void *opaque, int64_t offset, int whence)
{
    auto *memory = static_cast<Memory *>(opaque);
    // AVSEEK_FORCE is a flag added to whence and is masked off. AVSEEK_SIZE asks for the size and
    // must not move the position. The other cases make offset absolute: -8 from the end of 100
    // bytes gives 92.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return memory->bytes.size();
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += memory->position;
        break;
    case SEEK_END:
        offset += memory->bytes.size();
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    memory->position = offset;
    return offset;
}

struct FreeCodec
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FreeFrame
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct FreePacket
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct FreeScaler
{
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};
// Frees io->buffer, not the pointer first allocated, because FFmpeg may have put another buffer in
// its place. avio_context_free leaves the buffer alone, so it is freed here, while io can still be
// read.
struct FreeIo
{
    void operator()(AVIOContext *io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct FreeFormat
{
    void operator()(AVFormatContext *f) const { avformat_free_context(f); }
};

// The frame as the scaler reads it: 32-bit colours, with a last column
// and row repeated where the encoder's size is larger.
QImage sourceOf(const QImage &image, int width, int height)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.width() == width && rgb.height() == height)
        return rgb;
    QImage padded(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Rows beyond the image read its last row again. A 5 x 3 image padded to 6 x 4 repeats
        // column 4 as column 5 and row 2 as row 3. The image must not be wider than the target, as
        // its full width is copied.
        const QRgb *from = reinterpret_cast<const QRgb *>(rgb.constScanLine(std::min(y, rgb.height() - 1)));
        QRgb *to = reinterpret_cast<QRgb *>(padded.scanLine(y));
        std::memcpy(to, from, size_t(rgb.width()) * sizeof(QRgb));
        for (int x = rgb.width(); x < width; ++x)
            to[x] = from[rgb.width() - 1];
    }
    return padded;
}

} // namespace

bool hasEncoder(Format format)
{
    return encoderFor(format) != nullptr;
}

QString encoderName(Format format)
{
    const AVCodec *codec = encoderFor(format);
    return codec ? QString::fromLatin1(codec->name) : QString();
}

QString missingEncoderReason(Format format)
{
    if (format == Format::Mp4)
        return QCoreApplication::translate(
            "Animation",
            "le librerie FFmpeg di questo sistema non hanno un codificatore H.264: salvare "
            "l'animazione come WebM o come GIF.");
    return QCoreApplication::translate("Animation",
                                       "le librerie FFmpeg di questo sistema non hanno un codificatore VP9: salvare "
                                       "l'animazione come GIF.");
}

files::Outcome writeVideo(QIODevice &device, Format format, std::span<const Frame> frames, const Progress *progress)
{
    const AVCodec *codec = encoderFor(format);
    if (!codec)
        return files::Outcome::failed(missingEncoderReason(format));
    // The encoders' own reports (their settings, their statistics) are not
    // the user's: only their errors reach the standard error.
    av_log_set_level(AV_LOG_ERROR);
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();
    const bool evenSides = format == Format::Mp4;
    // Rounds up to even: 101 gives 102, 100 stays.
    const int codedWidth = evenSides ? (width + 1) & ~1 : width;
    const int codedHeight = evenSides ? (height + 1) & ~1 : height;

    // Frames all of one duration: that duration is the time base, one
    // frame a tick, a constant frame rate. Otherwise milliseconds: each
    // frame starts at the running total of the durations before it,
    // rounded, and lasts until the next one starts.
    const bool uniform = std::all_of(frames.begin(), frames.end(),
                                     [&](const Frame &frame) { return frame.seconds == frames.front().seconds; });
    // A shared duration of 0.04 becomes 1/25, with time stamps 0, 1, 2. One frame of another
    // duration puts the whole video in milliseconds.
    const AVRational timeBase = uniform ? av_d2q(frames.front().seconds, 100000) : AVRational{1, 1000};
    const double ticksPerSecond = av_q2d(av_inv_q(timeBase));
    std::vector<int64_t> starts;
    double total = 0.0;
    for (const Frame &frame : frames) {
        const int64_t start = uniform ? int64_t(starts.size()) : std::llround(total * ticksPerSecond);
        // Time stamps must rise strictly, so a frame shorter than a tick still gets one. Durations
        // of 0.1, 0.25 and 0.1 start at 0, 100 and 350 and end at 450; durations of 0.0002 and
        // 0.0001 start at 0 and 1 and end at 2.
        starts.push_back(starts.empty() ? 0 : std::max<int64_t>(start, starts.back() + 1));
        total += frame.seconds;
    }
    const int64_t end = uniform ? int64_t(frames.size())
                                : std::max<int64_t>(std::llround(total * ticksPerSecond), starts.back() + 1);

    AVFormatContext *formatContext = nullptr;
    int error = avformat_alloc_output_context2(&formatContext, nullptr, format == Format::WebM ? "webm" : "mp4",
                                               nullptr);
    if (error < 0)
        return files::Outcome::failed(libraryError(error));
    std::unique_ptr<AVFormatContext, FreeFormat> container(formatContext);

    std::unique_ptr<AVCodecContext, FreeCodec> encoder(avcodec_alloc_context3(codec));
    if (!encoder)
        throw std::bad_alloc();
    encoder->width = codedWidth;
    encoder->height = codedHeight;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = timeBase;
    encoder->framerate = uniform ? av_inv_q(timeBase) : av_d2q(double(frames.size()) / total, 100000);
    encoder->sample_aspect_ratio = {1, 1};
    // These tags describe what the scaler below makes with its default settings, limited-range
    // BT.601. With other tags a player would show shifted colours.
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->colorspace = AVCOL_SPC_SMPTE170M;
    encoder->color_primaries = AVCOL_PRI_SMPTE170M;
    encoder->color_trc = AVCOL_TRC_SMPTE170M;
    // Such a container keeps the codec's headers once, in its own header; the encoder must be told
    // before it is opened.
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    if (format == Format::WebM) {
        // Constant quality, for drawings of thin lines on a plain ground.
        encoder->bit_rate = 0;
        // crf means constant quality here only together with the bit rate of 0 set above.
        av_dict_set(&options, "crf", "30", 0);
        av_dict_set(&options, "deadline", "good", 0);
        av_dict_set(&options, "cpu-used", "4", 0);
        av_dict_set(&options, "row-mt", "1", 0);
    } else if (std::strcmp(codec->name, "libx264") == 0) {
        // These options are libx264's own, so another H.264 encoder is not given them.
        av_dict_set(&options, "crf", "20", 0);
        av_dict_set(&options, "preset", "medium", 0);
        av_dict_set(&options, "tune", "animation", 0);
    }
    error = avcodec_open2(encoder.get(), codec, &options);
    av_dict_free(&options);
    if (error < 0)
        return files::Outcome::failed(libraryError(error));

    AVStream *stream = avformat_new_stream(container.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    stream->time_base = timeBase;
    stream->avg_frame_rate = encoder->framerate;
    // Copied after avcodec_open2, which fills in the codec headers the container needs.
    error = avcodec_parameters_from_context(stream->codecpar, encoder.get());
    if (error < 0)
        return files::Outcome::failed(libraryError(error));

    Memory memory;
    constexpr int kBuffer = 1 << 16;
    // Comes from av_malloc, since FFmpeg may free or replace it. It belongs to io once that
    // exists; if io cannot be made, it is freed by hand.
    auto *buffer = static_cast<unsigned char *>(av_malloc(kBuffer));
    if (!buffer)
        throw std::bad_alloc();
    std::unique_ptr<AVIOContext, FreeIo> io(
        avio_alloc_context(buffer, kBuffer, 1, &memory, nullptr, writeMemory, seekMemory));
    if (!io) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    container->pb = io.get();
    container->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The muxer may change stream->time_base here, the value set above being only a request; drain
    // therefore rescales each packet.
    error = avformat_write_header(container.get(), nullptr);
    if (error < 0)
        return files::Outcome::failed(libraryError(error));

    std::unique_ptr<AVFrame, FreeFrame> picture(av_frame_alloc());
    std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
    if (!picture || !packet)
        throw std::bad_alloc();
    picture->format = encoder->pix_fmt;
    picture->width = codedWidth;
    picture->height = codedHeight;
    if ((error = av_frame_get_buffer(picture.get(), 0)) < 0)
        return files::Outcome::failed(libraryError(error));
    std::unique_ptr<SwsContext, FreeScaler> scaler(sws_getContext(codedWidth, codedHeight, AV_PIX_FMT_RGB32, codedWidth,
                                                                  codedHeight, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                                                  nullptr, nullptr, nullptr));
    if (!scaler)
        throw std::bad_alloc();

    // Each frame's duration by its time stamp: an encoder may hand the
    // packets on in another order than the frames.
    std::map<int64_t, int64_t> durations;
    // Passes on the packets the encoder has ready. EAGAIN means that it wants another frame and
    // EOF that it is flushed, both a normal end that returns 0; a negative return is an error.
    const auto drain = [&]() -> int {
        for (;;) {
            const int got = avcodec_receive_packet(encoder.get(), packet.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return 0;
            if (got < 0)
                return got;
            // The lookup comes before the rescaling, as the keys are in the encoder's ticks. With
            // frames of 0.04 seconds, time stamp 3 in 1/25 becomes 120 in a WebM's milliseconds.
            if (const auto found = durations.find(packet->pts); found != durations.end())
                packet->duration = found->second;
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(container.get(), packet.get());
            av_packet_unref(packet.get());
            if (written < 0)
                return written;
        }
    };

    for (size_t f = 0; f < frames.size(); ++f) {
        // The encoder may still hold the last picture, and drawing over it would change a frame
        // not yet encoded. This call gives the picture memory of its own when it is shared.
        if ((error = av_frame_make_writable(picture.get())) < 0)
            return files::Outcome::failed(libraryError(error));
        const QImage source = sourceOf(frames[f].image, codedWidth, codedHeight);
        const uint8_t *planes[1] = {source.constBits()};
        const int strides[1] = {int(source.bytesPerLine())};
        sws_scale(scaler.get(), planes, strides, 0, codedHeight, picture->data, picture->linesize);
        picture->pts = starts[f];
        // The last frame has no next one and lasts until end: starts 0, 100 and 350 with end 450
        // give 100, 250 and 100.
        const int64_t next = f + 1 < frames.size() ? starts[f + 1] : end;
        durations[starts[f]] = next - starts[f];
        // Draining after each frame keeps room in the encoder, so that the next send is not
        // refused with EAGAIN.
        if ((error = avcodec_send_frame(encoder.get(), picture.get())) < 0 || (error = drain()) < 0)
            return files::Outcome::failed(libraryError(error));
        if (!step(progress, 0.95 * double(f + 1) / double(frames.size())))
            return files::Outcome::stopped();
    }
    // A null frame tells the encoder that no more will come, and the drain then takes what it held
    // back. The trailer has to wait for these packets, since it completes the file.
    if ((error = avcodec_send_frame(encoder.get(), nullptr)) < 0 || (error = drain()) < 0)
        return files::Outcome::failed(libraryError(error));
    if ((error = av_write_trailer(container.get())) < 0)
        return files::Outcome::failed(libraryError(error));
    // Bytes may still sit in the io buffer and must reach memory before it is copied. A write that
    // failed on the way shows in io->error.
    avio_flush(io.get());
    if (io->error < 0)
        return files::Outcome::failed(libraryError(io->error));

    // The whole video to the device.
    constexpr qint64 kChunk = 1 << 20;
    // Goes in pieces of 1 MiB, the last one shorter: 2.5 MiB are written as 1, 1 and 0.5.
    for (qint64 done = 0; done < memory.bytes.size(); done += kChunk) {
        const qint64 length = std::min(kChunk, memory.bytes.size() - done);
        if (device.write(memory.bytes.constData() + done, length) != length)
            return files::Outcome::failed(files::writeFailedReason());
    }
    // A stop answered here comes after the whole video has gone to the device.
    if (!step(progress, 1.0))
        return files::Outcome::stopped();
    return files::Outcome::done();
}

} // namespace animation

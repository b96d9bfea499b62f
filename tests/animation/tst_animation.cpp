#include "animation/animation.h"
#include "animation/gif.h"
#include "animation/video.h"

#include "files/savefile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gif_lib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>
#include <memory>

using animation::Format;
using animation::Frame;

Q_DECLARE_METATYPE(animation::Format)

namespace {

// A dot moving across a white ground over a black axis and a blue one, in
// the few colours the program draws in.
std::vector<Frame> movingDot(int count, QSize size, double seconds)
{
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::black);
        painter.drawLine(0, size.height() / 2, size.width() - 1, size.height() / 2);
        painter.setPen(Qt::blue);
        painter.drawLine(size.width() / 2, 0, size.width() / 2, size.height() - 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        const int x = 4 + (size.width() - 16) * i / std::max(1, count - 1);
        painter.drawRect(x, size.height() / 4, 8, 8);
        painter.end();
        frames.push_back({image, seconds});
    }
    return frames;
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The GIF read whole; its frames laid one over the other as a viewer shows them.
struct ReadGif
{
    std::unique_ptr<GifFileType, GifCloser> gif;
    std::vector<QImage> frames;
    std::vector<int> delays;
    bool loops = false;
};

ReadGif readGif(const QString &path)
{
    ReadGif read;
    int error = 0;
    read.gif.reset(DGifOpenFileName(QFile::encodeName(path).constData(), &error));
    if (!read.gif || DGifSlurp(read.gif.get()) != GIF_OK)
        return read;
    GifFileType *gif = read.gif.get();
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock &block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock &data = image.ExtensionBlocks[e + 1];
                read.loops = data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        read.delays.push_back(control.DelayTime);
        const GifImageDesc &d = image.ImageDesc;
        const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        read.frames.push_back(canvas.copy());
    }
    return read;
}

struct FormatCloser
{
    void operator()(AVFormatContext *f) const { avformat_close_input(&f); }
};
struct CodecFree
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct ScalerFree
{
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};

// The video read back: its codec, size, duration and every frame decoded.
struct ReadVideo
{
    AVCodecID codec = AV_CODEC_ID_NONE;
    QSize size;
    double seconds = 0.0;
    double frameRate = 0.0;
    std::vector<QImage> frames;
};

ReadVideo readVideo(const QString &path)
{
    ReadVideo read;
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return read;
    std::unique_ptr<AVFormatContext, FormatCloser> container(opened);
    if (avformat_find_stream_info(container.get(), nullptr) < 0)
        return read;
    const int index = av_find_best_stream(container.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return read;
    const AVStream *stream = container->streams[index];
    read.codec = stream->codecpar->codec_id;
    read.size = QSize(stream->codecpar->width, stream->codecpar->height);
    read.seconds = double(container->duration) / AV_TIME_BASE;
    read.frameRate = av_q2d(stream->avg_frame_rate);
    const AVCodec *codec = avcodec_find_decoder(read.codec);
    std::unique_ptr<AVCodecContext, CodecFree> decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return read;
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<SwsContext, ScalerFree> scaler;
    const auto take = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            QImage image(frame->width, frame->height, QImage::Format_RGB32);
            scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                              AVPixelFormat(frame->format), frame->width, frame->height,
                                              AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
            uint8_t *planes[1] = {image.bits()};
            const int strides[1] = {int(image.bytesPerLine())};
            sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
            read.frames.push_back(image);
        }
    };
    while (av_read_frame(container.get(), packet.get()) >= 0) {
        if (packet->stream_index == index)
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        take();
    }
    avcodec_send_packet(decoder.get(), nullptr);
    take();
    return read;
}

// The mean difference of the colour channels, 0 to 255, over the first
// image's area.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A device that takes so many bytes, then refuses every write.
class FillingDevice final : public QIODevice
{
public:
    explicit FillingDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        if (m_room <= 0)
            return -1;
        const qint64 taken = std::min(length, m_room);
        m_room -= taken;
        return taken;
    }

private:
    qint64 m_room;
};

} // namespace

class TestAnimation : public QObject
{
    Q_OBJECT

private slots:
    void gifReadsBack();
    void gifDelays_data();
    void gifDelays();
    void gifManyColours();
    void videoReadsBack_data();
    void videoReadsBack();
    void stoppedSaveLeavesOldFile_data();
    void stoppedSaveLeavesOldFile();
    void writeFailureReported_data();
    void writeFailureReported();
    void refusedFrames();
};

// Every frame comes back pixel for pixel (a few colours: the GIF loses
// nothing), with its delay, one palette of the frames' colours, looping.
void TestAnimation::gifReadsBack()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("punto.gif"));
    const std::vector<Frame> frames = movingDot(24, QSize(48, 32), 1.0 / 30.0);
    QCOMPARE(animation::save(path, Format::Gif, frames), QString());

    const ReadGif read = readGif(path);
    QVERIFY(read.gif);
    QCOMPARE(read.gif->ImageCount, 24);
    QCOMPARE(QSize(read.gif->SWidth, read.gif->SHeight), QSize(48, 32));
    QVERIFY(read.loops);
    const std::vector<int> delays{3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3};
    QCOMPARE(read.delays, delays);
    // White, black, blue and red, in a map of four.
    QVERIFY(read.gif->SColorMap);
    QCOMPARE(read.gif->SColorMap->ColorCount, 4);
    QList<QRgb> palette;
    for (int i = 0; i < 4; ++i) {
        const GifColorType c = read.gif->SColorMap->Colors[i];
        palette.append(qRgb(c.Red, c.Green, c.Blue));
    }
    QCOMPARE(palette, (QList<QRgb>{qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(255, 255, 255)}));
    for (size_t i = 0; i < frames.size(); ++i)
        QCOMPARE(read.frames[i], frames[i].image);
}

void TestAnimation::gifDelays_data()
{
    QTest::addColumn<std::vector<double>>("seconds");
    QTest::addColumn<std::vector<int>>("delays");
    // The thirds of a tenth fall on the hundredths by their running total.
    QTest::newRow("30 a second") << std::vector<double>(6, 1.0 / 30.0) << std::vector<int>{3, 4, 3, 3, 4, 3};
    QTest::newRow("an eighth") << std::vector<double>(4, 0.125) << std::vector<int>{13, 12, 13, 12};
    // Too short to be played as given: the shortest delay viewers keep.
    QTest::newRow("200 a second") << std::vector<double>(3, 0.005) << std::vector<int>{2, 2, 2};
    // A frame held long, and the frames after it on time again.
    QTest::newRow("held") << std::vector<double>{0.01, 0.5, 0.05} << std::vector<int>{2, 49, 5};
    QTest::newRow("too long") << std::vector<double>{700.0, 0.1} << std::vector<int>{65535, 10};
}

void TestAnimation::gifDelays()
{
    QFETCH(std::vector<double>, seconds);
    QFETCH(std::vector<int>, delays);
    std::vector<Frame> frames;
    for (double s : seconds)
        frames.push_back({QImage(), s});
    QCOMPARE(animation::gifDelays(frames), delays);
}

// More than 256 colours: the 256 most used make the palette, and every
// other colour is drawn in the nearest of them.
void TestAnimation::gifManyColours()
{
    // The 256 greys, a row each, and in the first 44 rows one pixel of a
    // bluer grey: 300 colours, the bluer ones used once each.
    QImage image(32, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(y, y, y));
    }
    for (int y = 0; y < 44; ++y)
        image.setPixel(5, y, qRgb(y, y, y + 3));
    const std::vector<Frame> frames{{image, 0.1}};

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grigi.gif"));
    QCOMPARE(animation::save(path, Format::Gif, frames), QString());
    const ReadGif read = readGif(path);
    QVERIFY(read.gif);
    QCOMPARE(read.gif->SColorMap->ColorCount, 256);
    for (int i = 0; i < 256; ++i) {
        const GifColorType c = read.gif->SColorMap->Colors[i];
        QCOMPARE(qRgb(c.Red, c.Green, c.Blue), qRgb(i, i, i));
    }
    QCOMPARE(read.frames.size(), size_t(1));
    // Every grey as it was; each bluer one as the grey above it, the nearest.
    QImage expected = image;
    for (int y = 0; y < 44; ++y)
        expected.setPixel(5, y, qRgb(y + 1, y + 1, y + 1));
    QCOMPARE(read.frames[0], expected);
}

void TestAnimation::videoReadsBack_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("codec");
    QTest::addColumn<QSize>("coded");
    // Every frame a tenth, or a tenth and a fifth by turns.
    QTest::addColumn<bool>("uneven");
    QTest::newRow("webm") << Format::WebM << QSize(64, 48) << int(AV_CODEC_ID_VP9) << QSize(64, 48) << false;
    QTest::newRow("webm odd, uneven") << Format::WebM << QSize(63, 47) << int(AV_CODEC_ID_VP9) << QSize(63, 47) << true;
    QTest::newRow("mp4") << Format::Mp4 << QSize(64, 48) << int(AV_CODEC_ID_H264) << QSize(64, 48) << false;
    // H.264 takes even sides: one more column and row, the last repeated.
    QTest::newRow("mp4 odd, uneven") << Format::Mp4 << QSize(63, 47) << int(AV_CODEC_ID_H264) << QSize(64, 48) << true;
}

// The frames come back in their number, size and codec, each close to its
// source as lossy coding leaves it, and the video lasts as long as they do.
void TestAnimation::videoReadsBack()
{
    QFETCH(Format, format);
    QFETCH(QSize, size);
    QFETCH(int, codec);
    QFETCH(QSize, coded);
    QFETCH(bool, uneven);
    if (!animation::hasEncoder(format))
        QSKIP(qPrintable(animation::missingEncoderReason(format)));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("punto.") + animation::suffix(format));
    std::vector<Frame> frames = movingDot(12, size, 0.1);
    if (uneven) {
        for (size_t i = 1; i < frames.size(); i += 2)
            frames[i].seconds = 0.2;
    }
    QCOMPARE(animation::save(path, format, frames), QString());

    const ReadVideo read = readVideo(path);
    QCOMPARE(int(read.codec), codec);
    QCOMPARE(read.size, coded);
    QCOMPARE(read.frames.size(), frames.size());
    const double seconds = uneven ? 1.8 : 1.2;
    QVERIFY2(std::abs(read.seconds - seconds) < 0.02, qPrintable(QString::number(read.seconds)));
    if (!uneven)
        QCOMPARE(read.frameRate, 10.0);
    for (size_t i : {size_t(0), size_t(6), size_t(11)}) {
        const QImage &decoded = read.frames[i];
        const double difference = meanDifference(frames[i].image, decoded);
        QVERIFY2(difference < 4.0, qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(difference)));
        // The dot is where its frame has it, red.
        const int x = 4 + (size.width() - 16) * int(i) / 11 + 4;
        const QRgb dot = decoded.pixel(x, size.height() / 4 + 4);
        QVERIFY2(qRed(dot) > 200 && qGreen(dot) < 60 && qBlue(dot) < 60,
                 qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(dot, 0, 16)));
    }
}

void TestAnimation::stoppedSaveLeavesOldFile_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("gif") << Format::Gif;
    QTest::newRow("webm") << Format::WebM;
    QTest::newRow("mp4") << Format::Mp4;
}

// Stopped halfway, a save writes nothing: the old file byte for byte, and
// no other file beside it.
void TestAnimation::stoppedSaveLeavesOldFile()
{
    QFETCH(Format, format);
    if (format != Format::Gif && !animation::hasEncoder(format))
        QSKIP(qPrintable(animation::missingEncoderReason(format)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vecchio.") + animation::suffix(format));
    const std::vector<Frame> frames = movingDot(8, QSize(32, 24), 0.1);
    QCOMPARE(animation::save(path, format, frames), QString());
    const QByteArray old = contentsOf(path);
    QVERIFY(!old.isEmpty());

    double reached = 0.0;
    const animation::Progress progress([&](double done) {
        reached = done;
        return done < 0.5;
    });
    const std::vector<Frame> others = movingDot(8, QSize(40, 30), 0.2);
    QCOMPARE(animation::save(path, format, others, &progress), QString());
    QVERIFY(progress.stopped());
    QVERIFY(reached >= 0.5 && reached < 1.0);
    QCOMPARE(contentsOf(path), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("vecchio.") + animation::suffix(format)});
}

void TestAnimation::writeFailureReported_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<qint64>("room");
    QTest::newRow("gif, at once") << Format::Gif << qint64(0);
    QTest::newRow("gif, partway") << Format::Gif << qint64(300);
    QTest::newRow("webm") << Format::WebM << qint64(200);
    QTest::newRow("mp4") << Format::Mp4 << qint64(200);
}

// A device that runs out of room is said to have refused the write; a
// folder that is not there is said as such, and nothing is made.
void TestAnimation::writeFailureReported()
{
    QFETCH(Format, format);
    QFETCH(qint64, room);
    if (format != Format::Gif && !animation::hasEncoder(format))
        QSKIP(qPrintable(animation::missingEncoderReason(format)));
    const std::vector<Frame> frames = movingDot(6, QSize(32, 24), 0.1);
    FillingDevice device(room);
    const files::Outcome outcome = animation::write(device, format, frames);
    QVERIFY(outcome.isFailed());
    QCOMPARE(outcome.reason, files::writeFailedReason());

    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("manca"));
    const QString message = animation::save(missing + QStringLiteral("/a.") + animation::suffix(format), format,
                                            frames);
    QCOMPARE(message, QStringLiteral("L'animazione non è stata salvata: la cartella «%1» non esiste.")
                          .arg(QDir::toNativeSeparators(missing)));
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Frames that make no animation are refused with the reason, before any
// file is looked at.
void TestAnimation::refusedFrames()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.gif"));
    std::vector<Frame> frames = movingDot(2, QSize(16, 16), 0.1);
    frames.push_back({QImage(17, 16, QImage::Format_RGB32), 0.1});
    QCOMPARE(animation::save(path, Format::Gif, frames),
             QStringLiteral("L'animazione non è stata salvata: i fotogrammi non hanno tutti la stessa misura."));
    frames.pop_back();
    frames.back().seconds = 0.0;
    QCOMPARE(animation::save(path, Format::WebM, frames),
             QStringLiteral("L'animazione non è stata salvata: la durata di un fotogramma non è maggiore di zero."));
    QCOMPARE(animation::save(path, Format::Gif, {}),
             QStringLiteral("L'animazione non è stata salvata: l'animazione non ha fotogrammi."));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestAnimation)
#include "tst_animation.moc"

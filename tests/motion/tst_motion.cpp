/*
 * Qt Test cases that save short lesson animations through the motion code and read the results
 * back with independent tools: giflib, libavformat, pdfinfo and pdflatex. The tests share one pair
 * of plots and build a small plan of value, range, frame count and duration. Frames are also
 * compared pixel by pixel with pictures drawn through the surface, render and output code. Saved
 * files go into temporary folders that vanish with each test. Tests that depend on an outside
 * program or on an H.264 encoder skip themselves when it is missing.
 */
#include "motion/motion.h"

#include "lesson/values.h"
#include "output/export.h"
#include "render/plotdrawing.h"
#include "surface/surface.h"
#include "surface/surfacewidget.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gif_lib.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <memory>

// Both types travel through QVariant in addColumn and QFETCH, so Qt's meta-type system must know
// them. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(lesson::AnimationPlan)
Q_DECLARE_METATYPE(motion::Format)

namespace {

// Two plots: a parabola that stays and an ellipse that moves.
std::vector<lesson::Plot> twoPlots()
{
    lesson::Plot still;
    still.figure = geometry::Figure::Parabola;
    still.q = 20;
    still.m = 15;
    still.p = 25;
    still.alfa = 30;
    still.beta = 30;
    still.paletteIndex = 4;
    still.ratio = 0.639;
    lesson::Plot moving = still;
    moving.figure = geometry::Figure::Ellipse;
    moving.q = 30;
    moving.paletteIndex = 1;
    return {still, moving};
}

lesson::AnimationPlan planOf(lesson::Value value, double from, double to, int frames, double seconds)
{
    lesson::AnimationPlan plan;
    plan.value = value;
    plan.from = from;
    plan.to = to;
    plan.frames = frames;
    plan.seconds = seconds;
    return plan;
}

// The lesson's plots drawn as the window draws them, the last at the value,
// and composed as "Copia immagine" composes them.
QImage drawnAt(std::vector<lesson::Plot> plots, lesson::Value value, double x, QSize size,
               const lesson::Options &options)
{
    plots.back() = lesson::withValue(plots.back(), value, x);
    surface::SurfaceWidget drawing(true);
    // The size is set before clearing and drawing, and the same size goes into the source and the
    // overlay, so picture and labels share one coordinate system.
    drawing.resize(size);
    drawing.Clear();
    for (const lesson::Plot &p : plots)
        render::drawPlot(drawing, p);
    output::Source source;
    source.plots = plots;
    source.picture = drawing.picture();
    source.size = QSizeF(size);
    source.background = drawing.background();
    source.foreground = drawing.foreground();
    source.overlay = output::overlayOf(plots, options.showLegend, options.showAxisNames, source.size);
    return output::image(source);
}

// A file that can't be opened gives an empty array, so a comparison with expected text fails for a
// missing file too.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// unique_ptr calls this only for a non-null pointer, so a failed open needs no special case. It
// also closes the file when a failed QCOMPARE or QVERIFY returns early from the test.
struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

struct FormatCloser
{
    // avformat_close_input wants the address of the pointer so that it can set it to null. Here
    // that is the local copy f, which is enough because the unique_ptr is giving up its own.
    void operator()(AVFormatContext *f) const { avformat_close_input(&f); }
};

// pdfinfo's page count, or -1.
int pagesOf(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // A program that can't be started also ends up here, since waitForFinished then returns false.
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return -1;
    for (const QByteArray &line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

} // namespace

class TestMotion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test doesn't run a slot ending in _data as a test. It calls it first to fill the table,
    // then runs the slot of the same name once for each row.
    void framesAreTheLessonAtEachValue_data();
    void framesAreTheLessonAtEachValue();
    void gifReadsBack();
    void videoReadsBack_data();
    void videoReadsBack();
    void pdfHasAPageAFrame();
    void texCompilesWithAnimate();
    void stoppedSaveLeavesOldFile_data();
    void stoppedSaveLeavesOldFile();
};

void TestMotion::framesAreTheLessonAtEachValue_data()
{
    QTest::addColumn<lesson::AnimationPlan>("plan");
    // Three frames and the value in each.
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<QList<double>>("values");
    // A full turn of alfa does not show its start twice.
    QTest::newRow("a full turn of alfa") << planOf(lesson::Value::Alfa, 10, 370, 8, 2) << QList<int>{0, 3, 7}
                                         << QList<double>{10, 145, 325};
    // Without a full turn the end value is shown, so the range is divided by one less than the
    // frame count: 40 / 4 = 10, and frame 2 is 30.
    QTest::newRow("q from 10 to 50, both shown")
        << planOf(lesson::Value::Q, 10, 50, 5, 1) << QList<int>{0, 2, 4} << QList<double>{10, 30, 50};
    // A falling range gives a negative step: -90 / 3 = -30, so frame 1 is 30 and frame 3 is -30.
    QTest::newRow("beta downwards") << planOf(lesson::Value::Beta, 60, -30, 4, 1) << QList<int>{0, 1, 3}
                                    << QList<double>{60, 30, -30};
}

void TestMotion::framesAreTheLessonAtEachValue()
{
    QFETCH(lesson::AnimationPlan, plan);
    QFETCH(QList<int>, picked);
    QFETCH(QList<double>, values);
    const std::vector<lesson::Plot> plots = twoPlots();
    const QSize size(240, 153);
    const lesson::Options options{true, true};
    const std::optional<std::vector<animation::Frame>> frames = motion::imageFrames(plots, plan, size, options);
    QVERIFY(frames);
    QCOMPARE(int(frames->size()), plan.frames);
    const int last = plan.frames - 1;
    for (int k = 0; k < 3; ++k) {
        const int i = picked[k];
        QCOMPARE(lesson::frameValue(plan, i), values[k]);
        const QImage expected = drawnAt(plots, plan.value, values[k], size, options);
        // QImage's comparison also takes the pixel format into account, so both sides are brought
        // to the same one first.
        QCOMPARE((*frames)[size_t(i)].image.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        QCOMPARE((*frames)[size_t(i)].seconds, plan.seconds / plan.frames);
    }
    // The first and last pictures must differ. Otherwise the comparisons above could pass with a
    // value that has no visible effect.
    QVERIFY((*frames)[0].image != (*frames)[size_t(last)].image);
}

void TestMotion::gifReadsBack()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("giro.gif"));
    motion::Look look;
    look.widthPixels = 160;
    const lesson::AnimationPlan plan = planOf(lesson::Value::Alfa, 0, 360, 6, 3);
    QCOMPARE(motion::save(path, motion::Format::Gif, twoPlots(), plan, look), QString());
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(QFile::encodeName(path).constData(), &error));
    QVERIFY(gif);
    QCOMPARE(DGifSlurp(gif.get()), GIF_OK);
    QCOMPARE(gif->ImageCount, 6);
    QCOMPARE(gif->SWidth, 160);
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        QCOMPARE(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
        // GIF delays count hundredths of a second: 3 seconds over 6 frames is 0.5 seconds, or 50.
        QCOMPARE(control.DelayTime, 50);
    }
    // The palette holds the program's own colours: the paper, black, and
    // both plots' palette colours.
    const ColorMapObject *map = gif->SColorMap ? gif->SColorMap : gif->SavedImages[0].ImageDesc.ColorMap;
    QVERIFY(map);
    QList<QRgb> colours;
    for (int c = 0; c < map->ColorCount; ++c)
        colours << qRgb(map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue);
    // qRgb sets the alpha byte to 0xff, so the palette colours get the same opaque alpha before
    // they are looked up in the list.
    for (const QRgb wanted : {qRgb(255, 255, 255), qRgb(0, 0, 0), *surface::PaletteColour(1) | 0xff000000u,
                              *surface::PaletteColour(4) | 0xff000000u})
        QVERIFY2(colours.contains(wanted), qPrintable(QString::number(wanted, 16)));
}

void TestMotion::videoReadsBack_data()
{
    QTest::addColumn<motion::Format>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("webm") << motion::Format::WebM << QStringLiteral("giro.webm");
    QTest::newRow("mp4") << motion::Format::Mp4 << QStringLiteral("giro.mp4");
}

void TestMotion::videoReadsBack()
{
    QFETCH(motion::Format, format);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    motion::Look look;
    look.widthPixels = 160;
    look.ratio = 0.5;
    const QString error = motion::save(path, format, twoPlots(), planOf(lesson::Value::Beta, 10, 80, 12, 1.2), look);
    // Only an error that names H.264 skips the mp4 row. Any other error text fails the comparison
    // below.
    if (format == motion::Format::Mp4 && error.contains(QStringLiteral("H.264")))
        QSKIP("no H.264 encoder in these libraries");
    QCOMPARE(error, QString());
    AVFormatContext *opened = nullptr;
    QCOMPARE(avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr), 0);
    // Declared after the folder, so it is destroyed first and the video is closed before the
    // folder is removed.
    std::unique_ptr<AVFormatContext, FormatCloser> container(opened);
    QVERIFY(avformat_find_stream_info(container.get(), nullptr) >= 0);
    const int index = av_find_best_stream(container.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    QVERIFY(index >= 0);
    QCOMPARE(container->streams[index]->codecpar->width, 160);
    // The height follows from width and ratio: 160 * 0.5 = 80.
    QCOMPARE(container->streams[index]->codecpar->height, 80);
    AVPacket *packet = av_packet_alloc();
    int frames = 0;
    while (av_read_frame(container.get(), packet) >= 0) {
        // The comparison adds 1 for a packet of the video stream and 0 for any other. The total
        // stands for the frame count as long as each packet holds one frame.
        frames += packet->stream_index == index;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    QCOMPARE(frames, 12);
}

void TestMotion::pdfHasAPageAFrame()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("giro.pdf"));
    motion::Look look;
    look.centimetres = 6;
    QCOMPARE(motion::save(path, motion::Format::Pdf, twoPlots(), planOf(lesson::Value::P, 10, 40, 7, 2), look),
             QString());
    QCOMPARE(pagesOf(path), 7);
}

void TestMotion::texCompilesWithAnimate()
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    if (pdflatex.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdflatex or pdfinfo is not installed");
    QProcess which;
    which.start(QStringLiteral("kpsewhich"), {QStringLiteral("animate.sty")});
    // kpsewhich prints the path of the style file, or nothing when TeX can't find it, so empty
    // output counts as not installed.
    if (!which.waitForFinished(30000) || which.readAllStandardOutput().trimmed().isEmpty())
        QSKIP("LaTeX's animate package (texlive-latex-extra) is not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("giro.tex"));
    motion::Look look;
    look.centimetres = 6;
    look.options = {true, false};
    QCOMPARE(motion::save(path, motion::Format::Tex, twoPlots(), planOf(lesson::Value::Alfa, 0, 360, 5, 1), look),
             QString());
    const QByteArray tex = contentsOf(path);
    QCOMPARE(tex.count("\\begin{tikzpicture}"), 5);
    // \newframe stands between frames, so five pictures need four of them.
    QCOMPARE(tex.count("\\newframe"), 4);
    // The number in braces is the frame rate: 5 frames in 1 second.
    QVERIFY(tex.contains("\\begin{animateinline}[controls,loop]{5}"));
    // Twice, as animate asks: the first run leaves a page it takes back.
    for (int run = 0; run < 2; ++run) {
        QProcess latex;
        latex.setWorkingDirectory(folder.path());
        // nonstopmode keeps pdflatex from waiting for an answer at the terminal, and halt-on-error
        // turns the first error into a non-zero exit code.
        latex.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                               QStringLiteral("giro.tex")});
        QVERIFY(latex.waitForFinished(180000));
        QVERIFY2(latex.exitCode() == 0, latex.readAllStandardOutput().right(2000).constData());
    }
    // All five frames share a single page, unlike the PDF format, which gives each frame its own.
    QCOMPARE(pagesOf(folder.filePath(QStringLiteral("giro.pdf"))), 1);
}

void TestMotion::stoppedSaveLeavesOldFile_data()
{
    QTest::addColumn<motion::Format>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("gif") << motion::Format::Gif << QStringLiteral("a.gif");
    QTest::newRow("webm") << motion::Format::WebM << QStringLiteral("a.webm");
    QTest::newRow("pdf") << motion::Format::Pdf << QStringLiteral("a.pdf");
    QTest::newRow("tex") << motion::Format::Tex << QStringLiteral("a.tex");
}

void TestMotion::stoppedSaveLeavesOldFile()
{
    QFETCH(motion::Format, format);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("il file di prima");
    }
    for (const double stopAt : {0.2, 0.7}) {
        bool asked = false;
        const animation::Progress progress([&](double done) {
            asked = true;
            // Returning false asks for the stop, so with 0.2 the save goes on until the first
            // report of 0.2 or more. The two limits try an early and a late stop.
            return done < stopAt;
        });
        motion::Look look;
        // The rows include both pixel and page formats, so the look sets a width in pixels and one
        // in centimetres.
        look.widthPixels = 96;
        look.centimetres = 4;
        // A stop asked for by the caller isn't an error, so save still returns an empty string.
        // The stop shows only in progress.stopped().
        QCOMPARE(motion::save(path, format, twoPlots(), planOf(lesson::Value::Q, 10, 40, 10, 1), look, &progress),
                 QString());
        QVERIFY(asked);
        QVERIFY(progress.stopped());
        QCOMPARE(contentsOf(path), QByteArray("il file di prima"));
        // Hidden files are listed too, so a partly written temporary file left beside the old one
        // would fail the test.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
}

// Supplies main() with the Qt application object that must exist before drawnAt can create its
// widget.
QTEST_MAIN(TestMotion)
#include "tst_motion.moc"

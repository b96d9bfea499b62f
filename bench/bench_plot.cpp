// How long the plot and calibration windows take for their work, driven
// offscreen on a 1920x1080 screen, a 3840x2160 screen and a 1920x1080 screen
// at device pixel ratio 2 (bench/screens.json):
//
//   Activation/<screen>/<figure>       the plot window's activation handler:
//                                      copy, scale, axes, 2263 samples, dots
//                                      into the persistent image
//   ActivationPaint/<screen>/<figure>  the same and the paint that follows it
//   COORDINATE/<screen>                the calibration drawing: scale, axes,
//                                      the 3600-point test circle
//   ScrollChange/<screen>/right        the whole scroll bar handler for a
//                                      move to the right: ratio, Text1 and
//                                      the drawing over what is there
//   ScrollChange/<screen>/left         a move to the left, which also clears
//   Sampling/<figure>                  the activation's arithmetic alone:
//                                      scale, axes, sampling, projection and
//                                      box test, drawing on a surface that
//                                      only counts
//   PngRender/1080p/<figure>/<colour>  a plot on a clear 1920x1080 surface
//                                      saved as an RGB or an indexed PNG:
//                                      what a plotting tool does for one
//                                      picture file
//   PngEncode/1080p/ellipse/<colour>   the PNG encoding of that alone
//   OverlaidPlots/1080p/varied         1000 varied plots (activation and
//                                      paint; the figures in turn, q, m, p,
//                                      alfa and beta stepping) over each
//                                      other: time per plot at the start and
//                                      at the end, resident memory
//   OverlaidPlots/1080p/identical      the same with the shared benchmark
//                                      plot, the figures in turn
//   SceneTurn/4K/20plots               a drag with "Gira tutta la scena" on
//                                      over 20 varied plots: each motion
//                                      draws every plot at the new angles
//                                      and paints; median and 99th
//                                      percentile of a motion
#include "benchenvironment.h"
#include "benchprogram.h"
#include "app/program.h"
#include "calibration/form2.h"
#include "geometry/sampling.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "surface/surface.h"
#include "surface/surfacewidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFileInfo>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace bench;

namespace {

constexpr double kSamplesPerRun = double(geometry::kLevels) * double(geometry::kSweeps);

std::map<QString, std::unique_ptr<ProgramOnScreen>> &programs()
{
    static std::map<QString, std::unique_ptr<ProgramOnScreen>> instances;
    return instances;
}

ProgramOnScreen &programOn(QScreen *screen)
{
    auto &p = programs()[screen->name()];
    if (!p)
        p = std::make_unique<ProgramOnScreen>(screen);
    return *p;
}

void labelWithImage(benchmark::State &state, const surface::SurfaceWidget *surface)
{
    const QImage &image = surface->canvas().image();
    state.SetLabel(QStringLiteral("%1x%2 image at ratio %3")
                       .arg(image.width())
                       .arg(image.height())
                       .arg(surface->canvas().devicePixelRatio())
                       .toStdString());
}

void countSamples(benchmark::State &state)
{
    state.counters["samples_per_second"] = benchmark::Counter(kSamplesPerRun * double(state.iterations()),
                                                              benchmark::Counter::kIsRate);
}

// The activation handler alone: what runs before the window answers again.
void activation(benchmark::State &state, QScreen *screen, int figure)
{
    ProgramOnScreen &p = programOn(screen);
    p.choose(figure);
    Form4 &f4 = p.program.form4();
    for (auto _ : state)
        f4.Form_Activate();
    countSamples(state);
    labelWithImage(state, f4.surfaceWidget());
}

// The activation and then the paint that brings the area it drew to the
// window: the events that follow the handler, as the event loop runs them.
void activationAndPaint(benchmark::State &state, QScreen *screen, int figure)
{
    ProgramOnScreen &p = programOn(screen);
    p.choose(figure);
    Form4 &f4 = p.program.form4();
    for (auto _ : state) {
        f4.Form_Activate();
        settle();
    }
    labelWithImage(state, f4.surfaceWidget());
}

// The calibration window's drawing alone: scale, axes and the 3600-point
// test circle over what the surface shows.
void coordinate(benchmark::State &state, QScreen *screen)
{
    ProgramOnScreen &p = programOn(screen);
    Form2 &f2 = p.program.form2();
    p.program.editor().setRatio(0.55);
    for (auto _ : state)
        f2.COORDINATE();
    state.counters["points_per_second"] = benchmark::Counter(3600.0 * double(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    labelWithImage(state, f2.surfaceWidget());
    settle();
}

// One scroll bar change, the whole handler. Moving right draws over what is
// there (as every first move after an activation does, from the start ratio
// 0.51); moving left clears the surface first.
void scrollChange(benchmark::State &state, QScreen *screen, bool left)
{
    ProgramOnScreen &p = programOn(screen);
    Form2 &f2 = p.program.form2();
    {
        const QSignalBlocker quiet(f2.HScroll1);
        f2.HScroll1->setValue(3);
    }
    const double before = left ? 2.0 : 0.51;
    for (auto _ : state) {
        p.program.editor().setRatio(before);
        f2.HScroll1_Change();
    }
    labelWithImage(state, f2.surfaceWidget());
    settle();
}

// A surface that only counts the dots it is given.
class CountingSurface : public surface::Surface
{
public:
    CountingSurface()
        : Surface(/*persistent=*/true)
    {
    }
    void PlotPoint(float, float) override { ++dots; }
    void PlotPoint(float, float, QRgb) override { ++dots; }
    void DrawLine(float, float, float, float, QRgb) override {}
    void Clear() override {}
    long dots = 0;
};

// The arithmetic of one activation and nothing else: the plot window's own
// activation (scale, axes, every sample's model point, projection and box
// test) handing its lines and dots to a surface that only counts them.
void sampling(benchmark::State &state, QScreen *screen, int figure)
{
    ProgramOnScreen &p = programOn(screen);
    p.choose(figure);
    Form4 &f4 = p.program.form4();
    CountingSurface counting;
    f4.setDrawingSurface(&counting);
    for (auto _ : state)
        f4.Form_Activate();
    f4.setDrawingSurface(nullptr);
    countSamples(state);
    state.counters["dots"] = double(counting.dots) / double(state.iterations());
}

// One picture file, as a plotting tool makes it: a clear surface, the plot,
// the image saved as PNG by the toolkit's writer at its default level,
// either as it is (8-bit RGB, as cairo writes) or converted to 8-bit
// indexed colour, exactly, as it holds only a few colours (as libgd writes).
void pngRender(benchmark::State &state, QScreen *screen, int figure, bool indexed)
{
    ProgramOnScreen &p = programOn(screen);
    p.choose(figure);
    Form4 &f4 = p.program.form4();
    const QString path = QDir::temp().filePath(QStringLiteral("cono-bench-plot.png"));
    const QImage &image = f4.surfaceWidget()->canvas().image();
    long bytes = 0;
    for (auto _ : state) {
        f4.drawingSurface().Clear();
        f4.Form_Activate();
        const bool saved = indexed ? image.convertToFormat(QImage::Format_Indexed8).save(path, "PNG")
                                   : image.save(path, "PNG");
        if (!saved) {
            state.SkipWithError("the PNG could not be written");
            break;
        }
        bytes = QFileInfo(path).size();
    }
    state.counters["png_bytes"] = double(bytes);
    labelWithImage(state, f4.surfaceWidget());
    settle();
}

// The PNG encoding alone, of the plot already drawn: the part of a picture
// file that the drawing does not decide.
void pngEncode(benchmark::State &state, QScreen *screen, bool indexed)
{
    ProgramOnScreen &p = programOn(screen);
    p.choose(0);
    Form4 &f4 = p.program.form4();
    f4.drawingSurface().Clear();
    f4.Form_Activate();
    const QString path = QDir::temp().filePath(QStringLiteral("cono-bench-encode.png"));
    const QImage &image = f4.surfaceWidget()->canvas().image();
    for (auto _ : state) {
        const bool saved = indexed ? image.convertToFormat(QImage::Format_Indexed8).save(path, "PNG")
                                   : image.save(path, "PNG");
        if (!saved) {
            state.SkipWithError("the PNG could not be written");
            break;
        }
    }
    labelWithImage(state, f4.surfaceWidget());
    settle();
}

long residentKiB()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Plot after plot on the same persistent surface, the figures in turn, as a
// user pressing RIPRENDI and AVANTI again and again would: the image is the
// only thing that holds the plots, so neither time nor memory may grow.
void overlaidPlots(benchmark::State &state, QScreen *screen, bool varied)
{
    constexpr int kPlots = 1000;
    constexpr int kWindow = 100;
    ProgramOnScreen &p = programOn(screen);
    Form4 &f4 = p.program.form4();
    std::vector<double> micros(kPlots);
    long rssAfterFirst = 0, rssAfterLast = 0;
    std::size_t recordBytes = 0;
    for (auto _ : state) {
        // From a clear surface, so the record holds these plots alone.
        f4.drawingSurface().Clear();
        settle();
        for (int i = 0; i < kPlots; ++i) {
            // The parameter window shows its rows for the new figure before
            // the plot starts, as it does before AVANTI.
            if (varied)
                p.vary(i);
            else
                p.choose(i % 3);
            settle();
            const auto start = std::chrono::steady_clock::now();
            f4.Form_Activate();
            settle();
            micros[size_t(i)]
                = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (i == kWindow - 1)
                rssAfterFirst = residentKiB();
        }
        rssAfterLast = residentKiB();
        recordBytes = f4.surfaceWidget()->record().bytes();
    }
    p.same();
    state.counters["first100_us"] = medianOf({micros.begin(), micros.begin() + kWindow});
    state.counters["last100_us"] = medianOf({micros.end() - kWindow, micros.end()});
    state.counters["rss_after100_kB"] = double(rssAfterFirst);
    state.counters["rss_after1000_kB"] = double(rssAfterLast);
    state.counters["rss_growth_kB"] = double(rssAfterLast - rssAfterFirst);
    // The drawing kept as operations, for exports.
    state.counters["record_kB"] = double(recordBytes) / 1024.0;
    labelWithImage(state, f4.surfaceWidget());
}

// A drag over the whole scene: 20 varied plots, the scene option on, and
// each motion timed from the event to its paint done.
void sceneTurn(benchmark::State &state, QScreen *screen)
{
    constexpr int kScenePlots = 20;
    constexpr int kMotions = 200;
    ProgramOnScreen &p = programOn(screen);
    Form4 &f4 = p.program.form4();
    p.program.editor().clear();
    for (int i = 0; i < kScenePlots; ++i) {
        p.vary(i);
        settle();
        f4.Form_Activate();
        settle();
    }
    f4.sceneAction->trigger();
    QWidget *w = f4.surfaceWidget();
    const QPointF from(w->width() / 2.0, w->height() / 2.0);
    const auto send = [&](QEvent::Type type, QPointF at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    std::vector<double> micros;
    for (auto _ : state) {
        send(QEvent::MouseButtonPress, from);
        settle();
        for (int i = 1; i <= kMotions; ++i) {
            // Back and forth, a few pixels a motion, as a hand moves.
            const double dx = 3.0 * double(i % 80 < 40 ? i % 40 : 40 - i % 40);
            const auto start = std::chrono::steady_clock::now();
            send(QEvent::MouseMove, from + QPointF(dx, dx / 2.0));
            w->repaint();
            settle();
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        send(QEvent::MouseButtonRelease, from);
        settle();
    }
    f4.sceneAction->trigger();
    p.program.editor().clear();
    p.same();
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    labelWithImage(state, f4.surfaceWidget());
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchmarkEnvironment();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    const char *const screenNames[] = {"1080p", "4K", "1080p@2x"};
    std::vector<QScreen *> screens;
    for (const char *name : screenNames) {
        QScreen *s = screenNamed(name);
        if (!s) {
            std::fprintf(stderr, "bench_plot: no screen %s in the offscreen configuration\n", name);
            return 1;
        }
        screens.push_back(s);
    }

    using benchmark::RegisterBenchmark;
    for (size_t k = 0; k < screens.size(); ++k) {
        const std::string screen = screenNames[k];
        for (int figure = 0; figure < 3; ++figure)
            RegisterBenchmark(("Activation/" + screen + "/" + kFigureNames[figure]).c_str(), activation, screens[k],
                              figure)
                ->Unit(benchmark::kMicrosecond);
        for (int figure = 0; figure < 3; ++figure)
            RegisterBenchmark(("ActivationPaint/" + screen + "/" + kFigureNames[figure]).c_str(), activationAndPaint,
                              screens[k], figure)
                ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark(("COORDINATE/" + screen).c_str(), coordinate, screens[k])->Unit(benchmark::kMicrosecond);
        RegisterBenchmark(("ScrollChange/" + screen + "/right").c_str(), scrollChange, screens[k], false)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark(("ScrollChange/" + screen + "/left").c_str(), scrollChange, screens[k], true)
            ->Unit(benchmark::kMicrosecond);
    }
    for (int figure = 0; figure < 3; ++figure)
        RegisterBenchmark((std::string("Sampling/") + kFigureNames[figure]).c_str(), sampling, screens[0], figure)
            ->Unit(benchmark::kMicrosecond);
    for (const bool indexed : {false, true})
        for (int figure = 0; figure < 3; ++figure)
            RegisterBenchmark((std::string("PngRender/1080p/") + kFigureNames[figure] + (indexed ? "/indexed" : "/rgb"))
                                  .c_str(),
                              pngRender, screens[0], figure, indexed)
                ->Unit(benchmark::kMillisecond);
    for (const bool indexed : {false, true})
        RegisterBenchmark((std::string("PngEncode/1080p/ellipse") + (indexed ? "/indexed" : "/rgb")).c_str(), pngEncode,
                          screens[0], indexed)
            ->Unit(benchmark::kMillisecond);
    for (const bool varied : {true, false})
        RegisterBenchmark(varied ? "OverlaidPlots/1080p/varied" : "OverlaidPlots/1080p/identical", overlaidPlots,
                          screens[0], varied)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);

    RegisterBenchmark("SceneTurn/4K/20plots", sceneTurn, screens[1])->Iterations(3)->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    programs().clear();
    benchmark::Shutdown();
    return 0;
}

// The plot window's work one event at a time, offscreen (bench/screens.json),
// for the figures that need each event on its own rather than an average:
//
//   bench_events activation N [1080p|4K]
//                                N activations of the maximised plot window
//                                (Form4::Form_Activate) at 1920x1080 and at
//                                3840x2160 (or only the size named), each
//                                figure, in three ways: hot
//                                (back to back, nothing in between), after
//                                a paint (the paint each asks for run
//                                between two, outside the measurement) and
//                                cold (a paint, then the caches emptied,
//                                bench/evict.h); prints one line a set:
//                                "activation SCREEN FIGURE hot|paint|cold
//                                NS..."
//   bench_events ppm             reads lines "FIGURE PATH" and answers each
//                                with "ppm TOTAL_NS DRAW_NS WRITE_NS": on the
//                                1920x1080 plot window, the surface cleared,
//                                the activation, the image written to PATH as
//                                binary PPM (P6): its header, then each
//                                pixel's red, green and blue bytes, in one
//                                write
//
// The plot is the one of every benchmark: q = 30, m = 15, p = 30, alfa =
// beta = 45, screen ratio 0.55. This program only sets the windows' values
// and calls their handlers, as bench_plot does; it draws nothing itself.
#include "benchenvironment.h"
#include "benchprogram.h"
#include "evict.h"
#include "app/program.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "surface/surface.h"
#include "surface/surfacewidget.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace bench;

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int activations(int events, const char *only)
{
    bench::CacheEvictor evictor(false);
    for (const char *screenName : {"1080p", "4K"}) {
        if (only && std::strcmp(only, screenName) != 0)
            continue;
        QScreen *screen = screenNamed(screenName);
        if (!screen) {
            std::fprintf(stderr, "bench_events: no screen %s\n", screenName);
            return 1;
        }
        ProgramOnScreen p(screen);
        Form4 &f4 = p.program.form4();
        for (int figure = 0; figure < 3; ++figure) {
            p.choose(figure);
            f4.Form_Activate(); // the first after a change of figure
            settle();
            std::vector<long long> times[3];
            // After a paint and cold in turn, so that a slow spell touches
            // both; then back to back.
            for (int i = 0; i < 2 * events; ++i) {
                const bool cold = i % 2 == 1;
                if (cold)
                    evictor.evict();
                const long long start = nowNs();
                f4.Form_Activate();
                times[cold ? 2 : 1].push_back(nowNs() - start);
                // The paint it asks for runs outside the measurement, as
                // the event loop would run it after the handler.
                settle();
            }
            for (int i = 0; i < events; ++i) {
                const long long start = nowNs();
                f4.Form_Activate();
                times[0].push_back(nowNs() - start);
            }
            settle();
            const char *const kinds[] = {"hot", "paint", "cold"};
            for (int k = 0; k < 3; ++k) {
                std::printf("activation %s %s %s", screenName, kFigureNames[figure], kinds[k]);
                for (long long t : times[k])
                    std::printf(" %lld", t);
                std::printf("\n");
            }
        }
    }
    std::fflush(stdout);
    return 0;
}

// The picture as a binary PPM file: a header, then three bytes a pixel,
// which is how a 24-bit image holds its rows.
bool writePpm(const QImage &image, const std::string &path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::string header = "P6\n" + std::to_string(rgb.width()) + " " + std::to_string(rgb.height()) + "\n255\n";
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    const size_t row = size_t(rgb.width()) * 3;
    if (size_t(rgb.bytesPerLine()) == row) {
        written = written
                  && std::fwrite(rgb.constBits(), 1, row * size_t(rgb.height()), file) == row * size_t(rgb.height());
    } else {
        for (int y = 0; y < rgb.height() && written; ++y)
            written = std::fwrite(rgb.constScanLine(y), 1, row, file) == row;
    }
    return std::fclose(file) == 0 && written;
}

int ppmServer()
{
    QScreen *screen = screenNamed("1080p");
    if (!screen)
        return 1;
    ProgramOnScreen p(screen);
    Form4 &f4 = p.program.form4();
    const QSize size = f4.surfaceWidget()->canvas().deviceSize();
    std::printf("ready %dx%d\n", size.width(), size.height());
    std::fflush(stdout);
    std::string figureName, path;
    while (std::cin >> figureName >> path) {
        int figure = 0;
        for (int k = 0; k < 3; ++k)
            if (figureName == kFigureNames[k])
                figure = k;
        p.choose(figure);
        const long long start = nowNs();
        f4.drawingSurface().Clear();
        f4.Form_Activate();
        const long long drawn = nowNs();
        const bool saved = writePpm(f4.surfaceWidget()->canvas().image(), path);
        const long long written = nowNs();
        if (!saved) {
            std::printf("error cannot write %s\n", path.c_str());
        } else {
            std::printf("ppm %lld %lld %lld\n", written - start, drawn - start, written - drawn);
        }
        std::fflush(stdout);
        settle();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchmarkEnvironment();
    QApplication application(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "activation") == 0)
        return activations(std::max(1, std::atoi(argv[2])), argc >= 4 ? argv[3] : nullptr);
    if (argc >= 2 && std::strcmp(argv[1], "ppm") == 0)
        return ppmServer();
    std::fprintf(stderr, "usage: bench_events activation N | bench_events ppm\n");
    return 2;
}

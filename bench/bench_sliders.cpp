// "Regola i valori": a slider step of the last plot to the pixels on the
// screen, with 20 plots in the window, on a 1920x1080 and a 3840x2160
// offscreen screen (bench/screens.json). Each step is the slider's new
// value, the editor's preview, the last plot drawn over the others kept
// aside, and the paint that follows. Prints one line a screen:
//
//   SliderStep/<screen>/20 plots  p50 ... ms  p99 ... ms  budget ... ms  ok|OVER
//
// The budgets: 8 ms at 1080p, 16 ms at 4K. Then the animation of the
// 1080p window's 20 plots, a full turn of alfa in 36 frames, saved as GIF,
// WebM and MP4: the time per frame (drawing and encoding) and each file's
// size beside the GIF's:
//
//   Animation/1080p/<format>  ... ms a frame  ... kB (... of the GIF)
#include "benchenvironment.h"
#include "benchprogram.h"

#include "motion/motion.h"
#include "plot/form4.h"
#include "plot/valuepanel.h"
#include "surface/surfacewidget.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchmarkEnvironment();
    QApplication application(argc, argv);
    constexpr int kPlots = 20;
    constexpr int kSteps = 400;
    const struct
    {
        const char *screen;
        double budgetMs;
    } runs[] = {{"1080p", 8.0}, {"4K", 16.0}};
    int over = 0;
    for (const auto &run : runs) {
        QScreen *screen = screenNamed(run.screen);
        if (!screen) {
            std::fprintf(stderr, "bench_sliders: no screen %s in the offscreen configuration\n", run.screen);
            return 1;
        }
        ProgramOnScreen p(screen);
        Form4 &f4 = p.program.form4();
        for (int i = 0; i < kPlots; ++i) {
            p.vary(i);
            settle();
            f4.Form_Activate();
            settle();
        }
        f4.showValues(true);
        settle();
        QSlider *alfa = f4.valuePanel()->slider(lesson::Value::Alfa);
        alfa->setSliderDown(true);
        settle();
        std::vector<double> ms;
        ms.reserve(kSteps);
        for (int i = 0; i < kSteps; ++i) {
            const int position = alfa->minimum() + (i * 7) % (alfa->maximum() - alfa->minimum());
            const auto start = std::chrono::steady_clock::now();
            alfa->setValue(position);
            settle();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        alfa->setSliderDown(false);
        settle();
        if (run.budgetMs == 8.0) {
            // The animations of this window's lesson, as "Anima..." saves them.
            QTemporaryDir folder;
            const lesson::AnimationPlan plan{lesson::Value::Alfa, 0.0, 360.0, 36, 3.0};
            motion::Look look;
            look.widthPixels = f4.surfaceWidget()->width();
            look.ratio = double(f4.surfaceWidget()->height()) / look.widthPixels;
            double gifBytes = 0;
            for (const motion::Format format : {motion::Format::Gif, motion::Format::WebM, motion::Format::Mp4}) {
                const QString path = folder.filePath(QStringLiteral("giro.") + motion::suffix(format));
                const auto start = std::chrono::steady_clock::now();
                const QString error = motion::save(path, format, p.program.lesson().plots(), plan, look);
                const double frameMs
                    = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                      / plan.frames;
                const double bytes = double(QFileInfo(path).size());
                if (format == motion::Format::Gif)
                    gifBytes = bytes;
                if (!error.isEmpty()) {
                    std::printf("Animation/%s/%s  %s\n", run.screen, qPrintable(motion::suffix(format)),
                                qPrintable(error));
                    continue;
                }
                std::printf("Animation/%s/%s  %.1f ms a frame  %.0f kB (%.2f of the GIF)\n", run.screen,
                            qPrintable(motion::suffix(format)), frameMs, bytes / 1024.0,
                            gifBytes > 0 ? bytes / gifBytes : 0.0);
            }
        }
        const double p99 = percentile(ms, 0.99);
        over += p99 > run.budgetMs;
        std::printf("SliderStep/%s/%d plots  p50 %.2f ms  p99 %.2f ms  budget %.0f ms  %s\n", run.screen, kPlots,
                    percentile(ms, 0.5), p99, run.budgetMs, p99 > run.budgetMs ? "OVER" : "ok");
    }
    return over == 0 ? 0 : 2;
}

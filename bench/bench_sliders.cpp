// "Regola i valori": a slider step of the last plot to the pixels on the
// screen, with 20 plots in the window, on a 1920x1080 and a 3840x2160
// offscreen screen (bench/screens.json). Each step is the slider's new
// value, the editor's preview, the last plot drawn over the others kept
// aside, and the paint that follows. Prints one line a screen:
//
//   SliderStep/<screen>/20 plots  p50 ... ms  p99 ... ms  budget ... ms  ok|OVER
//
// The budgets: 8 ms at 1080p, 16 ms at 4K.
#include "benchenvironment.h"
#include "benchprogram.h"

#include "plot/form4.h"
#include "plot/valuepanel.h"

#include <QApplication>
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
        const double p99 = percentile(ms, 0.99);
        over += p99 > run.budgetMs;
        std::printf("SliderStep/%s/%d plots  p50 %.2f ms  p99 %.2f ms  budget %.0f ms  %s\n", run.screen, kPlots,
                    percentile(ms, 0.5), p99, run.budgetMs, p99 > run.budgetMs ? "OVER" : "ok");
    }
    return over == 0 ? 0 : 2;
}

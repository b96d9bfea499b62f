// How long the plot window takes for one activation: copying the values,
// scale, axes and the 2263 samples, dots rasterised into the persistent
// image of a maximised window, at 1920x1080 and at 3840x2160.
#include "app/angles.h"
#include "app/program.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "plot/sampling.h"
#include "surface/surface.h"
#include "surface/surfacewidget.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

using parameters::NumberSlot;

namespace {

const char *const kFigureNames[] = {"ellipse", "hyperbola", "parabola"};

// One program per screen, its plot window maximised there, the parameter
// window holding q = 30, m = 15, p = 30, alfa = beta = 45 and the screen
// ratio 0.55.
struct PlotOnScreen
{
    explicit PlotOnScreen(QScreen *screen)
        : program([] {})
    {
        program.form2().Incr = 0.55;
        Form3 &f3 = program.form3();
        f3.PQ = NumberSlot::number(30);
        f3.PM = NumberSlot::number(15);
        f3.PP = NumberSlot::number(30);
        f3.AA = NumberSlot::number(45);
        f3.AB = NumberSlot::number(45);
        f3.Option1->setChecked(true);
        Form4 &f4 = program.form4();
        f4.setScreen(screen);
        f4.move(screen->geometry().topLeft());
        program.show(f3);
        program.show(f4);
        settle();
    }

    void choose(int figure)
    {
        Form3 &f3 = program.form3();
        QRadioButton *buttons[] = {f3.Option1, f3.Option2, f3.Option3};
        buttons[figure]->setChecked(true);
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    app::Program program;
};

std::map<QString, std::unique_ptr<PlotOnScreen>> &plots()
{
    static std::map<QString, std::unique_ptr<PlotOnScreen>> instances;
    return instances;
}

PlotOnScreen &plotOn(QScreen *screen)
{
    auto &p = plots()[screen->name()];
    if (!p)
        p = std::make_unique<PlotOnScreen>(screen);
    return *p;
}

void labelWithSize(benchmark::State &state, PlotOnScreen &p)
{
    const QSize size = p.program.form4().surfaceWidget()->canvas().image().size();
    state.SetLabel(QStringLiteral("%1x%2 image").arg(size.width()).arg(size.height()).toStdString());
}

// The activation handler alone: what runs before the window answers again.
void activation(benchmark::State &state, QScreen *screen, int figure)
{
    PlotOnScreen &p = plotOn(screen);
    p.choose(figure);
    Form4 &f4 = p.program.form4();
    for (auto _ : state)
        f4.Form_Activate();
    labelWithSize(state, p);
}

// The activation and then the paint that brings the area it drew to the
// window: the events that follow the handler, as the event loop runs them.
void activationAndPaint(benchmark::State &state, QScreen *screen, int figure)
{
    PlotOnScreen &p = plotOn(screen);
    p.choose(figure);
    Form4 &f4 = p.program.form4();
    for (auto _ : state) {
        f4.Form_Activate();
        PlotOnScreen::settle();
    }
    labelWithSize(state, p);
}

// A surface that only counts: the arithmetic of one run without any pixels.
class CountingSurface : public surface::Surface
{
public:
    void PlotPoint(float, float) override { ++dots; }
    void PlotPoint(float, float, QRgb) override { ++dots; }
    void DrawLine(float, float, float, float, QRgb) override {}
    void Clear() override {}
    bool Persistent() const override { return true; }
    long dots = 0;
};

void sampling(benchmark::State &state, int figure)
{
    plot::SurfaceRun run;
    run.figure = plot::Figure(figure);
    run.PQ = 30;
    run.PM = 15;
    run.PP = 30;
    run.P1 = app::degreesToRadiansFactor();
    run.coefficients = plot::coefficients(run.P1, 45, 45);
    run.origin = {110.0f, 55.0f};
    CountingSurface s;
    for (auto _ : state)
        benchmark::DoNotOptimize(plot::plotSurface(s, run, 0xff000080));
    state.counters["dots"] = double(s.dots) / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CONO_BENCH_SCREENS);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("cono-bench-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    for (QScreen *screen : QGuiApplication::screens()) {
        const QString size = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
        for (int figure = 0; figure < 3; ++figure) {
            const std::string suffix = size.toStdString() + "/" + kFigureNames[figure];
            benchmark::RegisterBenchmark(("Form_Activate/" + suffix).c_str(), activation, screen, figure)
                ->Unit(benchmark::kMicrosecond);
        }
        for (int figure = 0; figure < 3; ++figure) {
            const std::string suffix = size.toStdString() + "/" + kFigureNames[figure];
            benchmark::RegisterBenchmark(("ActivateAndPaint/" + suffix).c_str(), activationAndPaint, screen,
                                         figure)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (int figure = 0; figure < 3; ++figure)
        benchmark::RegisterBenchmark((std::string("SamplingOnly/") + kFigureNames[figure]).c_str(), sampling,
                                     figure)
            ->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    plots().clear();
    benchmark::Shutdown();
    return 0;
}

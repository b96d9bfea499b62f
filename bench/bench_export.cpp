// The figure saved from the plot window after many overlaid plots: one
// format, one count of plots, one file, in a process of its own so that its
// peak memory is the export's.
//
//     bench_export FORMAT PLOTS FILE [varied|identical]
//
// FORMAT is png, svg, pdf or tex (where the program writes it). PLOTS plots
// overlaid in the colours in turn, as AVANTI after RIPRENDI gives them:
// varied ones (the default; the figures in turn, q, m, p, alfa and beta
// stepping, so that no two are alike), or with "identical" the shared
// benchmark plot (an ellipse, q = 30, m = 15, p = 30 at 45/45) again and
// again. The plot window is maximised on the 1080p screen of
// bench/screens.json.
//
// Prints one line of JSON: the seconds the save took, the resident memory
// before it and its peak during the save (KiB, from /proc/self/status, the
// peak reset just before), and the file's size in bytes.
#include "benchenvironment.h"
#include "benchprogram.h"

#include "output/export.h"
#include "plot/form4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A field of /proc/self/status in KiB (VmRSS, VmHWM).
long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_export png|svg|pdf|tex PLOTS FILE [varied|identical]\n");
        return 2;
    }
    prepareBenchmarkEnvironment();
    QApplication application(argc, argv);
    const QString format = QString::fromLatin1(argv[1]);
    const int plots = std::atoi(argv[2]);
    const QString path = QString::fromLocal8Bit(argv[3]);
    const bool varied = !(argc > 4 && std::strcmp(argv[4], "identical") == 0);

    QScreen *screen = bench::screenNamed("1080p");
    if (!screen) {
        std::fprintf(stderr, "bench_export: no 1080p screen in the offscreen configuration\n");
        return 1;
    }
    bench::ProgramOnScreen on(screen);
    Form4 &f4 = on.program.form4();
    Form3 &f3 = on.program.form3();
    // The program holds one plot already; the rest are overlaid on it.
    for (int i = 1; i < plots; ++i) {
        if (varied)
            on.vary(i);
        if (f3.Miocolor() < 0 || f3.Miocolor() > 6)
            on.program.lesson().setColourIndex(0);
        f4.Form_Activate();
    }
    bench::settle();

    const std::optional<output::Format> chosen = output::formatOfSuffix(format);
    if (!chosen || output::suffix(*chosen) != format) {
        std::printf("{\"format\": \"%s\", \"plots\": %d, \"written\": false}\n", argv[1], plots);
        return 0;
    }
    // The peak from here on: writing 5 to clear_refs sets the peak to what
    // is resident now.
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    const long before = statusKiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const QString error = output::save(path, *chosen, f4.figureSource());
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long peak = statusKiB("VmHWM");
    if (!error.isEmpty()) {
        std::fprintf(stderr, "bench_export: %s\n", qPrintable(error));
        return 1;
    }
    std::printf(
        "{\"format\": \"%s\", \"plots\": %d, \"varied\": %s, \"written\": true, \"seconds\": %.4f, "
        "\"rss_before_kib\": %ld, \"peak_kib\": %ld, \"bytes\": %lld}\n",
        argv[1], plots, varied ? "true" : "false", seconds, before, peak,
        static_cast<long long>(QFileInfo(path).size()));
    return 0;
}

// Lessons and undo, offscreen (bench/screens.json), one event at a time:
//
//   bench_lesson N    on the maximised plot window at 1920x1080 and at
//                     3840x2160: N openings of a lesson of 100 varied plots
//                     (the figures, q, m, p, alfa and beta all changing from
//                     plot to plot; Program::openLesson: the file read and
//                     checked, the step pushed, the 100 plots drawn), each
//                     undone before the next outside the measurement; the
//                     same for 100 identical plots; N readings of the varied
//                     file alone (lesson::readLessonFile); and with 20 plots
//                     on the surface, N undos of the last plot (the 19
//                     others drawn again) and N redos, in turn: 19 varied
//                     plots of a lesson and one more, then 20 plots that
//                     differ only in their figure. Prints one line a set:
//                     "open|open-identical|read|undo|redo|undo-identical|
//                     redo-identical SCREEN NS..."
//
// The paint each asks for runs outside the measurement, as the event loop
// would run it after the handler.
#include "benchenvironment.h"
#include "benchprogram.h"
#include "lesson/lessonfile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUndoStack>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace bench;

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void print(const char *what, const char *screen, const std::vector<long long> &times)
{
    std::printf("%s %s", what, screen);
    for (long long t : times)
        std::printf(" %lld", t);
    std::printf("\n");
}

// A lesson of varied plots, the figures and colours in turn, q, the sizes
// and the angles stepping so that no two are alike; or of one plot again
// and again.
lesson::LessonFile lessonOf(int plots, bool varied)
{
    lesson::LessonFile file;
    for (int i = 0; i < plots; ++i) {
        const int k = varied ? i : 0;
        lesson::Plot p;
        p.figure = geometry::Figure(k % 3);
        p.q = 20.0 + k % 17;
        p.m = 13.0 + k % 5;
        p.p = 28.0 + k % 5;
        p.alfa = 30.0 + k % 31;
        p.beta = 40.0 + k % 11;
        p.paletteIndex = std::int16_t(1 + i % 7);
        file.plots.push_back(p);
    }
    file.screenRatio = 0.55;
    file.programVersion = lesson::programVersion();
    return file;
}

int run(int events)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cento.cono"));
    const QString identical = dir.filePath(QStringLiteral("uguali.cono"));
    const QString nineteen = dir.filePath(QStringLiteral("diciannove.cono"));
    for (const auto &[file, lesson] :
         {std::pair{path, lessonOf(100, true)}, {identical, lessonOf(100, false)}, {nineteen, lessonOf(19, true)}}) {
        if (!lesson::saveLessonFile(file, lesson).isEmpty()) {
            std::fprintf(stderr, "bench_lesson: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    for (const char *screenName : {"1080p", "4K"}) {
        QScreen *screen = screenNamed(screenName);
        if (!screen) {
            std::fprintf(stderr, "bench_lesson: no screen %s\n", screenName);
            return 1;
        }
        ProgramOnScreen p(screen);
        app::Program &program = p.program;
        editing::LessonEditor &undo = program.editor();

        // Opens the lesson and takes it back, outside the measurement.
        const auto opened = [&](const QString &file) {
            const long long start = nowNs();
            if (!program.openLesson(file)) {
                std::fprintf(stderr, "bench_lesson: the lesson did not open\n");
                return -1LL;
            }
            const long long t = nowNs() - start;
            settle();
            undo.undo();
            settle();
            return t;
        };
        std::vector<long long> open, openIdentical, read;
        for (int i = 0; i < events; ++i) {
            open.push_back(opened(path));
            openIdentical.push_back(opened(identical));
            if (open.back() < 0 || openIdentical.back() < 0)
                return 1;
            const long long start = nowNs();
            const lesson::ReadResult r = lesson::readLessonFile(path);
            read.push_back(nowNs() - start);
            if (!r.lesson)
                return 1;
        }
        print("open", screenName, open);
        print("open-identical", screenName, openIdentical);
        print("read", screenName, read);

        // Undo and redo of the last plot, timed in turn.
        const auto undoRedo = [&](const char *undoName, const char *redoName) {
            std::vector<long long> undone, redone;
            for (int i = 0; i < events; ++i) {
                long long start = nowNs();
                undo.undo();
                undone.push_back(nowNs() - start);
                settle();
                start = nowNs();
                undo.redo();
                redone.push_back(nowNs() - start);
                settle();
            }
            print(undoName, screenName, undone);
            print(redoName, screenName, redone);
        };

        // 20 varied plots on the surface: a lesson of 19 and one more.
        Form4 &f4 = program.form4();
        if (!program.openLesson(nineteen)) {
            std::fprintf(stderr, "bench_lesson: the lesson did not open\n");
            return 1;
        }
        settle();
        program.show(program.form3());
        settle();
        program.show(f4);
        settle();
        if (program.lesson().plots().size() != 20) {
            std::fprintf(stderr, "bench_lesson: %zu plots, not 20\n", program.lesson().plots().size());
            return 1;
        }
        undoRedo("undo", "redo");
        // Back to the program's one plot.
        undo.undo();
        undo.undo();
        settle();

        // 20 plots at the same angles and sizes, the figures in turn: the
        // one plot of the program on the screen and 19 more.
        for (int i = 0; i < 19; ++i) {
            p.choose(i % 3);
            program.show(program.form3());
            settle();
            program.show(f4);
            settle();
        }
        if (program.lesson().plots().size() != 20) {
            std::fprintf(stderr, "bench_lesson: %zu plots, not 20\n", program.lesson().plots().size());
            return 1;
        }
        undoRedo("undo-identical", "redo-identical");
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchmarkEnvironment();
    QApplication application(argc, argv);
    if (argc >= 2)
        return run(std::max(1, std::atoi(argv[1])));
    std::fprintf(stderr, "usage: bench_lesson N\n");
    return 2;
}

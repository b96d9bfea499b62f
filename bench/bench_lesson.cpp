// Lessons and undo, offscreen (bench/screens.json), one event at a time:
//
//   bench_lesson N    on the maximised plot window at 1920x1080 and at
//                     3840x2160: N openings of a lesson of 100 plots
//                     (Program::openLesson: the file read and checked, the
//                     step pushed, the 100 plots drawn), each undone before
//                     the next outside the measurement; N readings of the
//                     same file alone (lesson::readLessonFile); and with 20
//                     plots on the surface, N undos of the last plot (the 19
//                     others drawn again) and N redos, in turn. Prints one
//                     line a set: "open|read|undo|redo SCREEN NS..."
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

// A lesson of the plots every benchmark draws, the figures and colours in
// turn, q and the angles stepping so that no two are alike.
lesson::LessonFile lessonOf(int plots)
{
    lesson::LessonFile file;
    for (int i = 0; i < plots; ++i) {
        lesson::Plot p;
        p.figure = plot::Figure(i % 3);
        p.q = 20.0 + i % 17;
        p.m = 15.0;
        p.p = 30.0;
        p.alfa = 30.0 + i % 31;
        p.beta = 45.0;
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
    if (!lesson::saveLessonFile(path, lessonOf(100)).isEmpty()) {
        std::fprintf(stderr, "bench_lesson: cannot write %s\n", qPrintable(path));
        return 1;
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

        std::vector<long long> open, read;
        for (int i = 0; i < events; ++i) {
            long long start = nowNs();
            if (!program.openLesson(path)) {
                std::fprintf(stderr, "bench_lesson: the lesson did not open\n");
                return 1;
            }
            open.push_back(nowNs() - start);
            settle();
            undo.undo();
            settle();
            start = nowNs();
            const lesson::ReadResult r = lesson::readLessonFile(path);
            read.push_back(nowNs() - start);
            if (!r.lesson)
                return 1;
        }
        print("open", screenName, open);
        print("read", screenName, read);

        // 20 plots on the surface: the one plot of the program on the
        // screen and 19 more.
        Form4 &f4 = program.form4();
        for (int i = 0; i < 19; ++i) {
            p.choose(i % 3);
            program.show(program.form3());
            settle();
            program.show(f4);
            settle();
        }
        if (program.lesson().plots().size() < 20) {
            std::fprintf(stderr, "bench_lesson: %zu plots, not 20\n", program.lesson().plots().size());
            return 1;
        }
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
        print("undo", screenName, undone);
        print("redo", screenName, redone);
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

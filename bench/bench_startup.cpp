// Start-up time: from the moment a process is started to the moment its
// start window has been painted for the first time, on the offscreen
// platform.
//
//   bench_startup [--runs N]
//
// starts itself N times as the program's start-up (the same steps as the
// program's main: application, name, icon, the window chain showing the
// start window) and N times as a bare toolkit window (an application and
// one empty window, the floor under any program of this toolkit), in
// turns, after a warm-up run of each. Prints one line per kind:
//
//   startup <kind> <milliseconds> <milliseconds> ...
//
// A child takes the starting time from its command line: the parent reads
// the monotonic clock right before it starts the process.
#include "benchenvironment.h"
#include "start/form1.h"
#include "app/program.h"
#include "ui/programicon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern char **environ;

namespace {

long long monotonicNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Reports the time once the window's first paint is done: the whole window
// is painted and flushed in one pass of the event loop, so a timer of no
// delay started at its first paint event runs right after that pass.
class FirstPaint : public QObject
{
public:
    FirstPaint(long long startNs, std::function<QWidget *()> window)
        : m_startNs(startNs)
        , m_window(std::move(window))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *target = m_window();
            if (target && static_cast<QWidget *>(watched)->window() == target) {
                m_seen = true;
                QTimer::singleShot(0, [this] {
                    std::printf("%lld\n", monotonicNanoseconds() - m_startNs);
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long m_startNs;
    std::function<QWidget *()> m_window;
    bool m_seen = false;
};

int child(int argc, char **argv, const std::string &kind, long long startNs)
{
    QApplication application(argc, argv);
    if (kind == "program") {
        QApplication::setApplicationName(QStringLiteral("cono-assonometria"));
        QApplication::setDesktopFileName(QStringLiteral("it.didattica.ConoAssonometria"));
        QApplication::setWindowIcon(ui::programIcon());
        app::Program program;
        FirstPaint watch(startNs, [&program] { return static_cast<QWidget *>(program.existingForm1()); });
        application.installEventFilter(&watch);
        program.start();
        return QApplication::exec();
    }
    QWidget window;
    FirstPaint watch(startNs, [&window] { return &window; });
    application.installEventFilter(&watch);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

// Starts one child and gives its start-up time in milliseconds, or a
// negative number when it failed.
double runChild(const char *self, const char *kind)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    const long long start = monotonicNanoseconds();
    const std::string startText = std::to_string(start);
    char *const args[] = {const_cast<char *>(self), const_cast<char *>("--child"), const_cast<char *>(kind),
                          const_cast<char *>(startText.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[128];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return -1;
    return double(std::atoll(text.c_str())) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, argv[2], std::atoll(argv[3]));

    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    prepareBenchmarkEnvironment();

    // The executable itself, whatever directory it was started from.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = '\0';

    const char *const kinds[] = {"program", "bare"};
    std::vector<double> times[2];
    for (const char *kind : kinds)
        runChild(self, kind); // warm-up: libraries and fonts into the page cache
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < 2; ++k) {
            const double ms = runChild(self, kinds[k]);
            if (ms < 0) {
                std::fprintf(stderr, "bench_startup: the %s start-up failed\n", kinds[k]);
                return 1;
            }
            times[k].push_back(ms);
        }
    }
    for (int k = 0; k < 2; ++k) {
        std::printf("startup %s", kinds[k]);
        for (double t : times[k])
            std::printf(" %.3f", t);
        std::printf("\n");
    }
    return 0;
}

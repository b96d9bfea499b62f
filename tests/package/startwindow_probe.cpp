// Loaded into the installed program with LD_PRELOAD: waits until a top-level
// window captioned "Form1" is visible and exposed, prints
//   start window shown: Form1
// and ends the program with status 0; after 60 s without it, prints what is
// on screen and ends it with status 3. The program itself is not changed.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kDeadlineMs = 60000;

bool startWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w->isVisible() && w->windowTitle() == QLatin1String("Form1") && w->windowHandle()
            && w->windowHandle()->isExposed())
            return true;
    }
    return false;
}

void reportWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        std::fprintf(stderr, "  top-level \"%s\" visible %d exposed %d\n", qPrintable(w->windowTitle()),
                     int(w->isVisible()), int(w->windowHandle() && w->windowHandle()->isExposed()));
    }
}

void watch()
{
    // Posted now, run once the program's event loop has started.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
        static QElapsedTimer clock;
        clock.start();
        auto *poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, [poll] {
            if (startWindowShown()) {
                poll->stop();
                std::printf("start window shown: Form1\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            } else if (clock.elapsed() > kDeadlineMs) {
                poll->stop();
                std::fprintf(stderr, "no visible window \"Form1\" after %d ms\n", kDeadlineMs);
                reportWindows();
                QCoreApplication::exit(3);
            }
        });
        poll->start(20);
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)

#pragma once

#include "app/program.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace testsupport {

// A program whose end is recorded instead of leaving the event loop.
struct TestProgram
{
    TestProgram();
    ~TestProgram();

    app::Program &operator*() { return *program; }
    app::Program *operator->() { return program.get(); }

    int quits = 0;
    std::unique_ptr<app::Program> program;
};

// Lets queued window-system and posted events run (activation, paint).
void settle();

// Watches for the real modal message box while it lives: notes what the box
// shows, runs whileShown (the box still open), then presses its OK. A box
// left open after 20 s is closed, so no test hangs on it.
class MessageBoxWatcher
{
public:
    explicit MessageBoxWatcher(std::function<void()> whileShown = {});
    ~MessageBoxWatcher();

    bool seen = false;
    QString text;
    QString title;
    int icon = -1;
    QStringList buttons;

private:
    std::function<void()> m_whileShown;
    QTimer m_poll;
    QTimer m_deadline;
};

} // namespace testsupport

/*
 * Lets tests run the program unattended: quitting only adds to a counter, and a 10 ms timer
 * answers a message box from inside its own modal loop.
 */
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace testsupport {

TestProgram::TestProgram()
    : program(std::make_unique<app::Program>([this] { ++quits; }))
{
}

TestProgram::~TestProgram() = default;

void settle()
{
    // Handling one event may post another, so one pass may not suffice.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

MessageBoxWatcher::MessageBoxWatcher(std::function<void()> whileShown)
    : m_whileShown(std::move(whileShown))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        // Set before whileShown, so polls during it or later leave further boxes alone.
        seen = true;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        if (m_whileShown)
            m_whileShown();
        box->button(QMessageBox::Ok)->click();
    });
    m_poll.start();
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    // Counted from construction; closes whichever modal widget is active then, once.
    m_deadline.start(20000);
}

MessageBoxWatcher::~MessageBoxWatcher() = default;

} // namespace testsupport

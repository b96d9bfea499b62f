#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace app {

// The program's title, carried by every message box as its caption.
QString applicationTitle();

// Shows a modal message box with the text, one OK button and no icon, and
// waits until it is closed. This is the only way the program reports
// anything to the user.
void messageBox(const QString &text, QWidget *parent = nullptr);

// Test seam: while a handler is installed, messageBox() hands it the text
// instead of opening a dialog and returns as soon as the handler does, as if
// OK had been pressed at once.
using MessageHandler = std::function<void(const QString &text)>;
void setMessageHandler(MessageHandler handler);

// Records every message shown while it lives; restores the real dialog when
// it goes out of scope.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const QStringList &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    // Runs while the message is "on screen", before OK is pressed: lets a
    // test look at the windows as they stand while the box is open.
    std::function<void(const QString &)> whileShown;

private:
    QStringList m_messages;
};

} // namespace app

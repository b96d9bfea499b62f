#pragma once

#include "ui/messagebox.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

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

} // namespace testsupport

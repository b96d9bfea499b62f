/*
 * Diverts ui messages into a list; each is appended before whileShown runs, so the callback finds
 * it in messages().
 */
#include "support/messagerecorder.h"

namespace testsupport {

MessageRecorder::MessageRecorder()
{
    ui::setMessageHandler([this](const QString &text) {
        m_messages.append(text);
        if (whileShown)
            whileShown(text);
    });
}

MessageRecorder::~MessageRecorder()
{
    ui::setMessageHandler({});
}

} // namespace testsupport

/*
 * Shows messages in a modal dialog, or hands them to an installed handler. One handler slot serves
 * the whole program, and MessageRecorder fills it for its lifetime.
 */
#include "app/messagebox.h"

#include <QMessageBox>

namespace app {

namespace {
MessageHandler &handlerSlot()
{
    static MessageHandler handler;
    return handler;
}
} // namespace

QString applicationTitle()
{
    return QStringLiteral("Cono in assonometria");
}

void messageBox(const QString &text, QWidget *parent)
{
    if (const MessageHandler &handler = handlerSlot()) {
        handler(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // Keeps Qt from reading markup in the message as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void setMessageHandler(MessageHandler handler)
{
    handlerSlot() = std::move(handler);
}

MessageRecorder::MessageRecorder()
{
    // The handler captures this, so the recorder must stay at one address.
    setMessageHandler([this](const QString &text) {
        m_messages.append(text);
        if (whileShown)
            whileShown(text);
    });
}

MessageRecorder::~MessageRecorder()
{
    // An empty handler tests false in messageBox(), which then opens the dialog.
    setMessageHandler({});
}

} // namespace app

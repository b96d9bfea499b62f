/*
 * Shows a text in an application-modal box with an OK button, or hands it to the installed handler
 * instead, telling the owning window of the opening and closing either way.
 */
#include "ui/messagebox.h"

#include "common/programinfo.h"
#include "ui/dialogguard.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace ui {

namespace {
MessageHandler &handlerSlot()
{
    static MessageHandler handler;
    return handler;
}
} // namespace

QString applicationTitle()
{
    return QString::fromUtf8(common::kProgramTitle);
}

void messageBox(const QString &text, QWidget *parent)
{
    // Lives until the function returns, so the closing is reported after the handler or exec() has
    // finished.
    const DialogGuard open(parent);
    if (const MessageHandler &handler = handlerSlot()) {
        handler(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setIcon(QIcon());
    // Wide enough for the window manager to show the whole title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int width = QFontMetrics(box.font()).horizontalAdvance(applicationTitle()) + 140;
        // A spacer without height in a new last row, across all columns: a title 200 pixels wide
        // asks for 340.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
}

void setMessageHandler(MessageHandler handler)
{
    // An empty handler brings the real box back.
    handlerSlot() = std::move(handler);
}

} // namespace ui

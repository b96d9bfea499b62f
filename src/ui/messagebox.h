#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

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

} // namespace ui

#pragma once

#include <QPointer>

class QWidget;

namespace ui {

class FormBase;

// While it lives, the window a dialog or message is shown over (the window
// of its parent) has it open, and the program the window belongs to is told
// (WindowHost::dialogOpening, dialogClosed). Every message, question and
// dialog of the window kit keeps one, so that what the window manager does
// with the focus meanwhile, and as the dialog closes, is never taken for the
// user's activation of a window, whichever window asked.
class DialogGuard
{
public:
    explicit DialogGuard(QWidget *parent);
    ~DialogGuard();
    DialogGuard(const DialogGuard &) = delete;
    DialogGuard &operator=(const DialogGuard &) = delete;

private:
    QPointer<FormBase> m_owner;
};

} // namespace ui

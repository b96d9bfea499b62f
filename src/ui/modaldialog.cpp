/*
 * Opens a dialog under a DialogGuard on its parent and blocks for the result, or lets an installed
 * handler give it instead; the guard spans either path.
 */
#include "ui/modaldialog.h"

#include "ui/dialogguard.h"

#include <QDialog>

namespace ui {

namespace {
DialogHandler &handlerSlot()
{
    static DialogHandler handler;
    return handler;
}
} // namespace

int runDialog(QDialog &dialog)
{
    const DialogGuard open(dialog.parentWidget());
    if (const DialogHandler &handler = handlerSlot())
        return handler(dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec();
}

void setDialogHandler(DialogHandler handler)
{
    handlerSlot() = std::move(handler);
}

} // namespace ui

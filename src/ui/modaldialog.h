#pragma once

#include <functional>

class QDialog;

// A dialog of the program's own (not a message, a file or a print dialog),
// shown through one function with a seam for tests, like the others: no
// test waits on a modal dialog.
namespace ui {

// Shows the dialog modal over its parent's window and waits until it is
// closed; its result (QDialog::Accepted or QDialog::Rejected). The window
// it stands over has it open meanwhile (DialogGuard).
int runDialog(QDialog &dialog);

// Test seam: while a handler is installed, runDialog() hands it the dialog,
// made and filled but not shown, and returns what the handler returns.
using DialogHandler = std::function<int(QDialog &dialog)>;
void setDialogHandler(DialogHandler handler);

} // namespace ui

#pragma once

#include <QString>

#include <functional>

class QWidget;

// A long task's progress, shown to the user through one function with a
// seam for tests, like the message box.
namespace ui {

// Told how far a task has gone, 0 to 1; false once the user has asked it to
// stop, and from then on.
using ProgressStep = std::function<bool(double done)>;

// A task shows its dialog once it has run this long.
inline constexpr int kProgressDelayMs = 500;

// Runs the task, which reports how far it has gone through the step it is
// handed. Past about half a second a modal dialog opens with the text, a
// bar and "Annulla"; pressed, the task's next step answers false. Until the
// dialog opens the user's input waits. True when the task ran to its end
// without being stopped.
bool runWithProgress(const QString &text, const std::function<void(const ProgressStep &step)> &task,
                     QWidget *parent = nullptr);

// Test seam: while a handler is installed no dialog opens; each step hands
// it the text and how far the task has gone, and its answer is the step's
// (false stops the task).
using ProgressHandler = std::function<bool(const QString &text, double done)>;
void setProgressHandler(ProgressHandler handler);

} // namespace ui

/*
 * Runs a task in the calling thread and gives it a step function that both reports progress and
 * passes back a request to stop. The dialog is created, painted and polled from inside those
 * steps, so a task that never calls its step shows none. Stopping is cooperative: the step answers
 * false, and the task itself has to return.
 */
#include "ui/progress.h"

#include "ui/dialogguard.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

ProgressHandler &handlerSlot()
{
    static ProgressHandler handler;
    return handler;
}

// The dialog's bar in thousandths.
constexpr int kSteps = 1000;
// How often an open dialog is let paint and take a click.
constexpr qint64 kEventsEveryMs = 40;

// Progress out of range is held to the ends of the bar: 0.25 gives 250, 1.2 gives 1000.
int stepOf(double done)
{
    return int(std::lround(std::clamp(done, 0.0, 1.0) * kSteps));
}

} // namespace

bool runWithProgress(const QString &text, const std::function<void(const ProgressStep &step)> &task, QWidget *parent)
{
    // The work and the progress it shows are one dialog of the window.
    const DialogGuard open(parent);
    bool stopped = false;
    if (const ProgressHandler &handler = handlerSlot()) {
        task([&](double done) {
            if (!stopped && !handler(text, done))
                stopped = true;
            return !stopped;
        });
        return !stopped;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 lastEvents = 0;
    std::unique_ptr<QProgressDialog> dialog;
    task([&](double done) {
        // Once stopped, later steps answer false without touching the dialog.
        if (stopped)
            return false;
        const qint64 now = clock.elapsed();
        if (!dialog && now >= kProgressDelayMs) {
            dialog = std::make_unique<QProgressDialog>(text, QCoreApplication::translate("Progress", "Annulla"), 0,
                                                       kSteps, parent);
            dialog->setWindowTitle(applicationTitle());
            dialog->setWindowModality(Qt::ApplicationModal);
            // Left on, these two would reset and hide the dialog when the bar reaches 1000, though
            // the task may still have steps to make.
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setMinimumDuration(0);
            dialog->setValue(stepOf(done));
            dialog->show();
            QCoreApplication::processEvents();
            lastEvents = now;
        } else if (dialog && now - lastEvents >= kEventsEveryMs) {
            dialog->setValue(stepOf(done));
            QCoreApplication::processEvents();
            lastEvents = now;
        }
        if (dialog && dialog->wasCanceled())
            stopped = true;
        return !stopped;
    });
    return !stopped;
}

void setProgressHandler(ProgressHandler handler)
{
    handlerSlot() = std::move(handler);
}

} // namespace ui

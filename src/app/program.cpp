#include "app/program.h"

#include "start/form1.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include "lesson/lessonfile.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <iterator>
#include <utility>

namespace app {

Program::Program(std::function<void()> quit)
    : m_quit(std::move(quit))
{
    if (!m_quit)
        m_quit = [] { QCoreApplication::exit(0); };
    m_afterDialog.setSingleShot(true);
    m_afterDialog.setInterval(1000);
    m_afterDialog.callOnTimeout([this] { m_dialogOwner = nullptr; });
}

Program::~Program()
{
    m_tracker.stop();
    m_form4.reset();
    m_form3.reset();
    m_form2.reset();
    m_form1.reset();
}

void Program::start()
{
    show(form1());
}

Form1 &Program::form1()
{
    if (!m_form1)
        m_form1 = std::make_unique<Form1>(*this, *this);
    return *m_form1;
}

Form2 &Program::form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<Form2>(*this, *this, m_editor);
    return *m_form2;
}

Form3 &Program::form3()
{
    if (!m_form3)
        m_form3 = std::make_unique<Form3>(*this, *this, m_editor);
    return *m_form3;
}

Form4 &Program::form4()
{
    if (!m_form4)
        m_form4 = std::make_unique<Form4>(*this, *this, m_editor);
    return *m_form4;
}

void Program::showCalibration()
{
    show(form2());
}

void Program::showParameters()
{
    if (m_startLesson.isEmpty()) {
        show(form3());
        return;
    }
    // The lesson named at start-up, read now that the screen ratio is set.
    // Read, the plot window comes to the front with the lesson drawn, not
    // with one more plot of it; the parameter window, made now and shown by
    // "RIPRENDI", holds the last plot's values. Unread, its message, and on
    // as without it.
    const QString path = std::exchange(m_startLesson, QString());
    const lesson::ReadResult read = lesson::readLessonFile(path);
    if (!read.lesson) {
        ui::messageBox(read.error, existingForm2());
        show(form3());
        return;
    }
    form3();
    form4();
    putLesson(*read.lesson, path);
    present(form4());
}

bool Program::openLesson(const QString &path, QWidget *parent)
{
    const QString error = m_editor.openFile(path);
    if (!error.isEmpty()) {
        ui::messageBox(error, parent);
        return false;
    }
    return true;
}

void Program::openLessonOnStart(const QString &path)
{
    m_startLesson = path;
}

void Program::putLesson(const lesson::LessonFile &file, const QString &path)
{
    m_editor.open(file, QFileInfo(path).fileName());
}

void Program::showPlot()
{
    show(form4());
}

void Program::show(FormBase &window)
{
    if (m_ended)
        return;
    // The program moves on: what follows a dialog no longer matters.
    m_afterDialog.stop();
    m_dialogOwner = nullptr;
    m_dialogOpen = false;
    bringToFront(window);
    activate(window);
}

void Program::bringToFront(FormBase &window)
{
    if (window.isHidden()) {
        if (window.windowLayout().maximised)
            window.showMaximized();
        else
            window.showNormal();
    } else if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
    }
    window.raise();
    window.activateWindow();
}

void Program::present(FormBase &window)
{
    if (m_ended)
        return;
    if (&window != m_dialogOwner) {
        m_afterDialog.stop();
        m_dialogOwner = nullptr;
        m_dialogOpen = false;
    }
    m_presenting = &window;
    bringToFront(window);
    // The tracker takes it as the active window, so that a later report of
    // it from the toolkit runs nothing either.
    m_tracker.activated(&window);
    m_presenting = nullptr;
}

void Program::dialogOpening(FormBase &window)
{
    m_afterDialog.stop();
    m_dialogOwner = &window;
    m_dialogOpen = true;
}

void Program::dialogClosed(FormBase &window)
{
    if (m_dialogOwner != &window)
        return;
    m_dialogOpen = false;
    if (m_ended || window.isHidden()) {
        m_dialogOwner = nullptr;
        return;
    }
    window.raise();
    window.activateWindow();
    // The window manager's own choice of the next active window comes
    // within a moment of the dialog's end.
    m_afterDialog.start();
}

void Program::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_tracker.stop();
    for (FormBase *w : {static_cast<FormBase *>(m_form4.get()), static_cast<FormBase *>(m_form3.get()),
                        static_cast<FormBase *>(m_form2.get()), static_cast<FormBase *>(m_form1.get())}) {
        if (w)
            w->hide();
    }
    m_quit();
}

void Program::toolkitActivated(FormBase &window)
{
    if (m_ended || window.isHidden())
        return;
    coverBehind(window);
    if (m_dialogOwner && &window != m_dialogOwner) {
        // Handed the focus while, or just after, the owner's dialog was
        // open: not the user's doing. Back to the owner once it is closed.
        if (!m_dialogOpen)
            m_dialogOwner->activateWindow();
        return;
    }
    if (&window == m_dialogOwner && !m_dialogOpen) {
        m_afterDialog.stop();
        m_dialogOwner = nullptr;
    }
    activate(window);
}

void Program::windowClosed(FormBase &window)
{
    m_tracker.closed(&window);
}

void Program::windowMoved(FormBase &window)
{
    // A window manager may maximise a window only after it is active.
    if (!m_ended && window.isVisible() && window.isActiveWindow())
        coverBehind(window);
}

void Program::coverBehind(const FormBase &front)
{
    // The active window is in front. Of the windows before it in the
    // sequence, the start and the calibration window are left behind for
    // good once the user goes on: what they keep to show themselves again
    // is given back while the one in front covers them. Not the parameter
    // window: "RIPRENDI" brings it back before every plot, and making its
    // store anew and painting every control again would slow that click.
    if (front.isMinimized())
        return;
    const FormBase *const sequence[] = {m_form1.get(), m_form2.get(), m_form3.get(), m_form4.get()};
    FormBase *const leftBehind[] = {m_form1.get(), m_form2.get()};
    // Its frame covers too; what is given back is the client area's.
    const QRect cover = front.frameGeometry();
    for (size_t i = 0; i < std::size(leftBehind) && sequence[i] != &front; ++i) {
        FormBase *window = leftBehind[i];
        if (window && window->isVisible() && !window->isMinimized() && cover.contains(window->geometry()))
            window->setCovered();
    }
}

void Program::activate(FormBase &window)
{
    // While a window is being presented, its activation, reported by the
    // toolkit at once or later by the program, runs nothing.
    if (m_tracker.activated(&window) && &window != m_presenting)
        window.Form_Activate();
}

} // namespace app

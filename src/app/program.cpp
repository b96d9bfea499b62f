#include "app/program.h"

#include "start/form1.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include "lesson/lessonfile.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

#include <iterator>
#include <utility>

namespace app {

namespace {

// Sees every press of a mouse button or a key the application delivers, and
// reports the ones that reach one of the program's windows (not a dialog).
class InputWatch final : public QObject
{
public:
    explicit InputWatch(std::function<void(FormBase &)> report)
        : m_report(std::move(report))
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            if (watched->isWidgetType()) {
                if (auto *window = qobject_cast<FormBase *>(static_cast<QWidget *>(watched)->window()))
                    m_report(*window);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(FormBase &)> m_report;
};

} // namespace

Program::Program(std::function<void()> quit)
    : m_quit(std::move(quit))
    , m_inputWatch(std::make_unique<InputWatch>([this](FormBase &window) { userInput(window); }))
{
    if (!m_quit)
        m_quit = [] { QCoreApplication::exit(0); };
}

Program::~Program()
{
    m_document.flush();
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
        m_form3 = std::make_unique<Form3>(*this, *this, m_editor, m_document);
    return *m_form3;
}

Form4 &Program::form4()
{
    if (!m_form4)
        m_form4 = std::make_unique<Form4>(*this, *this, m_editor, m_document);
    return *m_form4;
}

void Program::showCalibration()
{
    show(form2());
}

void Program::showParameters()
{
    if (std::exchange(m_startReopen, false)) {
        // The last run's lesson, as the lesson named at start-up.
        form3();
        form4();
        if (const QString error = m_document.reopenLast(); !error.isEmpty()) {
            ui::messageBox(error, existingForm2());
            show(form3());
            return;
        }
        present(form4());
        return;
    }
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
    if (std::exchange(m_presentOnStart, false))
        form4().presentLesson();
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

void Program::reopenLastOnStart()
{
    m_startReopen = true;
}

void Program::showLesson()
{
    present(form4());
}

void Program::turnOnAtStart(const lesson::Options &on)
{
    m_startOptions = on;
    m_editor.setOptions(withStartOptions(m_editor.lesson().options()));
}

lesson::Options Program::withStartOptions(lesson::Options o) const
{
    o.turnScene = o.turnScene || m_startOptions.turnScene;
    o.scaledAxes = o.scaledAxes || m_startOptions.scaledAxes;
    o.showEquations = o.showEquations || m_startOptions.showEquations;
    return o;
}

void Program::putLesson(const lesson::LessonFile &file, const QString &path)
{
    m_editor.open(file, QFileInfo(path).fileName());
    m_document.adopt(path);
    if (!(m_startOptions == lesson::Options()))
        m_editor.setOptions(withStartOptions(m_editor.lesson().options()));
}

void Program::showPlot()
{
    show(form4());
}

void Program::show(FormBase &window)
{
    if (m_ended)
        return;
    // The program moves on: after a dialog, this is the window to keep in
    // front until the user acts.
    if (m_keepInFront)
        m_keepInFront = &window;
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
    if (m_keepInFront)
        m_keepInFront = &window;
    m_presenting = &window;
    bringToFront(window);
    // The tracker takes it as the active window, so that a later report of
    // it from the toolkit runs nothing either.
    m_tracker.activated(&window);
    m_presenting = nullptr;
}

void Program::dialogOpening(FormBase &window)
{
    if (m_dialogsOpen++ == 0)
        m_dialogOwner = &window;
}

void Program::dialogClosed(FormBase &window)
{
    if (m_dialogsOpen == 0 || --m_dialogsOpen > 0)
        return;
    FormBase *owner = std::exchange(m_dialogOwner, nullptr);
    if (!owner)
        owner = &window;
    if (m_ended || owner->isHidden()) {
        m_keepInFront = nullptr;
        return;
    }
    // What the window manager does with the focus next is its own choice,
    // whenever it comes.
    m_keepInFront = owner;
    owner->raise();
    owner->activateWindow();
}

void Program::userInput(FormBase &window)
{
    if (m_dialogsOpen > 0 || !m_keepInFront || m_ended)
        return;
    m_keepInFront = nullptr;
    // A click on a window behind: the window manager's activation of it
    // came first and was sent back; the user's click brings it now, as the
    // activation it is.
    if (m_tracker.current() != &window && window.isVisible())
        show(window);
}

void Program::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_tracker.stop();
    // The last change kept, if it is not yet: ESCI loses nothing.
    m_document.flush();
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
    if (m_dialogsOpen > 0 && &window != m_dialogOwner) {
        // Handed the focus while the owner's dialog is open: not the
        // user's doing.
        return;
    }
    if (m_keepInFront && &window != m_keepInFront) {
        // After a dialog, before the user has acted: back to the window
        // that is to be in front.
        m_keepInFront->raise();
        m_keepInFront->activateWindow();
        return;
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

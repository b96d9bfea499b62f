#pragma once

#include "app/activation.h"
#include "document/lessondocument.h"
#include "editing/lessoneditor.h"
#include "lesson/lesson.h"

#include "ui/formbase.h"
#include "ui/navigation.h"

#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

class Form1;
class Form2;
class Form3;
class Form4;
class QObject;
class QWidget;
namespace lesson {
struct LessonFile;
}

namespace app {

using ui::FormBase;

// The program, made on top of everything else: the lesson and its editor,
// the four windows, each created the first time it is shown and kept until
// the program ends, the way one window shows the next, and the end of the
// program. The windows know it only as the window kit's host and
// navigation, and write the lesson only through the editor.
class Program final : public ui::WindowHost, public ui::Navigation
{
public:
    // quit runs when the program ends; by default it leaves the event loop.
    explicit Program(std::function<void()> quit = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Start-up: show the start window.
    void start();

    // What the user has set and plotted: the windows draw from it and meet
    // through it rather than through each other.
    lesson::Lesson &lesson() { return m_lesson; }
    const lesson::Lesson &lesson() const { return m_lesson; }
    // The one writer of the lesson, with the changes that can be undone for
    // the whole run.
    editing::LessonEditor &editor() { return m_editor; }
    const QUndoStack &undoStack() const { return m_editor.undoStack(); }

    // Opens the lesson file at the path in place of the plots on the
    // surface, as one step that can be undone: its legend shown, its last
    // plot's values and figure in the parameter window, the colour sequence
    // going on after its last plot. A file that cannot be read gives its
    // message over the parent and changes nothing. True when opened.
    bool openLesson(const QString &path, QWidget *parent = nullptr);
    // The lesson named when the program was started: read and shown with
    // the plot window once the calibration's "OK - continua" has set the
    // screen ratio; a file that cannot be read gives its message then, and
    // the parameter window comes as without a lesson.
    void openLessonOnStart(const QString &path);
    // --presenta: the lesson named at start, once read and shown with the
    // plot window, presented full screen ("Presenta la lezione").
    void presentOnStart() { m_presentOnStart = true; }
    // --riapri: the last run's lesson (LessonDocument::reopenLast) brought
    // back in the same way, as it was, once the calibration is done; when
    // there is none, its message then.
    void reopenLastOnStart();
    // The lesson as a document: its own file, the recent lessons, the lesson
    // kept on disk (off until keepIn is asked).
    document::LessonDocument &document() { return m_document; }
    // The scene's options the command line turns on (--scena,
    // --assi-con-scala, --equazioni): on from the start, and on again over
    // the options of the lesson named at start-up.
    void turnOnAtStart(const lesson::Options &on);

    // The window sequence, as the windows ask for it: each shows the next
    // one without knowing its class.
    void showCalibration() override;
    void showParameters() override;
    void showPlot() override;
    void showLesson() override;

    // The single instance of each window, created (not shown) on first use.
    Form1 &form1();
    Form2 &form2();
    Form3 &form3();
    Form4 &form4();

    // The window if it has been created, else null.
    Form1 *existingForm1() const { return m_form1.get(); }
    Form2 *existingForm2() const { return m_form2.get(); }
    Form3 *existingForm3() const { return m_form3.get(); }
    Form4 *existingForm4() const { return m_form4.get(); }

    // Shows a window: visible (maximised or at normal size as its layout
    // says the first time), in front and active. Runs its activation handler
    // when it was not the active window. Returns at once.
    void show(FormBase &window);

    // A window opens a dialog or a message box (the window kit tells, for
    // every window), and that has closed. While it is open, the window
    // manager's handing the focus to another of the program's windows
    // counts as no activation. Once it has closed, the window is the active
    // one again without its activation handler running, and what the
    // toolkit reports next is the window manager's doing, not the user's,
    // until the user's own input (a press of a mouse button or a key)
    // reaches one of the windows: an activation of another window before
    // that runs nothing and the focus goes back to the window that is to
    // be in front (the dialog's owner, or the one the program has shown
    // since). No clock decides: a save that takes minutes is followed by
    // the same rule as one that takes a moment.
    void dialogOpening(FormBase &window) override;
    void dialogClosed(FormBase &window) override;

    // Ends the program: every window closes and no handler runs any more.
    void end() override;
    bool ended() const override { return m_ended; }

    // The toolkit reports that the window has become the active window.
    void toolkitActivated(FormBase &window) override;
    // The user closed the window from its title bar.
    void windowClosed(FormBase &window) override;
    void windowMoved(FormBase &window) override;

    const ActivationTracker &activation() const { return m_tracker; }

private:
    void activate(FormBase &window);
    // Visible (maximised or at normal size as its layout says the first
    // time), in front and active.
    void bringToFront(FormBase &window);
    // Shows the window without running its activation handler.
    void present(FormBase &window);
    void putLesson(const lesson::LessonFile &file, const QString &path);
    // The window in front covers the windows the program has moved on from.
    void coverBehind(const FormBase &front);
    // The user pressed a mouse button or a key in the window.
    void userInput(FormBase &window);

    std::function<void()> m_quit;
    // Made before the windows and gone after them: they keep references
    // into it.
    lesson::Lesson m_lesson;
    editing::LessonEditor m_editor{m_lesson};
    document::LessonDocument m_document{m_editor};
    ActivationTracker m_tracker;
    bool m_ended = false;
    // The window present() is bringing to the front.
    const FormBase *m_presenting = nullptr;
    // The lesson named at start-up, until the calibration is done.
    bool m_presentOnStart = false;
    lesson::Options withStartOptions(lesson::Options options) const;
    QString m_startLesson;
    bool m_startReopen = false;
    lesson::Options m_startOptions;
    // The window whose dialog is open, and how many of its dialogs are open
    // (a message from within a dialog, say).
    FormBase *m_dialogOwner = nullptr;
    int m_dialogsOpen = 0;
    // Since a dialog closed and until the user's own input: the window to
    // keep in front.
    FormBase *m_keepInFront = nullptr;
    // Reports the user's input to the windows.
    std::unique_ptr<QObject> m_inputWatch;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<Form4> m_form4;
};

} // namespace app

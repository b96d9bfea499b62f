#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;
class QWidget;
namespace editing {
class LessonEditor;
}

// The lesson as a document: the file it is opened from and saved to, the
// lessons opened or saved last, and the lesson kept on disk as it changes
// so that it is never lost (after ESCI, a crash or a power cut it comes
// back with "Riapri l'ultima lezione" or --riapri). Reading and writing go
// through the lesson's file (lesson/lessonfile.h) and so through the one
// save routine; every change of the lesson through the editor.
namespace document {

class BackgroundSave;

// The folder the lesson is kept in: the user's state folder
// ($XDG_STATE_HOME, else ~/.local/state) with the program's name.
QString stateFolder();

class LessonDocument final : public QObject
{
public:
    explicit LessonDocument(editing::LessonEditor &editor);
    ~LessonDocument() override;

    // The lesson's own file: the one last opened or saved; empty before.
    const QString &path() const { return m_path; }
    // Where a dialog for a lesson or its pages starts: the folder lessons
    // were last opened from or saved in, else the documents folder, else
    // the home folder.
    QString folder() const;

    // The file read in place of the lesson, as one step; it becomes the
    // lesson's own and the most recent. The reader's message when it cannot
    // be read, and nothing changed; an empty text when open.
    QString open(const QString &path);
    // The lesson written to the file; it becomes the lesson's own and the
    // most recent. The message when it was not saved, else an empty text.
    QString save(const QString &path);
    // A file read and opened elsewhere (the lesson named at start-up)
    // becomes the lesson's own and the most recent.
    void adopt(const QString &path);

    // What the user is asked and told: the file chosen in the open dialog
    // and opened, a message over the parent if it cannot be; "Salva
    // lezione": to the lesson's own file, asking for a name the first time;
    // "Salva lezione con nome...": always asking. True when done.
    bool askOpen(QWidget *parent);
    bool askSave(QWidget *parent);
    bool askSaveAs(QWidget *parent);
    // A lesson of the recent list opened; one that is no longer there is
    // taken off the list with a message saying so.
    bool openRecent(const QString &path, QWidget *parent);

    // The last lessons opened or saved, the latest first, at most
    // kRecentLessons; those no longer there are taken off.
    static constexpr int kRecentLessons = 10;
    QStringList recent();
    // Where the list is kept from one run to the next; without, it lasts
    // the run only.
    void setSettings(std::unique_ptr<QSettings> settings);

    // Keeps the lesson in the folder from now on: written after every
    // change once the event loop is free (ultima.cono), through the one
    // save routine, so that a file is always whole. What the last run kept
    // becomes the last lesson (precedente.cono) that reopenLast() brings
    // back.
    void keepIn(const QString &folder);
    bool isKept() const { return !m_folder.isEmpty(); }
    // The last run's lesson, as it was; empty when there is none.
    QString lastLessonPath() const;
    // The last run's lesson in place of the current one, as one step, as it
    // was (its options too). The message when there is none or it cannot be
    // read; an empty text when done. askReopenLast tells it over the parent.
    QString reopenLast();
    bool askReopenLast(QWidget *parent);
    // A change not yet written is written now, and waited for (the program
    // ends).
    void flush();

private:
    void changed();
    void write();
    void storeRecent();

    editing::LessonEditor &m_editor;
    QString m_path;
    QString m_folder;
    // The folder lessons were last opened from or saved in.
    QString m_lessonFolder;
    QStringList m_recent;
    std::unique_ptr<QSettings> m_settings;
    // Writes the kept lesson.
    std::unique_ptr<BackgroundSave> m_keeping;
    bool m_dirty = false;
    bool m_writePosted = false;
    bool m_warned = false;
};

} // namespace document

/*
 * Ties the lesson in the editor to its files along two separate paths. Opening and saving by the
 * user end in adopt(), which records the file, its folder and the recent list; the ask functions
 * add dialogs and message boxes around them. Meanwhile the lesson's signals reach changed(), which
 * posts a single write() that hands the lesson's text to a BackgroundSave. That second path does
 * nothing until keepIn() has named a folder, and the recent list lasts beyond the run only after
 * setSettings().
 */
#include "document/lessondocument.h"

#include "document/backgroundsave.h"

#include "editing/lessoneditor.h"
#include "lesson/lessonfile.h"
#include "ui/dialogs.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace document {

namespace {

// The dialogs' texts as the plot window has them.
QString lessonFilter()
{
    return QCoreApplication::translate("Form4", "Lezione di cono-assonometria (*.cono)");
}
const QString kRecentKey = QStringLiteral("lezioniRecenti");
const QString kKeptName = QStringLiteral("ultima.cono");
const QString kLastName = QStringLiteral("precedente.cono");

} // namespace

// An unset or relative XDG_STATE_HOME is passed over, which gives .local/state/cono-assonometria
// under the home folder.
QString stateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/cono-assonometria");
}

LessonDocument::LessonDocument(editing::LessonEditor &editor)
    : m_editor(editor)
{
    const lesson::Lesson *l = &editor.lesson();
    // A braced list needs elements of one type, so each loop holds signals of one signature. The
    // lambdas drop the arguments: any change leads to the whole lesson being written again.
    for (auto signal : {&lesson::Lesson::plotsCleared, &lesson::Lesson::plotsReset, &lesson::Lesson::optionsChanged,
                        &lesson::Lesson::textChanged})
        connect(l, signal, this, [this] { changed(); });
    for (auto signal : {&lesson::Lesson::plotAdded, &lesson::Lesson::plotRemoved, &lesson::Lesson::plotChanged})
        connect(l, signal, this, [this] { changed(); });
}

// Deleting the BackgroundSave waits for the text it already holds. A change whose posted write()
// has not run yet is not among them, so flush() has to come first.
LessonDocument::~LessonDocument() = default;

QString LessonDocument::open(const QString &path)
{
    if (QString error = m_editor.openFile(path); !error.isEmpty())
        return error;
    adopt(path);
    return {};
}

QString LessonDocument::save(const QString &path)
{
    if (QString error = lesson::saveLessonFile(path, lesson::lessonFileOf(m_editor.lesson())); !error.isEmpty())
        return error;
    adopt(path);
    return {};
}

// Called only after the file was read or written, so a failure leaves the path and the list as
// they were. recent() comes first to fetch the stored list, and the path is then moved to the
// front: adopting B with A, B, C stored gives B, A, C.
void LessonDocument::adopt(const QString &path)
{
    const QFileInfo info(path);
    m_path = info.absoluteFilePath();
    m_lessonFolder = info.absolutePath();
    recent();
    m_recent.removeAll(m_path);
    m_recent.prepend(m_path);
    while (m_recent.size() > kRecentLessons)
        m_recent.removeLast();
    storeRecent();
}

// Reads the stored list anew at each call, or keeps the one in memory when there are no settings.
// Paths that are no longer files, duplicates and entries beyond kRecentLessons are dropped.
QStringList LessonDocument::recent()
{
    if (m_settings)
        m_recent = m_settings->value(kRecentKey).toStringList();
    const qsizetype before = m_recent.size();
    m_recent.removeIf([](const QString &path) { return path.isEmpty() || !QFileInfo(path).isFile(); });
    m_recent.removeDuplicates();
    while (m_recent.size() > kRecentLessons)
        m_recent.removeLast();
    // The steps above can only remove entries, so an equal size means an unchanged list and
    // nothing to store.
    if (m_recent.size() != before)
        storeRecent();
    return m_recent;
}

void LessonDocument::storeRecent()
{
    if (!m_settings)
        return;
    m_settings->setValue(kRecentKey, m_recent);
    // Writes the list out now instead of leaving it to QSettings' own later moment.
    m_settings->sync();
}

// Takes ownership of the settings. With settings given, the stored list replaces whatever was
// gathered in memory before.
void LessonDocument::setSettings(std::unique_ptr<QSettings> settings)
{
    m_settings = std::move(settings);
    recent();
}

namespace {

// An empty last folder gives way to the documents folder, but one that no longer exists leads
// straight to the home folder.
QString startFolder(const QString &last)
{
    QString folder = last;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}

} // namespace

QString LessonDocument::folder() const
{
    return startFolder(m_lessonFolder);
}

// False means either a cancelled dialog or a failed opening; only the failure shows a message.
bool LessonDocument::askOpen(QWidget *parent)
{
    ui::OpenRequest request;
    request.title = QCoreApplication::translate("Form4", "Apri lezione");
    request.folder = startFolder(m_lessonFolder);
    request.filters << lessonFilter() << QCoreApplication::translate("Form4", "Tutti i file (*)");
    const std::optional<QString> path = ui::askOpenPath(request, parent);
    if (!path || path->isEmpty())
        return false;
    if (const QString error = open(*path); !error.isEmpty()) {
        ui::messageBox(error, parent);
        return false;
    }
    return true;
}

bool LessonDocument::openRecent(const QString &path, QWidget *parent)
{
    if (!QFileInfo(path).isFile()) {
        // Called for its effect: the file is gone, so reading the list drops it and stores the
        // shorter one.
        recent();
        ui::messageBox(QCoreApplication::translate("LessonDocument",
                                                   "La lezione «%1» non c'è più: è tolta dalle lezioni recenti.")
                           .arg(path),
                       parent);
        return false;
    }
    if (const QString error = open(path); !error.isEmpty()) {
        ui::messageBox(error, parent);
        return false;
    }
    return true;
}

bool LessonDocument::askSave(QWidget *parent)
{
    if (m_path.isEmpty())
        return askSaveAs(parent);
    if (const QString error = save(m_path); !error.isEmpty()) {
        ui::messageBox(error, parent);
        return false;
    }
    return true;
}

bool LessonDocument::askSaveAs(QWidget *parent)
{
    ui::SaveRequest request;
    request.title = QCoreApplication::translate("Form4", "Salva lezione");
    request.folder = startFolder(m_lessonFolder);
    request.fileName = m_path.isEmpty() ? QStringLiteral("lezione.") + QLatin1StringView(lesson::kLessonSuffix)
                                        : QFileInfo(m_path).fileName();
    request.filters << lessonFilter();
    request.suffixes << QString::fromLatin1(lesson::kLessonSuffix);
    const std::optional<ui::SaveAnswer> answer = ui::askSavePath(request, parent);
    if (!answer || answer->path.isEmpty())
        return false;
    // A name without a suffix takes the lesson's ("nome." only its
    // letters), and a name the program changed is asked about again.
    QString path = answer->path;
    // A name with another suffix, such as "nome.txt", keeps it, and the path of an existing folder
    // is not extended.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir()) {
        if (!path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += QLatin1StringView(lesson::kLessonSuffix);
    }
    if (path != answer->path && QFileInfo::exists(path) && !ui::askReplace(path, parent))
        return false;
    if (const QString error = save(path); !error.isEmpty()) {
        ui::messageBox(error, parent);
        return false;
    }
    return true;
}

// Ends any earlier keeping before touching the files: the reset waits for its writer, which could
// otherwise write ultima.cono again after the renaming.
void LessonDocument::keepIn(const QString &folder)
{
    m_keeping.reset();
    m_folder = folder;
    QDir().mkpath(folder);
    // What the last run kept is the last lesson from now on; this run keeps
    // its own beside it.
    std::error_code ignored;
    const std::filesystem::path kept = QDir(folder).filePath(kKeptName).toStdString();
    // Renaming only when ultima.cono exists preserves precedente.cono across a run that kept
    // nothing. Run 1 writes ultima, run 2 renames it and changes nothing, and run 3 still finds
    // run 1's lesson. Errors go into the error code, so a failed renaming doesn't throw.
    if (std::filesystem::is_regular_file(kept, ignored))
        std::filesystem::rename(kept, QDir(folder).filePath(kLastName).toStdString(), ignored);
    m_keeping = std::make_unique<BackgroundSave>(QDir(folder).filePath(kKeptName));
}

QString LessonDocument::lastLessonPath() const
{
    if (m_folder.isEmpty())
        return {};
    const QString path = QDir(m_folder).filePath(kLastName);
    return QFileInfo(path).isFile() ? path : QString();
}

// Goes round adopt() on purpose of the result: m_path and the recent list stay as they are, so
// precedente.cono does not become the file that askSave() writes to.
QString LessonDocument::reopenLast()
{
    const QString path = lastLessonPath();
    if (path.isEmpty())
        return QCoreApplication::translate("LessonDocument", "Non c'è un'ultima lezione da riaprire.");
    const lesson::ReadResult read = lesson::readLessonFile(path);
    if (!read.lesson)
        return read.error;
    m_editor.reopen(*read.lesson);
    return {};
}

bool LessonDocument::askReopenLast(QWidget *parent)
{
    if (const QString error = reopenLast(); !error.isEmpty()) {
        ui::messageBox(error, parent);
        return false;
    }
    return true;
}

void LessonDocument::changed()
{
    if (m_folder.isEmpty())
        return;
    m_dirty = true;
    // Once the event loop is free: after the plot is on the screen, and
    // once for changes that come together.
    if (!std::exchange(m_writePosted, true))
        QTimer::singleShot(0, this, [this] {
            // Cleared before writing, so a change arriving from then on posts a new write. The
            // timer is bound to this object and doesn't fire once it is destroyed.
            m_writePosted = false;
            write();
        });
}

// Writes without waiting for the event loop. A write() still posted then finds m_dirty false and
// returns, unless something changed in between.
void LessonDocument::flush()
{
    write();
    if (m_keeping)
        m_keeping->wait();
}

void LessonDocument::write()
{
    if (!m_dirty || !m_keeping)
        return;
    m_dirty = false;
    // The text here, the disk's sync on the writer's thread.
    QByteArray text = lesson::lessonToJson(lesson::lessonFileOf(m_editor.lesson()));
    // This is the error of an earlier write, since the present text has not been handed over yet.
    QString error = m_keeping->takeError();
    // A text over the limit isn't handed over, so the file keeps the last one that was.
    if (text.size() > lesson::kMaxLessonBytes)
        error = QCoreApplication::translate("LessonDocument", "La lezione è troppo grande per tenerla da parte.");
    else
        m_keeping->save(std::move(text));
    // Said once, on standard error: a message box at every plot would stop
    // the lesson.
    if (!error.isEmpty() && !std::exchange(m_warned, true))
        qWarning("%s", qUtf8Printable(error));
}

} // namespace document

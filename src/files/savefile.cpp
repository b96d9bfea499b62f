#include "files/savefile.h"

#include <QCoreApplication>

#include "files/checkeddevice.h"
#include "files/filekind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The longest name a file can have in the folder, in bytes.
qsizetype longestName(const QByteArray &folder)
{
    const long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : 255;
}

QString isNoFile(const QString &path, Kind kind, bool throughLink)
{
    if (kind == Kind::Folder && !throughLink)
        return QCoreApplication::translate("Files", "«%1» è una cartella: scegliere il nome di un file.")
            .arg(nativePath(path));
    return QCoreApplication::translate("Files", "«%1» è %2%3: scegliere il nome di un file.")
        .arg(nativePath(path), throughLink ? QCoreApplication::translate("Files", "un collegamento a ") : QString(),
             kindName(kind));
}

QString folderMissing(const QString &folder)
{
    return QCoreApplication::translate("Files", "la cartella «%1» non esiste.").arg(nativePath(folder));
}

QString folderClosed(const QString &folder)
{
    return QCoreApplication::translate("Files", "non si può scrivere nella cartella «%1».").arg(nativePath(folder));
}

QString nameTooLong(const QByteArray &name)
{
    return QCoreApplication::translate("Files", "il nome «%1» è troppo lungo.").arg(QFile::decodeName(name));
}

QString cannotReplace(const QString &path)
{
    return QCoreApplication::translate("Files", "non si può sostituire il file «%1».").arg(nativePath(path));
}

QString cannotCreate(const QString &path)
{
    return QCoreApplication::translate("Files", "non si può creare il file «%1».").arg(nativePath(path));
}

// Where a save goes: the name at the end of the path's links, its folder
// and what stands there now; or why it cannot go anywhere.
struct Destination
{
    Resolved target;
    QByteArray folder;  // encoded
    QString folderPath; // absolute, for the messages
    QByteArray name;    // the last part of target.name
    QString refusal;
};

Destination destinationOf(const QString &path)
{
    Destination d;
    d.target = resolve(path);
    const Resolved &t = d.target;
    const bool throughLink = t.links > 0;
    d.folder = folderOf(t.name);
    d.name = baseName(t.name);
    d.folderPath = QFileInfo(QFile::decodeName(t.name)).absolutePath();
    if (t.fault == LinkFault::Loop) {
        d.refusal = QCoreApplication::translate(
                        "Files",
                        "«%1» è un collegamento simbolico che non porta a nessun file: i collegamenti "
                        "formano un ciclo.")
                        .arg(nativePath(path));
    } else if (t.fault == LinkFault::Foreign) {
        d.refusal
            = QCoreApplication::translate("Files",
                                          "«%1» è un collegamento di un altro utente in una cartella condivisa: per "
                                          "sicurezza non lo si segue.")
                  .arg(nativePath(path));
    } else if (t.kind != Kind::Missing && t.kind != Kind::Regular) {
        d.refusal = isNoFile(path, t.kind, throughLink);
    } else if (t.error == ENAMETOOLONG || d.name.size() > longestName(d.folder)) {
        d.refusal = nameTooLong(d.name);
    } else if (t.error != 0 && t.error != EACCES) {
        d.refusal = folderMissing(d.folderPath);
    } else {
        struct stat folder;
        if (::stat(d.folder.constData(), &folder) != 0) {
            d.refusal = errno == EACCES ? folderClosed(d.folderPath) : folderMissing(d.folderPath);
        } else if (!S_ISDIR(folder.st_mode)) {
            d.refusal = folderMissing(d.folderPath);
        } else if (t.kind == Kind::Regular && ::access(t.name.constData(), W_OK) != 0) {
            d.refusal = cannotReplace(path);
        } else if (::access(d.folder.constData(), W_OK | X_OK) != 0) {
            d.refusal = folderClosed(d.folderPath);
        }
    }
    return d;
}

// A name for the temporary file beside the file, that the folder takes.
QByteArray temporaryName(const QByteArray &name, qsizetype longest)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray tail(".");
    for (int i = 0; i < 6; ++i)
        tail += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return '.' + name.left(std::max<qsizetype>(0, longest - 1 - tail.size())) + tail;
}

// Closes what it holds, and removes the temporary file unless it was kept.
struct Temporary
{
    int folder = -1;
    int fd = -1;
    QByteArray name;
    bool kept = false;

    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!kept && !name.isEmpty())
            ::unlinkat(folder, name.constData(), 0);
        if (folder >= 0)
            ::close(folder);
    }
};

bool diskFull(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO;
}

} // namespace

QString writeFailedReason()
{
    return QCoreApplication::translate("Files", "errore di scrittura (il disco potrebbe essere pieno).");
}

Outcome saveFile(const QString &path, const Writer &write)
{
    const Destination d = destinationOf(path);
    if (!d.refusal.isEmpty())
        return Outcome::failed(d.refusal);
    const bool replacing = d.target.kind == Kind::Regular;

    Temporary temporary;
    temporary.folder = ::open(d.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (temporary.folder < 0)
        return Outcome::failed(errno == EACCES ? folderClosed(d.folderPath) : folderMissing(d.folderPath));
    const qsizetype longest = longestName(d.folder);
    for (int attempt = 0; attempt < 100 && temporary.fd < 0; ++attempt) {
        const QByteArray name = temporaryName(d.name, longest);
        temporary.fd = ::openat(temporary.folder, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (temporary.fd >= 0)
            temporary.name = name;
        else if (errno != EEXIST)
            break;
    }
    if (temporary.fd < 0) {
        const int error = errno;
        if (diskFull(error))
            return Outcome::failed(writeFailedReason());
        if (error == EACCES || error == EPERM || error == EROFS)
            return Outcome::failed(folderClosed(d.folderPath));
        return Outcome::failed(cannotCreate(path));
    }
    if (replacing) {
        // The new file as the old one was: its owner where the user may
        // give it, its permissions.
        if (::fchown(temporary.fd, d.target.owner, d.target.group) != 0) {
            // Not the user's to give: the file is the user's.
        }
        if (::fchmod(temporary.fd, mode_t(d.target.mode & 07777)) != 0) {
            // The permissions a new file takes.
        }
    }

    {
        QFile file;
        if (!file.open(temporary.fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            return Outcome::failed(cannotCreate(path));
        CheckedDevice checked(file);
        const Outcome written = write(checked);
        if (written.status == Outcome::Status::Stopped)
            return written;
        if (checked.failed() || file.error() != QFileDevice::NoError)
            return Outcome::failed(writeFailedReason());
        if (written.isFailed())
            return written;
    }
    // On the disk before it takes the name: a crash then leaves the old
    // file or the new one, never a part.
    if (::fsync(temporary.fd) != 0) {
        if (errno != EINVAL && errno != EROFS)
            return Outcome::failed(writeFailedReason());
    }
    const int fd = std::exchange(temporary.fd, -1);
    if (::close(fd) != 0)
        return Outcome::failed(writeFailedReason());
    // What stands at the name is still what was looked at: a pipe or a
    // device put there while the file was written is not replaced either.
    struct stat now;
    if (::fstatat(temporary.folder, d.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!replacing || quint64(now.st_dev) != d.target.device || quint64(now.st_ino) != d.target.inode)
            return Outcome::failed(cannotCreate(path));
    } else if (replacing) {
        return Outcome::failed(cannotCreate(path));
    }
    if (::renameat(temporary.folder, temporary.name.constData(), temporary.folder, d.name.constData()) != 0) {
        const int error = errno;
        if (error == EISDIR)
            return Outcome::failed(isNoFile(path, Kind::Folder, d.target.links > 0));
        if (diskFull(error))
            return Outcome::failed(writeFailedReason());
        if (error == EACCES || error == EPERM)
            return Outcome::failed(replacing ? cannotReplace(path) : folderClosed(d.folderPath));
        return Outcome::failed(cannotCreate(path));
    }
    temporary.kept = true;
    // The new name on the disk too; the file is saved whatever this gives.
    if (::fsync(temporary.folder) != 0) {
        // Some file systems sync no folders.
    }
    return Outcome::done();
}

} // namespace files

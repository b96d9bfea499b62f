/*
 * Follows a name through its symbolic links to what it finally stands for, and tells what kind of
 * thing that is. In resolve() each round looks at the current name with lstat, stops if it is no
 * link, and otherwise lets foreign() judge the link before its target becomes the next name. The
 * result holds either the identity of what was found or the reason for stopping.
 */
#include "files/filekind.h"

#include <QCoreApplication>

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace files {

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Device;
}

namespace {

// Whether following the link (as lstat described it) is refused: a link in
// a sticky folder is followed only when it belongs to the user or to the
// folder's owner, as the system's own protection of links has it.
bool foreign(const QByteArray &link, const struct stat &status)
{
    struct stat folder;
    // In a sticky folder owned by root, user 1000 may follow links of their own or of root, but
    // not those of user 1001. A folder that cannot be examined refuses nothing here.
    if (::stat(folderOf(link).constData(), &folder) != 0)
        return false;
    return (folder.st_mode & S_ISVTX) && status.st_uid != ::geteuid() && status.st_uid != folder.st_uid;
}

} // namespace

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return name.left(slash);
}

QByteArray baseName(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

Resolved resolve(const QString &path)
{
    Resolved r;
    r.name = QFile::encodeName(path);
    while (true) {
        struct stat status;
        if (::lstat(r.name.constData(), &status) != 0) {
            // A missing name is no error: r.name then holds the last name reached, for a dangling
            // link the one it points to.
            r.error = errno == ENOENT ? 0 : errno;
            if (errno == ELOOP)
                r.fault = LinkFault::Loop;
            return r;
        }
        if (!S_ISLNK(status.st_mode)) {
            r.kind = kindOf(status.st_mode);
            r.owner = status.st_uid;
            r.group = status.st_gid;
            r.mode = status.st_mode;
            r.device = status.st_dev;
            r.inode = status.st_ino;
            return r;
        }
        if (r.links == kMaxLinks) {
            r.fault = LinkFault::Loop;
            return r;
        }
        if (foreign(r.name, status)) {
            r.fault = LinkFault::Foreign;
            return r;
        }
        QByteArray target(qsizetype(status.st_size > 0 ? status.st_size : 255) + 1, Qt::Uninitialized);
        ssize_t n;
        // A full buffer may mean a cut target, so it is doubled and read again. The spare byte
        // avoids this normally: a target of 12 bytes leaves a buffer of 13 unfilled.
        while ((n = ::readlink(r.name.constData(), target.data(), size_t(target.size()))) == ssize_t(target.size()))
            target.resize(target.size() * 2);
        if (n < 0) {
            r.error = errno;
            return r;
        }
        target.truncate(n);
        // A relative target counts from the link's own folder: /a/b pointing to c gives /a/c.
        if (!target.startsWith('/'))
            target = folderOf(r.name) + '/' + target;
        r.name = target;
        ++r.links;
    }
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Folder:
        return QCoreApplication::translate("Files", "una cartella");
    case Kind::Pipe:
        return QCoreApplication::translate("Files", "una pipe (FIFO)");
    case Kind::Device:
        return QCoreApplication::translate("Files", "un dispositivo");
    case Kind::Socket:
        return QCoreApplication::translate("Files", "un socket");
    case Kind::Regular:
        return QCoreApplication::translate("Files", "un file");
    case Kind::Missing:
        break;
    }
    return QCoreApplication::translate("Files", "un nome che non esiste");
}

} // namespace files

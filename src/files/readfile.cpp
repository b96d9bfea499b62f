/*
 * Reads a regular file into memory up to a byte limit, or gives back a fault with its reason in
 * Italian. readFile hands the path to readNamed, which resolves the links, turns each bad result
 * into a refusal, then opens the resolved name and checks what it opened before reading. The small
 * builders give the same wording whether a fault shows up while resolving or while opening. Each
 * return after a successful open closes the descriptor first.
 */
#include "files/readfile.h"

#include <QCoreApplication>

#include "files/filekind.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

ReadFile refused(ReadFault fault, const QString &reason)
{
    ReadFile r;
    r.fault = fault;
    r.reason = reason;
    return r;
}

ReadFile missing()
{
    return refused(ReadFault::Missing, QCoreApplication::translate("Files", "il file non esiste."));
}

ReadFile unreadable()
{
    return refused(ReadFault::Unreadable, QCoreApplication::translate("Files", "il file non si può leggere."));
}

ReadFile notAFile(Kind kind)
{
    return refused(ReadFault::NotAFile,
                   QCoreApplication::translate("Files", "non è un file ma %1.").arg(kindName(kind)));
}

ReadFile loop()
{
    return refused(ReadFault::Loop,
                   QCoreApplication::translate("Files",
                                               "è un collegamento simbolico che non porta a nessun file: i "
                                               "collegamenti formano un ciclo."));
}

// The error of a name that could not be looked at or opened.
ReadFile failedWith(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return missing();
    // Besides a ring among the folders on the way, O_NOFOLLOW gives this error when the last name
    // has become a link.
    case ELOOP:
        return loop();
    case ENAMETOOLONG:
        return refused(ReadFault::Unreadable, QCoreApplication::translate("Files", "il nome è troppo lungo."));
    default:
        return unreadable();
    }
}

// A name the file system holds in another encoding than UTF-8 (Latin-1,
// say) comes to the program with its bytes that are not UTF-8 replaced:
// the file a folder shows cannot be found under the name shown.
bool lostItsBytes(const QString &path)
{
    return path.contains(QChar::ReplacementCharacter);
}

ReadFile unencodedName()
{
    return refused(ReadFault::Missing,
                   QCoreApplication::translate("Files",
                                               "il nome del file non è scritto in UTF-8 e il programma non lo può "
                                               "aprire: rinominare il file, per esempio nel gestore dei file."));
}

ReadFile readNamed(const QString &path, qint64 limit)
{
    const Resolved target = resolve(path);
    if (target.fault == LinkFault::Loop)
        return loop();
    if (target.fault == LinkFault::Foreign) {
        return refused(ReadFault::Foreign,
                       QCoreApplication::translate("Files",
                                                   "è un collegamento di un altro utente in una cartella "
                                                   "condivisa: per sicurezza non lo si segue."));
    }
    if (target.error != 0)
        return failedWith(target.error);
    if (target.kind == Kind::Missing) {
        // After a link, the name reported is the far end, since the link itself does exist.
        if (target.links == 0)
            return missing();
        return refused(ReadFault::Missing,
                       QCoreApplication::translate("Files", "è un collegamento a «%1», che non esiste.")
                           .arg(QFile::decodeName(target.name)));
    }
    if (target.kind != Kind::Regular)
        return notAFile(target.kind);

    // Without blocking, should a pipe have taken the name since; and not
    // through a link put there since.
    const int fd = ::open(target.name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failedWith(errno);
    struct stat status;
    // Asked of the descriptor, not the name, so the answer holds for the very file about to be
    // read.
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return unreadable();
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return notAFile(kindOf(status.st_mode));
    }

    ReadFile r;
    // The size is only a hint for the reservation, as the file may grow or report 0. With a limit
    // of 1000, a file of 300 bytes reserves 301 and one of 5000 reserves 1001.
    r.bytes.reserve(qsizetype(std::min<qint64>(std::max<qint64>(status.st_size, 0), limit) + 1));
    char buffer[65536];
    // A file of exactly limit bytes goes round once more, to tell its end from one byte too many.
    while (r.bytes.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return unreadable();
        }
        if (n == 0)
            break;
        // With a limit of 100000, a first read of 65536 is kept whole and a second is cut to
        // 34465, which makes 100001 and ends the loop.
        r.bytes.append(buffer, qsizetype(std::min<qint64>(n, limit + 1 - r.bytes.size())));
    }
    ::close(fd);
    if (r.bytes.size() > limit) {
        return refused(ReadFault::TooLarge,
                       QCoreApplication::translate("Files", "il file è più grande di %1 byte.").arg(limit));
    }
    return r;
}

} // namespace

ReadFile readFile(const QString &path, qint64 limit)
{
    ReadFile r = readNamed(path, limit);
    // Asked only after the read has failed, so a file whose name really holds the replacement
    // character still opens.
    if (r.fault == ReadFault::Missing && lostItsBytes(path))
        return unencodedName();
    return r;
}

} // namespace files

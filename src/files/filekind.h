#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// What a name stands for, as the program reads and saves files: the links
// it is followed one by one in the program itself, so that each can be
// judged before anything is opened.
namespace files {

// What stands at a name once its links are followed.
enum class Kind { Missing, Regular, Folder, Pipe, Device, Socket };

// What a file of this mode (stat's st_mode) is.
Kind kindOf(mode_t mode);

// Why the links were not followed to their end.
enum class LinkFault {
    None,
    // More links in a row than the system follows: a loop, or as good as one.
    Loop,
    // A link in a sticky folder (the system's temporary folder, say) that
    // belongs neither to the user running the program nor to the folder's
    // owner: anybody may have left it there, pointing anywhere.
    Foreign,
};

// The longest chain of links followed, as the system's own limit.
inline constexpr int kMaxLinks = 40;

struct Resolved
{
    // The name at the end of the links, in the file system's encoding: the
    // path itself when it is no link.
    QByteArray name;
    Kind kind = Kind::Missing;
    LinkFault fault = LinkFault::None;
    // The links followed to get there.
    int links = 0;
    // The owner, group and mode of what stands at the name, when it exists.
    unsigned owner = 0;
    unsigned group = 0;
    unsigned mode = 0;
    // Which file it is: its device and inode.
    quint64 device = 0;
    quint64 inode = 0;
    // The system's error when the name could not even be looked at (a
    // folder on the way missing or closed, a name too long); 0 otherwise,
    // a missing name included.
    int error = 0;
};

// Follows the path's links, judging each (see LinkFault); a folder on the
// way may be a link, which the system follows when the name is opened.
Resolved resolve(const QString &path);

// "una cartella", "una pipe (FIFO)", "un dispositivo", "un socket".
QString kindName(Kind kind);

// The folder a name is in ("." for a bare name).
QByteArray folderOf(const QByteArray &name);

// The last part of a name.
QByteArray baseName(const QByteArray &name);

} // namespace files

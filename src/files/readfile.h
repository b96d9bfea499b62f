#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// Why a file was not read.
enum class ReadFault { None, Missing, Loop, Foreign, NotAFile, Unreadable, TooLarge };

struct ReadFile
{
    QByteArray bytes;
    ReadFault fault = ReadFault::None;
    // What went wrong, in Italian, for the user, to follow "«nome» non si
    // può aprire: " ("il file non esiste."); empty when read.
    QString reason;
};

// Reads the file at the path whole. Only a regular file is read: the name
// is looked at before it is opened (a folder, a pipe, a device or a socket
// is refused without opening it, and so without waiting on it), and it is
// opened without blocking and looked at again once open. Links are followed
// as resolve() follows them. A file of more than `limit` bytes is refused
// (TooLarge) once limit + 1 bytes have been read.
ReadFile readFile(const QString &path, qint64 limit);

} // namespace files

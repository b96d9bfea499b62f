#pragma once

#include <QString>

#include <functional>

class QIODevice;

// The one way the program saves a file, whatever it holds (an image, a
// picture, a page, a lesson): written whole beside the old file, then put
// in its place, so that a file of that name is replaced whole or left as
// it was; and what went wrong said with one set of reasons.
namespace files {

// What a writer, and a save, came to.
struct Outcome
{
    enum class Status {
        Done,
        // Nothing saved; the reason says why.
        Failed,
        // Called off by the writer (the user stopped it): nothing saved,
        // nothing to say.
        Stopped,
    };
    Status status = Status::Done;
    // Why it failed, in Italian, for the user: it follows "L'immagine non è
    // stata salvata: " or "La lezione non è stata salvata: ".
    QString reason;

    static Outcome done() { return {}; }
    static Outcome failed(const QString &reason) { return {Status::Failed, reason}; }
    static Outcome stopped() { return {Status::Stopped, {}}; }
    bool isDone() const { return status == Status::Done; }
    bool isFailed() const { return status == Status::Failed; }
};

// Writes the file's contents to the device. Every write is checked on its
// way to the file (a full disk is noticed however the writer itself goes
// on), so a writer need not check them; it gives Failed for a fault of its
// own, Stopped to call the save off.
using Writer = std::function<Outcome(QIODevice &device)>;

// Saves a file at the path:
// - What stands at the name is looked at first. A folder, a pipe (FIFO), a
//   device or a socket is refused and left as it was: a save replaces a
//   file, it does not feed a pipe or a device. A link is written through to
//   the file it leads to, which keeps the link, unless its chain loops,
//   ends at something that is not a file, or holds a link in a sticky
//   folder (the system's temporary folder) that belongs neither to the
//   user nor to the folder's owner (filekind.h).
// - A file the user may not write is not replaced; a name longer than the
//   folder takes, a missing folder or one the user may not write in is
//   said as such.
// - The contents go to a new temporary file in the same folder as the
//   file, each write checked, then flushed and synced to the disk; only
//   then does the temporary file take the name, with the old file's
//   permissions. On any failure the temporary file is removed and the old
//   file stays exactly as it was.
Outcome saveFile(const QString &path, const Writer &write);

// "errore di scrittura (il disco potrebbe essere pieno).": the reason of a
// write the disk refused or cut short.
QString writeFailedReason();

} // namespace files

#pragma once

#include "lesson/lesson.h"
#include "lesson/limits.h"
#include "lesson/plot.h"
#include "lesson/steptext.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// A lesson as a file: JSON in UTF-8, suffix .cono, described in
// docs/lesson-format.md and docs/lesson.schema.json. It holds the plots in
// order, what is shown over them and the lesson's text (a title, and each
// plot's caption and exercise); the screen ratio it was made with is
// kept for information only, since a lesson is always drawn with the
// ratio of the screen it is opened on.
namespace lesson {

// The "formato" every lesson names, and the version of the format this
// program writes and the newest it reads.
inline constexpr const char *kFormatName = "cono-assonometria-lezione";
// Version 1 had no text; version 2 adds it. Both are read.
inline constexpr int kFormatVersion = 2;
// The suffix of a lesson's file name, without the dot.
inline constexpr const char *kLessonSuffix = "cono";
// A larger file is not read (lesson/limits.h).
inline constexpr qint64 kMaxLessonBytes = limits::kFileBytes;

struct LessonFile
{
    // In the order they are drawn. Their ratio is not in the file: it is 0
    // as read, and the screen's own when opened.
    std::vector<Plot> plots;
    // Each plot's text, in the same order. As read, one for each plot (all
    // empty for a version-1 file); to write, a plot past its end has none.
    std::vector<StepText> texts;
    // The lesson's title, empty when it has none (at most
    // limits::kTitleCharacters characters, no NUL).
    QString title;
    Options options;
    // The plane that cuts the last plot's cone ("sezione"), none when the
    // file has none.
    std::optional<SectionPlane> section;
    // The ratio of the screen it was made on, and the program that wrote
    // it, for information; 0 and empty when the file does not say.
    double screenRatio = 0.0;
    QString programVersion;

    // The text of the plot at the index, empty past the end of texts.
    StepText textOf(std::size_t plot) const { return plot < texts.size() ? texts[plot] : StepText(); }
};

// The lesson as it stands, as a file holds it.
LessonFile lessonFileOf(const Lesson &lesson);

// This program's version, as a lesson file records it.
QString programVersion();

// The file's text, in the format's newest version: the format's name and
// version, the version of the program it names (lessonFileOf names this
// one), the options, the screen ratio, the title and the plots with their
// texts; an empty text is left out. Numbers are JSON numbers, written so
// that they read back exactly, whatever the regional settings.
QByteArray lessonToJson(const LessonFile &lesson);

// What reading gives: the lesson, or why there is none, in Italian for the
// user, naming the file and the place ("disegno 3: «q» non è un numero").
struct ReadResult
{
    std::optional<LessonFile> lesson;
    QString error;
};

// Reads a lesson from its text, in version 1 or 2 of the format; fileName
// names it in the messages. Strict: anything wrong refuses the whole
// lesson, except keys it does not know, which are passed over so that a
// later version's additions do no harm. A newer format version is refused
// with a message naming it; so are an empty text, a JSON value that is not
// an object, objects and lists nested deeper than limits::kDepth, a key
// given twice in one object, and a text longer than its limit or holding a
// NUL or half of a UTF-16 surrogate pair.
ReadResult parseLesson(const QByteArray &text, const QString &fileName);

// Reads the file at the path: as parseLesson. Only a regular file is read,
// never waiting on the name (files/readfile.h): a missing file, a folder, a
// pipe, a device, a socket, a link that loops or one another user left in
// a shared folder, a file that cannot be read or is larger than
// kMaxLessonBytes is refused with a message saying which.
ReadResult readLessonFile(const QString &path);

// Writes the lesson to the path the way every file is saved
// (files/savefile.h): an old file at the path is either replaced whole or
// left as it was. A lesson whose file would be larger than kMaxLessonBytes
// is not written, since it would not open. An empty text when saved, else
// what went wrong, in Italian, for the user ("La lezione non è stata
// salvata: ...").
QString saveLessonFile(const QString &path, const LessonFile &lesson);

} // namespace lesson

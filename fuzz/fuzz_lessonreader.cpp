// Coverage-guided fuzzing of the lesson reader, the one place where a file
// from elsewhere becomes plots.
//
// For each input the reader must not crash, and:
//  - it gives a lesson or a message, never both and never neither; the
//    message names the file;
//  - a lesson it gives holds no more plots than the program keeps, every
//    number finite, every figure one of the three, every colour inside the
//    palette, one text for each plot, and every text within its limit in
//    characters, without NUL and without half a surrogate pair;
//  - a lesson it gives, written again, reads back the same, bit for bit,
//    and that text written once more is the same text: what is saved opens
//    again as it was;
//  - it gives the same answer every time for the same input.
#include "lesson/lessonfile.h"
#include "lesson/limits.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fault(const char *what, const QByteArray &input)
{
    std::fprintf(stderr, "lesson reader fault: %s\ninput: %s\n", what, input.left(400).constData());
    std::abort();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A text as the reader may give one: at most `limit` characters, no NUL,
// every surrogate in a pair.
bool fairText(const QString &text, int limit)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
        if (text[i].isNull())
            return false;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return characters <= limit;
}

bool samePlots(const lesson::LessonFile &a, const lesson::LessonFile &b)
{
    if (a.plots.size() != b.plots.size() || !(a.options == b.options) || !sameBits(a.screenRatio, b.screenRatio)
        || a.programVersion != b.programVersion || a.title != b.title || a.texts != b.texts)
        return false;
    for (std::size_t i = 0; i < a.plots.size(); ++i) {
        const lesson::Plot &x = a.plots[i];
        const lesson::Plot &y = b.plots[i];
        if (x.figure != y.figure || x.paletteIndex != y.paletteIndex || !sameBits(x.q, y.q) || !sameBits(x.m, y.m)
            || !sameBits(x.p, y.p) || !sameBits(x.alfa, y.alfa) || !sameBits(x.beta, y.beta))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("prova.cono");
    const lesson::ReadResult read = lesson::parseLesson(input, name);

    if (read.lesson.has_value() == !read.error.isEmpty())
        fault("a lesson and a message, or neither", input);
    if (!read.lesson) {
        if (!read.error.startsWith(QStringLiteral("La lezione «prova.cono» non si può aprire: ")))
            fault("the message does not name the file", input);
        if (lesson::parseLesson(input, name).error != read.error)
            fault("two readings give two messages", input);
        return 0;
    }

    const lesson::LessonFile &l = *read.lesson;
    if (l.plots.size() > std::size_t(lesson::Lesson::kMaxPlots))
        fault("more plots than the program keeps", input);
    if (!std::isfinite(l.screenRatio))
        fault("a screen ratio not finite", input);
    for (const lesson::Plot &p : l.plots) {
        if (!std::isfinite(p.q) || !std::isfinite(p.m) || !std::isfinite(p.p) || !std::isfinite(p.alfa)
            || !std::isfinite(p.beta))
            fault("a number not finite", input);
        if (p.figure != geometry::Figure::Ellipse && p.figure != geometry::Figure::Hyperbola
            && p.figure != geometry::Figure::Parabola)
            fault("a figure not known", input);
        if (p.paletteIndex < 0 || p.paletteIndex > 15)
            fault("a colour outside the palette", input);
    }
    if (l.texts.size() != l.plots.size())
        fault("not one text for each plot", input);
    if (!fairText(l.title, lesson::limits::kTitleCharacters))
        fault("a title past its limit, with a NUL or half a pair", input);
    for (const lesson::StepText &t : l.texts) {
        if (!fairText(t.caption, lesson::limits::kCaptionCharacters)
            || !fairText(t.exercise, lesson::limits::kExerciseCharacters))
            fault("a caption or an exercise past its limit, with a NUL or half a pair", input);
    }

    const QByteArray written = lesson::lessonToJson(l);
    const lesson::ReadResult again = lesson::parseLesson(written, name);
    if (!again.lesson)
        fault("the lesson written again does not read back", input);
    if (!samePlots(l, *again.lesson))
        fault("the lesson written again reads back otherwise", input);
    if (lesson::lessonToJson(*again.lesson) != written)
        fault("written twice, two texts", input);
    return 0;
}

/*
 * Turns lessons into indented JSON text and back, and moves that text to and from disk. Reading is
 * strict and goes in stages: size, blank text, nesting depth, syntax, repeated keys, and then the
 * fields one by one. The first fault stops it and becomes an Italian message that names the place
 * or the key. Each stage leans on the ones before it, above all the search for repeated keys,
 * which walks the raw bytes and needs them to be valid JSON already. Writing goes the other way
 * through the same key names and refuses a text too big to be read back.
 */
#include "lesson/lessonfile.h"

#include <QCoreApplication>

#include "geometry/figures.h"

#include "common/programinfo.h"
#include "files/readfile.h"
#include "files/savefile.h"
#include "lesson/limits.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace lesson {

namespace {

// The keys of the file, in Italian like everything the user reads.
const QLatin1StringView kFormat("formato");
// These names are shared by readLesson and lessonToJson, so renaming one keeps the two in step but
// makes the key unknown in files already written. The plot's numbers (q, m, p, alfa, beta) have no
// constant here: they are spelled out once in readPlot and once in lessonToJson and must change
// together.
const QLatin1StringView kVersion("versione");
const QLatin1StringView kProgram("programma");
const QLatin1StringView kScreenRatio("rapportoSchermo");
const QLatin1StringView kOptions("opzioni");
const QLatin1StringView kLegend("legenda");
const QLatin1StringView kAxisNames("nomiAssi");
// The presentation's steps each alone; written only when they are.
const QLatin1StringView kStepsAlone("passiDaSoli");
// The scene's options, written only when on: a lesson without them reads as
// before.
const QLatin1StringView kTurnScene("giraScena");
const QLatin1StringView kScaledAxes("assiConScala");
const QLatin1StringView kHideOwnLines("nascondiAssiDisegni");
const QLatin1StringView kEquations("equazioni");
const QLatin1StringView kConeEquations("equazioniConi");
const QLatin1StringView kPlots("disegni");
const QLatin1StringView kFigure("figura");
const QLatin1StringView kColour("colore");
// The text, from version 2.
const QLatin1StringView kTitle("titolo");
const QLatin1StringView kCaption("didascalia");
const QLatin1StringView kExercise("esercizio");
// The plane that cuts the last plot's cone, when there is one: a key that
// older readers pass over.
const QLatin1StringView kSection("sezione");
const QLatin1StringView kSectionHeight("quota");
const QLatin1StringView kSectionAngle("angolo");
const QLatin1StringView kSectionAxis("asse");
// The first version with the text.
constexpr int kTextVersion = 2;

// The palette the plots' colours index (the drawing surface's 16 colours).
constexpr int kPaletteSize = limits::kPaletteSize;

// A figure is written by its option button's caption.
QString nameOf(geometry::Figure figure)
{
    return QString::fromLatin1(geometry::figureCaption(figure));
}

// The inverse of nameOf: none when the name is no figure's caption, which readPlot reports as a
// fault. The captions are therefore part of the file format, and changing one would leave older
// lessons with a figure nobody knows.
std::optional<geometry::Figure> figureNamed(const QString &name)
{
    return geometry::figureOfCaption(name.toStdString());
}

QString quoted(QLatin1StringView key)
{
    return QStringLiteral("«%1»").arg(key);
}

// A fault found while reading: where, and what.
struct Fault
{
    // Ready to show to the user. The read functions return an optional Fault: none means the value
    // was read, or was optional and absent, and anything else is passed straight up to
    // parseLesson, which puts the file's name before it.
    QString text;
};

// The line and column of a byte offset, counted from 1.
QString placeOf(const QByteArray &text, qsizetype offset)
{
    // An offset past the end is brought back to the end, so the loops below stay inside the text
    // whatever the parser reports.
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // Columns in characters: UTF-8 continuation bytes do not count, nor
    // does a byte order mark, which no editor shows.
    if (lineStart == 0 && text.startsWith("\xef\xbb\xbf"))
        lineStart = std::min<qsizetype>(3, offset);
    int column = 1;
    for (qsizetype i = lineStart; i < offset; ++i) {
        // Continuation bytes have the form 10xxxxxx. An "é" is the bytes c3 a9: c3 masked with c0
        // gives c0 and counts, a9 gives 80 and does not, so the column moves by one.
        if ((uchar(text[i]) & 0xc0) != 0x80)
            ++column;
    }
    return QCoreApplication::translate("Lesson", "riga %1, colonna %2").arg(line).arg(column);
}

// Words the parser's error for the user. The errors with a message of their own are settled first,
// and only the rest are tested for a cut file; whatever remains is plain invalid JSON at a place.
QString syntaxFault(const QByteArray &text, const QJsonParseError &error)
{
    // Where the text stops short of its end, the file was cut.
    qsizetype end = text.size();
    // Trailing blanks are not counted as text, so a file cut after a bracket and then ended by a
    // newline still reads as cut. With eight bytes of JSON and a newline the size is 9 and `end`
    // is 8, and an error at 8 or 9 means that the text ran out.
    while (end > 0 && QByteArrayView(" \t\r\n").contains(text[end - 1]))
        --end;
    switch (error.error) {
    case QJsonParseError::IllegalNumber:
        return QCoreApplication::translate("Lesson",
                                           "%1: un numero non è un numero finito o non è scritto come JSON lo scrive.")
            .arg(placeOf(text, error.offset));
    case QJsonParseError::GarbageAtEnd:
        return QCoreApplication::translate("Lesson", "%1: c'è altro testo dopo la fine della lezione.")
            .arg(placeOf(text, error.offset));
    case QJsonParseError::IllegalUTF8String:
        return QCoreApplication::translate("Lesson", "%1: il testo non è in UTF-8.").arg(placeOf(text, error.offset));
    default:
        break;
    }
    if (error.offset >= end)
        return QCoreApplication::translate("Lesson",
                                           "il file si interrompe prima della fine della lezione (è troncato?).");
    return QCoreApplication::translate("Lesson", "%1: il testo non è JSON valido.").arg(placeOf(text, error.offset));
}

// The four characters JSON allows between its tokens. An empty text also passes parseLesson's
// all_of test with it, so a file of no bytes and a file of blanks get the same message.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where objects and lists first nest deeper than a lesson may (the offset
// of the bracket that goes too deep), or -1. Brackets inside strings do not
// count; the text need not be JSON.
qsizetype tooDeep(const QByteArray &text)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped whole, so an escaped quote does not end
            // the string and the second of two backslashes does not escape what follows.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Depth is raised before it is compared, so exactly limits::kDepth open brackets are
            // accepted and the next one is returned as the fault's place.
            if (++depth > limits::kDepth)
                return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return -1;
}

// Appends one code point as one to four UTF-8 bytes. U+00E9 falls in the two-byte range: c0 | (e9
// >> 6) is c3 and 80 | (e9 & 3f) is a9. A lone surrogate goes through the three-byte branch like
// any other value; that does no harm to comparing keys, where it only has to come out the same
// each time.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

// The string that starts with the quote at `i` of valid JSON, its escapes
// undone; `i` is left on its closing quote.
std::string jsonString(const QByteArray &text, qsizetype &i)
{
    std::string out;
    // Reads four hex digits without checking them, which holds because duplicateKey runs only
    // after the parser has accepted the text.
    const auto hex4 = [&](qsizetype at) { return char32_t(text.mid(at, 4).toUInt(nullptr, 16)); };
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Valid JSON has a character after each backslash, so this step stays inside the text.
        const char e = text[++i];
        switch (e) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            char32_t c = hex4(i + 1);
            // Leaves `i` on the last hex digit; the loop's own step then moves past it.
            i += 4;
            if (c >= 0xd800 && c < 0xdc00 && text.mid(i + 1, 2) == "\\u") {
                const char32_t low = hex4(i + 3);
                if (low >= 0xdc00 && low < 0xe000) {
                    c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
                    i += 6;
                }
            }
            appendUtf8(out, c);
            break;
        }
        default:
            // The quote, the backslash and the slash stand for themselves.
            out += e;
            break;
        }
    }
    return out;
}

// The first key given twice in one object of valid JSON: where, and which.
struct Duplicate
{
    qsizetype offset = -1;
    QString key;
};

Duplicate duplicateKey(const QByteArray &text)
{
    struct Frame
    {
        // True for an object, false for a list, whose strings are never keys.
        bool object = false;
        std::unordered_set<std::string> keys;
    };
    std::vector<Frame> frames; // kept, with their room, as the depth goes up and down
    int depth = 0;
    // True only where the next string would be a key: just after an opening brace, or after a
    // comma directly inside an object.
    bool expectKey = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const qsizetype start = i;
            // Every string is decoded, values too, because this is also what carries `i` past it:
            // brackets, commas and colons inside a string must not reach the branches below.
            std::string s = jsonString(text, i);
            if (expectKey && depth > 0 && frames[size_t(depth - 1)].object) {
                if (!frames[size_t(depth - 1)].keys.insert(std::move(s)).second) {
                    // The decoded key was given to the set by move and can no longer be relied on,
                    // so it is decoded again from its opening quote, with a separate index.
                    qsizetype back = start;
                    return {start, QString::fromStdString(jsonString(text, back))};
                }
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            // A frame is added only when this depth is reached for the first time. Otherwise the
            // old one is used again, and its keys must be cleared or two plots side by side in the
            // list would seem to repeat each other's keys.
            if (size_t(depth) == frames.size())
                frames.emplace_back();
            frames[size_t(depth)].object = c == '{';
            frames[size_t(depth)].keys.clear();
            ++depth;
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            --depth;
            expectKey = false;
        } else if (c == ',') {
            // Asks the innermost open bracket, since a list may just have closed. In {"a": ["x",
            // "x"], "b": 1} the comma inside the list expects no key, so the two "x" are not
            // compared, while the one after the list expects "b".
            expectKey = depth > 0 && frames[size_t(depth - 1)].object;
        } else if (c == ':') {
            expectKey = false;
        }
    }
    return {};
}

// What a JSON value alone is, for a text that is one but not an object:
// "un numero", or none when the text is no single JSON value.
QString singleValue(const QByteArray &text)
{
    // The brackets turn a lone value into a list the parser accepts: 42 becomes [42], one element,
    // a number. The text 1, 2 becomes a list of two and gives none, as does anything that still
    // fails to parse.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + text + ']');
    if (!wrapped.isArray() || wrapped.array().size() != 1)
        return {};
    switch (wrapped.array().at(0).type()) {
    case QJsonValue::Double:
        return QCoreApplication::translate("Lesson", "un numero");
    case QJsonValue::String:
        return QCoreApplication::translate("Lesson", "un testo");
    case QJsonValue::Bool:
        return QCoreApplication::translate("Lesson", "true o false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    default:
        return {};
    }
}

// An optional text at the key: a string of at most `limit` characters,
// without NUL, whose UTF-16 surrogates come in pairs. `where` goes before
// the message ("disegno 3: ").
std::optional<Fault> readText(const QJsonObject &o, QLatin1StringView key, int limit, const QString &where,
                              QString &into)
{
    const QJsonValue v = o.value(key);
    // An absent key is no fault and leaves `into` as it was; so does a fault, since the text is
    // assigned only at the very end.
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isString())
        return Fault{where + QCoreApplication::translate("Lesson", "%1 non è un testo.").arg(quoted(key))};
    const QString text = v.toString();
    qsizetype characters = 0;
    // Counts characters, not UTF-16 units: a pair moves `i` twice and `characters` once. A text of
    // three letters and one emoji has five units but counts as four against the limit.
    for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
        const QChar c = text[i];
        if (c.isNull()) {
            return Fault{
                where
                + QCoreApplication::translate("Lesson",
                                              "%1 contiene il carattere nullo (\\u0000), che un testo non può avere.")
                      .arg(quoted(key))};
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            // Reached by a high surrogate with no low one after it, and by a low one with no high
            // one before it, since a proper pair was taken by the branch above.
            return Fault{
                where
                + QCoreApplication::translate("Lesson", "%1 contiene un \\u%2 spaiato, che da solo non è un carattere.")
                      .arg(quoted(key), QString::number(c.unicode(), 16).toUpper())};
        }
    }
    if (characters > limit) {
        return Fault{where
                     + QCoreApplication::translate("Lesson", "%1 ha %2 caratteri, più dei %3 che può avere.")
                           .arg(quoted(key))
                           .arg(characters)
                           .arg(limit)};
    }
    into = text;
    return std::nullopt;
}

// The plot at the position (from 1) of the list, and its text from the
// version that has it.
std::optional<Fault> readPlot(const QJsonValue &value, int number, int version, Plot &plot, StepText &text)
{
    const QString where = QCoreApplication::translate("Lesson", "disegno %1: ").arg(number);
    if (!value.isObject())
        return Fault{where + QCoreApplication::translate("Lesson", "non è un oggetto JSON ({ ... }).")};
    const QJsonObject o = value.toObject();

    // The figure, the five numbers and the colour must all be there. Missing and of the wrong type
    // get different messages, so undefined is tested before the type.
    const QJsonValue figure = o.value(kFigure);
    if (figure.isUndefined())
        return Fault{where + QCoreApplication::translate("Lesson", "manca %1.").arg(quoted(kFigure))};
    if (!figure.isString())
        return Fault{where + QCoreApplication::translate("Lesson", "%1 non è un testo.").arg(quoted(kFigure))};
    const std::optional<geometry::Figure> known = figureNamed(figure.toString());
    if (!known) {
        return Fault{where
                     + QCoreApplication::translate("Lesson", "la figura «%1» non è Ellisse, Iperbole o Parabola.")
                           .arg(figure.toString())};
    }
    plot.figure = *known;

    // Pairs each key with the field it fills, so one loop gives all five the same checks and
    // messages. The fields are written as they pass: after a fault the plot is half filled, and
    // readLesson drops it.
    const struct
    {
        QLatin1StringView key;
        double *into;
    } numbers[] = {
        {QLatin1StringView("q"), &plot.q},       {QLatin1StringView("m"), &plot.m},
        {QLatin1StringView("p"), &plot.p},       {QLatin1StringView("alfa"), &plot.alfa},
        {QLatin1StringView("beta"), &plot.beta},
    };
    for (const auto &n : numbers) {
        const QJsonValue v = o.value(n.key);
        if (v.isUndefined())
            return Fault{where + QCoreApplication::translate("Lesson", "manca %1.").arg(quoted(n.key))};
        if (!v.isDouble())
            return Fault{where + QCoreApplication::translate("Lesson", "%1 non è un numero.").arg(quoted(n.key))};
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return Fault{where
                         + QCoreApplication::translate("Lesson", "%1 non è un numero finito.").arg(quoted(n.key))};
        *n.into = d;
    }

    const QJsonValue colour = o.value(kColour);
    if (colour.isUndefined())
        return Fault{where + QCoreApplication::translate("Lesson", "manca %1.").arg(quoted(kColour))};
    // JSON has no integer type, so the colour is read as a double and must equal its own floor: 3
    // and 3.0 pass, 2.5 does not. NaN stands in for a value that is no number.
    const double index = colour.toDouble(std::nan(""));
    if (!colour.isDouble() || !std::isfinite(index) || index != std::floor(index))
        return Fault{where + QCoreApplication::translate("Lesson", "%1 non è un numero intero.").arg(quoted(kColour))};
    // The range is checked on the double, before the cast below narrows it to 16 bits: a value
    // such as 100000 would not fit there.
    if (index < 0 || index >= kPaletteSize) {
        return Fault{where
                     + QCoreApplication::translate("Lesson", "il colore %1 è fuori dalla tavolozza (da 0 a %2).")
                           .arg(QString::number(index, 'g', QLocale::FloatingPointShortest))
                           .arg(kPaletteSize - 1)};
    }
    plot.paletteIndex = std::int16_t(index);
    // A plot in the file has no ratio of its own. The ratio belongs to the screen and travels once
    // for the whole lesson, in screenRatio.
    plot.ratio = 0.0;

    // In a version 1 file these keys are passed over like unknown ones, so even a malformed one
    // does not make the lesson unreadable.
    if (version >= kTextVersion) {
        if (auto fault = readText(o, kCaption, limits::kCaptionCharacters, where, text.caption))
            return fault;
        if (auto fault = readText(o, kExercise, limits::kExerciseCharacters, where, text.exercise))
            return fault;
    }
    return std::nullopt;
}

// An absent flag keeps the value `into` already has, the default of Options when called from
// readLesson. Only true and false are accepted, not 1 or "true".
std::optional<Fault> readOptionalFlag(const QJsonObject &o, QLatin1StringView key, bool &into)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isBool())
        return Fault{
            QCoreApplication::translate("Lesson", "%1: %2 non è true o false.").arg(quoted(kOptions), quoted(key))};
    into = v.toBool();
    return std::nullopt;
}

// "sezione": {"quota": 10, "angolo": 30, "asse": "y"}, each key needed,
// the angle within -90..90 degrees, the axis "y" or "x".
std::optional<Fault> readSection(const QJsonObject &root, std::optional<SectionPlane> &into)
{
    const QJsonValue value = root.value(kSection);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isObject())
        return Fault{
            QCoreApplication::translate("Lesson", "%1 non è un oggetto JSON ({ ... }).").arg(quoted(kSection))};
    const QJsonObject o = value.toObject();
    // Filled aside and copied to `into` only once all three keys are good, so a faulty section
    // never leaves a plane behind.
    SectionPlane plane;
    for (const auto &[key, number, limit] : {std::tuple{kSectionHeight, &plane.h, kSectionMaxHeight},
                                             std::tuple{kSectionAngle, &plane.theta, kSectionMaxAngle}}) {
        // A missing key gives an undefined value, which is not a double, so absent, wrong type and
        // out of range share one message. Both limits are inclusive.
        const QJsonValue v = o.value(key);
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || std::abs(v.toDouble()) > limit) {
            return Fault{QCoreApplication::translate("Lesson", "%1: %2 non è un numero da −%3 a %3.")
                             .arg(quoted(kSection), quoted(key), QString::number(limit, 'g', 7))};
        }
        *number = v.toDouble();
    }
    // A missing axis, or one that is not a string, reads as an empty string and is refused just
    // below.
    const QString axis = o.value(kSectionAxis).toString();
    if (axis != QLatin1String("y") && axis != QLatin1String("x"))
        return Fault{QCoreApplication::translate("Lesson", "%1: %2 non è \"y\" o \"x\".")
                         .arg(quoted(kSection), quoted(kSectionAxis))};
    plane.aboutX = axis == QLatin1String("x");
    into = plane;
    return std::nullopt;
}

// The order matters for the messages: the format name comes first, so some other program's JSON is
// called no lesson at all, and then the version, so a newer lesson is reported as newer and not by
// whichever field has changed since. Unknown keys are ignored.
std::optional<Fault> readLesson(const QJsonObject &root, LessonFile &lesson)
{
    if (root.value(kFormat).toString() != QLatin1StringView(kFormatName)) {
        return Fault{QCoreApplication::translate("Lesson", "non è una lezione di cono-assonometria (%1 non è \"%2\").")
                         .arg(quoted(kFormat), QLatin1StringView(kFormatName))};
    }
    const QJsonValue version = root.value(kVersion);
    const double v = version.toDouble(std::nan(""));
    if (!version.isDouble() || !std::isfinite(v) || v != std::floor(v) || v < 1)
        return Fault{
            QCoreApplication::translate("Lesson", "%1 non è un numero intero da 1 in su.").arg(quoted(kVersion))};
    // Past this test the version is a whole number from 1 to kFormatVersion, so the cast to int
    // handed to readPlot loses nothing.
    if (v > kFormatVersion) {
        return Fault{QCoreApplication::translate(
                         "Lesson",
                         "è scritta nella versione %1 del formato delle lezioni, più recente della %2 che "
                         "questo programma sa leggere: serve un programma più recente.")
                         .arg(QString::number(v, 'g', QLocale::FloatingPointShortest))
                         .arg(kFormatVersion)};
    }

    // Before the text came, its keys were unknown ones, passed over.
    if (v >= kTextVersion) {
        if (auto fault = readText(root, kTitle, limits::kTitleCharacters, QString(), lesson.title))
            return fault;
    }

    const QJsonValue program = root.value(kProgram);
    if (!program.isUndefined() && !program.isString())
        return Fault{QCoreApplication::translate("Lesson", "%1 non è un testo.").arg(quoted(kProgram))};
    // Empty when the key is absent; lessonToJson in turn leaves the key out when this is empty.
    lesson.programVersion = program.toString();

    const QJsonValue ratio = root.value(kScreenRatio);
    if (!ratio.isUndefined()) {
        if (!ratio.isDouble() || !std::isfinite(ratio.toDouble()))
            return Fault{QCoreApplication::translate("Lesson", "%1 non è un numero.").arg(quoted(kScreenRatio))};
        lesson.screenRatio = ratio.toDouble();
    }

    const QJsonValue options = root.value(kOptions);
    if (!options.isUndefined()) {
        if (!options.isObject())
            return Fault{
                QCoreApplication::translate("Lesson", "%1 non è un oggetto JSON ({ ... }).").arg(quoted(kOptions))};
        const QJsonObject o = options.toObject();
        if (auto fault = readOptionalFlag(o, kLegend, lesson.options.showLegend))
            return fault;
        if (auto fault = readOptionalFlag(o, kAxisNames, lesson.options.showAxisNames))
            return fault;
        if (auto fault = readOptionalFlag(o, kStepsAlone, lesson.options.presentStepsAlone))
            return fault;
        // The same check for each of the flags that lessonToJson writes only when on; a false
        // given explicitly is accepted as well.
        for (const auto &[key, flag] :
             {std::pair{kTurnScene, &lesson.options.turnScene}, std::pair{kScaledAxes, &lesson.options.scaledAxes},
              std::pair{kHideOwnLines, &lesson.options.hideOwnLines},
              std::pair{kEquations, &lesson.options.showEquations},
              std::pair{kConeEquations, &lesson.options.showConeEquations}}) {
            if (auto fault = readOptionalFlag(o, key, *flag))
                return fault;
        }
    }

    if (auto fault = readSection(root, lesson.section))
        return fault;

    const QJsonValue plots = root.value(kPlots);
    if (plots.isUndefined())
        return Fault{QCoreApplication::translate("Lesson", "manca %1.").arg(quoted(kPlots))};
    if (!plots.isArray())
        return Fault{QCoreApplication::translate("Lesson", "%1 non è un elenco ([ ... ]).").arg(quoted(kPlots))};
    const QJsonArray list = plots.toArray();
    // Checked before the space is reserved and before any plot is read, so an overlong list costs
    // no further work.
    if (list.size() > Lesson::kMaxPlots) {
        return Fault{QCoreApplication::translate("Lesson", "ha %1 disegni, più dei %2 che il programma può tenere.")
                         .arg(list.size())
                         .arg(Lesson::kMaxPlots)};
    }
    lesson.plots.reserve(size_t(list.size()));
    lesson.texts.reserve(size_t(list.size()));
    int number = 0;
    for (const QJsonValue &value : list) {
        Plot plot;
        StepText text;
        // The number is raised before the call, so messages count plots from 1. Plot and text are
        // appended together, and only when both are good, which keeps the two lists the same
        // length.
        if (auto fault = readPlot(value, ++number, int(v), plot, text))
            return fault;
        lesson.plots.push_back(plot);
        lesson.texts.push_back(std::move(text));
    }
    return std::nullopt;
}

// The reason is joined on after the path has been put in, so a percent sign in the reason is not
// taken for a placeholder.
QString cannotOpen(const QString &path)
{
    return QCoreApplication::translate("Lesson", "La lezione «%1» non si può aprire: ")
        .arg(QDir::toNativeSeparators(path));
}

QString notSaved(const QString &reason)
{
    return QCoreApplication::translate("Lesson", "La lezione non è stata salvata: %1").arg(reason);
}

} // namespace

QString programVersion()
{
    return QString::fromLatin1(common::kProgramVersion);
}

// Copies what a lesson file keeps. The parameters and the colour index are not carried over: they
// belong to the work in progress, not to what has been plotted. The program version is that of the
// running program, not of the file the lesson may have come from.
LessonFile lessonFileOf(const Lesson &lesson)
{
    LessonFile file;
    file.plots = lesson.plots();
    file.texts = lesson.texts();
    file.title = lesson.title();
    file.options = lesson.options();
    file.section = lesson.section();
    file.screenRatio = lesson.ratio();
    file.programVersion = programVersion();
    return file;
}

// Always writes the current format version, even for a lesson read from an older one. Empty texts,
// an empty title and an absent section leave no key, which the reader takes as the same thing.
// Keys come out in QJsonObject's sorted order, not in the order of the inserts.
QByteArray lessonToJson(const LessonFile &lesson)
{
    QJsonArray plots;
    for (std::size_t i = 0; i < lesson.plots.size(); ++i) {
        const Plot &plot = lesson.plots[i];
        const StepText text = lesson.textOf(i);
        QJsonObject o;
        o.insert(kFigure, nameOf(plot.figure));
        o.insert(QLatin1StringView("q"), plot.q);
        o.insert(QLatin1StringView("m"), plot.m);
        o.insert(QLatin1StringView("p"), plot.p);
        o.insert(QLatin1StringView("alfa"), plot.alfa);
        o.insert(QLatin1StringView("beta"), plot.beta);
        o.insert(kColour, int(plot.paletteIndex));
        if (!text.caption.isEmpty())
            o.insert(kCaption, text.caption);
        if (!text.exercise.isEmpty())
            o.insert(kExercise, text.exercise);
        plots.append(o);
    }
    QJsonObject root;
    root.insert(kFormat, QLatin1StringView(kFormatName));
    root.insert(kVersion, kFormatVersion);
    if (!lesson.programVersion.isEmpty())
        root.insert(kProgram, lesson.programVersion);
    root.insert(kScreenRatio, lesson.screenRatio);
    if (!lesson.title.isEmpty())
        root.insert(kTitle, lesson.title);
    // The legend and the axis names are written whether on or off; the other options appear only
    // when on, and their absence reads back as off.
    QJsonObject options{{kLegend, lesson.options.showLegend}, {kAxisNames, lesson.options.showAxisNames}};
    if (lesson.options.presentStepsAlone)
        options.insert(kStepsAlone, true);
    for (const auto &[key, flag] :
         {std::pair{kTurnScene, lesson.options.turnScene}, std::pair{kScaledAxes, lesson.options.scaledAxes},
          std::pair{kHideOwnLines, lesson.options.hideOwnLines}, std::pair{kEquations, lesson.options.showEquations},
          std::pair{kConeEquations, lesson.options.showConeEquations}}) {
        if (flag)
            options.insert(key, true);
    }
    root.insert(kOptions, options);
    if (lesson.section) {
        root.insert(kSection, QJsonObject{{kSectionHeight, lesson.section->h},
                                          {kSectionAngle, lesson.section->theta},
                                          {kSectionAxis, QLatin1StringView(lesson.section->aboutX ? "x" : "y")}});
    }
    root.insert(kPlots, plots);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Either the lesson or the error is set in the result, never both. `fileName` is used only in
// messages, so the text need not come from a file. Nothing partly read gets out: the lesson is
// built in a local and moved into the result after the last check.
ReadResult parseLesson(const QByteArray &text, const QString &fileName)
{
    ReadResult result;
    const auto refuse = [&](const QString &why) {
        result.error = cannotOpen(fileName) + why;
        return result;
    };
    if (text.size() > kMaxLessonBytes) {
        return refuse(QCoreApplication::translate("Lesson", "il file è più grande di %1 MB: non è una lezione.")
                          .arg(kMaxLessonBytes / (1024 * 1024)));
    }
    if (std::all_of(text.begin(), text.end(), isBlank))
        return refuse(QCoreApplication::translate("Lesson", "il file è vuoto."));
    // Comes before the parser, so that excessive nesting gets its own message and place instead of
    // a general syntax error. This is why tooDeep has to cope with text that may not be JSON.
    if (const qsizetype deep = tooDeep(text); deep >= 0) {
        return refuse(
            QCoreApplication::translate("Lesson",
                                        "%1: oggetti ed elenchi annidati più di %2 livelli, più di quanti una "
                                        "lezione ne possa avere.")
                .arg(placeOf(text, deep))
                .arg(limits::kDepth));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // A lone number or string is reported by the parser as an error; it is told apart here,
        // because calling well-formed JSON invalid would mislead the user.
        if (const QString value = singleValue(text); !value.isEmpty()) {
            return refuse(
                QCoreApplication::translate("Lesson",
                                            "non è una lezione: il testo è un solo valore JSON (%1), non un oggetto "
                                            "({ ... }).")
                    .arg(value));
        }
        return refuse(syntaxFault(text, error));
    }
    if (!document.isObject())
        return refuse(
            QCoreApplication::translate("Lesson", "non è una lezione: il testo non è un oggetto JSON ({ ... })."));
    if (const Duplicate twice = duplicateKey(text); twice.offset >= 0) {
        // Both values go in with a single arg call, which replaces them in one pass: a key that
        // itself contains %1 is shown as it is.
        return refuse(
            QCoreApplication::translate("Lesson", "%1: la chiave «%2» compare due volte nello stesso oggetto.")
                .arg(placeOf(text, twice.offset), twice.key));
    }
    LessonFile lesson;
    if (const std::optional<Fault> fault = readLesson(document.object(), lesson))
        return refuse(fault->text);
    result.lesson = std::move(lesson);
    return result;
}

// The limit goes to readFile as well, so a file too large is refused there; its message is worded
// as in parseLesson, which keeps its own size check for callers that bring bytes directly. Other
// read faults pass on the reason readFile gives.
ReadResult readLessonFile(const QString &path)
{
    const files::ReadFile file = files::readFile(path, kMaxLessonBytes);
    if (file.fault == files::ReadFault::TooLarge) {
        return {std::nullopt,
                cannotOpen(path)
                    + QCoreApplication::translate("Lesson", "il file è più grande di %1 MB: non è una lezione.")
                          .arg(kMaxLessonBytes / (1024 * 1024))};
    }
    if (file.fault != files::ReadFault::None)
        return {std::nullopt, cannotOpen(path) + file.reason};
    return parseLesson(file.bytes, path);
}

// Returns an empty string on success and the message to show otherwise.
QString saveLessonFile(const QString &path, const LessonFile &lesson)
{
    const QByteArray text = lessonToJson(lesson);
    // Measured before the path is touched, so a lesson that has grown too large does not replace
    // an earlier file with one that readLessonFile would refuse. The size is that of the finished
    // UTF-8 text, indentation included.
    if (text.size() > kMaxLessonBytes) {
        return notSaved(
            QCoreApplication::translate("Lesson",
                                        "con i suoi testi sarebbe un file più grande di %1 MB, che non si potrebbe "
                                        "riaprire.")
                .arg(kMaxLessonBytes / (1024 * 1024)));
    }
    const files::Outcome saved = files::saveFile(path, [&](QIODevice &device) {
        device.write(text);
        return files::Outcome::done();
    });
    return saved.isFailed() ? notSaved(saved.reason) : QString();
}

} // namespace lesson

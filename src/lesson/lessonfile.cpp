/*
 * Writes a lesson as indented JSON and reads it back, with an Italian message for what goes wrong.
 * Reading runs from readLessonFile to parseLesson, which checks size, syntax and root, then to
 * readLesson and, plot by plot, to readPlot; the first fault ends it. The inner readers return
 * just the reason, and parseLesson puts the file's name in front. Saving turns the lesson into
 * text first and then replaces the file in one go; an empty string returned means success.
 */
#include "lesson/lessonfile.h"

#include "common/programinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

namespace lesson {

namespace {

// The keys of the file, in Italian like everything the user reads.
const QLatin1StringView kFormat("formato");
const QLatin1StringView kVersion("versione");
const QLatin1StringView kProgram("programma");
const QLatin1StringView kScreenRatio("rapportoSchermo");
const QLatin1StringView kOptions("opzioni");
const QLatin1StringView kLegend("legenda");
const QLatin1StringView kAxisNames("nomiAssi");
const QLatin1StringView kPlots("disegni");
const QLatin1StringView kFigure("figura");
const QLatin1StringView kColour("colore");

// The palette the plots' colours index (the drawing surface's 16 colours).
constexpr int kPaletteSize = 16;

// The same table serves writing and reading, so a figure added to it is known in both directions
// at once.
struct FigureName
{
    plot::Figure figure;
    const char *name;
};
// As the parameter window's option buttons name them.
constexpr FigureName kFigureNames[] = {
    {plot::Figure::Ellipse, "Ellisse"},
    {plot::Figure::Hyperbola, "Iperbole"},
    {plot::Figure::Parabola, "Parabola"},
};

// A figure that is not in the table gives an empty name, which figureNamed would refuse on
// reading.
QString nameOf(plot::Figure figure)
{
    for (const FigureName &f : kFigureNames) {
        if (f.figure == figure)
            return QString::fromLatin1(f.name);
    }
    return {};
}

// The match is exact, capitals included: "Ellisse" is found, "ellisse" is not.
std::optional<plot::Figure> figureNamed(const QString &name)
{
    for (const FigureName &f : kFigureNames) {
        if (name == QLatin1StringView(f.name))
            return f.figure;
    }
    return std::nullopt;
}

QString quoted(QLatin1StringView key)
{
    return QStringLiteral("«%1»").arg(key);
}

// A fault found while reading: where, and what.
struct Fault
{
    QString text;
};

// The line and column of a byte offset, counted from 1.
QString placeOf(const QByteArray &text, qsizetype offset)
{
    // The clamp keeps both loops inside the text whatever offset comes in; an offset equal to the
    // size means the place just after the last byte.
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // Columns in characters: UTF-8 continuation bytes do not count.
    int column = 1;
    // For a line starting with "è1", offset 2 is the digit: the first byte of "è" counts, its
    // second does not, and the column is 2.
    for (qsizetype i = lineStart; i < offset; ++i) {
        if ((uchar(text[i]) & 0xc0) != 0x80)
            ++column;
    }
    return QStringLiteral("riga %1, colonna %2").arg(line).arg(column);
}

QString syntaxFault(const QByteArray &text, const QJsonParseError &error)
{
    // Where the text stops short of its end, the file was cut.
    qsizetype end = text.size();
    // White space at the end is left out of the count. For {"q": followed by a line break, end is
    // 5 rather than 6, so an error at offset 5 already counts as a cut file.
    while (end > 0 && QByteArrayView(" \t\r\n").contains(text[end - 1]))
        --end;
    // These three kinds return before the test for a cut file, so they keep their own message even
    // when the error lies at the very end.
    switch (error.error) {
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("%1: un numero non è un numero finito o non è scritto come JSON lo scrive.")
            .arg(placeOf(text, error.offset));
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("%1: c'è altro testo dopo la fine della lezione.").arg(placeOf(text, error.offset));
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("%1: il testo non è in UTF-8.").arg(placeOf(text, error.offset));
    default:
        break;
    }
    if (error.offset >= end)
        return QStringLiteral("il file si interrompe prima della fine della lezione (è troncato?).");
    return QStringLiteral("%1: il testo non è JSON valido.").arg(placeOf(text, error.offset));
}

// The plot at the position (from 1) of the list.
std::optional<Fault> readPlot(const QJsonValue &value, int number, Plot &plot)
{
    const QString where = QStringLiteral("disegno %1: ").arg(number);
    if (!value.isObject())
        return Fault{where + QStringLiteral("non è un oggetto JSON ({ ... }).")};
    const QJsonObject o = value.toObject();

    // An absent key gives an undefined value, which is told apart from a value of the wrong type
    // so that the message can say which it was.
    const QJsonValue figure = o.value(kFigure);
    if (figure.isUndefined())
        return Fault{where + QStringLiteral("manca %1.").arg(quoted(kFigure))};
    if (!figure.isString())
        return Fault{where + QStringLiteral("%1 non è un testo.").arg(quoted(kFigure))};
    const std::optional<plot::Figure> known = figureNamed(figure.toString());
    if (!known) {
        return Fault{where
                     + QStringLiteral("la figura «%1» non è Ellisse, Iperbole o Parabola.").arg(figure.toString())};
    }
    plot.figure = *known;

    // Pairs each key with the field it fills, so the five numbers share one set of checks. A fault
    // midway leaves the plot partly filled; readLesson then returns without adding it to the list.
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
            return Fault{where + QStringLiteral("manca %1.").arg(quoted(n.key))};
        if (!v.isDouble())
            return Fault{where + QStringLiteral("%1 non è un numero.").arg(quoted(n.key))};
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return Fault{where + QStringLiteral("%1 non è un numero finito.").arg(quoted(n.key))};
        *n.into = d;
    }

    const QJsonValue colour = o.value(kColour);
    if (colour.isUndefined())
        return Fault{where + QStringLiteral("manca %1.").arg(quoted(kColour))};
    // The NaN default stands in for a value that is not a number. Whole numbers pass however they
    // are written, so 3.0 is accepted and 3.5 is refused.
    const double index = colour.toDouble(std::nan(""));
    if (!colour.isDouble() || !std::isfinite(index) || index != std::floor(index))
        return Fault{where + QStringLiteral("%1 non è un numero intero.").arg(quoted(kColour))};
    // The range is tested while the index is still a double, because converting a double that does
    // not fit to a 16-bit integer is undefined. The indices 0 to 15 pass.
    if (index < 0 || index >= kPaletteSize) {
        return Fault{where
                     + QStringLiteral("il colore %1 è fuori dalla tavolozza (da 0 a %2).")
                           .arg(QString::number(index, 'g', QLocale::FloatingPointShortest))
                           .arg(kPaletteSize - 1)};
    }
    plot.paletteIndex = std::int16_t(index);
    // The file holds one ratio for the whole lesson and none for a plot, so the plot's own is set
    // to 0 here.
    plot.ratio = 0.0;
    return std::nullopt;
}

// An absent flag is no fault and leaves `into` at the value it came with.
std::optional<Fault> readOptionalFlag(const QJsonObject &o, QLatin1StringView key, bool &into)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isBool())
        return Fault{QStringLiteral("%1: %2 non è true o false.").arg(quoted(kOptions), quoted(key))};
    into = v.toBool();
    return std::nullopt;
}

std::optional<Fault> readLesson(const QJsonObject &root, LessonFile &lesson)
{
    // The format comes first, so that some other JSON file is told it is no lesson rather than
    // that a key is missing. A missing or non-text value reads as an empty string.
    if (root.value(kFormat).toString() != QLatin1StringView(kFormatName)) {
        return Fault{QStringLiteral("non è una lezione di cono-assonometria (%1 non è \"%2\").")
                         .arg(quoted(kFormat), QLatin1StringView(kFormatName))};
    }
    const QJsonValue version = root.value(kVersion);
    const double v = version.toDouble(std::nan(""));
    // The version must be a whole number of at least 1: 0, 1.5 and "1" in quotes are all refused.
    if (!version.isDouble() || !std::isfinite(v) || v != std::floor(v) || v < 1)
        return Fault{QStringLiteral("%1 non è un numero intero da 1 in su.").arg(quoted(kVersion))};
    // A newer version is refused before the remaining keys are looked at; those from 1 up to
    // kFormatVersion are all read by the same code below.
    if (v > kFormatVersion) {
        return Fault{QStringLiteral("è scritta nella versione %1 del formato delle lezioni, più recente della %2 che "
                                    "questo programma sa leggere: serve un programma più recente.")
                         .arg(QString::number(v, 'g', QLocale::FloatingPointShortest))
                         .arg(kFormatVersion)};
    }

    // The program's version is optional. When absent, toString() gives an empty string, and
    // lessonToJson leaves the key out again for an empty one.
    const QJsonValue program = root.value(kProgram);
    if (!program.isUndefined() && !program.isString())
        return Fault{QStringLiteral("%1 non è un testo.").arg(quoted(kProgram))};
    lesson.programVersion = program.toString();

    const QJsonValue ratio = root.value(kScreenRatio);
    // Without this key the ratio keeps the default of LessonFile.
    if (!ratio.isUndefined()) {
        if (!ratio.isDouble() || !std::isfinite(ratio.toDouble()))
            return Fault{QStringLiteral("%1 non è un numero.").arg(quoted(kScreenRatio))};
        lesson.screenRatio = ratio.toDouble();
    }

    const QJsonValue options = root.value(kOptions);
    // The options may be missing as a whole or one by one, while the list of plots further down is
    // required. Keys that are not asked for are ignored.
    if (!options.isUndefined()) {
        if (!options.isObject())
            return Fault{QStringLiteral("%1 non è un oggetto JSON ({ ... }).").arg(quoted(kOptions))};
        const QJsonObject o = options.toObject();
        if (auto fault = readOptionalFlag(o, kLegend, lesson.options.showLegend))
            return fault;
        if (auto fault = readOptionalFlag(o, kAxisNames, lesson.options.showAxisNames))
            return fault;
    }

    const QJsonValue plots = root.value(kPlots);
    if (plots.isUndefined())
        return Fault{QStringLiteral("manca %1.").arg(quoted(kPlots))};
    if (!plots.isArray())
        return Fault{QStringLiteral("%1 non è un elenco ([ ... ]).").arg(quoted(kPlots))};
    const QJsonArray list = plots.toArray();
    // The count is checked before memory is reserved for it. An empty list is a valid lesson
    // without plots.
    if (list.size() > Lesson::kMaxPlots) {
        return Fault{QStringLiteral("ha %1 disegni, più dei %2 che il programma può tenere.")
                         .arg(list.size())
                         .arg(Lesson::kMaxPlots)};
    }
    lesson.plots.reserve(size_t(list.size()));
    int number = 0;
    for (const QJsonValue &value : list) {
        Plot plot;
        // The number goes up before the call, so messages count the plots from 1.
        if (auto fault = readPlot(value, ++number, plot))
            return fault;
        lesson.plots.push_back(plot);
    }
    return std::nullopt;
}

// The start of a message, ending in a colon and a space: the caller appends the reason.
QString cannotOpen(const QString &path)
{
    return QStringLiteral("La lezione «%1» non si può aprire: ").arg(QDir::toNativeSeparators(path));
}

QString notSaved(const QString &reason)
{
    return QStringLiteral("La lezione non è stata salvata: %1").arg(reason);
}

} // namespace

QString programVersion()
{
    return QString::fromLatin1(common::kProgramVersion);
}

// Copies what a lesson file keeps. The parameters and the colour index are not among it, so they
// do not survive saving and opening.
LessonFile lessonFileOf(const Lesson &lesson)
{
    LessonFile file;
    file.plots = lesson.plots();
    file.options = lesson.options();
    file.screenRatio = lesson.ratio();
    file.programVersion = programVersion();
    return file;
}

// The keys and types written here must match what readLesson and readPlot ask for. QJsonObject
// keeps its keys sorted, so the order of the inserts does not show in the text.
QByteArray lessonToJson(const LessonFile &lesson)
{
    QJsonArray plots;
    for (const Plot &plot : lesson.plots) {
        QJsonObject o;
        o.insert(kFigure, nameOf(plot.figure));
        o.insert(QLatin1StringView("q"), plot.q);
        o.insert(QLatin1StringView("m"), plot.m);
        o.insert(QLatin1StringView("p"), plot.p);
        o.insert(QLatin1StringView("alfa"), plot.alfa);
        o.insert(QLatin1StringView("beta"), plot.beta);
        // The palette index goes out as a plain whole number, the form readPlot demands.
        o.insert(kColour, int(plot.paletteIndex));
        plots.append(o);
    }
    QJsonObject root;
    root.insert(kFormat, QLatin1StringView(kFormatName));
    root.insert(kVersion, kFormatVersion);
    if (!lesson.programVersion.isEmpty())
        root.insert(kProgram, lesson.programVersion);
    root.insert(kScreenRatio, lesson.screenRatio);
    root.insert(kOptions, QJsonObject{{kLegend, lesson.options.showLegend}, {kAxisNames, lesson.options.showAxisNames}});
    root.insert(kPlots, plots);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ReadResult parseLesson(const QByteArray &text, const QString &fileName)
{
    ReadResult result;
    // The size is checked before parsing, so an oversized text costs no parsing. A text of exactly
    // kMaxLessonBytes is still accepted.
    if (text.size() > kMaxLessonBytes) {
        result.error = cannotOpen(fileName)
            + QStringLiteral("il file è più grande di %1 MB: non è una lezione.").arg(kMaxLessonBytes / (1024 * 1024));
        return result;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = cannotOpen(fileName) + syntaxFault(text, error);
        return result;
    }
    // A text such as [] parses without error, but an array has no keys to look up.
    if (!document.isObject()) {
        result.error = cannotOpen(fileName) + QStringLiteral("non è una lezione: il testo non è un oggetto JSON ({ ... }).");
        return result;
    }
    // Filled apart from the result and moved into it at the end, so a result with an error carries
    // no half-read lesson.
    LessonFile lesson;
    if (const std::optional<Fault> fault = readLesson(document.object(), lesson)) {
        result.error = cannotOpen(fileName) + fault->text;
        return result;
    }
    result.lesson = std::move(lesson);
    return result;
}

ReadResult readLessonFile(const QString &path)
{
    QFile file(path);
    // A directory is turned away before open() is tried, and gets the same message as a file that
    // cannot be read.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, cannotOpen(path) + QStringLiteral("il file non si può leggere.")};
    }
    // One byte more than the limit tells a file too large, whatever its
    // size says (a pipe has none).
    const QByteArray text = file.read(kMaxLessonBytes + 1);
    // A failed read can return part of the text. Without this test it would go on to the parser
    // and might be reported as a cut file.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, cannotOpen(path) + QStringLiteral("il file non si può leggere.")};
    return parseLesson(text, path);
}

QString saveLessonFile(const QString &path, const LessonFile &lesson)
{
    const QByteArray text = lessonToJson(lesson);
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(), so
    // until then a lesson already saved under this path stays whole.
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return notSaved(QStringLiteral("non si può creare il file «%1».").arg(QDir::toNativeSeparators(path)));
    // A short write counts as a failure too, since it would leave the lesson incomplete.
    if (file.write(text) != text.size() || file.error() != QFileDevice::NoError) {
        // Gives up the temporary file, leaving the earlier one untouched.
        file.cancelWriting();
        return notSaved(QStringLiteral("errore di scrittura (il disco potrebbe essere pieno)."));
    }
    // The writes above may succeed and this still fail, so success is reported only after it.
    if (!file.commit())
        return notSaved(QStringLiteral("errore di scrittura (il disco potrebbe essere pieno)."));
    return {};
}

} // namespace lesson

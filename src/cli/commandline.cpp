/*
 * Turns the program's arguments into one Request: open the windows, export a figure, write a
 * worksheet, print the help or the version, or refuse with a message and an exit status. Raw bytes
 * are checked on argv itself; parse then takes the values of --anima out of the list, checks the
 * arguments' shape, hands the rest to QCommandLineParser and settles combinations, defaults and
 * ranges, returning at the first fault it finds. After the parser has run, options are asked for
 * by their Italian names, and the alias tables bring the English ones to them. The name tables
 * serve several of these steps, so a new option has to be entered in each table that concerns it.
 * The remaining functions compose the texts for help, version and failures.
 */
#include "cli/commandline.h"

#include "geometry/figures.h"

#include "common/programinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

namespace cli {

namespace {

// Starts the refusals, windowsFailedText and unwrittenText. The help and version texts spell the
// name out themselves, so a new name has to be written there too.
const QString kProgram = QStringLiteral("cono-assonometria");

// Options that take a value, and those that do not.
const char *const kValueOptions[] = {"esporta", "figura",     "q",         "m",        "p",          "alfa",
                                     "beta",    "larghezza",  "rapporto",  "formato",  "export",     "figure",
                                     "alpha",   "width",      "ratio",     "format",   "lingua",     "language",
                                     "foglio",  "per-pagina", "worksheet", "per-page", "fotogrammi", "frames",
                                     "durata",  "duration"};
// Both languages are listed here and in kValueOptions because shapeFault compares the name as
// typed, without going through italianName. An option left out of both tables escapes that check,
// and a fault in its shape is then told in the parser's own English words.
const char *const kFlagOptions[] = {"legenda",   "nomi-assi", "legend",   "axis-names",     "help",
                                    "version",   "verticale", "portrait", "orizzontale",    "landscape",
                                    "soluzioni", "solutions", "presenta", "present",        "riapri",
                                    "reopen",    "scena",     "scene",    "assi-con-scala", "scaled-axes",
                                    "equazioni", "equations"};
// The options that shape a worksheet.
const char *const kWorksheetOptions[] = {"per-pagina", "verticale", "orizzontale", "soluzioni"};

// Each option's English name beside its Italian one: either may be given,
// and the program reads the Italian.
struct Alias
{
    // The spelling by which parser.isSet and parser.value are asked throughout this code.
    const char *italian;
    // Accepted on the command line only; the table checks in parse answer with the Italian name
    // even when this one was typed.
    const char *english;
};
// Options spelt alike in both languages, such as q or beta, have no row: namesOf then gives a
// single name and italianName hands the name back as it came.
const Alias kAliases[] = {{"esporta", "export"},
                          {"figura", "figure"},
                          {"alfa", "alpha"},
                          {"larghezza", "width"},
                          {"rapporto", "ratio"},
                          {"formato", "format"},
                          {"legenda", "legend"},
                          {"nomi-assi", "axis-names"},
                          {"lingua", "language"},
                          {"foglio", "worksheet"},
                          {"per-pagina", "per-page"},
                          {"verticale", "portrait"},
                          {"orizzontale", "landscape"},
                          {"soluzioni", "solutions"},
                          {"presenta", "present"},
                          {"riapri", "reopen"},
                          {"fotogrammi", "frames"},
                          {"durata", "duration"},
                          {"scena", "scene"},
                          {"assi-con-scala", "scaled-axes"},
                          {"equazioni", "equations"}};

// The names an option is given by: its Italian one first.
QStringList namesOf(const char *name)
{
    // Given to QCommandLineOption as a whole, the list makes both names one option, so isSet with
    // the Italian name is true when the English one was typed: "figura" gives {"figura",
    // "figure"}.
    QStringList names{QLatin1String(name)};
    for (const Alias &a : kAliases) {
        if (qstrcmp(a.italian, name) == 0)
            names << QLatin1String(a.english);
    }
    return names;
}

// The Italian name of an option given by either of its names.
QString italianName(const QString &given)
{
    // The lookup goes one way only. An Italian name matches no English entry and falls through
    // unchanged, so it does no harm to pass a name that is already Italian.
    for (const Alias &a : kAliases) {
        if (given == QLatin1String(a.english))
            return QLatin1String(a.italian);
    }
    return given;
}
// The options that describe one plot, and those that shape an export.
const char *const kPlotOptions[] = {"figura", "q", "m", "p", "alfa", "beta"};
// Refused in two places: together with --foglio, and when --esporta is absent. The flags scena,
// assi-con-scala and equazioni are left out on purpose of use, since a window request carries them
// as well as an export.
const char *const kExportOptions[] = {"formato", "figura",    "q",        "m",       "p",        "alfa",
                                      "beta",    "larghezza", "rapporto", "legenda", "nomi-assi"};

// The options the toolkit takes for itself before the program reads the
// arguments, with one dash or two.
struct ToolkitOption
{
    // Written without dashes, as wantsNoWindow compares it after cutting one or two of them off.
    const char *name;
    // When true and the argument has no "=", the next argument is this option's value and must be
    // skipped, or it would be counted as a lesson file.
    bool takesValue;
};
// Consulted by wantsNoWindow alone. A toolkit option missing here sends the program to the command
// line, and one with the wrong takesValue shifts the reading of the arguments after it.
const ToolkitOption kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"style", true},           {"stylesheet", true},
    {"display", true},         {"geometry", true},
    {"title", true},           {"name", true},
    {"visual", true},          {"qmljsdebugger", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"testability", false},
};

// Builds a finished refusal, with the program's name put before the line, so callers pass only the
// text that follows the colon. The calls in this code all keep the default status.
Request refuse(const QString &line, int status = kWrongArgument)
{
    Request r;
    r.action = Action::Refuse;
    r.error = kProgram + QStringLiteral(": ") + line;
    r.status = status;
    return r;
}

// The quotation marks are part of a translatable text, so they follow the chosen language like the
// sentence around them.
QString quoted(const QString &text)
{
    return QCoreApplication::translate("Commandline", "«%1»").arg(text);
}

// Takes the bare name from the tables. Which language the user sees depends on the table walked:
// shapeFault passes the name as typed, while the loops over kExportOptions and the like pass the
// Italian one.
QString dashed(const char *name)
{
    return QStringLiteral("--") + QLatin1String(name);
}

// The option an argument names: "--name" or "--name=value"; empty for any
// other argument.
QString optionName(const QString &argument)
{
    if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2)
        return {};
    // For "--q=5" the sign is at position 3, so one character is taken from position 2 and the
    // name is "q". Without a sign the length -1 takes everything to the end.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    return argument.mid(2, equals < 0 ? -1 : equals - 2);
}

// A fault of the arguments' shape, in our words: an option without its
// value, or a flag given one. QCommandLineParser's own texts are English.
QString shapeFault(const QStringList &arguments)
{
    // Position 0 is the program's own name. The scan ends at a bare "--", after which everything
    // is a file name, even if it begins with dashes.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        const QString name = optionName(a);
        if (name.isEmpty())
            continue;
        // An option written with "=" carries its value in itself, even an empty one, so only the
        // form with a space can lack it: in "--figura" as the last argument, i + 1 reaches the
        // size of the list.
        for (const char *v : kValueOptions) {
            if (name == QLatin1String(v) && !a.contains(QLatin1Char('=')) && i + 1 >= arguments.size())
                return QCoreApplication::translate("Commandline", "%1 vuole un valore").arg(dashed(v));
            if (name == QLatin1String(v) && !a.contains(QLatin1Char('=')))
                ++i; // its value, whatever it looks like
        }
        for (const char *f : kFlagOptions) {
            if (name == QLatin1String(f) && a.contains(QLatin1Char('=')))
                return QCoreApplication::translate("Commandline", "%1 non prende un valore").arg(dashed(f));
        }
    }
    // An empty text means no fault; parse tests it with isEmpty before it goes on.
    return {};
}

// Tries the English words first, in exactly this spelling and case, and leaves every other word to
// geometry::figureOfWord. An empty result is what parse turns into the refusal of --figura.
std::optional<geometry::Figure> figureNamed(const QString &name)
{
    // The figures' English names too, beside the Italian words.
    const struct
    {
        const char *word;
        geometry::Figure figure;
    } english[] = {{"ellipse", geometry::Figure::Ellipse},
                   {"hyperbola", geometry::Figure::Hyperbola},
                   {"parabola", geometry::Figure::Parabola}};
    for (const auto &e : english) {
        if (name == QLatin1String(e.word))
            return e.figure;
    }
    return geometry::figureOfWord(name.toStdString());
}

// Whether two names are one file: the same name spelt another way, a link
// to it, a second name of it. False when either is not there.
bool sameFile(const QString &a, const QString &b)
{
    // stat follows symbolic links, so a link and its goal give the same numbers. The inode alone
    // would not do, being unique only within one device. The && order keeps both structures from
    // being read unless both calls have filled them.
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// The length of the UTF-8 sequence at the start of the bytes: 0 when they
// do not start with a valid one (a stray byte, an overlong form, a
// surrogate, beyond U+10FFFF, cut short).
int sequenceLength(const unsigned char *b, std::size_t left)
{
    // The caller must have at least one byte left, as b[0] is read before left is looked at. ASCII
    // bytes end here with length 1.
    if (b[0] < 0x80)
        return 1;
    int length = 0;
    char32_t c = 0, least = 0;
    if ((b[0] & 0xe0) == 0xc0) {
        // The lead byte gives three things: the length, its own bits of the code, and the least
        // code that needs this length. For 0xC3 they are 2, 3 and 0x80.
        length = 2, c = b[0] & 0x1f, least = 0x80;
    } else if ((b[0] & 0xf0) == 0xe0) {
        length = 3, c = b[0] & 0x0f, least = 0x800;
    } else if ((b[0] & 0xf8) == 0xf0) {
        length = 4, c = b[0] & 0x07, least = 0x10000;
    } else {
        // Reached by a continuation byte with no lead before it, 0x80 to 0xBF, and by the bytes
        // from 0xF8 on, which begin no sequence.
        return 0;
    }
    // Must come before the loop, which reads up to b[length - 1]: a sequence cut off by the end of
    // the text would otherwise be read past it.
    if (left < std::size_t(length))
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((b[i] & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds its low six bits. After 0xC3, the byte 0xA9 gives (3 << 6) |
        // 0x29 = 0xE9, the letter é.
        c = (c << 6) | (b[i] & 0x3f);
    }
    // The bit patterns alone let wrong codes through. The bytes 0xC0 0xAF decode to 0x2F, which is
    // below the least value 0x80 for two bytes, so the form is overlong and gives 0.
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return 0;
    return length;
}

// The bytes as a text, those that are not UTF-8 written as \\xNN; nothing
// when all of them are.
std::optional<QString> strayBytesShown(const QByteArray &text)
{
    // Read as unsigned because plain char may be signed: a byte such as 0xE8 would then be
    // negative and pass the test for ASCII.
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.constData());
    const auto size = std::size_t(text.size());
    QByteArray shown;
    bool valid = true;
    // The step is taken inside the loop, by one byte or by a whole sequence. Both are at least 1,
    // so the loop ends.
    for (std::size_t at = 0; at < size;) {
        const int length = sequenceLength(bytes + at, size - at);
        if (length == 0) {
            valid = false;
            // A Latin-1 è before ".cono" is the byte 0xE8. It announces three bytes, but the point
            // is no continuation byte, so the length is 0 and \xE8 is written.
            shown += "\\x" + QByteArray::number(bytes[at], 16).toUpper().rightJustified(2, '0');
            // Only the one bad byte is passed over, not the length it announced, so that valid
            // characters right after it are still shown as they are.
            ++at;
        } else {
            shown.append(text.constData() + at, length);
            at += std::size_t(length);
        }
    }
    if (valid)
        return std::nullopt;
    // By now the collected bytes hold only valid sequences and plain ASCII escapes, so the
    // conversion replaces nothing.
    return QString::fromUtf8(shown);
}

} // namespace

// Works on the raw argv because a QString made from wrong bytes has already lost them, and the
// message could no longer show which they were. It has to be asked before the arguments are turned
// into strings; an empty result means they may be.
std::optional<Request> refuseUnencoded(int argc, const char *const argv[])
{
    // Stops at the first argument that is not valid, and leaves out argv[0], which the user did
    // not give as a value.
    for (int i = 1; i < argc; ++i) {
        if (const std::optional<QString> shown = strayBytesShown(QByteArray(argv[i])))
            return refuse(QCoreApplication::translate("Commandline",
                                                      "%1: l'argomento non è un testo UTF-8 valido: "
                                                      "i nomi dei file e i valori si danno in UTF-8")
                              .arg(quoted(*shown)));
    }
    return std::nullopt;
}

// Needs the request already parsed, since the folder's name matters only when a relative path will
// be completed with it. The folder comes as bytes, for the same reason as the arguments in
// refuseUnencoded.
std::optional<Request> refuseUnencodedFolder(const Request &request, const QByteArray &workingFolder)
{
    // Only these two requests name a target file, and the two lines below read it from whichever
    // of the two parts the action has filled.
    if (request.action != Action::Export && request.action != Action::Worksheet)
        return std::nullopt;
    const QString target = request.action == Action::Export ? request.exportRequest.target
                                                            : request.worksheetRequest.target;
    const QString lessonPath = request.action == Action::Export ? request.exportRequest.lessonPath
                                                                : request.worksheetRequest.lessonPath;
    // One relative path is enough. An export without a lesson has an empty lessonPath, which must
    // not count, hence the test before it is asked whether it is relative.
    const bool relative = QFileInfo(target).isRelative()
                          || (!lessonPath.isEmpty() && QFileInfo(lessonPath).isRelative());
    if (!relative)
        return std::nullopt;
    if (const std::optional<QString> shown = strayBytesShown(workingFolder))
        return refuse(QCoreApplication::translate("Commandline",
                                                  "%1: il nome della cartella di lavoro non è un testo UTF-8 valido: "
                                                  "i nomi dei file e delle cartelle si danno in UTF-8")
                          .arg(quoted(*shown)));
    return std::nullopt;
}

// Checks the shape first and converts afterwards, so the converter's own leniency never decides
// what is accepted. Empty when the text is no number or the number does not fit; no range is
// checked here, that is left to the callers.
std::optional<double> readArgumentNumber(const QString &text)
{
    // One decimal separator, a point or a comma; no digit groups, so that
    // "1,234" is one and a quarter-ish under every setting, never 1234.
    static const QRegularExpression shape(
        QStringLiteral(R"(\A[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?\z)"));
    // The pattern is anchored at both ends, so blanks, units and words such as "nan" or "inf" are
    // turned down: "12,5" and "-3e2" pass, "1.234,5" does not because it has two separators.
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QString c = text;
    // The shape allows one separator at most, so this changes a single character: "12,5" becomes
    // "12.5", which the C locale reads as twelve and a half whatever the regional settings are.
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(c, &ok);
    // The shape puts no limit on the exponent: "1e999" matches it but is beyond a double. Callers
    // can therefore rely on a finite value and need no test for NaN.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// True sends the arguments to the command line, also when they are merely wrong; false lets the
// windows open. It judges only which way to go and explains nothing: what is wrong with an
// argument is told by parse.
bool wantsNoWindow(const QStringList &arguments)
{
    // Anything but the toolkit's own options and one lesson file is for the
    // command line: ours, or a mistake to be told on standard error.
    qsizetype files = 0;
    bool reopen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--")) {
            // Everything after "--" is a file: with the program's name, "--" and one lesson the
            // size is 3 and i is 1, which adds 1.
            files += arguments.size() - i - 1;
            break;
        }
        // A lone "-" and an empty argument count as files too, having no option name to look up.
        if (a.size() < 2 || !a.startsWith(QLatin1Char('-'))) {
            ++files;
            continue;
        }
        // The toolkit takes its options with one dash or two, so either is cut off, together with
        // any "=value": "-platform" and "--platform=offscreen" both give "platform".
        const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1).section(QLatin1Char('='), 0, 0);
        // The language is chosen for the windows as for the command line.
        if (a.startsWith(QLatin1String("--"))
            && (name == QLatin1String("lingua") || name == QLatin1String("language"))) {
            // One named wrongly is refused on the command line.
            if (languageChoice(arguments).isEmpty())
                return true;
            // The language was given as a separate argument; without this step "it" or "en" would
            // be counted as a lesson file.
            if (!a.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        // The windows, with the last lesson.
        if (a == QLatin1String("--riapri") || a == QLatin1String("--reopen")) {
            // Only remembered here, because a lesson file may come before or after the option; the
            // count at the end uses it.
            reopen = true;
            continue;
        }
        bool toolkit = false;
        for (const ToolkitOption &t : kToolkitOptions) {
            if (name == QLatin1String(t.name)) {
                toolkit = true;
                if (t.takesValue && !a.contains(QLatin1Char('=')))
                    ++i;
            }
        }
        // The windows, with the lesson presented, or with the scene's options on.
        if (a.startsWith(QLatin1String("--")) && !a.contains(QLatin1Char('='))) {
            // Only the bare flag with two dashes counts. "--scena=1" is not a toolkit option
            // either, so it reaches the return below and is refused by shapeFault in parse.
            static const char *const kWindowFlags[] = {"presenta",       "present",     "scena",     "scene",
                                                       "assi-con-scala", "scaled-axes", "equazioni", "equations"};
            if (std::any_of(std::begin(kWindowFlags), std::end(kWindowFlags),
                            [&](const char *f) { return name == QLatin1String(f); }))
                continue;
        }
        // Where --esporta, --foglio, --help and unknown options end up: nothing above has claimed
        // them.
        if (!toolkit)
            return true;
    }
    // The last lesson with another is a mistake, told on standard error.
    return files > (reopen ? 0 : 1);
}

// Reads the list directly, without the parser, so wantsNoWindow and parse can both ask it. The
// first --lingua or --language decides. Empty means either that none was given or that its value
// is neither "it" nor "en"; callers that must tell these apart first check that the option is
// there.
QString languageChoice(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        const QString name = optionName(a);
        if (name != QLatin1String("lingua") && name != QLatin1String("language"))
            continue;
        const qsizetype equals = a.indexOf(QLatin1Char('='));
        // value(i + 1) gives an empty text when nothing follows the option, so a missing language
        // is answered like a wrong one.
        const QString value = equals >= 0 ? a.mid(equals + 1) : arguments.value(i + 1);
        if (value == QLatin1String("it") || value == QLatin1String("en"))
            return value;
        return {};
    }
    return {};
}

// --foglio FILE.pdf LEZIONE.cono and its options.
static Request parseWorksheet(const QCommandLineParser &parser, const QString &lessonPath)
{
    // Run from parse only when --foglio is set. Options that mean something for a figure alone are
    // refused here by name rather than passed over in silence.
    for (const char *o : kExportOptions) {
        if (parser.isSet(QLatin1String(o)))
            return refuse(QCoreApplication::translate("Commandline", "%1 si usa solo con --esporta").arg(dashed(o)));
    }
    if (parser.isSet(QStringLiteral("esporta")))
        return refuse(QCoreApplication::translate("Commandline",
                                                  "--foglio e --esporta non si usano insieme: un file alla volta"));
    WorksheetRequest w;
    w.target = parser.value(QStringLiteral("foglio"));
    if (w.target.isEmpty())
        return refuse(QCoreApplication::translate("Commandline", "--foglio: manca il nome del file"));
    // Compared without regard to case, so "FOGLIO.PDF" is accepted. Only what follows the last
    // point counts: "foglio.pdf.txt" has the suffix "txt" and is refused.
    if (QFileInfo(w.target).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return refuse(
            QCoreApplication::translate("Commandline",
                                        "--foglio: %1: il foglio di lavoro è un PDF; il nome deve finire in .pdf")
                .arg(quoted(w.target)));
    if (lessonPath.isEmpty())
        return refuse(QCoreApplication::translate("Commandline",
                                                  "--foglio: manca la lezione da cui fare il foglio (LEZIONE.cono)"));
    // The worksheet would replace the lesson it is made from. Comparing files instead of names
    // also catches a link or another path to the lesson; a target that does not exist yet never
    // matches.
    if (sameFile(w.target, lessonPath))
        return refuse(QCoreApplication::translate("Commandline",
                                                  "--foglio: %1 è la lezione %2: il foglio va scritto in un altro file")
                          .arg(quoted(w.target), quoted(lessonPath)));
    w.lessonPath = lessonPath;
    if (parser.isSet(QStringLiteral("per-pagina"))) {
        const QString text = parser.value(QStringLiteral("per-pagina"));
        const std::optional<double> n = readArgumentNumber(text);
        // The comparison with floor comes before the cast, or 2.5 would be cut to 2 and taken for
        // a valid choice.
        if (!n || *n != std::floor(*n) || !worksheet::isPerPageChoice(int(*n)))
            return refuse(
                QCoreApplication::translate("Commandline", "--per-pagina: %1: le figure per pagina sono 1, 2, 4 o 6")
                    .arg(quoted(text)));
        w.options.perPage = int(*n);
    }
    const bool portrait = parser.isSet(QStringLiteral("verticale"));
    const bool landscape = parser.isSet(QStringLiteral("orizzontale"));
    if (portrait && landscape)
        return refuse(QCoreApplication::translate("Commandline", "--verticale e --orizzontale non si usano insieme"));
    // With neither option landscape stays false, so the page is upright; --verticale only states
    // that default, and serves to refuse the two together.
    w.options.landscape = landscape;
    w.options.solutions = parser.isSet(QStringLiteral("soluzioni"));
    Request r;
    r.action = Action::Worksheet;
    r.worksheetRequest = w;
    return r;
}

// The order of the checks matters: the arguments' shape before the parser, repeated options and
// the language before help and version, then the conflicts between kinds of request, then the
// format, on which the limits of the width depend, and last the plan of the animation. A refusal
// returns at once, so later steps may rely on what earlier ones have established.
Request parse(const QStringList &given)
{
    // --anima takes three values, VALORE DA A, the numbers maybe with a
    // minus sign: they are taken out before the parser sees them.
    QStringList arguments = given;
    // Empty when --anima was not given. Otherwise it holds exactly three texts, so the at(0) to
    // at(2) further down are always within the list.
    std::optional<QStringList> anima;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        const bool named = a == QLatin1String("--anima") || a == QLatin1String("--animate");
        if (!named && !a.startsWith(QLatin1String("--anima=")) && !a.startsWith(QLatin1String("--animate=")))
            continue;
        if (anima)
            return refuse(QCoreApplication::translate("Commandline", "--anima si dà una volta sola"));
        // The values are the three arguments after the option, so i + 3 must still be inside the
        // list. In "program --esporta a.gif --anima alfa 0" i is 3 and the size 6, so one is
        // missing. The form with "=" is refused too, having room for one value only.
        if (!named || i + 3 >= arguments.size())
            return refuse(
                QCoreApplication::translate("Commandline",
                                            "--anima vuole tre valori: VALORE DA A (per esempio --anima alfa 0 360)"));
        anima = arguments.mid(i + 1, 3);
        arguments.remove(i, 4);
        // The removal has drawn the next argument into this place; stepping back lets the loop's
        // ++i look at it, so a second --anima right after the first is still noticed.
        --i;
    }
    QCommandLineParser parser;
    // Letters after a single dash are read one by one as short options, so a long name with one
    // dash is not taken for the long option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // These must stay the Italian half of kValueOptions. The value name "N" is never shown, as
    // helpText is written by hand, but it must not be empty: that is what tells the parser the
    // option takes a value.
    for (const char *v : {"esporta", "figura", "q", "m", "p", "alfa", "beta", "larghezza", "rapporto", "formato",
                          "lingua", "foglio", "per-pagina", "fotogrammi", "durata"})
        parser.addOption(QCommandLineOption(namesOf(v), QString(), QStringLiteral("N")));
    for (const char *f : {"legenda", "nomi-assi", "verticale", "orizzontale", "soluzioni", "presenta", "riapri",
                          "scena", "assi-con-scala", "equazioni"})
        parser.addOption(QCommandLineOption(namesOf(f)));

    // Must come before parser.parse, which would find the same faults but describe them in
    // English.
    if (const QString fault = shapeFault(arguments); !fault.isEmpty())
        return refuse(fault);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString &u = unknown.first();
            return refuse(QCoreApplication::translate("Commandline", "opzione sconosciuta %1 (l'elenco con %2 --help)")
                              .arg(quoted((u.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + u), kProgram));
        }
        // Left for faults that are no unknown option, such as "-q" as the last argument:
        // shapeFault looks only at options with two dashes.
        return refuse(QCoreApplication::translate("Commandline", "argomenti non validi: %1").arg(parser.errorText()));
    }
    // Each option once: a second value would silently take the first's place.
    QStringList seen;
    // The parser lists the names as they were typed, once for each time. Brought to one spelling
    // they show repeats across the languages: "--width 8 --larghezza 9" gives "larghezza" twice,
    // and so do -h and --help for "help".
    for (const QString &given : parser.optionNames()) {
        const QString name = given == QLatin1String("h") ? QStringLiteral("help") : italianName(given);
        if (seen.contains(name))
            return refuse(QCoreApplication::translate("Commandline", "--%1 si dà una volta sola").arg(name));
        seen << name;
    }
    // isSet is asked first because languageChoice is empty also when no language was given, which
    // is no mistake.
    if (parser.isSet(QStringLiteral("lingua")) && languageChoice(arguments).isEmpty())
        return refuse(QCoreApplication::translate("Commandline", "--lingua: %1 non è una lingua; scegliere it o en")
                          .arg(quoted(parser.value(QStringLiteral("lingua")))));
    // Answered before files and combinations are looked at, so --help works beside options that
    // would otherwise conflict; unknown and repeated options have already been refused.
    if (parser.isSet(help)) {
        Request r;
        r.action = Action::Help;
        return r;
    }
    if (parser.isSet(version)) {
        Request r;
        r.action = Action::Version;
        return r;
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(
            QCoreApplication::translate("Commandline", "%1: una sola lezione alla volta").arg(quoted(files[1])));
    // Empty when no lesson was given, and from here on an empty path is the sign for that.
    const QString lessonPath = files.value(0);

    const QString esporta = QStringLiteral("esporta");
    const QString riapri = QStringLiteral("riapri");
    if (parser.isSet(riapri)) {
        if (parser.isSet(esporta))
            return refuse(
                QCoreApplication::translate("Commandline", "--riapri apre le finestre: non si usa con --esporta"));
        if (!lessonPath.isEmpty())
            return refuse(
                QCoreApplication::translate("Commandline", "--riapri riapre l'ultima lezione: %1 non si dà insieme")
                    .arg(quoted(lessonPath)));
    }
    const QString foglio = QStringLiteral("foglio");
    const bool presenta = parser.isSet(QStringLiteral("presenta"));
    if (presenta && (parser.isSet(esporta) || parser.isSet(foglio)))
        return refuse(QCoreApplication::translate("Commandline",
                                                  "--presenta apre le finestre: non si usa con --esporta o --foglio"));
    // Leaves parse for good. It stands before the loop below, which refuses the worksheet's
    // options and must run only when --foglio is absent.
    if (parser.isSet(foglio))
        return parseWorksheet(parser, lessonPath);
    for (const char *o : kWorksheetOptions) {
        if (parser.isSet(QLatin1String(o)))
            return refuse(QCoreApplication::translate("Commandline", "%1 si usa solo con --foglio").arg(dashed(o)));
    }
    if (presenta && lessonPath.isEmpty())
        return refuse(
            QCoreApplication::translate("Commandline", "--presenta: manca la lezione da presentare (LEZIONE.cono)"));
    if (!anima) {
        for (const char *o : {"fotogrammi", "durata"}) {
            if (parser.isSet(QLatin1String(o)))
                return refuse(QCoreApplication::translate("Commandline", "%1 si usa solo con --anima").arg(dashed(o)));
        }
    }
    if (anima && !parser.isSet(esporta))
        return refuse(QCoreApplication::translate("Commandline", "--anima si usa solo con --esporta"));
    // Without a target the request is for the windows, and options that only shape a figure would
    // have no effect there, so they are refused. Of the rest, the scene, the scaled axes and the
    // equations are passed on to the windows.
    if (!parser.isSet(esporta)) {
        for (const char *o : kExportOptions) {
            if (parser.isSet(QLatin1String(o)))
                return refuse(
                    QCoreApplication::translate("Commandline", "%1 si usa solo con --esporta").arg(dashed(o)));
        }
        Request r;
        r.action = Action::Window;
        r.lessonPath = lessonPath;
        r.present = presenta;
        r.reopen = parser.isSet(riapri);
        r.scene = parser.isSet(QStringLiteral("scena"));
        r.scaledAxes = parser.isSet(QStringLiteral("assi-con-scala"));
        r.equations = parser.isSet(QStringLiteral("equazioni"));
        return r;
    }

    ExportRequest e;
    e.target = parser.value(esporta);
    if (e.target.isEmpty())
        return refuse(QCoreApplication::translate("Commandline", "--esporta: manca il nome del file"));
    // "-" is standard output, and a name with no suffix of a format takes
    // the one --formato names.
    const QString suffix = QFileInfo(e.target).suffix();
    // Standard output has no name to take a format from, so "-" starts with none and depends on
    // --formato.
    std::optional<output::Format> format = e.target == QLatin1String("-") ? std::nullopt
                                                                          : output::formatOfSuffix(suffix);
    // A suffix that is known wins, and --formato is then not read: "cono.svg" with "--formato pdf"
    // stays SVG. For a name such as "cono.dat" the option decides.
    if (!format && parser.isSet(QStringLiteral("formato"))) {
        const QString named = parser.value(QStringLiteral("formato"));
        // Both "pdf" and ".pdf" are understood, as the leading point is dropped before the lookup.
        format = output::formatOfSuffix(named.startsWith(QLatin1Char('.')) ? named.mid(1) : named);
        if (!format)
            return refuse(QCoreApplication::translate("Commandline", "--formato: %1 non è un formato; scegliere %2")
                              .arg(quoted(named), output::suffixList()));
    }
    if (!format && e.target == QLatin1String("-"))
        return refuse(QCoreApplication::translate("Commandline",
                                                  "--esporta -: lo standard output vuole il formato, con --formato"));
    if (anima) {
        // The width's unit: pixels for the pictures, centimetres for the vectors.
        const QString s = suffix.toLower();
        // For an animation the format set here stands for the unit and limits of the width used
        // below: a .gif or .mp4 is measured in pixels like a PNG, while the file's real kind
        // remains in the target's suffix.
        if (s == QLatin1String("gif") || s == QLatin1String("webm") || s == QLatin1String("mp4"))
            format = output::Format::Png;
        else if (s == QLatin1String("pdf"))
            format = output::Format::Pdf;
        else if (s == QLatin1String("tex"))
            format = output::Format::Tikz;
        else
            return refuse(
                QCoreApplication::translate("Commandline",
                                            "--esporta: %1: un'animazione si scrive in un file che finisce in "
                                            ".gif, .webm, .mp4, .pdf o .tex")
                    .arg(quoted(e.target)));
    }
    if (!format)
        return refuse(
            QCoreApplication::translate("Commandline", "--esporta: %1: formato sconosciuto; il nome deve finire in %2")
                .arg(quoted(e.target), output::suffixList()));
    // Has to be set before the table of numbers below, which looks the format up to choose the
    // default width in pixels or in centimetres.
    e.format = *format;
    e.lessonPath = lessonPath;
    // The figure is written in place of the file it names: never the lesson
    // it is drawn from.
    if (!lessonPath.isEmpty() && e.target != QLatin1String("-") && sameFile(e.target, lessonPath))
        return refuse(
            QCoreApplication::translate("Commandline",
                                        "--esporta: %1 è la lezione %2: la figura va scritta in un altro file")
                .arg(quoted(e.target), quoted(lessonPath)));

    if (!lessonPath.isEmpty()) {
        // A lesson brings its own plots, so a value for a single plot has nothing to apply to.
        // Options for size, legend and axis names are not in this table and remain allowed.
        for (const char *o : kPlotOptions) {
            if (parser.isSet(QLatin1String(o)))
                return refuse(QCoreApplication::translate("Commandline",
                                                          "%1: i disegni sono quelli della lezione %2; "
                                                          "i valori di un disegno si danno senza lezione")
                                  .arg(dashed(o), quoted(lessonPath)));
        }
    }

    // The one plot: the figure and values given, the others as the
    // parameter window starts. With no figure chosen the plot window draws
    // the ellipse, and so does the command line.
    lesson::Plot &plot = e.plot;
    plot.figure = geometry::Figure::Ellipse;
    if (parser.isSet(QStringLiteral("figura"))) {
        const QString name = parser.value(QStringLiteral("figura"));
        const std::optional<geometry::Figure> figure = figureNamed(name);
        if (!figure)
            return refuse(
                QCoreApplication::translate("Commandline",
                                            "--figura: %1 non è una figura; scegliere ellisse, iperbole o parabola")
                    .arg(quoted(name)));
        plot.figure = *figure;
    }
    // Ties each option to the field it fills and the value it has when not given. The pointers
    // lead into e, so the loop writes the request directly and a new numeric option needs one row
    // here.
    const struct
    {
        const char *name;
        double *value;
        double initial;
    } numbers[] = {{"q", &plot.q, kInitialQ},
                   {"m", &plot.m, kInitialM},
                   {"p", &plot.p, kInitialP},
                   {"alfa", &plot.alfa, kInitialAlfa},
                   {"beta", &plot.beta, kInitialBeta},
                   {"larghezza", &e.width,
                    output::rowOf(e.format).unit == output::WidthUnit::Pixels ? double(kDefaultPixels)
                                                                              : kDefaultCentimetres},
                   {"rapporto", &e.ratio, kDefaultRatio}};
    // Every field receives its initial value before the option is looked at, so none is left
    // unset. Only the form of the number is checked here; width and ratio are held to their limits
    // afterwards.
    for (const auto &n : numbers) {
        *n.value = n.initial;
        const QString name = QLatin1String(n.name);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        const std::optional<double> value = readArgumentNumber(text);
        if (!value)
            return refuse(
                QCoreApplication::translate("Commandline", "%1: %2 non è un numero").arg(dashed(n.name), quoted(text)));
        *n.value = *value;
    }
    // The first plot after start-up takes the first colour of the sequence.
    plot.paletteIndex = 1;

    const QString widthText = quoted(parser.value(QStringLiteral("larghezza")));
    const output::FormatRow &row = output::rowOf(e.format);
    if (row.unit == output::WidthUnit::Pixels) {
        // A picture has whole pixels: 800.5 differs from its floor and is refused, while "8e2" is
        // 800 and passes. The limits come from the format's row, which the help text quotes too.
        if (e.width != std::floor(e.width) || e.width < row.minimum || e.width > row.maximum)
            return refuse(
                QCoreApplication::translate("Commandline",
                                            "--larghezza: %1 fuori dai limiti: per un PNG un numero intero di pixel "
                                            "da %2 a %3")
                    .arg(widthText)
                    .arg(row.minimum)
                    .arg(row.maximum));
    } else if (!(e.width >= row.minimum && e.width <= row.maximum)) {
        return refuse(
            QCoreApplication::translate("Commandline", "--larghezza: %1 fuori dai limiti: da %2 a %3 centimetri")
                .arg(widthText)
                .arg(row.minimum)
                .arg(row.maximum));
    }
    // Written as the negation of the allowed range, both ends included. The message spells the
    // limits out, so it has to be changed together with kMinRatio and kMaxRatio.
    if (!(e.ratio >= kMinRatio && e.ratio <= kMaxRatio))
        return refuse(QCoreApplication::translate("Commandline", "--rapporto: %1 fuori dai limiti: da 0,1 a 10")
                          .arg(quoted(parser.value(QStringLiteral("rapporto")))));
    // The height has the width's bounds too.
    if (row.unit == output::WidthUnit::Pixels) {
        // Width and ratio may each be within bounds and still give too tall a picture: with a
        // ratio of 10 the height is ten times the width. It is rounded to whole pixels before the
        // comparison, so 0.639 times 1000 counts as 639.
        const double height = std::round(e.ratio * e.width);
        if (height < 1 || height > row.maximum)
            return refuse(
                QCoreApplication::translate("Commandline", "--rapporto: il PNG sarebbe alto %1 pixel, più di %2")
                    .arg(height)
                    .arg(row.maximum));
    } else if (e.ratio * e.width > row.maximum) {
        // Centimetres are compared without rounding. For the message the height is cut to four
        // significant digits with an Italian decimal comma: 25.5625 is shown as 25,56.
        return refuse(
            QCoreApplication::translate("Commandline", "--rapporto: il disegno sarebbe alto %1 centimetri, più di %2")
                .arg(QLocale(QLocale::Italian).toString(e.ratio * e.width, 'g', 4))
                .arg(row.maximum));
    }
    // These flags are false unless given. They hold just what the command line asked for; a lesson
    // that shows its legend or axis names is not known here.
    e.legend = parser.isSet(QStringLiteral("legenda"));
    e.axisNames = parser.isSet(QStringLiteral("nomi-assi"));
    e.scene = parser.isSet(QStringLiteral("scena"));
    e.scaledAxes = parser.isSet(QStringLiteral("assi-con-scala"));
    e.equations = parser.isSet(QStringLiteral("equazioni"));

    if (anima) {
        lesson::AnimationPlan plan;
        // The first of the three texts names the value to move; valueNamed is empty for a word it
        // does not know, and the message then lists the choices.
        const std::optional<lesson::Value> value = lesson::valueNamed(anima->at(0));
        if (!value)
            return refuse(QCoreApplication::translate("Commandline",
                                                      "--anima: %1 non è un valore; scegliere q, m, p, alfa o beta")
                              .arg(quoted(anima->at(0))));
        plan.value = *value;
        // Position 1 is the start and 2 the end: "alfa 0 360" gives from = 0 and to = 360. Both go
        // through readArgumentNumber, so a decimal comma and a minus sign are accepted.
        for (int k : {1, 2}) {
            const std::optional<double> x = readArgumentNumber(anima->at(k));
            if (!x)
                return refuse(QCoreApplication::translate("Commandline", "--anima: %1 non è un numero")
                                  .arg(quoted(anima->at(k))));
            (k == 1 ? plan.from : plan.to) = *x;
        }
        plan.frames = kDefaultFrames;
        plan.seconds = kDefaultSeconds;
        if (parser.isSet(QStringLiteral("fotogrammi"))) {
            const QString text = parser.value(QStringLiteral("fotogrammi"));
            const std::optional<double> n = readArgumentNumber(text);
            // Tested as a double before the conversion to int, so a number too large for an int is
            // refused here and the cast below is exact.
            if (!n || *n != std::floor(*n) || *n < 2 || *n > lesson::kMostFrames)
                return refuse(
                    QCoreApplication::translate("Commandline",
                                                "--fotogrammi: %1 fuori dai limiti: un numero intero da 2 a %2")
                        .arg(quoted(text))
                        .arg(lesson::kMostFrames));
            plan.frames = int(*n);
        }
        if (parser.isSet(QStringLiteral("durata"))) {
            const QString text = parser.value(QStringLiteral("durata"));
            const std::optional<double> t = readArgumentNumber(text);
            // Zero is refused while the upper limit itself is allowed; unlike the frames, the
            // seconds may have a fraction, such as 2,5.
            if (!t || !(*t > 0.0 && *t <= lesson::kMostSeconds))
                return refuse(QCoreApplication::translate("Commandline",
                                                          "--durata: %1 fuori dai limiti: più di 0 e fino a %2 secondi")
                                  .arg(quoted(text))
                                  .arg(lesson::kMostSeconds));
            plan.seconds = *t;
        }
        // Each number has been checked alone; problemOf looks at the plan as a whole and answers
        // with the reason in words, or with an empty text when it has no objection.
        if (const QString problem = lesson::problemOf(plan); !problem.isEmpty())
            return refuse(QCoreApplication::translate("Commandline", "--anima: ") + problem);
        // Filled only when --anima was given. cli::exportAnimation requires it to be there, so its
        // presence tells the two kinds of export apart.
        e.animation = plan;
    }

    Request r;
    r.action = Action::Export;
    r.exportRequest = e;
    return r;
}

// Composes the message from what it is handed, without asking the system: callers pass the
// arguments, the platform setting and the display's name. The result has no line break at its end,
// unlike helpText and versionText.
QString windowsFailedText(const QStringList &arguments, const QByteArray &platformSetting, const QByteArray &display)
{
    // The platform as the toolkit chooses it: the argument, else the
    // setting (up to its options), else its own default, X11.
    QString platform = QString::fromLocal8Bit(platformSetting).section(QLatin1Char(':'), 0, 0);
    // The loop stops one short of the end because it reads the argument after the option. A later
    // option replaces an earlier one, and "offscreen:size" would count as "offscreen".
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            break;
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            platform = arguments[i + 1].section(QLatin1Char(':'), 0, 0);
    }
    QString reason;
    // An empty name stands for the default, X11, for which the display explains the failure. An
    // empty display means it was never set; otherwise there is a name, but nothing answered under
    // it.
    if (platform.isEmpty() || platform == QLatin1String("xcb")) {
        reason = display.isEmpty()
                     ? QCoreApplication::translate("Commandline",
                                                   "non c'è uno schermo a cui collegarsi (DISPLAY non è impostato)")
                     : QCoreApplication::translate("Commandline", "lo schermo %1 non risponde")
                           .arg(quoted(QString::fromLocal8Bit(display)));
    } else {
        reason = QCoreApplication::translate("Commandline", "la piattaforma grafica %1 non si può avviare")
                     .arg(quoted(platform));
    }
    return kProgram + QCoreApplication::translate("Commandline", ": le finestre non si possono aprire: ") + reason
           + QCoreApplication::translate("Commandline", "; una figura si esporta anche senza schermo, con --esporta");
}

QString helpText()
{
    // The widths' limits as the table of formats gives them: the vector
    // formats share theirs.
    const output::FormatRow &png = output::rowOf(output::Format::Png);
    // SVG speaks for PDF and TikZ as well. If their limits ever differed, the line on centimetres
    // in the text would need a marker for each.
    const output::FormatRow &centimetres = output::rowOf(output::Format::Svg);
    // Each arg call fills the lowest marker still in the text, so the calls at the end must keep
    // the order %1 to %7. The other figures, such as the initial values, the ratio's bounds and
    // the limits for frames, are typed into the text and do not follow their constants: change
    // them together.
    return QCoreApplication::translate(
               "Commandline",
               "Uso: cono-assonometria [LEZIONE.cono]\n"
               "  o: cono-assonometria --esporta FILE [OPZIONI] [LEZIONE.cono]\n"
               "  o: cono-assonometria --foglio FILE.pdf [OPZIONI] LEZIONE.cono\n"
               "  o: cono-assonometria --presenta LEZIONE.cono\n"
               "\n"
               "Disegna un tronco di cono su ellisse, iperbole o parabola in assonometria.\n"
               "Senza opzioni apre le finestre del programma.\n"
               "\n"
               "Opzioni:\n"
               "  -h, --help           mostra questo aiuto ed esce\n"
               "      --version        mostra la versione ed esce\n"
               "      --esporta FILE   scrive il disegno in FILE senza aprire finestre e\n"
               "                       senza bisogno di uno schermo; il formato viene dal\n"
               "                       nome: %1 (TikZ per LaTeX)\n"
               "      --figura FIGURA  ellisse, iperbole o parabola (senza: ellisse)\n"
               "      --q N            q, lungo l'asse x (senza: 30)\n"
               "      --m N            m, lungo l'asse y (senza: 15)\n"
               "      --p N            p, l'altezza lungo l'asse z (senza: 30)\n"
               "      --alfa N         l'angolo alfa in gradi (senza: 45)\n"
               "      --beta N         l'angolo beta in gradi (senza: 45)\n"
               "      --larghezza N    la larghezza del disegno: in pixel per un PNG, un\n"
               "                       numero intero da %2 a %3 (senza: %4); in\n"
               "                       centimetri per SVG, PDF e TikZ, da %5 a %6 (senza: %7)\n"
               "      --rapporto N     l'altezza del disegno divisa per la larghezza, da\n"
               "                       0,1 a 10, purché l'altezza resti nei limiti della\n"
               "                       larghezza (senza: 0,639, come la finestra del disegno\n"
               "                       non ingrandita); i disegni sono in scala con lo\n"
               "                       stesso rapporto, così una circonferenza resta rotonda\n"
               "      --legenda        aggiunge la legenda dei disegni\n"
               "      --nomi-assi      aggiunge i nomi degli assi\n"
               "      --foglio FILE    scrive in FILE (PDF, A4) il foglio di lavoro della\n"
               "                       lezione, senza aprire finestre: il titolo e le\n"
               "                       figure numerate con didascalia, esercizio e righe\n"
               "                       per la risposta\n"
               "      --per-pagina N   figure per pagina: 1, 2, 4 o 6 (senza: 4)\n"
               "      --verticale      pagina verticale (senza: verticale)\n"
               "      --orizzontale    pagina orizzontale\n"
               "      --soluzioni      con i valori nella legenda di ogni figura (senza:\n"
               "                       la versione per lo studente, senza valori)\n"
               "      --presenta       dopo la calibrazione presenta la lezione a tutto\n"
               "                       schermo, un passo alla volta\n"
               "      --anima VALORE DA A  con --esporta, un'animazione: VALORE (q, m, p,\n"
               "                       alfa o beta) dell'ultimo disegno da DA ad A, in un\n"
               "                       file .gif, .webm, .mp4, .pdf (una pagina a\n"
               "                       fotogramma) o .tex (per il pacchetto animate)\n"
               "      --fotogrammi N   i fotogrammi dell'animazione, da 2 a 1000 (senza: 36)\n"
               "      --durata SECONDI la durata dell'animazione (senza: 3)\n"
               "      --scena          tutti i disegni girano insieme; esportati, con gli\n"
               "                       angoli dell'ultimo\n"
               "      --assi-con-scala aggiunge gli assi x, y, z con la scala\n"
               "      --equazioni      aggiunge alla legenda l'equazione di ogni conica\n"
               "\n"
               "I numeri si scrivono con il punto o con la virgola decimale, 12.5 o 12,5,\n"
               "qualunque siano le impostazioni regionali.\n"
               "Ogni opzione si dà una volta sola.\n"
               "Con una LEZIONE si esportano i suoi disegni, nei loro colori, con la legenda\n"
               "e i nomi degli assi se la lezione li mostra; senza, un disegno solo, nel\n"
               "primo colore, con i valori dati e gli altri come la finestra dei parametri\n"
               "li propone.\n"
               "Stato d'uscita: 0 se tutto è andato bene, 1 se non si è potuta leggere la\n"
               "lezione o scrivere il file, 2 per un argomento sbagliato.\n"
               "Su un terminale l'esportazione dice a che punto è; Ctrl+C la ferma senza\n"
               "toccare il file che c'era, e la shell dà lo stato 130 (143 per SIGTERM).\n"
               "\n"
               "Esempio:\n"
               "  cono-assonometria --esporta cono.pdf --figura iperbole --q 25 --larghezza 8\n")
        .arg(output::suffixList())
        .arg(png.minimum)
        .arg(png.maximum)
        .arg(kDefaultPixels)
        .arg(centimetres.minimum)
        .arg(centimetres.maximum)
        .arg(kDefaultCentimetres);
}

// Ends with a line break like the help text, so either can be written out as it is.
QString versionText()
{
    return QStringLiteral("cono-assonometria %1\n").arg(QLatin1String(common::kProgramVersion));
}

// Meant for the two actions that only print a text: Version has its own wording, and any other
// action is answered as if it were Help.
QString unwrittenText(Action action)
{
    return kProgram
           + (action == Action::Version
                  ? QCoreApplication::translate("Commandline", ": la versione non è stata scritta")
                  : QCoreApplication::translate("Commandline", ": l'aiuto non è stato scritto"))
           + QCoreApplication::translate(
               "Commandline", ": errore di scrittura sullo standard output (il disco potrebbe essere pieno).");
}

} // namespace cli

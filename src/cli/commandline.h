#pragma once

#include "lesson/plot.h"
#include "lesson/values.h"
#include "output/export.h"
#include "worksheet/worksheet.h"

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line. Started with no arguments, or with a lesson
// file alone, the program opens its windows as always; --help and --version
// answer on standard output; --esporta writes a figure without showing a
// window. The parsing follows the GNU conventions: long options with their
// value after a blank or an equals sign, "--" ending the options.
namespace cli {

// Exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;        // a lesson that cannot be read, a file or the help that cannot be written
inline constexpr int kWrongArgument = 2; // an argument the program does not take

// The parameter window's initial texts: what a figure given on the command
// line takes for a value not set there.
inline constexpr double kInitialQ = 30, kInitialM = 15, kInitialP = 30, kInitialAlfa = 45, kInitialBeta = 45;

// The size and ratio of an export when the command line gives none: the
// plot window's client area when it is not maximised, 10605 x 6780 twips,
// 707 pixels across at 96 dpi; 12 cm across for the vector formats, a
// worksheet's figure.
inline constexpr int kDefaultPixels = 707;
inline constexpr double kDefaultCentimetres = 12.0;
inline constexpr double kDefaultRatio = 6780.0 / 10605.0;

// The limits of --rapporto; those of --larghezza are each format's
// (output/formats.h).
inline constexpr double kMinRatio = 0.1, kMaxRatio = 10.0;

struct ExportRequest
{
    QString target;
    output::Format format = output::Format::Png;
    // The lesson whose plots are drawn; empty for the one plot below.
    QString lessonPath;
    // The one plot, in the first colour of the sequence, when no lesson is
    // given. Its ratio is the export's.
    lesson::Plot plot;
    // Pixels for PNG, centimetres for the vector formats (SVG, PDF, TikZ).
    double width = kDefaultPixels;
    // The drawing's height to its width, which the plots are scaled with
    // (Incr): a unit is as long across as down, so a circle is round.
    double ratio = kDefaultRatio;
    bool legend = false;
    bool axisNames = false;
    // --anima: the plots animated, one value of the last from a start to an
    // end, written as a GIF, a video, a PDF or a LaTeX document by the
    // target's suffix (format then stands for the width's unit: PNG's for
    // the pictures, PDF's and TikZ's for the vectors).
    std::optional<lesson::AnimationPlan> animation;
    // Every plot at the last one's angles, as "Gira tutta la scena" turns
    // them; the scaled axes; each conic's equation in the legend.
    bool scene = false;
    bool scaledAxes = false;
    bool equations = false;
};

// An animation's frames and duration when --anima gives none.
inline constexpr int kDefaultFrames = 36;
inline constexpr double kDefaultSeconds = 3.0;

// --foglio: the lesson's worksheet as a PDF file, without a window.
struct WorksheetRequest
{
    QString target;
    QString lessonPath;
    worksheet::Options options;
};

enum class Action { Window, Help, Version, Export, Refuse, Worksheet };

struct Request
{
    Action action = Action::Window;
    // Window: the lesson file named on the command line, if any, and the
    // scene's options turned on (--scena, --assi-con-scala, --equazioni).
    QString lessonPath;
    // Window: --presenta, the lesson presented once the calibration is done.
    bool present = false;
    // Window: --riapri, the last run's lesson brought back.
    bool reopen = false;
    bool scene = false;
    bool scaledAxes = false;
    bool equations = false;
    ExportRequest exportRequest;
    WorksheetRequest worksheetRequest;
    // Refuse: the line for standard error, and the exit status.
    QString error;
    int status = kDone;
};

// Whether the arguments (the program's name first) ask for something other
// than the windows, so that no display is needed: looked at before the
// application object exists, since the platform is chosen then.
bool wantsNoWindow(const QStringList &arguments);

// The arguments as the program received them, before any becomes a text:
// the refusal of the first that is not valid UTF-8 (a name the file system
// holds in another encoding), its bytes that are not UTF-8 written as \xNN;
// nothing when all are. A text cannot keep such bytes, so a name taken in
// would be read or written as another name.
std::optional<Request> refuseUnencoded(int argc, const char *const argv[]);

// The refusal of an export that names a file relative to a working folder
// whose name is not valid UTF-8 (as the file system gives it); nothing for
// any other request.
std::optional<Request> refuseUnencodedFolder(const Request &request, const QByteArray &workingFolder);

// What the arguments ask for (the program's name first, the toolkit's own
// options already taken out).
Request parse(const QStringList &arguments);

// Reads a number the same way under every regional setting: digits with a
// decimal point or a decimal comma, an optional sign and exponent, no digit
// groups. Nothing for any other text, infinity or NaN.
std::optional<double> readArgumentNumber(const QString &text);

// The line for standard error when the windows cannot be opened because
// the toolkit reaches no screen: from the arguments (the platform named by
// -platform), the platform the environment sets (QT_QPA_PLATFORM) and the
// X display (DISPLAY).
QString windowsFailedText(const QStringList &arguments, const QByteArray &platformSetting, const QByteArray &display);

// The language --lingua (--language) chooses: "it" or "en"; empty when
// the arguments choose none, or name another (which parse() refuses).
QString languageChoice(const QStringList &arguments);

QString helpText();
QString versionText();
// The line for standard error when the help or the version could not be
// written on standard output.
QString unwrittenText(Action action);

} // namespace cli

#include "app/program.h"
#include "cli/commandline.h"
#include "cli/figureexport.h"
#include "document/lessondocument.h"
#include "language/language.h"
#include "cli/worksheetexport.h"
#include "ui/keynames.h"
#include "ui/programicon.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// False when not all of the text reached the stream (a full disk, a
// closed stream).
bool print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// The help or the version on standard output; when it could not be
// written, a line on standard error (if that can be written) and status 1.
int answer(cli::Action action, const QString &text)
{
    if (print(stdout, text))
        return cli::kDone;
    print(stderr, cli::unwrittenText(action) + QLatin1Char('\n'));
    return cli::kFailed;
}

void quietToolkit(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, message + QLatin1Char('\n'));
}

// The working folder's name as the file system holds it.
QByteArray workingFolder()
{
    std::vector<char> name(4096);
    while (::getcwd(name.data(), name.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        name.resize(name.size() * 2);
    }
    return QByteArray(name.data());
}

// The toolkit's messages while the application object is being made for
// the windows: held back, so that a start that cannot reach any screen says
// so in one line of ours rather than the toolkit's four, and given on as
// they came once it has started.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> &heldMessages()
{
    static std::vector<HeldMessage> held;
    return held;
}
QString windowsFailedLine;

void holdToolkit(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // No platform could be started: nothing of the toolkit's is of use
        // to the user, and its abort would leave a core behind.
        print(stderr, windowsFailedLine + QLatin1Char('\n'));
        std::_Exit(cli::kFailed);
    }
    heldMessages().push_back({type, QByteArray(context.category ? context.category : "default"), message});
}

void releaseToolkit()
{
    qInstallMessageHandler(nullptr);
    for (const HeldMessage &m : heldMessages()) {
        const QMessageLogger logger(nullptr, 0, nullptr, m.category.constData());
        switch (m.type) {
        case QtDebugMsg:
            logger.debug("%s", qUtf8Printable(m.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qUtf8Printable(m.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qUtf8Printable(m.text));
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", qUtf8Printable(m.text));
            break;
        }
    }
    heldMessages().clear();
}

} // namespace

int main(int argc, char *argv[])
{
    // Names are taken byte for byte or not at all.
    if (const std::optional<cli::Request> refusal = cli::refuseUnencoded(argc, argv)) {
        print(stderr, refusal->error + QLatin1Char('\n'));
        return refusal->status;
    }

    // The help, the version and an export show no window: they run on the
    // offscreen platform, so they need no display (over ssh, in a Makefile).
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    const bool noWindow = cli::wantsNoWindow(raw);
    if (noWindow) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // An export has the pixels asked for, whatever scaling the desktop
        // sets for its windows.
        for (const char *scaling :
             {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
              "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
            qunsetenv(scaling);
        // Standard error is the command line's: one line of ours when
        // something fails, not the toolkit's notes about its set-up.
        qInstallMessageHandler(quietToolkit);
    } else {
        windowsFailedLine = cli::windowsFailedText(raw, qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
        qInstallMessageHandler(holdToolkit);
    }

    QApplication application(argc, argv);
    if (!noWindow)
        releaseToolkit();
    QApplication::setApplicationName(QStringLiteral("cono-assonometria"));
    QApplication::setDesktopFileName(QStringLiteral("it.didattica.ConoAssonometria"));
    QApplication::setWindowIcon(ui::programIcon());
    // The program speaks the desktop's language where it has a translation
    // for it (English), and Italian otherwise, as do the toolkit's own
    // dialogs (the file and print dialogs) where Qt's translations are
    // installed.
    // --lingua (--language) chooses in its place.
    const QString chosen = cli::languageChoice(QApplication::arguments());
    const bool english = chosen.isEmpty() ? language::install(application)
                                          : language::install(application, QStringList{chosen});
    // Ctrl+Maiusc+S in the menus, as the Italian desktop writes it.
    if (!english)
        ui::installKeyNames(QLocale(QLocale::Italian, QLocale::Italy));

    cli::Request request = cli::parse(QApplication::arguments());
    if (const std::optional<cli::Request> refusal = cli::refuseUnencodedFolder(request, workingFolder()))
        request = *refusal;
    switch (request.action) {
    case cli::Action::Help:
        return answer(request.action, cli::helpText());
    case cli::Action::Version:
        return answer(request.action, cli::versionText());
    case cli::Action::Refuse:
        print(stderr, request.error + QLatin1Char('\n'));
        return request.status;
    case cli::Action::Export: {
        const cli::Outcome outcome = cli::exportFigure(request.exportRequest);
        if (outcome.status != cli::kDone)
            print(stderr, outcome.error + QLatin1Char('\n'));
        if (outcome.signal != 0) {
            // Stopped by a signal: ended by it, so that a shell or make sees
            // the program interrupted (and stops a script that ran it).
            std::signal(outcome.signal, SIG_DFL);
            std::raise(outcome.signal);
        }
        return outcome.status;
    }
    case cli::Action::Worksheet: {
        const cli::Outcome outcome = cli::exportWorksheet(request.worksheetRequest);
        if (outcome.status != cli::kDone)
            print(stderr, outcome.error + QLatin1Char('\n'));
        return outcome.status;
    }
    case cli::Action::Window:
        break;
    }

    app::Program program;
    // The lesson kept on disk as it changes, and the recent lessons, from
    // one run to the next.
    program.document().setSettings(
        std::make_unique<QSettings>(QStringLiteral("cono-assonometria"), QStringLiteral("cono-assonometria")));
    program.document().keepIn(document::stateFolder());
    if (!request.lessonPath.isEmpty())
        program.openLessonOnStart(request.lessonPath);
    if (request.present)
        program.presentOnStart();
    if (request.reopen)
        program.reopenLastOnStart();
    if (request.scene || request.scaledAxes || request.equations) {
        lesson::Options on;
        on.turnScene = request.scene;
        on.scaledAxes = request.scaledAxes;
        on.showEquations = request.equations;
        program.turnOnAtStart(on);
    }
    program.start();
    return QApplication::exec();
}

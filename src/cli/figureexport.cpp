#include "cli/figureexport.h"

#include "cli/animationexport.h"

#include "lesson/lessonfile.h"
#include "lesson/turn.h"
#include "output/sectionreadout.h"
#include "render/plotdrawing.h"
#include "render/sectiondrawing.h"
#include "surface/surfacewidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

// Vector figures are laid out as the window would be at 96 dpi: dots and
// type keep their window sizes, and the whole is scaled to the width asked.
constexpr double kLayoutPixelsPerCentimetre = 96.0 / 2.54;

Outcome failed(const QString &file, const QString &reason)
{
    return {kFailed,
            QCoreApplication::translate("Export", "cono-assonometria: «%1»: %2")
                .arg(QDir::toNativeSeparators(file), reason),
            0};
}

// SIGINT and SIGTERM, while it lives, noted rather than ending the program:
// the handler writes the signal's number into a pipe of its own, which the
// export's progress looks into. The handlers there were before come back
// when it goes.
class StopSignals
{
public:
    StopSignals()
    {
        if (::pipe2(s_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
            s_pipe[0] = s_pipe[1] = -1;
            return;
        }
        struct sigaction action = {};
        action.sa_handler = &StopSignals::noted;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], &action, &m_before[i]);
            // A signal ignored when the program started (a job a shell put
            // in the background) stays ignored.
            if (m_before[i].sa_handler == SIG_IGN)
                ::sigaction(kSignals[i], &m_before[i], nullptr);
        }
    }
    ~StopSignals()
    {
        if (s_pipe[0] < 0)
            return;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &m_before[i], nullptr);
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
        s_pipe[0] = s_pipe[1] = -1;
    }
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The first signal that came, 0 while none has.
    int received()
    {
        unsigned char number = 0;
        while (m_received == 0 && s_pipe[0] >= 0 && ::read(s_pipe[0], &number, 1) == 1)
            m_received = number;
        return m_received;
    }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    static void noted(int number)
    {
        const int saved = errno;
        const unsigned char byte = static_cast<unsigned char>(number);
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
        errno = saved;
    }
    static inline int s_pipe[2] = {-1, -1};
    struct sigaction m_before[std::size(kSignals)] = {};
    int m_received = 0;
};

// How far the export has gone, shown on standard error when that is a
// terminal: one line, rewritten in its place at each whole percent, and
// cleared at the end so that only the program's own lines stay.
class ProgressLine
{
public:
    explicit ProgressLine(const QString &target)
        : m_shown(::isatty(STDERR_FILENO) == 1)
        , m_text(QCoreApplication::translate("Export", "cono-assonometria: esporto «%1»: ")
                     .arg(QDir::toNativeSeparators(target)))
    {
    }
    ~ProgressLine()
    {
        if (m_percent < 0)
            return;
        const QByteArray blank = '\r' + QByteArray(m_width, ' ') + '\r';
        put(blank);
    }
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    void show(double done)
    {
        const int percent = std::clamp(int(std::floor(done * 100.0)), 0, 100);
        if (!m_shown || percent == m_percent)
            return;
        m_percent = percent;
        const QByteArray line = (m_text + QString::number(percent) + QLatin1Char('%')).toLocal8Bit();
        m_width = std::max(m_width, int(QString::fromLocal8Bit(line).size()));
        put('\r' + line);
    }

private:
    static void put(const QByteArray &bytes)
    {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + at, size_t(bytes.size() - at));
            if (n <= 0 && errno != EINTR)
                return;
            at += std::max<ssize_t>(n, 0);
        }
    }

    bool m_shown;
    QString m_text;
    int m_percent = -1;
    int m_width = 0;
};

// The saved figure written on standard output, every byte checked.
Outcome copiedToStandardOutput(const QString &file)
{
    QFile saved(file);
    if (!saved.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("-"), saved.errorString());
    const QByteArray bytes = saved.readAll();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout))
        return {kFailed,
                QCoreApplication::translate("Export",
                                            "cono-assonometria: errore di scrittura sullo standard output: "
                                            "la figura non è stata scritta tutta."),
                0};
    return {};
}

} // namespace

std::variant<Figure, Outcome> prepareFigure(const ExportRequest &request, const std::function<bool(double)> &drawing)
{
    Figure figure;
    std::vector<lesson::Plot> &plots = figure.plots;
    lesson::Options options{request.legend, request.axisNames};
    // The plane that cuts the last plot's cone, as the lesson keeps it.
    std::optional<lesson::SectionPlane> section;
    if (request.lessonPath.isEmpty()) {
        plots.push_back(request.plot);
    } else {
        const lesson::ReadResult read = lesson::readLessonFile(request.lessonPath);
        if (!read.lesson)
            return Outcome{kFailed, QStringLiteral("cono-assonometria: ") + read.error, 0};
        plots = read.lesson->plots;
        section = read.lesson->section;
        // What the lesson shows over its drawing, and what the command line
        // adds to it.
        options.showLegend = options.showLegend || read.lesson->options.showLegend;
        options.showAxisNames = options.showAxisNames || read.lesson->options.showAxisNames;
        const lesson::Options &o = read.lesson->options;
        options.turnScene = o.turnScene;
        options.scaledAxes = o.scaledAxes;
        options.hideOwnLines = o.hideOwnLines;
        options.showEquations = o.showEquations;
        options.showConeEquations = o.showConeEquations;
    }
    options.turnScene = options.turnScene || request.scene;
    options.scaledAxes = options.scaledAxes || request.scaledAxes;
    options.showEquations = options.showEquations || request.equations;
    // The scene asked for from the command line: every plot at the last
    // one's angles.
    if (request.scene && !plots.empty()) {
        const lesson::Angles last = lesson::anglesOf(plots.back());
        for (lesson::Plot &p : plots)
            p = lesson::withAngles(p, last);
    }
    // A lesson is drawn with the ratio of where it is shown; here that is
    // the export's.
    for (lesson::Plot &p : plots)
        p.ratio = request.ratio;

    // The drawing area in logical pixels.
    const bool pixels = output::rowOf(request.format).unit == output::WidthUnit::Pixels;
    const int width = pixels ? int(request.width) : int(std::lround(request.width * kLayoutPixelsPerCentimetre));
    const int height = std::max(1, int(std::lround(request.ratio * width)));

    figure.drawing = std::make_unique<surface::SurfaceWidget>(/*persistent=*/true);
    surface::SurfaceWidget &surface = *figure.drawing;
    surface.resize(width, height);
    // The canvas is made, at the export's size, even when no plot is drawn
    // on it: an empty lesson is an empty figure.
    surface.Clear();
    for (std::size_t i = 0; i < plots.size(); ++i) {
        if (drawing && !drawing(double(i) / double(plots.size())))
            return Outcome{kFailed, QString(), 0};
        render::drawPlot(surface, plots[i], !(options.scaledAxes && options.hideOwnLines));
    }
    if (section && !plots.empty())
        render::drawSection(surface, plots.back(), *section);

    output::Source &source = figure.source;
    source.plots = plots;
    source.picture = surface.picture();
    source.size = QSizeF(surface.size());
    source.background = surface.background();
    source.foreground = surface.foreground();
    source.overlay = output::overlayOf(plots, options, source.size);
    source.section = section;
    output::addSection(source.overlay, plots, section);
    source.pixelsPerPoint = 96.0 / 72.0;
    if (!pixels) {
        // Exactly the width asked; the height as the whole pixels above give it.
        const double millimetres = request.width * 10.0;
        source.paperSize = QSizeF(millimetres, millimetres * height / width);
    }
    return figure;
}

Outcome exportFigure(const ExportRequest &request)
{
    StopSignals stop;
    ProgressLine line(request.target);
    const Outcome stopped{
        kFailed,
        QCoreApplication::translate("Export",
                                    "cono-assonometria: «%1»: esportazione interrotta: il file non è stato scritto.")
            .arg(QDir::toNativeSeparators(request.target)),
        0};
    if (request.animation) {
        const Outcome outcome = exportAnimation(request, [&](double done) {
            line.show(done);
            return stop.received() == 0;
        });
        if (const int number = stop.received())
            return {stopped.status, stopped.error, number};
        return outcome;
    }
    // Drawing the plots here is nearly all of a PNG's time; a vector
    // format's save draws them again, as shapes, and takes the most.
    const double drawingShare = request.format == output::Format::Png ? 0.9 : 0.2;
    std::variant<Figure, Outcome> prepared = prepareFigure(request, [&](double done) {
        line.show(drawingShare * done);
        return stop.received() == 0;
    });
    if (const Outcome *refused = std::get_if<Outcome>(&prepared)) {
        if (const int number = stop.received())
            return {stopped.status, stopped.error, number};
        return *refused;
    }
    Figure &figure = std::get<Figure>(prepared);
    const output::Progress progress([&](double done) {
        line.show(drawingShare + (1.0 - drawingShare) * done);
        return stop.received() == 0;
    });
    output::Source &source = figure.source;
    source.progress = &progress;
    // Standard output ("-") gets the figure once it is whole: saved first
    // beside nothing else, in a folder of its own, then copied.
    const bool toStandardOutput = request.target == QLatin1String("-");
    QTemporaryDir folder;
    const QString target = toStandardOutput
                               ? folder.filePath(QStringLiteral("figure.") + output::suffix(request.format))
                               : request.target;
    if (toStandardOutput && !folder.isValid())
        return failed(request.target, folder.errorString());
    const QString error = output::save(target, request.format, source);
    if (progress.stopped())
        return {stopped.status, stopped.error, stop.received()};
    if (!error.isEmpty())
        return failed(request.target, error);
    if (toStandardOutput)
        return copiedToStandardOutput(target);
    return {};
}

} // namespace cli

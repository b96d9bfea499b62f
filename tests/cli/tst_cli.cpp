// The command line as a user or a Makefile runs it, with no display: the
// help and the version, each refused argument with its one line and its
// status, and the figures an export writes, checked against what the plot
// window draws at the same size and ratio.
#include "calibration/form2.h"
#include "cli/commandline.h"
#include "lesson/lesson.h"
#include "output/export.h"
#include "plot/form4.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <map>
#include <vector>

#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The outcome of one run of the program. A status of -1 stands for a run that did not start,
// crashed or took too long; the tests expect 0, 1 or 2, so such a run cannot be taken for an
// expected result.
struct Run
{
    int status = -1;
    QString out, err;
};

// The program, run in the folder with no display and no platform chosen:
// it has to choose one that needs none by itself.
Run runProgram(const QStringList &arguments, const QString &folder, const QString &shellPrefix = {},
               const QStringList &settings = {})
{
    // Waits for the end and hands back status and output together. The settings are given as
    // NAME=VALUE, and a non-empty shell prefix runs as shell commands before the program.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // Added after the removals, so a setting could put one of the removed names back. The text is
    // split at the first equals sign only, and a value may itself contain one.
    for (const QString &s : settings)
        env.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    // File names in the arguments are relative, so exports land in the test's own folder and
    // messages quote the name just as it was given.
    process.setWorkingDirectory(folder);
    if (shellPrefix.isEmpty()) {
        // No shell takes part here, so the arguments reach the program exactly as listed.
        process.start(QStringLiteral(CONO_PROGRAM), arguments);
    } else {
        // A shell sets a limit first, then runs the program in its place.
        QStringList words{QStringLiteral(CONO_PROGRAM)};
        // Each word is put in single quotes for the shell, so blanks and most special characters
        // pass unchanged. A word must not contain a single quote itself.
        words << arguments;
        for (QString &w : words)
            w = QLatin1Char('\'') + w + QLatin1Char('\'');
        // exec replaces the shell with the program, which keeps the limits and ignored signals set
        // by the prefix and whose exit status is the one reported.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), shellPrefix + QStringLiteral("; exec ") + words.join(QLatin1Char(' '))});
    }
    Run run;
    // Also false when the program could not be started. The empty Run is returned then, without
    // whatever output there was.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone, since a QProcess should not be destroyed while
        // its process is running.
        process.waitForFinished();
        return run;
    }
    // An exit code means something only after a normal exit, so a crash is reported as -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Decoded as UTF-8 because the messages contain accented letters and angle quotation marks.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes a file whole; false when it could not.
bool writeFile(const QByteArray &path, const QByteArray &bytes)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Everything under a folder, its names as the file system holds them (not
// necessarily UTF-8): each entry's kind and its bytes, its link's target,
// or nothing for a folder, whose entries follow.
std::map<QByteArray, QByteArray> snapshot(const QByteArray &folder, const QByteArray &prefix = {})
{
    std::map<QByteArray, QByteArray> entries;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return entries;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            continue;
        QByteArray &what = entries[prefix + name];
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            what = "link " + QByteArray(target, int(std::max<ssize_t>(n, 0)));
        } else if (S_ISDIR(info.st_mode)) {
            what = "folder";
            entries.merge(snapshot(path, prefix + name + '/'));
        } else {
            QFile file(QFile::decodeName(path));
            what = "file " + QByteArray::number(qulonglong(info.st_nlink)) + ' ';
            if (file.open(QIODevice::ReadOnly))
                what += file.readAll();
        }
    }
    ::closedir(dir);
    return entries;
}

// The program started with these bytes for its arguments, in the folder,
// with no display and no platform chosen; standard output into the file
// named (into a file of its own when none), standard error into errFd or,
// when it is -1, into a file of its own. Nothing of the arguments passes
// through a QString, so they reach it as given.
struct Spawned
{
    pid_t pid = -1;
    int status = -1; // the exit status; -1 when ended by a signal
    int signal = 0;  // the signal that ended it
    QByteArray out, err;
    QByteArray outPath, errPath;
};

Spawned spawnRaw(const QByteArrayList &arguments, const QByteArray &folder, const QByteArray &output = {},
                 int errFd = -1)
{
    static QTemporaryDir streams;
    static int runs = 0;
    Spawned s;
    const QByteArray base = QFile::encodeName(streams.path()) + '/' + QByteArray::number(++runs);
    s.outPath = output.isEmpty() ? base + ".out" : output;
    s.errPath = errFd < 0 ? base + ".err" : QByteArray();
    std::vector<QByteArray> argStore{QByteArray(CONO_PROGRAM)};
    for (const QByteArray &a : arguments)
        argStore.push_back(a);
    std::vector<char *> argv;
    for (QByteArray &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStore;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            envStore.push_back(entry);
    }
    std::vector<char *> envp;
    for (QByteArray &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int out = ::open(s.outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = errFd >= 0 ? errFd : ::open(s.errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || err < 0)
        return s;
    s.pid = ::fork();
    if (s.pid == 0) {
        // As from an interactive shell, whatever this test was started from.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        if (::chdir(folder.constData()) != 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    if (errFd < 0)
        ::close(err);
    return s;
}

// Waits for the program to end, and reads what it wrote.
void finish(Spawned &s)
{
    if (s.pid <= 0)
        return;
    int wstatus = 0;
    while (::waitpid(s.pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(wstatus))
        s.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        s.signal = WTERMSIG(wstatus);
    for (auto [path, bytes] : {std::pair{s.outPath, &s.out}, std::pair{s.errPath, &s.err}}) {
        QFile file(QFile::decodeName(path));
        if (!path.isEmpty() && path != "/dev/full" && file.open(QIODevice::ReadOnly))
            *bytes = file.readAll();
    }
}

Spawned runRaw(const QByteArrayList &arguments, const QByteArray &folder, const QByteArray &output = {})
{
    Spawned s = spawnRaw(arguments, folder, output);
    finish(s);
    return s;
}

// Lists hidden entries and folders too, so a temporary file left behind shows up even if its name
// starts with a dot. Sorting by name lets the result be compared with a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A plot asked for on the command line, and the same plot made in the
// windows: the parameter window's values and figure, then AVANTI.
struct Figure
{
    geometry::Figure figure = geometry::Figure::Ellipse;
    // The rows fill this struct by position, so the order of the members is the order of the
    // numbers in every braced list below.
    double q = 30, m = 15, p = 30, alfa = 45, beta = 45;
    bool legend = false, axisNames = false;
};

// The shared plotting fixture, its plot window shown once with nothing to
// plot so that its drawing area has the size it keeps, and calibrated at
// that area's own ratio, as an export at the same size is.
struct Window : testsupport::PlotSession
{
    Window()
    {
        program->show(f4);
        testsupport::settle();
        size = f4.surfaceWidget()->size();
        ratio = double(size.height()) / double(size.width());
        program->editor().setRatio(ratio);
    }

    void plot(const Figure &f)
    {
        PlotSession::plot({f.figure, f.q, f.m, f.p, f.alfa, f.beta});
        program->editor().setOptions({f.legend, f.axisNames});
        testsupport::settle();
    }

    // 17 significant digits are enough for a double to survive being written and read back, so the
    // program works with exactly the window's ratio and not a rounded one.
    QString ratioText() const { return QString::number(ratio, 'g', 17); }

    QSize size;
    double ratio = 0;
};

// The command line's arguments for the figure; the numbers written with the
// decimal comma or the point, as the row says.
QStringList figureArguments(const Figure &f, bool comma)
{
    const char *names[] = {"ellisse", "iperbole", "parabola"};
    const auto number = [comma](double v) {
        QString t = QString::number(v, 'g', 17);
        return comma ? t.replace(QLatin1Char('.'), QLatin1Char(',')) : t;
    };
    QStringList a{QStringLiteral("--figura"),
                  QLatin1String(names[int(f.figure)]),
                  QStringLiteral("--q"),
                  number(f.q),
                  QStringLiteral("--m=") + number(f.m),
                  QStringLiteral("--p"),
                  number(f.p),
                  QStringLiteral("--alfa"),
                  number(f.alfa),
                  QStringLiteral("--beta"),
                  number(f.beta)};
    if (f.legend)
        a << QStringLiteral("--legenda");
    if (f.axisNames)
        a << QStringLiteral("--nomi-assi");
    return a;
}

// An SVG picture's dots (round-capped strokes a hair long, in a path for
// each colour and size), each as centre, diameter and colour, in order; and
// its width and height as written.
struct Svg
{
    // Each dot is kept as text, "x y diameter colour", so two pictures compare exactly as written
    // and in drawing order, with no tolerance.
    QStringList circles;
    QString width, height;
    // Stays false when the file cannot be opened, so a missing picture does not pass for an empty
    // one.
    bool wellFormed = false;
};

Svg readSvg(const QString &path)
{
    Svg svg;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return svg;
    QXmlStreamReader xml(&file);
    struct Stroke
    {
        QString colour = QStringLiteral("none"), width = QStringLiteral("1"), cap;
    };
    std::vector<Stroke> strokes{Stroke{}};
    const QRegularExpression dot(QStringLiteral("M([-0-9.e]+),([-0-9.e]+) L([-0-9.e]+),([-0-9.e]+)"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            Stroke stroke = strokes.back();
            if (a.hasAttribute(QStringLiteral("stroke")))
                stroke.colour = a.value(QStringLiteral("stroke")).toString();
            if (a.hasAttribute(QStringLiteral("stroke-width")))
                stroke.width = a.value(QStringLiteral("stroke-width")).toString();
            if (a.hasAttribute(QStringLiteral("stroke-linecap")))
                stroke.cap = a.value(QStringLiteral("stroke-linecap")).toString();
            strokes.push_back(stroke);
            if (xml.name() == QLatin1String("svg")) {
                svg.width = a.value(QStringLiteral("width")).toString();
                svg.height = a.value(QStringLiteral("height")).toString();
            }
            if (xml.name() == QLatin1String("path") && stroke.colour != QLatin1String("none")
                && stroke.cap == QLatin1String("round")) {
                const QString d = a.value(QStringLiteral("d")).toString();
                for (auto it = dot.globalMatch(d); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (std::abs(m.captured(3).toDouble() - m.captured(1).toDouble()) < 0.1
                        && m.captured(2) == m.captured(4))
                        svg.circles << QStringLiteral("%1 %2 %3 %4")
                                           .arg(m.captured(1), m.captured(2), stroke.width, stroke.colour);
                }
            }
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    svg.wellFormed = !xml.hasError();
    return svg;
}

// Adds up the differences of the three channels and ignores alpha: 0 for equal colours, 765
// between black and white, 128 between black and the dark red (128, 0, 0).
int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Whether a pixel near (x, y), within the reach, is within the tolerance of
// the colour.
bool near(const QImage &image, int x, int y, QRgb colour, int reach, int tolerance)
{
    // A reach of 1 searches a 3 by 3 square and a reach of 2 a 5 by 5 one.
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            // The position is checked before the pixel is read, so the search may hang over the
            // picture's edge.
            if (image.rect().contains(p) && distance(image.pixel(p), colour) <= tolerance)
                return true;
        }
    }
    return false;
}

} // namespace

// Lets QTest store a Figure in a data column. It has to stand at global scope, ahead of the first
// use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(Figure)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersion();
    void refusals_data();
    void refusals();
    void namesKeepTheirBytes();
    void workingFolderNotUtf8();
    void windowStartsAsBefore_data();
    void windowStartsAsBefore();
    void pngIsTheWindowsDrawing_data();
    void pngIsTheWindowsDrawing();
    void lessonIsTheWindowsDrawing();
    void pngDefaults();
    void svgHoldsTheWindowsDots();
    void tikzIsTheWindowsFigure();
    void pdfHoldsTheWindowsDots();
    void emptyLessonExports_data();
    void emptyLessonExports();
    void progressAndStop_data();
    void progressAndStop();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void fifoIsNeitherReadNorWritten();
    void animationWithoutDisplay_data();
    void animationWithoutDisplay();
};

void TestCommandLine::helpAndVersion()
{
    QTemporaryDir folder;
    const Run help = runProgram({QStringLiteral("--help")}, folder.path());
    QCOMPARE(help.status, 0);
    QCOMPARE(help.err, QString());
    QVERIFY(help.out.startsWith(QStringLiteral("Uso: cono-assonometria [LEZIONE.cono]\n")));
    for (const char *line : {"  -h, --help           mostra questo aiuto ed esce\n",
                             "      --esporta FILE   scrive il disegno in FILE senza aprire finestre e\n",
                             "      --figura FIGURA  ellisse, iperbole o parabola (senza: ellisse)\n",
                             "      --q N            q, lungo l'asse x (senza: 30)\n",
                             "I numeri si scrivono con il punto o con la virgola decimale, 12.5 o 12,5,\n"
                             "qualunque siano le impostazioni regionali.\n"})
        QVERIFY2(help.out.contains(QString::fromUtf8(line)), line);
    QCOMPARE(runProgram({QStringLiteral("-h")}, folder.path()).out, help.out);

    const Run version = runProgram({QStringLiteral("--version")}, folder.path());
    QCOMPARE(version.status, 0);
    QCOMPARE(version.err, QString());
    QCOMPARE(version.out, QStringLiteral("cono-assonometria 1.1.0\n"));
    QCOMPARE(entries(folder.path()), QStringList());
}

void TestCommandLine::refusals_data()
{
    // The arguments as bytes, split at blanks; the line on standard error
    // after the program's name, in UTF-8; where standard output goes.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");
    const auto row = [](const char *name, const QByteArray &arguments, const char *message, int status = 2,
                        const QByteArray &output = {}) {
        QTest::newRow(name) << arguments.split(' ') << QByteArray(message) << status << output;
    };
    row("unknown option", "--colore rosso", "opzione sconosciuta «--colore» (l'elenco con cono-assonometria --help)");
    row("unknown short option", "-x", "opzione sconosciuta «-x» (l'elenco con cono-assonometria --help)");
    row("value missing", "--esporta a.png --q", "--q vuole un valore");
    row("flag with a value", "--esporta a.png --legenda=si", "--legenda non prende un valore");
    row("not a number", "--esporta a.png --q abc", "--q: «abc» non è un numero");
    row("digit groups", "--esporta a.png --m 1.000,5", "--m: «1.000,5» non è un numero");
    row("two commas", "--esporta a.png --p 1,2,3", "--p: «1,2,3» non è un numero");
    row("nan", "--esporta a.png --alfa nan", "--alfa: «nan» non è un numero");
    row("overflow", "--esporta a.png --beta 1e999", "--beta: «1e999» non è un numero");
    row("unknown figure", "--esporta a.png --figura cerchio",
        "--figura: «cerchio» non è una figura; scegliere ellisse, iperbole o parabola");
    row("figure in capitals", "--esporta a.png --figura Ellisse",
        "--figura: «Ellisse» non è una figura; scegliere ellisse, iperbole o parabola");
    row("unknown format", "--esporta a.jpg",
        "--esporta: «a.jpg»: formato sconosciuto; il nome deve finire in .png, .svg, .pdf o .tex");
    row("no suffix", "--esporta figura",
        "--esporta: «figura»: formato sconosciuto; il nome deve finire in .png, .svg, .pdf o .tex");
    row("tex width too small", "--esporta a.tex --larghezza 0,9",
        "--larghezza: «0,9» fuori dai limiti: da 1 a 100 centimetri");
    row("png width not whole", "--esporta a.png --larghezza 300,5",
        "--larghezza: «300,5» fuori dai limiti: per un PNG un numero intero di pixel da 16 a 10000");
    row("png width too small", "--esporta a.png --larghezza 15",
        "--larghezza: «15» fuori dai limiti: per un PNG un numero intero di pixel da 16 a 10000");
    row("svg width too large", "--esporta a.svg --larghezza 100.5",
        "--larghezza: «100.5» fuori dai limiti: da 1 a 100 centimetri");
    row("pdf width zero", "--esporta a.pdf --larghezza 0", "--larghezza: «0» fuori dai limiti: da 1 a 100 centimetri");
    row("ratio negative", "--esporta a.png --rapporto -1", "--rapporto: «-1» fuori dai limiti: da 0,1 a 10");
    row("png too tall", "--esporta a.png --larghezza 5000 --rapporto 2,5",
        "--rapporto: il PNG sarebbe alto 12500 pixel, più di 10000");
    row("pdf too tall", "--esporta a.pdf --larghezza 50 --rapporto 2,5",
        "--rapporto: il disegno sarebbe alto 125 centimetri, più di 100");
    // An animation's arguments.
    row("animation without export", "--anima alfa 0 360", "--anima si usa solo con --esporta");
    row("frames without animation", "--esporta a.gif --fotogrammi 10", "--fotogrammi si usa solo con --anima");
    row("animation short of values", "--esporta a.gif --anima alfa 0",
        "--anima vuole tre valori: VALORE DA A (per esempio --anima alfa 0 360)");
    row("animation with an equals sign", "--esporta a.gif --anima=alfa 0 360",
        "--anima vuole tre valori: VALORE DA A (per esempio --anima alfa 0 360)");
    row("animation of an unknown value", "--esporta a.gif --anima gamma 0 1",
        "--anima: «gamma» non è un valore; scegliere q, m, p, alfa o beta");
    row("animation's end not a number", "--esporta a.gif --anima beta -30 x", "--anima: «x» non è un numero");
    row("animation going nowhere", "--esporta a.gif --anima q 5 5",
        "--anima: l'inizio e la fine sono uguali: non c'è nulla da animare");
    row("animation as a picture", "--esporta a.png --anima q 5 10",
        "--esporta: «a.png»: un'animazione si scrive in un file che finisce in .gif, .webm, .mp4, .pdf o .tex");
    row("one frame", "--esporta a.gif --anima q 5 10 --fotogrammi 1",
        "--fotogrammi: «1» fuori dai limiti: un numero intero da 2 a 1000");
    row("frames not whole", "--esporta a.mp4 --anima q 5 10 --fotogrammi 2,5",
        "--fotogrammi: «2,5» fuori dai limiti: un numero intero da 2 a 1000");
    row("no time", "--esporta a.webm --anima q 5 10 --durata 0",
        "--durata: «0» fuori dai limiti: più di 0 e fino a 600 secondi");
    row("animation twice", "--esporta a.gif --anima q 5 10 --anima p 1 2", "--anima si dà una volta sola");
    row("figure without export", "--q 5", "--q si usa solo con --esporta");
    row("legend without export", "lezione.cono --legenda", "--legenda si usa solo con --esporta");
    row("two lessons", "a.cono b.cono", "«b.cono»: una sola lezione alla volta");
    row("reopen with an export", "--riapri --esporta a.png", "--riapri apre le finestre: non si usa con --esporta");
    row("reopen with a lesson", "--riapri a.cono", "--riapri riapre l'ultima lezione: «a.cono» non si dà insieme");
    row("reopen with a value", "--riapri=si", "--riapri non prende un valore");
    row("two lessons to export", "--esporta a.png a.cono b.cono", "«b.cono»: una sola lezione alla volta");
    row("lesson and values", "--esporta a.png a.cono --figura parabola",
        "--figura: i disegni sono quelli della lezione «a.cono»; i valori di un disegno si danno senza lezione");
    row("no lesson", "--esporta a.png manca.cono", "La lezione «manca.cono» non si può aprire: il file non esiste.", 1);
    row("broken lesson", "--esporta a.svg rotta.cono --legenda",
        "La lezione «rotta.cono» non si può aprire: il file si interrompe prima della fine della lezione (è troncato?).",
        1);
    row("no folder", "--esporta manca/a.png",
        "«manca/a.png»: L'immagine non è stata salvata: la cartella «%1/manca» non esiste.", 1);
    row("a folder", "--esporta cartella.svg",
        "«cartella.svg»: L'immagine non è stata salvata: «cartella.svg» è una cartella: scegliere il nome di un file.",
        1);
    // The figure would take the place of the lesson it is drawn from,
    // however the two are named.
    row("target is the lesson", "--esporta stessa.tex stessa.tex",
        "--esporta: «stessa.tex» è la lezione «stessa.tex»: la figura va scritta in un altro file");
    row("target is a link to the lesson", "--esporta collegamento.tex stessa.tex",
        "--esporta: «collegamento.tex» è la lezione «stessa.tex»: la figura va scritta in un altro file");
    row("lesson through a link", "--esporta=stessa.tex collegamento.tex",
        "--esporta: «stessa.tex» è la lezione «collegamento.tex»: la figura va scritta in un altro file");
    row("target is another name of the lesson", "--esporta doppio.tex stessa.tex",
        "--esporta: «doppio.tex» è la lezione «stessa.tex»: la figura va scritta in un altro file");
    row("the lesson spelt another way", "--esporta ./stessa.tex cartella.svg/../stessa.tex --legenda",
        "--esporta: «./stessa.tex» è la lezione «cartella.svg/../stessa.tex»: la figura va scritta in un altro file");
    row("the lesson by its whole path", "--esporta %1/stessa.tex stessa.tex",
        "--esporta: «%1/stessa.tex» è la lezione «stessa.tex»: la figura va scritta in un altro file");
    // An option given twice: which value was meant is not for the program to
    // guess.
    row("two targets", "--esporta a.png --esporta b.png", "--esporta si dà una volta sola");
    row("two targets, one with an equals sign", "--esporta=a.png stessa.tex --esporta=b.svg",
        "--esporta si dà una volta sola");
    row("a value twice", "--esporta a.png --q 1 --q=2", "--q si dà una volta sola");
    row("a value twice before the target", "--rapporto 1 --rapporto 1 --esporta a.png",
        "--rapporto si dà una volta sola");
    row("a flag twice", "--esporta a.svg --legenda --nomi-assi --legenda", "--legenda si dà una volta sola");
    row("the help by both its names", "-h --help", "--help si dà una volta sola");
    row("a value twice without an export", "--q 1 --q 2", "--q si dà una volta sola");
    // Standard output refuses the help or the version.
    row("help into a full device", "--help",
        "l'aiuto non è stato scritto: errore di scrittura sullo standard output (il disco potrebbe essere pieno).", 1,
        "/dev/full");
    row("short help into a full device", "-h",
        "l'aiuto non è stato scritto: errore di scrittura sullo standard output (il disco potrebbe essere pieno).", 1,
        "/dev/full");
    row("version into a full device", "--version",
        "la versione non è stata scritta: errore di scrittura sullo standard output (il disco potrebbe essere pieno).",
        1, "/dev/full");
    // Bytes that are not UTF-8 in a name or a value: refused, never read or
    // written under a name of another file, whether or not that file is there.
    row("a lesson named in another encoding", "--esporta a.png lezione-\xE8.cono",
        "«lezione-\\xE8.cono»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    row("a lesson named in another encoding, to open", "lezione-\xE8.cono",
        "«lezione-\\xE8.cono»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    row("a target named in another encoding", "--esporta figura-\xE8.png --q 20",
        "«figura-\\xE8.png»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    row("a target with an equals sign", "--esporta=\xFF\xFE.svg",
        "«--esporta=\\xFF\\xFE.svg»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in "
        "UTF-8");
    row("an overlong slash",
        "--esporta ..\xC0\xAF"
        "a.png",
        "«..\\xC0\\xAFa.png»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    row("a surrogate", "--esporta a\xED\xA0\x80.png",
        "«a\\xED\\xA0\\x80.png»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    row("a sequence cut short among valid ones", "--esporta città-\xC3.png",
        "«città-\\xC3.png»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    row("a value", "--esporta a.png --figura ellisse\xA0",
        "«ellisse\\xA0»: l'argomento non è un testo UTF-8 valido: i nomi dei file e i valori si danno in UTF-8");
    // The windows wanted where there is no screen: one line of ours, not the
    // toolkit's abort.
    row("the X11 platform with no display", "-platform xcb",
        "le finestre non si possono aprire: non c'è uno schermo a cui collegarsi (DISPLAY non è impostato); "
        "una figura si esporta anche senza schermo, con --esporta",
        1);
    row("a lesson to open with no display", "--platform xcb stessa.tex",
        "le finestre non si possono aprire: non c'è uno schermo a cui collegarsi (DISPLAY non è impostato); "
        "una figura si esporta anche senza schermo, con --esporta",
        1);
    row("no platform chosen and no display", "-reverse",
        "le finestre non si possono aprire: non c'è uno schermo a cui collegarsi (DISPLAY non è impostato); "
        "una figura si esporta anche senza schermo, con --esporta",
        1);
    row("a platform that is not there", "-platform nessuna",
        "le finestre non si possono aprire: la piattaforma grafica «nessuna» non si può avviare; "
        "una figura si esporta anche senza schermo, con --esporta",
        1);
}

void TestCommandLine::refusals()
{
    // The program refuses, or fails, with its one line and its status, and
    // every file in the folder around it, the lesson it was given among
    // them, is as it was to the byte; nothing is added.
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, message);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("cartella.svg")));
    QVERIFY(writeFile(path + "/rotta.cono", "{\n"));
    QFile lesson(QStringLiteral(CONO_EXAMPLE_LESSON));
    QVERIFY(lesson.open(QIODevice::ReadOnly));
    const QByteArray lessonBytes = lesson.readAll();
    // A lesson whose name ends as a TikZ figure's, a link to it and a
    // second name of the same file.
    QVERIFY(writeFile(path + "/stessa.tex", lessonBytes));
    QCOMPARE(::symlink("stessa.tex", path + "/collegamento.tex"), 0);
    QCOMPARE(::link(path + "/stessa.tex", path + "/doppio.tex"), 0);
    // A lesson whose name is in Latin-1, and the name its bytes would
    // become as a text.
    QVERIFY(writeFile(path + "/lezione-\xE8.cono", lessonBytes));
    QVERIFY(writeFile(path + "/lezione-\xEF\xBF\xBD.cono", lessonBytes));
    const std::map<QByteArray, QByteArray> before = snapshot(path);

    for (QByteArray &a : arguments)
        a.replace("%1", path);
    const Spawned run = runRaw(arguments, path, output);
    QCOMPARE(run.status, status);
    message.replace("%1", path);
    QCOMPARE(run.err, QByteArray("cono-assonometria: ") + message + '\n');
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(snapshot(path), before);
}

void TestCommandLine::namesKeepTheirBytes()
{
    // Names beyond ASCII, up to four bytes a character, are read and
    // written as they were given, under every regional setting.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    QFile lesson(QStringLiteral(CONO_EXAMPLE_LESSON));
    QVERIFY(lesson.open(QIODevice::ReadOnly));
    const QByteArray lessonBytes = lesson.readAll();
    QVERIFY(writeFile(path + "/lezione-\xC3\xA8.cono", lessonBytes));
    const Spawned run = runRaw({"--esporta", "citt\xC3\xA0-\xF0\x9F\x8E\x93.svg", "lezione-\xC3\xA8.cono"}, path);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const std::map<QByteArray, QByteArray> after = snapshot(path);
    QCOMPARE(after.size(), std::size_t(2));
    QCOMPARE(after.at("lezione-\xC3\xA8.cono"), "file 1 " + lessonBytes);
    QVERIFY(after.at("citt\xC3\xA0-\xF0\x9F\x8E\x93.svg").contains("<svg"));
}

void TestCommandLine::workingFolderNotUtf8()
{
    // Run in a folder whose name is in Latin-1, a name relative to it is
    // refused, with nothing written; a whole path is taken as given.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    const QByteArray inside = path + "/cartella-\xE8";
    QCOMPARE(::mkdir(inside.constData(), 0700), 0);
    const Spawned relative = runRaw({"--esporta", "a.png"}, inside);
    QCOMPARE(relative.status, 2);
    QCOMPARE(relative.err, "cono-assonometria: \xC2\xAB" + path
                               + "/cartella-\\xE8\xC2\xBB: il nome della cartella di lavoro non \xC3\xA8 un testo UTF-8 "
                                 "valido: i nomi dei file e delle cartelle si danno in UTF-8\n");
    QCOMPARE(snapshot(path), (std::map<QByteArray, QByteArray>{{"cartella-\xE8", "folder"}}));
    const Spawned whole = runRaw({"--esporta", path + "/b.png"}, inside);
    QCOMPARE(whole.err, QByteArray());
    QCOMPARE(whole.status, 0);
    QVERIFY(snapshot(path).at("b.png").startsWith("file 1 \x89PNG"));
}

void TestCommandLine::windowStartsAsBefore_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lessonPath");
    QTest::newRow("no arguments") << QStringList() << QString();
    QTest::newRow("a lesson") << QStringList{QStringLiteral("lezione.cono")} << QStringLiteral("lezione.cono");
    QTest::newRow("the last lesson reopened") << QStringList{QStringLiteral("--riapri")} << QString();
    QTest::newRow("a lesson after --") << QStringList{QStringLiteral("--"), QStringLiteral("--esporta")}
                                       << QStringLiteral("--esporta");
    QTest::newRow("the toolkit's options")
        << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--platform=xcb"),
                       QStringLiteral("-reverse"), QStringLiteral("lezione.cono")}
        << QStringLiteral("lezione.cono");
}

void TestCommandLine::windowStartsAsBefore()
{
    // Without --esporta the program needs its display and opens its windows
    // as it always has, with or without a lesson named: the help, the
    // version and the export alone choose the offscreen platform.
    QFETCH(QStringList, arguments);
    QFETCH(QString, lessonPath);
    QStringList all{QStringLiteral("cono-assonometria")};
    all << arguments;
    QVERIFY(!cli::wantsNoWindow(all));
    QVERIFY(cli::wantsNoWindow(QStringList(all) << QStringLiteral("--esporta=a.png")));
    if (arguments.startsWith(QStringLiteral("-style")))
        return; // the toolkit takes its options out before the program reads the rest
    const cli::Request request = cli::parse(all);
    QCOMPARE(int(request.action), int(cli::Action::Window));
    QCOMPARE(request.lessonPath, lessonPath);
    QCOMPARE(request.reopen, arguments.contains(QStringLiteral("--riapri")));
}

void TestCommandLine::pngIsTheWindowsDrawing_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<bool>("comma");
    QTest::newRow("ellipse") << Figure{} << false;
    QTest::newRow("hyperbola, decimal comma, legend and axis names")
        << Figure{geometry::Figure::Hyperbola, 12.5, 20, 25.5, 30, 60, true, true} << true;
    QTest::newRow("parabola, decimal point, negative angle, axis names")
        << Figure{geometry::Figure::Parabola, 12.5, 15, 30, -30, 45, false, true} << false;
}

void TestCommandLine::pngIsTheWindowsDrawing()
{
    QFETCH(Figure, figure);
    QFETCH(bool, comma);
    Window window;
    window.plot(figure);
    const QImage drawn = output::image(window.f4.figureSource()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), window.size);

    QTemporaryDir folder;
    QStringList arguments{QStringLiteral("--esporta"),   QStringLiteral("figura.png"),
                          QStringLiteral("--larghezza"), QString::number(window.size.width()),
                          QStringLiteral("--rapporto"),  window.ratioText()};
    arguments << figureArguments(figure, comma);
    const Run run = runProgram(arguments, folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("figura.png")});
    const QImage exported = QImage(folder.filePath(QStringLiteral("figura.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported.size(), window.size);
    QVERIFY(exported == drawn);
}

void TestCommandLine::lessonIsTheWindowsDrawing()
{
    // The example lesson, opened in the plot window and exported at its
    // size: its plots in their colours, its legend and axis names.
    Window window;
    QVERIFY(window.program->openLesson(QStringLiteral(CONO_EXAMPLE_LESSON)));
    testsupport::settle();
    QCOMPARE(window.program->lesson().plots().size(), size_t(3));
    const QImage drawn = output::image(window.f4.figureSource()).convertToFormat(QImage::Format_RGB32);

    QTemporaryDir folder;
    const Run run = runProgram({QStringLiteral("--esporta"), QStringLiteral("lezione.png"),
                                QStringLiteral(CONO_EXAMPLE_LESSON), QStringLiteral("--larghezza"),
                                QString::number(window.size.width()), QStringLiteral("--rapporto"), window.ratioText()},
                               folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QImage exported
        = QImage(folder.filePath(QStringLiteral("lezione.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported.size(), window.size);
    QVERIFY(exported == drawn);
}

void TestCommandLine::pngDefaults()
{
    // With nothing but the file: the ellipse on the parameter window's
    // initial values, at the size of the plot window not maximised.
    QTemporaryDir folder;
    const Run bare = runProgram({QStringLiteral("--esporta"), QStringLiteral("a.png")}, folder.path());
    QCOMPARE(bare.status, 0);
    // Spells out every default. At 15 twips to a pixel 10605 is 707 and 6780 is 452, so the
    // quotient is the ratio of a picture 707 by 452.
    const Run given = runProgram({QStringLiteral("--esporta"), QStringLiteral("b.png"), QStringLiteral("--figura"),
                                  QStringLiteral("ellisse"), QStringLiteral("--q"), QStringLiteral("30"),
                                  QStringLiteral("--m"), QStringLiteral("15"), QStringLiteral("--p"),
                                  QStringLiteral("30"), QStringLiteral("--alfa"), QStringLiteral("45"),
                                  QStringLiteral("--beta"), QStringLiteral("45"), QStringLiteral("--larghezza"),
                                  QStringLiteral("707"), QStringLiteral("--rapporto"),
                                  QString::number(6780.0 / 10605.0, 'g', 17)},
                                 folder.path());
    QCOMPARE(given.status, 0);
    const QImage a(folder.filePath(QStringLiteral("a.png")));
    QCOMPARE(a.size(), QSize(707, 452));
    // If a default in the program is changed, the bare run no longer matches the one with the
    // values written out.
    QVERIFY(a == QImage(folder.filePath(QStringLiteral("b.png"))));

    // The desktop's scaling of its windows leaves an export's pixels alone.
    const Run scaled = runProgram({QStringLiteral("--esporta"), QStringLiteral("c.png"), QStringLiteral("--legenda")},
                                  folder.path(), {},
                                  {QStringLiteral("QT_SCALE_FACTOR=2"), QStringLiteral("QT_FONT_DPI=192")});
    QCOMPARE(scaled.status, 0);
    // The reference for the run with doubled scale and font resolution. Both ask for the legend,
    // where a change in font size would show.
    const Run plain = runProgram({QStringLiteral("--esporta"), QStringLiteral("d.png"), QStringLiteral("--legenda")},
                                 folder.path());
    QCOMPARE(plain.status, 0);
    const QImage c(folder.filePath(QStringLiteral("c.png")));
    // A scale factor that got through would make the picture 1414 by 904.
    QCOMPARE(c.size(), QSize(707, 452));
    QVERIFY(c == QImage(folder.filePath(QStringLiteral("d.png"))));
}

void TestCommandLine::svgHoldsTheWindowsDots()
{
    const Figure figure{geometry::Figure::Ellipse, 25, 12.5, 30, 40, 50, true, true};
    Window window;
    window.plot(figure);
    QTemporaryDir folder;
    QCOMPARE(output::save(folder.filePath(QStringLiteral("finestra.svg")), output::Format::Svg,
                          window.f4.figureSource()),
             QString());
    const Svg drawn = readSvg(folder.filePath(QStringLiteral("finestra.svg")));

    // As many centimetres as make the window's width at 96 dpi.
    const double centimetres = window.size.width() * 2.54 / 96.0;
    QStringList arguments{QStringLiteral("--esporta"),   QStringLiteral("figura.svg"),
                          QStringLiteral("--larghezza"), QString::number(centimetres, 'g', 17),
                          QStringLiteral("--rapporto"),  window.ratioText()};
    arguments << figureArguments(figure, true);
    const Run run = runProgram(arguments, folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const Svg exported = readSvg(folder.filePath(QStringLiteral("figura.svg")));
    QVERIFY(exported.wellFormed);
    QVERIFY(drawn.circles.size() > 1000);
    QCOMPARE(exported.circles, drawn.circles);
    QCOMPARE(exported.width, QString::number(centimetres * 10.0, 'g', 6) + QStringLiteral("mm"));
    QCOMPARE(exported.height.chopped(2).toDouble(), centimetres * 10.0 * window.size.height() / window.size.width());
}

void TestCommandLine::tikzIsTheWindowsFigure()
{
    // The TikZ picture the window's save writes for its drawing at the same
    // width on paper, to the byte: a worksheet's \input gets the window's
    // figure.
    const Figure figure{geometry::Figure::Parabola, 20, 15, 25, 35, 55, true, true};
    Window window;
    window.plot(figure);
    const double centimetres = window.size.width() * 2.54 / 96.0;
    output::Source source = window.f4.figureSource();
    source.paperSize = QSizeF(centimetres * 10.0, centimetres * 10.0 * window.size.height() / window.size.width());
    QTemporaryDir folder;
    QCOMPARE(output::save(folder.filePath(QStringLiteral("finestra.tex")), output::Format::Tikz, source), QString());

    QStringList arguments{QStringLiteral("--esporta"),   QStringLiteral("figura.tex"),
                          QStringLiteral("--larghezza"), QString::number(centimetres, 'g', 17),
                          QStringLiteral("--rapporto"),  window.ratioText()};
    arguments << figureArguments(figure, true);
    const Run run = runProgram(arguments, folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QFile exported(folder.filePath(QStringLiteral("figura.tex")));
    QFile drawn(folder.filePath(QStringLiteral("finestra.tex")));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QVERIFY(drawn.open(QIODevice::ReadOnly));
    const QByteArray tex = exported.readAll();
    QVERIFY(tex.contains("\\begin{tikzpicture}"));
    QVERIFY(tex.contains("Parabola"));
    QVERIFY(tex == drawn.readAll());
}

void TestCommandLine::pdfHoldsTheWindowsDots()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    const Figure figure{geometry::Figure::Hyperbola, 30, 15, 30, 45, 45, false, false};
    Window window;
    window.plot(figure);
    const QImage drawn = window.f4.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir folder;
    const double centimetres = window.size.width() * 2.54 / 96.0;
    QStringList arguments{QStringLiteral("--esporta"),   QStringLiteral("figura.pdf"),
                          QStringLiteral("--larghezza"), QString::number(centimetres, 'g', 17),
                          QStringLiteral("--rapporto"),  window.ratioText()};
    arguments << figureArguments(figure, false);
    const Run run = runProgram(arguments, folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);

    // The page, one figure's size, drawn at the window's size.
    QProcess render;
    render.setWorkingDirectory(folder.path());
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
                  QString::number(window.size.width()), QStringLiteral("-scale-to-y"),
                  QString::number(window.size.height()), QStringLiteral("figura.pdf"), QStringLiteral("pagina")});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page = QImage(folder.filePath(QStringLiteral("pagina.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.size(), window.size);

    // Every dot and line of the window is on the page in its colour, and
    // the page has nothing the window has not. The page is white paper,
    // where a dot's blended edge is a little lighter than on the window's
    // grey.
    QCOMPARE(page.pixel(2, 2) | 0xff000000u, qRgb(255, 255, 255));
    const QRgb background = window.f4.surfaceWidget()->background();
    int checked = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb w = drawn.pixel(x, y);
            if (distance(w, background) > 120) {
                ++checked;
                if (!near(page, x, y, w, 1, 180))
                    QFAIL(qPrintable(QStringLiteral("the window's pixel at %1, %2 is not on the page").arg(x).arg(y)));
            }
            if (distance(page.pixel(x, y), background) > 120 && !near(drawn, x, y, qRgb(0, 0, 0), 2, 600))
                QFAIL(qPrintable(QStringLiteral("the page's pixel at %1, %2 is not in the window").arg(x).arg(y)));
        }
    }
    QVERIFY(checked > 1000);
}

void TestCommandLine::emptyLessonExports_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("png") << QByteArray("vuota.png") << QByteArray("\x89PNG");
    QTest::newRow("svg") << QByteArray("vuota.svg") << QByteArray("<svg");
    QTest::newRow("pdf") << QByteArray("vuota.pdf") << QByteArray("%PDF");
    QTest::newRow("tikz") << QByteArray("vuota.tex") << QByteArray("\\begin{tikzpicture}");
}

void TestCommandLine::emptyLessonExports()
{
    // A lesson with no plots (saved after "Cancella e riprendi") is an empty
    // figure in every format, legend and axis names asked or not: for a PNG,
    // paper white at the export's size.
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, holds);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    const QByteArray lesson = "{\"formato\": \"cono-assonometria-lezione\", \"versione\": 1, \"disegni\": []}\n";
    QVERIFY(writeFile(path + "/vuota.cono", lesson));
    for (const QByteArrayList &extra : {QByteArrayList{}, QByteArrayList{"--legenda", "--nomi-assi"}}) {
        const Spawned run = runRaw(QByteArrayList{"--esporta", name, "vuota.cono"} + extra, path);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        const std::map<QByteArray, QByteArray> after = snapshot(path);
        QCOMPARE(after.size(), std::size_t(2));
        QCOMPARE(after.at("vuota.cono"), "file 1 " + lesson);
        QVERIFY(after.at(name).startsWith("file 1 "));
        QVERIFY(after.at(name).contains(holds));
        if (name.endsWith(".png")) {
            const QImage image = QImage(folder.filePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(image.size(), QSize(707, 452));
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
            }
        }
    }
}

void TestCommandLine::progressAndStop_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("plots");
    QTest::addColumn<int>("signal"); // sent once the progress shows; 0 for none
    QTest::newRow("png to the end") << QByteArray("figura.png") << 40 << 0;
    QTest::newRow("svg to the end") << QByteArray("figura.svg") << 40 << 0;
    QTest::newRow("png stopped by SIGINT") << QByteArray("figura.png") << 3000 << SIGINT;
    QTest::newRow("svg stopped by SIGTERM") << QByteArray("figura.svg") << 3000 << SIGTERM;
    QTest::newRow("tikz stopped by SIGINT") << QByteArray("figura.tex") << 3000 << SIGINT;
}

void TestCommandLine::progressAndStop()
{
    // On a terminal the export tells how far it has gone, on one line it
    // rewrites and clears at the end; its file is the one written with no
    // terminal. A SIGINT or SIGTERM stops it: the file there before is as
    // it was, nothing is added, and the program ends by the signal, as a
    // shell expects (status 130 or 143 there).
    QFETCH(QByteArray, name);
    QFETCH(int, plots);
    QFETCH(int, signal);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    QByteArray lesson = "{\"formato\": \"cono-assonometria-lezione\", \"versione\": 1, \"disegni\": [\n";
    for (int i = 0; i < plots; ++i)
        lesson += QByteArray(i ? ",\n" : "") + "{\"figura\": \"Iperbole\", \"q\": " + QByteArray::number(20 + i % 11)
                  + ", \"m\": 15, \"p\": 30, \"alfa\": " + QByteArray::number(i % 90)
                  + ", \"beta\": 45, \"colore\": " + QByteArray::number(1 + i % 15) + "}";
    lesson += "\n]}\n";
    QVERIFY(writeFile(path + "/molti.cono", lesson));
    QVERIFY(writeFile(path + '/' + name, "il disegno di ieri"));
    const std::map<QByteArray, QByteArray> before = snapshot(path);

    // Standard error a terminal of its own.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(terminal >= 0);
    Spawned run = spawnRaw({"--esporta", name, "molti.cono"}, path, {}, terminal);
    ::close(terminal);
    QVERIFY(run.pid > 0);
    QByteArray shown;
    bool sent = false;
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 60000) <= 0)
            break; // a program that hangs: the checks below fail
        char bytes[4096];
        const ssize_t n = ::read(master, bytes, sizeof bytes);
        if (n <= 0)
            break; // the terminal's other end closed: the program has ended
        shown.append(bytes, int(n));
        if (signal != 0 && !sent && shown.contains('%')) {
            ::kill(run.pid, signal);
            sent = true;
        }
    }
    ::close(master);
    finish(run);

    // Each update rewrites the line from its start; the last is followed by
    // as many blanks as the longest had characters, then the line's start.
    const QByteArray line = "cono-assonometria: esporto \xC2\xAB" + name + "\xC2\xBB: ";
    QVERIFY2(shown.startsWith('\r' + line + "0%\r"), shown.left(200).constData());
    // The terminal ends a line with CR LF.
    if (shown.endsWith("\r\n"))
        shown.chop(2);
    QList<QByteArray> updates = shown.split('\r');
    QVERIFY(updates.size() > 3);
    updates.removeFirst();
    const QByteArray after = updates.takeLast();
    const QByteArray blank = updates.takeLast();
    int last = -1;
    qsizetype widest = 0;
    for (const QByteArray &u : updates) {
        QVERIFY2(u.startsWith(line) && u.endsWith('%'), u.constData());
        const int percent = u.mid(line.size()).chopped(1).toInt();
        QVERIFY(percent > last);
        last = percent;
        widest = std::max(widest, QString::fromUtf8(u).size());
    }
    QCOMPARE(blank, QByteArray(widest, ' '));
    if (signal == 0) {
        QCOMPARE(run.status, 0);
        QCOMPARE(after, QByteArray());
        QCOMPARE(last, 100);
        QVERIFY(updates.size() > 10);
        // The same file as with no terminal.
        const QByteArray written = snapshot(path).at(name);
        const Spawned plain = runRaw({"--esporta", "senza-terminale-" + name, "molti.cono"}, path);
        QCOMPARE(plain.err, QByteArray());
        QCOMPARE(plain.status, 0);
        QCOMPARE(snapshot(path).at("senza-terminale-" + name), written);
        QVERIFY(written != before.at(name));
        return;
    }
    QVERIFY(sent);
    QCOMPARE(run.signal, signal);
    QCOMPARE(after, "cono-assonometria: \xC2\xAB" + name
                        + "\xC2\xBB: esportazione interrotta: il file non \xC3\xA8 stato scritto.");
    QCOMPARE(snapshot(path), before);
}

void TestCommandLine::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << QStringLiteral("figura.png");
    QTest::newRow("svg") << QStringLiteral("figura.svg");
    QTest::newRow("pdf") << QStringLiteral("figura.pdf");
}

void TestCommandLine::failedWriteLeavesNothing()
{
    // The file system takes no more than a few bytes (the write fails as on
    // a full disk): the file that was there stays as it was, and no
    // partial file is left beside it.
    QFETCH(QString, name);
    QTemporaryDir folder;
    // A file from an earlier export, under the very name the new one is to get.
    QFile old(folder.filePath(name));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("il disegno di ieri");
    old.close();
    // The limit makes a write to a file fail once it passes one block. Ignoring XFSZ matters: by
    // default that signal would kill the program, whereas now the write returns an error which it
    // can report. The error output is a pipe and not subject to the limit.
    const Run run = runProgram({QStringLiteral("--esporta"), name, QStringLiteral("--legenda")}, folder.path(),
                               QStringLiteral("trap '' XFSZ; ulimit -f 1"));
    QCOMPARE(run.err, QStringLiteral("cono-assonometria: «%1»: L'immagine non è stata salvata: errore di scrittura "
                                     "(il disco potrebbe essere pieno).\n")
                          .arg(name));
    QCOMPARE(run.status, 1);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The earlier text is still whole, so the failed export neither emptied nor partly overwrote
    // it.
    QCOMPARE(old.readAll(), QByteArray("il disegno di ieri"));
    // The listing includes hidden names, so a half-written temporary file would be found here.
    QCOMPARE(entries(folder.path()), QStringList{name});
}

void TestCommandLine::fifoIsNeitherReadNorWritten()
{
    // A FIFO named as the export's target is refused, not written through:
    // a save replaces a file whole or leaves it, which a pipe's reader
    // could not be told. Named as the lesson, it is refused without
    // waiting on it. Either way the FIFO stays, and nothing is left beside it.
    QTemporaryDir folder;
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("tubo.png"))).constData(), 0644), 0);
    const Run refused = runProgram({QStringLiteral("--esporta"), QStringLiteral("tubo.png")}, folder.path());
    QCOMPARE(refused.err, QStringLiteral("cono-assonometria: «tubo.png»: L'immagine non è stata salvata: «tubo.png» è "
                                         "una pipe (FIFO): scegliere il nome di un file.\n"));
    QCOMPARE(refused.status, 1);
    const Run lesson = runProgram({QStringLiteral("--esporta"), QStringLiteral("a.svg"), QStringLiteral("tubo.png")},
                                  folder.path());
    QCOMPARE(lesson.err, QStringLiteral("cono-assonometria: La lezione «tubo.png» non si può aprire: non è un file ma "
                                        "una pipe (FIFO).\n"));
    QCOMPARE(lesson.status, 1);
    struct stat status;
    QCOMPARE(::lstat(QFile::encodeName(folder.filePath(QStringLiteral("tubo.png"))).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("tubo.png")});
}

QTEST_MAIN(TestCommandLine)
void TestCommandLine::animationWithoutDisplay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("gif") << QStringLiteral("giro.gif") << QByteArray("GIF89a");
    QTest::newRow("webm") << QStringLiteral("giro.webm") << QByteArray("webm");
    QTest::newRow("mp4") << QStringLiteral("giro.mp4") << QByteArray("ftyp");
    QTest::newRow("pdf") << QStringLiteral("giro.pdf") << QByteArray("%PDF");
    QTest::newRow("tex") << QStringLiteral("giro.tex") << QByteArray("\\begin{animateinline}[controls,loop]{2}");
}

void TestCommandLine::animationWithoutDisplay()
{
    // --anima writes its file with no screen, and nothing else.
    QFETCH(QString, name);
    QFETCH(QByteArray, holds);
    QTemporaryDir folder;
    const bool vector = name.endsWith(QLatin1String(".pdf")) || name.endsWith(QLatin1String(".tex"));
    const Run run = runProgram({QStringLiteral("--esporta"), name, QStringLiteral("--anima"), QStringLiteral("beta"),
                                QStringLiteral("-30"), QStringLiteral("60"), QStringLiteral("--fotogrammi"),
                                QStringLiteral("4"), QStringLiteral("--durata"), QStringLiteral("2"),
                                QStringLiteral("--larghezza"), vector ? QStringLiteral("6") : QStringLiteral("64")},
                               folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(entries(folder.path()), QStringList{name});
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(4096).contains(holds));
}

#include "tst_cli.moc"

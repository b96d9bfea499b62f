// What stands at a name the user gives, read as a lesson and saved as a
// lesson and as an image: a FIFO, a device, a socket, a folder, links of
// every kind (one's own, to a FIFO, a folder or a device, to nothing, in a
// loop, another user's in a sticky folder), a name too long, a file the
// user may not write or read, and the lessons the reader must name (empty,
// a lone number, too deep, a key twice, missing). Each gives its message or
// is written where it should be, never blocks, and leaves every other file
// around it as it was, byte for byte.
#include "lesson/lessonfile.h"
#include "output/export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Op { ReadLesson, SaveLesson, SaveImage };

const char *opName(Op op)
{
    switch (op) {
    case Op::ReadLesson:
        return "read lesson";
    case Op::SaveLesson:
        return "save lesson";
    case Op::SaveImage:
        return "save image";
    }
    return "";
}

lesson::LessonFile sampleLesson()
{
    lesson::LessonFile file;
    file.plots = {{geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0}};
    file.programVersion = lesson::programVersion();
    return file;
}

QByteArray oldLesson()
{
    return lesson::lessonToJson(sampleLesson());
}

QByteArray deepLesson()
{
    return "{\"x\": " + QByteArray(64, '[') + QByteArray(64, ']') + "}";
}

const QByteArray kTwice = R"({"formato": "cono-assonometria-lezione", "versione": 1, "disegni": [], "versione": 1})";

void writeFile(const QString &path, const QByteArray &bytes, mode_t mode = 0644)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void link(const QString &target, const QString &name)
{
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0);
}

// Everything under the folder, as lstat sees it: kind, permissions, owner,
// and a link's target or a file's bytes.
using Snapshot = std::map<QString, QByteArray>;

void snapshot(const QString &root, const QString &relative, Snapshot &into)
{
    const QDir dir(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString rel = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + rel);
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) {
            into[rel] = "gone";
            continue;
        }
        QByteArray d = QByteArray::number(st.st_mode, 8) + ' ' + QByteArray::number(st.st_uid) + ' ';
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            d += QByteArray(target, n > 0 ? n : 0);
        } else if (S_ISREG(st.st_mode)) {
            QFile f(QFile::decodeName(path));
            if (f.open(QIODevice::ReadOnly))
                d += f.readAll();
        }
        into[rel] = d;
        if (S_ISDIR(st.st_mode))
            snapshot(root, rel, into);
    }
}

Snapshot snapshotOf(const QString &root)
{
    Snapshot s;
    snapshot(root, {}, s);
    return s;
}

// The folder every row starts from.
void buildFixture(const QString &root, uid_t other, gid_t otherGroup, bool asRoot)
{
    const auto at = [&](const char *name) { return root + QLatin1Char('/') + QLatin1String(name); };
    writeFile(at("lezione.cono"), oldLesson(), 0640);
    writeFile(at("sola-lettura.cono"), oldLesson(), 0444);
    writeFile(at("chiusa.cono"), oldLesson(), 0000);
    writeFile(at("vuota.cono"), QByteArray());
    writeFile(at("cinque.cono"), "5\n");
    writeFile(at("profonda.cono"), deepLesson());
    writeFile(at("doppia.cono"), kTwice);
    {
        // A lesson whose name is in Latin-1: "caffè" with its è as the one
        // byte E8, which is not UTF-8.
        const QByteArray latin1 = QFile::encodeName(root) + "/caff\xe8.cono";
        const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const QByteArray lesson = oldLesson();
        QCOMPARE(::write(fd, lesson.constData(), size_t(lesson.size())), ssize_t(lesson.size()));
        ::close(fd);
    }
    QCOMPARE(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0644), 0);
    {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(at("presa"));
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(s);
    }
    QVERIFY(QDir(root).mkdir(QStringLiteral("cartella")));
    writeFile(at("cartella/dentro.txt"), "dentro\n");
    link(QStringLiteral("lezione.cono"), at("mio"));
    link(QStringLiteral("fifo"), at("verso-fifo"));
    link(QStringLiteral("cartella"), at("verso-cartella"));
    // A device of its own (the null device's numbers) where root may make
    // one, so that a save that went wrong could not harm the system's.
    if (asRoot)
        QCOMPARE(::mknod(QFile::encodeName(at("dispositivo")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    link(asRoot ? QStringLiteral("dispositivo") : QStringLiteral("/dev/null"), at("verso-null"));
    link(QStringLiteral("nessuno.cono"), at("rotto"));
    link(QStringLiteral("anello-b"), at("anello-a"));
    link(QStringLiteral("anello-a"), at("anello-b"));
    // Shared folders, sticky as the system's temporary folder: one of the
    // user's, one of another user's.
    QVERIFY(QDir(root).mkdir(QStringLiteral("condivisa")));
    QCOMPARE(::chmod(QFile::encodeName(at("condivisa")).constData(), 01777), 0);
    link(QStringLiteral("../lezione.cono"), at("condivisa/mio"));
    if (asRoot) {
        link(QStringLiteral("../lezione.cono"), at("condivisa/altrui"));
        QCOMPARE(::lchown(QFile::encodeName(at("condivisa/altrui")).constData(), other, otherGroup), 0);
        QVERIFY(QDir(root).mkdir(QStringLiteral("sua")));
        QCOMPARE(::chmod(QFile::encodeName(at("sua")).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(at("sua")).constData(), other, otherGroup), 0);
        link(QStringLiteral("../lezione.cono"), at("sua/del-padrone"));
        QCOMPARE(::lchown(QFile::encodeName(at("sua/del-padrone")).constData(), other, otherGroup), 0);
    }
}

// Runs the operation on the path, here or in a child running as the other
// user; gives its message (empty when done) or, when the child could not
// run, nothing.
std::optional<QString> run(Op op, const QString &path, std::optional<uid_t> as, gid_t group)
{
    const auto act = [&]() -> QString {
        switch (op) {
        case Op::ReadLesson: {
            const lesson::ReadResult read = lesson::readLessonFile(path);
            if (read.lesson && !read.error.isEmpty())
                return QStringLiteral("a lesson and a message");
            return read.error;
        }
        case Op::SaveLesson:
            return lesson::saveLessonFile(path, sampleLesson());
        case Op::SaveImage: {
            output::Source source;
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::white);
            source.picture = picture;
            source.size = QSizeF(40, 30);
            return output::save(path, output::Format::Png, source);
        }
        }
        return {};
    };
    if (!as)
        return act();
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(ends[0]);
        if (::setgid(group) != 0 || ::setuid(*as) != 0)
            ::_exit(2);
        const QByteArray said = act().toUtf8();
        if (::write(ends[1], said.constData(), size_t(said.size())) < 0)
            ::_exit(3);
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray said;
    char buffer[1024];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(said);
}

} // namespace

Q_DECLARE_METATYPE(Op)

class TestHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void hostileNames_data();
    void hostileNames();
};

void TestHostileFiles::hostileNames_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("name");    // under the folder, or absolute; @device the device
    QTest::addColumn<QString>("message"); // after the prefix; %1 the folder; empty when done
    QTest::addColumn<QString>("written"); // the file a save writes, under the folder
    QTest::addColumn<int>("needs");       // 0 nothing, 1 root (another user's link), 2 running as another user

    struct Row
    {
        const char *row;
        const char *name;
        const char *read; // the reader's message; "" read
        const char *save; // the reason a save gives; "" saved
        const char *written;
        int needs = 0;
    };
    const Row rows[] = {
        {"regular file", "lezione.cono", "", "", "lezione.cono"},
        {"missing", "manca.cono", "il file non esiste.", "", "manca.cono"},
        {"missing folder", "manca/lezione.cono", "il file non esiste.", "la cartella «%1/manca» non esiste.", ""},
        {"FIFO", "fifo", "non è un file ma una pipe (FIFO).",
         "«%1/fifo» è una pipe (FIFO): scegliere il nome di un file.", ""},
        {"device", "@device", "non è un file ma un dispositivo.",
         "«@device» è un dispositivo: scegliere il nome di un file.", ""},
        {"socket", "presa", "non è un file ma un socket.", "«%1/presa» è un socket: scegliere il nome di un file.", ""},
        {"folder", "cartella", "non è un file ma una cartella.",
         "«%1/cartella» è una cartella: scegliere il nome di un file.", ""},
        {"own link", "mio", "", "", "lezione.cono"},
        {"link to a FIFO", "verso-fifo", "non è un file ma una pipe (FIFO).",
         "«%1/verso-fifo» è un collegamento a una pipe (FIFO): scegliere il nome di un file.", ""},
        {"link to a folder", "verso-cartella", "non è un file ma una cartella.",
         "«%1/verso-cartella» è un collegamento a una cartella: scegliere il nome di un file.", ""},
        {"link to a device", "verso-null", "non è un file ma un dispositivo.",
         "«%1/verso-null» è un collegamento a un dispositivo: scegliere il nome di un file.", ""},
        {"link to nothing", "rotto", "è un collegamento a «%1/nessuno.cono», che non esiste.", "", "nessuno.cono"},
        {"link loop", "anello-a",
         "è un collegamento simbolico che non porta a nessun file: i collegamenti formano un ciclo.",
         "«%1/anello-a» è un collegamento simbolico che non porta a nessun file: i collegamenti formano un ciclo.", ""},
        {"own link in a sticky folder", "condivisa/mio", "", "", "lezione.cono"},
        {"another user's link in a sticky folder", "condivisa/altrui",
         "è un collegamento di un altro utente in una cartella condivisa: per sicurezza non lo si segue.",
         "«%1/condivisa/altrui» è un collegamento di un altro utente in una cartella condivisa: per sicurezza non "
         "lo si segue.",
         "", 1},
        {"the sticky folder's owner's link", "sua/del-padrone", "", "", "lezione.cono", 1},
        {"name too long", "", "il nome è troppo lungo.", "il nome «%2» è troppo lungo.", ""},
        // The temporary file beside it must fit the folder too.
        {"the longest name", "@longest", "il file non esiste.", "", "@longest"},
        {"read-only", "sola-lettura.cono", "", "non si può sostituire il file «%1/sola-lettura.cono».", "", 2},
        {"unreadable", "chiusa.cono", "il file non si può leggere.", "non si può sostituire il file «%1/chiusa.cono».",
         "", 2},
        {"empty", "vuota.cono", "il file è vuoto.", "", "vuota.cono"},
        // The Latin-1 name as the toolkit gives it, its byte that is not UTF-8
        // replaced: not found under that name, and said why; a save writes a
        // file of that name beside it, which leaves the other as it was.
        {"a name not in UTF-8", "caff\uFFFD.cono",
         "il nome del file non è scritto in UTF-8 e il programma non lo può aprire: rinominare il file, per esempio "
         "nel gestore dei file.",
         "", "caff\uFFFD.cono"},
        {"a lone number", "cinque.cono",
         "non è una lezione: il testo è un solo valore JSON (un numero), non un oggetto ({ ... }).", "", "cinque.cono"},
        {"too deep", "profonda.cono",
         "riga 1, colonna 70: oggetti ed elenchi annidati più di 64 livelli, più di quanti una lezione ne possa "
         "avere.",
         "", "profonda.cono"},
        {"a key twice", "doppia.cono",
         "riga 1, colonna 72: la chiave «versione» compare due volte nello stesso oggetto.", "", "doppia.cono"},
    };
    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".cono");
    const QString longest = QString(250, QLatin1Char('n')) + QStringLiteral(".cono");
    for (const Row &r : rows) {
        QString name = *r.name ? QString::fromUtf8(r.name) : longName;
        name.replace(QLatin1String("@longest"), longest);
        QString written = QString::fromUtf8(r.written);
        written.replace(QLatin1String("@longest"), longest);
        for (const Op op : {Op::ReadLesson, Op::SaveLesson, Op::SaveImage}) {
            QString message = QString::fromUtf8(op == Op::ReadLesson ? r.read : r.save);
            message.replace(QLatin1String("%2"), longName);
            QTest::addRow("%s, %s", r.row, opName(op))
                << op << name << message << (op == Op::ReadLesson ? QString() : written) << r.needs;
        }
    }
}

void TestHostileFiles::hostileNames()
{
    QFETCH(Op, op);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, written);
    QFETCH(int, needs);
    const bool asRoot = ::geteuid() == 0;
    const passwd *nobody = getpwnam("nobody");
    if (needs == 1 && (!asRoot || !nobody))
        QSKIP("a link of another user is made with lchown, as root, with a user \"nobody\"");
    if (needs == 2 && (!asRoot || !nobody))
        QSKIP("run as \"nobody\" from root: root may write and read any file");

    QTemporaryDir dir;
    const QString root = dir.path();
    buildFixture(root, nobody ? nobody->pw_uid : 0, nobody ? nobody->pw_gid : 0, asRoot && nobody);
    if (QTest::currentTestFailed())
        return;
    if (needs == 2)
        QCOMPARE(::chmod(QFile::encodeName(root).constData(), 0777), 0);
    // The device: one made in the folder as root, else the system's null
    // device, which only root could harm.
    const QString device = asRoot ? root + QStringLiteral("/dispositivo") : QStringLiteral("/dev/null");
    message.replace(QLatin1String("@device"), device);
    if (name == QLatin1String("@device"))
        name = device;
    const QString path = name.startsWith(QLatin1Char('/')) ? name : root + QLatin1Char('/') + name;
    const Snapshot before = snapshotOf(root);
    struct stat null;
    QCOMPARE(::stat(QFile::encodeName(device).constData(), &null), 0);

    const std::optional<QString> said = run(op, path, needs == 2 ? std::optional<uid_t>(nobody->pw_uid) : std::nullopt,
                                            nobody ? nobody->pw_gid : 0);
    if (!said)
        QSKIP("cannot run as \"nobody\" here");
    QString expected;
    if (!message.isEmpty()) {
        QString text = message;
        text.replace(QLatin1String("%1"), root);
        switch (op) {
        case Op::ReadLesson:
            expected = QStringLiteral("La lezione «%1» non si può aprire: ").arg(path) + text;
            break;
        case Op::SaveLesson:
            expected = QStringLiteral("La lezione non è stata salvata: ") + text;
            break;
        case Op::SaveImage:
            expected = QStringLiteral("L'immagine non è stata salvata: ") + text;
            break;
        }
    }
    QCOMPARE(*said, expected);

    // Everything around as it was; a save wrote its one file, in place of
    // what was there, and left a link a link.
    Snapshot after = snapshotOf(root);
    if (!written.isEmpty()) {
        QVERIFY2(after.count(written), qPrintable(written));
        QFile file(root + QLatin1Char('/') + written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (op == Op::SaveLesson)
            QCOMPARE(bytes, lesson::lessonToJson(sampleLesson()));
        else
            QVERIFY(bytes.startsWith("\x89PNG"));
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(root + QLatin1Char('/') + written).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        // A replaced file keeps its permissions.
        if (before.count(written))
            QCOMPARE(QByteArray::number(st.st_mode, 8), before.at(written).split(' ').front());
        after.erase(written);
        Snapshot expectedAfter = before;
        expectedAfter.erase(written);
        QCOMPARE(after, expectedAfter);
    } else {
        QCOMPARE(after, before);
    }
    struct stat nullAfter;
    QCOMPARE(::stat(QFile::encodeName(device).constData(), &nullAfter), 0);
    QVERIFY(S_ISCHR(nullAfter.st_mode) && nullAfter.st_rdev == null.st_rdev);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"

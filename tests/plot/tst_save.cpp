// Saving and printing the plot window's figure: every byte reaches the file
// or the old file stays as it was and the user is told; the names the user
// confirms, the formats their suffixes ask for, the sizes chosen; the real
// save and print dialogs driven as a user would.
#include "calibration/form2.h"
#include "output/export.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/messagerecorder.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "ui/dialogs.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <functional>
#include <map>
#include <optional>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using lesson::NumberSlot;

Q_DECLARE_METATYPE(output::Format)

namespace {

// The program with its plot window open and two plots on it.
struct Plotting
{
    Plotting()
        : f3(program->form3())
        , f4(program->form4())
    {
        program->editor().setRatio(0.55);
        plot(geometry::Figure::Ellipse);
        plot(geometry::Figure::Hyperbola);
    }

    void plot(geometry::Figure figure) { testsupport::plotAsAvanti(*program, {figure, 30, 15, 30, 45, 45}); }

    testsupport::TestProgram program;
    Form3 &f3;
    Form4 &f4;
};

// A device that takes the first `room` bytes and refuses the rest, as a
// full disk does: the write that reaches the end is cut short, the next
// ones fail.
class FullDevice final : public QIODevice
{
public:
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }
    qint64 taken() const { return m_taken; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        if (m_taken >= m_room)
            return -1;
        const qint64 n = std::min(length, m_room - m_taken);
        m_taken += n;
        return n;
    }

private:
    qint64 m_room;
    qint64 m_taken = 0;
};

// The save dialog answered by the test, and the replace question.
struct Answers
{
    explicit Answers(std::optional<ui::SaveAnswer> answer, bool replace = true)
        : save(std::move(answer))
        , replace(replace)
    {
        ui::setSaveHandler([this](const ui::SaveRequest &r) {
            requests.push_back(r);
            return save;
        });
        ui::setReplaceHandler([this](const QString &path) {
            asked << path;
            return this->replace;
        });
    }
    ~Answers()
    {
        ui::setSaveHandler({});
        ui::setReplaceHandler({});
    }

    std::optional<ui::SaveAnswer> save;
    bool replace;
    std::vector<ui::SaveRequest> requests;
    QStringList asked;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// While it lives, a file written by this process can grow to `bytes` and no
// further, the next write failing as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

const char *magic(output::Format format)
{
    switch (format) {
    case output::Format::Png:
        return "\x89PNG";
    case output::Format::Svg:
        return "<?xml";
    case output::Format::Pdf:
        return "%PDF";
    case output::Format::Tikz:
        return "% Cono in assonometria";
    }
    return "";
}

// The modal dialog of the type once it is open, handed to `act`; it is
// closed after 20 s if still open, so that no test hangs on it.
template<typename Dialog>
void whenOpen(std::function<void(Dialog &)> act)
{
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, started] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            if (dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(*dialog);
                return;
            }
        }
        if (started->elapsed() > 20000) {
            poll->stop();
            poll->deleteLater();
            if (QWidget *open = QApplication::activeModalWidget())
                open->close();
        }
    });
    poll->start(10);
}

QComboBox *typeBox(QFileDialog &d)
{
    return d.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
}

QLineEdit *nameBox(QFileDialog &d)
{
    return d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

QDoubleSpinBox *widthBox(QFileDialog &d)
{
    return d.findChild<QDoubleSpinBox *>(QStringLiteral("widthBox"));
}

// The user picks the type from the list, as with the mouse.
void chooseType(QFileDialog &d, int index)
{
    QComboBox *box = typeBox(d);
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(box->itemText(index));
}

void typeName(QFileDialog &d, const QString &name)
{
    QLineEdit *edit = nameBox(d);
    edit->clear();
    QTest::keyClicks(edit, name);
}

} // namespace

class TestSave : public QObject
{
    Q_OBJECT
private slots:
    void shortWritesAreNoticed_data();
    void shortWritesAreNoticed();
    void deviceThatCannotBeWritten();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void printingToAFileOnAFullDisk();
    void namesTheProgramChanges_data();
    void namesTheProgramChanges();
    void readOnlyFileCannotBeReplaced();
    void pngStatesItsResolution();
    void chosenSizes();
    void realSaveDialog();
    void realSaveDialogRefusesALongName();
    void widthFollowsTheNameTyped();
    void realPrintDialog();
    void printerThatCannotBeOpened();
    void dialogsGiveTheFocusBack_data();
    void dialogsGiveTheFocusBack();
    void aClickBehindAfterADialogCounts();
};

void TestSave::shortWritesAreNoticed_data()
{
    QTest::addColumn<output::Format>("format");
    QTest::addColumn<qint64>("room");
    // Either side of the writers' own buffers (libpng's 8 KiB, the text
    // streams' 16 K), and one byte short of the whole file.
    const qint64 rooms[] = {0, 1, 4095, 4096, 4097, 8191, 8192, 8193, 16383, 16384, 16385, 32768, 65536, -1};
    for (const output::Format f :
         {output::Format::Png, output::Format::Svg, output::Format::Pdf, output::Format::Tikz}) {
        for (const qint64 room : rooms) {
            QTest::addRow("%s, %lld bytes", qPrintable(output::suffix(f)), room) << f << room;
        }
    }
}

// A device that takes N bytes and then fails is found out, whatever N, in
// every format.
void TestSave::shortWritesAreNoticed()
{
    QFETCH(output::Format, format);
    QFETCH(qint64, room);
    // One program, and one figure taken from it, for all the rows.
    static Plotting *p = new Plotting;
    static const output::Source source = p->f4.figureSource();
    // The whole file's size, written once for each format; with room for
    // all of it, all of it is written.
    static std::map<output::Format, qint64> sizes;
    if (!sizes.count(format)) {
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        QCOMPARE(output::write(whole, format, source), QString());
        FullDevice roomy(whole.data().size());
        QCOMPARE(output::write(roomy, format, source), QString());
        QCOMPARE(roomy.taken(), whole.data().size());
        sizes[format] = whole.data().size();
    }
    const qint64 size = sizes.at(format);
    QVERIFY2(size > 16385 + 1, qPrintable(QString::number(size))); // past the buffers
    if (room < 0 || room >= size)
        room = size - 1;

    FullDevice device(room);
    const QString error = output::write(device, format, source);
    QCOMPARE(error, QStringLiteral("errore di scrittura (il disco potrebbe essere pieno)."));
    QCOMPARE(device.taken(), room);
}

// A device that cannot be opened for writing: the message, nothing drawn.
void TestSave::deviceThatCannotBeWritten()
{
    Plotting p;
    for (const output::Format f : {output::Format::Png, output::Format::Svg, output::Format::Pdf}) {
        QBuffer closed;
        QVERIFY(!output::write(closed, f, p.f4.figureSource()).isEmpty());
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        QVERIFY(!output::write(readOnly, f, p.f4.figureSource()).isEmpty());
        QCOMPARE(readOnly.size(), 0);
    }
}

void TestSave::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<output::Format>("format");
    QTest::addColumn<int>("room");
    for (const output::Format f : {output::Format::Png, output::Format::Svg, output::Format::Pdf}) {
        for (const int room : {100, 8192, 20000})
            QTest::addRow("%s, %d bytes", qPrintable(output::suffix(f)), room) << f << room;
    }
}

// On a disk that fills up while the file is written the save is called
// off: the message, the old file byte for byte, no temporary file left.
void TestSave::fullDiskKeepsTheOldFile()
{
    QFETCH(output::Format, format);
    QFETCH(int, room);
    Plotting p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.") + output::suffix(format));
    const QByteArray old("the figure saved before, which must survive\n");
    writeFile(path, old);
    Answers answers(ui::SaveAnswer{path, 0});
    testsupport::MessageRecorder messages;
    {
        FileSizeLimit full(rlim_t(room + 0));
        p.f4.saveImageAction->trigger();
    }
    QCOMPARE(messages.messages(),
             QStringList{"L'immagine non è stata salvata: errore di scrittura (il disco potrebbe essere pieno)."});
    QCOMPARE(contents(path), old);
    QCOMPARE(filesIn(dir.path()), QStringList{QFileInfo(path).fileName()});
    QVERIFY(answers.asked.isEmpty()); // the dialog asked about that name itself

    // With room, the same save replaces it.
    messages.clear();
    p.f4.saveImageAction->trigger();
    QCOMPARE(messages.messages(), QStringList());
    QVERIFY(contents(path).startsWith(magic(format)));
    QCOMPARE(filesIn(dir.path()), QStringList{QFileInfo(path).fileName()});
}

// Printing to a PDF file is written as a saved file is.
void TestSave::printingToAFileOnAFullDisk()
{
    Plotting p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    const QByteArray old("printed before\n");
    writeFile(path, old);
    ui::setPrintHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    testsupport::MessageRecorder messages;
    {
        FileSizeLimit full(4096);
        p.f4.printAction->trigger();
    }
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.messages()[0].contains(QStringLiteral("errore di scrittura")),
             qPrintable(messages.messages()[0]));
    QCOMPARE(contents(path), old);
    QCOMPARE(filesIn(dir.path()), QStringList{"stampa.pdf"});
    messages.clear();
    p.f4.printAction->trigger();
    ui::setPrintHandler({});
    QCOMPARE(messages.messages(), QStringList());
    QVERIFY(contents(path).startsWith("%PDF"));
}

void TestSave::namesTheProgramChanges_data()
{
    QTest::addColumn<QString>("typed");    // the name the dialog gives
    QTest::addColumn<int>("filter");       // the type chosen in it
    QTest::addColumn<QString>("existing"); // a file already there, or none
    QTest::addColumn<bool>("replace");     // the answer to the question
    QTest::addColumn<QString>("written");  // the file written, or none
    QTest::addColumn<QByteArray>("head");  // how it starts
    QTest::addColumn<QString>("asked");    // the name asked about, or none
    QTest::addColumn<QString>("message");  // a pattern, or none

    QTest::newRow("a bare name takes the type's suffix")
        << "figura" << 1 << "" << true << "figura.svg" << QByteArray("<?xml") << ""
        << "";
    QTest::newRow("a bare name, the page chosen")
        << "figura" << 2 << "" << true << "figura.pdf" << QByteArray("%PDF") << ""
        << "";
    QTest::newRow("a bare name, TikZ chosen") << "figura" << 3 << "" << true << "figura.tex" << QByteArray("% ") << ""
                                              << "";
    QTest::newRow("a name ending in a dot, no file")
        << "nome." << 0 << "" << true << "nome.png" << QByteArray("\x89PNG") << ""
        << "";
    QTest::newRow("a name ending in a dot, file there, replaced")
        << "nome." << 0 << "nome.png" << true << "nome.png" << QByteArray("\x89PNG") << "nome.png"
        << "";
    QTest::newRow("a name ending in a dot, file there, kept")
        << "nome." << 2 << "nome.pdf" << false << "" << QByteArray() << "nome.pdf"
        << "";
    QTest::newRow("a bare name, file there, kept")
        << "figura" << 0 << "figura.png" << false << "" << QByteArray() << "figura.png"
        << "";
    QTest::newRow("the suffix chooses the type")
        << "figura.pdf" << 0 << "" << true << "figura.pdf" << QByteArray("%PDF") << ""
        << "";
    QTest::newRow("jpeg") << "figura.jpg" << 0 << "" << true << "figura.jpg" << QByteArray("\xff\xd8\xff") << ""
                          << "";
    QTest::newRow("bmp") << "figura.BMP" << 1 << "" << true << "figura.BMP" << QByteArray("BM") << ""
                         << "";
    QTest::newRow("a suffix no writer knows")
        << "figura.xyz" << 0 << "" << true << "" << QByteArray() << ""
        << "^L'immagine non è stata salvata: i file «\\.xyz» non si possono scrivere; scegliere un nome che finisca "
           "in \\.png, \\.svg, \\.pdf o \\.tex\\.$";
    QTest::newRow("a name too long") << QString(300, QLatin1Char('n')) + QStringLiteral(".png") << 0 << "" << true << ""
                                     << QByteArray() << ""
                                     << "^L'immagine non è stata salvata: il nome «n+\\.png» è troppo lungo\\.$";
}

// Whenever the program changes the name the user confirmed it asks again
// about a file there; the suffix chooses the format, any image format Qt
// writes among them; what cannot be written is refused with a message.
void TestSave::namesTheProgramChanges()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    QFETCH(QByteArray, head);
    QFETCH(QString, asked);
    QFETCH(QString, message);
    if (typed.endsWith(QLatin1String(".jpg")) && !output::otherImageSuffixes().contains(QStringLiteral("jpg")))
        QSKIP("Qt's JPEG writer is not installed");
    Plotting p;
    QTemporaryDir dir;
    const QByteArray old("old\n");
    if (!existing.isEmpty())
        writeFile(dir.filePath(existing), old);
    Answers answers(ui::SaveAnswer{dir.filePath(typed), filter}, replace);
    testsupport::MessageRecorder messages;
    p.f4.saveImageAction->trigger();

    QCOMPARE(answers.asked, asked.isEmpty() ? QStringList() : QStringList{dir.filePath(asked)});
    if (message.isEmpty()) {
        QCOMPARE(messages.messages(), QStringList());
    } else {
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(QRegularExpression(message).match(messages.messages()[0]).hasMatch(),
                 qPrintable(messages.messages()[0]));
    }
    QStringList expected;
    if (!existing.isEmpty())
        expected << existing;
    if (!written.isEmpty() && !expected.contains(written))
        expected << written;
    expected.sort();
    QCOMPARE(filesIn(dir.path()), expected);
    if (!written.isEmpty())
        QVERIFY2(contents(dir.filePath(written)).startsWith(head),
                 qPrintable(contents(dir.filePath(written)).left(8).toHex()));
    else if (!existing.isEmpty())
        QCOMPARE(contents(dir.filePath(existing)), old);
}

// A read-only file, for a user who may not write it, cannot be replaced;
// checked in a child that runs as "nobody" (root writes anything).
void TestSave::readOnlyFileCannotBeReplaced()
{
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        QSKIP("no user \"nobody\" to run as");
    Plotting p;
    const output::Source source = p.f4.figureSource();
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                  | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                                  | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
    const QString path = dir.filePath(QStringLiteral("sola-lettura.png"));
    writeFile(path, "old\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    // The folders above the temporary one must let "nobody" through.
    if (::access(QFile::encodeName(QFileInfo(dir.path()).absolutePath()).constData(), X_OK) != 0)
        QSKIP("the temporary folder is closed to other users");

    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        const QByteArray message = output::save(path, output::Format::Png, source).toUtf8();
        if (::write(pipeEnds[1], message.constData(), size_t(message.size())) < 0)
            ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        QSKIP("cannot run as \"nobody\" here");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(QString::fromUtf8(said),
             QStringLiteral("L'immagine non è stata salvata: non si può sostituire il file «%1».").arg(path));
    QCOMPARE(contents(path), QByteArray("old\n"));
    QCOMPARE(filesIn(dir.path()), QStringList{"sola-lettura.png"});
}

// The PNG says how large its pixels are: the window's ratio at the
// screen's logical dots per inch (96 here), so it pastes at the size seen.
void TestSave::pngStatesItsResolution()
{
    Plotting p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.png"));
    QCOMPARE(output::save(path, output::Format::Png, p.f4.figureSource()), QString());
    const QImage saved(path);
    const double dpr = p.f4.devicePixelRatioF();
    const int expected = int(std::lround(dpr * 96.0 / 0.0254)); // 3780 at 1, 7559 at 2
    QCOMPARE(saved.dotsPerMeterX(), expected);
    QCOMPARE(saved.dotsPerMeterY(), expected);
    QCOMPARE(saved.width(), p.f4.surfaceWidget()->picture().width());
}

namespace {

// How much ink an image holds for its area: each pixel's distance from the
// background, 0 to 1, summed (smoothed edges count for what they cover).
double inkShare(const QImage &image, QRgb background)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double ink = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int d = std::max({std::abs(qRed(row[x]) - qRed(background)),
                                    std::abs(qGreen(row[x]) - qGreen(background)),
                                    std::abs(qBlue(row[x]) - qBlue(background))});
            ink += d / 255.0;
        }
    }
    return ink / double(rgb.width() * qint64(rgb.height()));
}

double svgWidthMillimetres(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("svg")) {
            QString width = xml.attributes().value(QStringLiteral("width")).toString();
            if (!width.endsWith(QLatin1String("mm")))
                return -2;
            width.chop(2);
            return width.toDouble();
        }
    }
    return -3;
}

} // namespace

// The sizes the dialog proposes are the window's; a width chosen gives an
// image that wide with dots and lines as thick in proportion, an SVG
// picture that wide in centimetres. Left as proposed, the file is what it
// was before sizes could be chosen.
void TestSave::chosenSizes()
{
    Plotting p;
    const QImage window = p.f4.surfaceWidget()->picture();
    const QSizeF logical = QSizeF(p.f4.surfaceWidget()->size());
    QTemporaryDir dir;
    Answers answers(std::nullopt);
    p.f4.saveImageAction->trigger();
    QCOMPARE(int(answers.requests.size()), 1);
    const QList<ui::SizeChoice> sizes = answers.requests[0].sizes;
    QCOMPARE(sizes.size(), 4);
    QCOMPARE(sizes[0].unit, QStringLiteral("pixel"));
    QCOMPARE(sizes[0].value, double(window.width()));
    QCOMPARE(sizes[1].unit, QStringLiteral("cm"));
    QCOMPARE(sizes[1].value, std::round(logical.width() / 96.0 * 25.4) / 10.0);
    QCOMPARE(sizes[2].unit, QStringLiteral("cm"));
    QVERIFY(sizes[2].value > 15 && sizes[2].value <= 26.7); // most of an A4 page across, inside its margins
    QCOMPARE(sizes[3].unit, QStringLiteral("cm"));
    QCOMPARE(sizes[3].value, 12.0); // a TikZ picture's width on a worksheet

    // As proposed: the image is what it was before sizes could be chosen.
    const QString asShown = dir.filePath(QStringLiteral("come.png"));
    answers.save = ui::SaveAnswer{asShown, 0, sizes[0].value};
    p.f4.saveImageAction->trigger();
    const QImage saved = QImage(asShown).convertToFormat(QImage::Format_RGB32);
    QImage unsized = output::image(p.f4.figureSource()).convertToFormat(QImage::Format_RGB32);
    unsized.setDevicePixelRatio(1.0);
    QCOMPARE(saved, unsized);
    QCOMPARE(saved.size(), window.size());
    const QRgb background = qRgb(255, 255, 255); // paper
    const double share = inkShare(saved, background);

    // Large images read back whole.
    QImageReader::setAllocationLimit(1024);
    for (const double factor : {1.5, 0.5}) {
        const QString path = dir.filePath(QStringLiteral("largo-%1.png").arg(factor));
        answers.save = ui::SaveAnswer{path, 0, std::round(window.width() * factor)};
        p.f4.saveImageAction->trigger();
        const QImage wide(path);
        QCOMPARE(wide.width(), int(std::round(window.width() * factor)));
        QVERIFY2(std::abs(wide.height() - window.height() * factor) <= 1.0, qPrintable(QString::number(wide.height())));
        // Thicker dots and lines, not the same ones further apart (below
        // the window's size a dot is less than a pixel, and fades).
        if (factor < 1)
            continue;
        const double ratio = inkShare(wide, background) / share;
        QVERIFY2(ratio > 0.75 && ratio < 1.33, qPrintable(QStringLiteral("x%1: %2").arg(factor).arg(ratio)));
        // Pasted, as large as the window shows it: more pixels to the inch.
        QCOMPARE(wide.dotsPerMeterX(), int(std::lround(wide.width() / logical.width() * 96.0 / 0.0254)));
    }

    const QString svg = dir.filePath(QStringLiteral("dieci.svg"));
    answers.save = ui::SaveAnswer{svg, 1, 10.0};
    p.f4.saveImageAction->trigger();
    QVERIFY(std::abs(svgWidthMillimetres(svg) - 100.0) < 0.3);
    const QString asProposed = dir.filePath(QStringLiteral("proposta.svg"));
    answers.save = ui::SaveAnswer{asProposed, 1, sizes[1].value};
    p.f4.saveImageAction->trigger();
    const QString plain = dir.filePath(QStringLiteral("semplice.svg"));
    QCOMPARE(output::save(plain, output::Format::Svg, p.f4.figureSource()), QString());
    QCOMPARE(contents(asProposed), contents(plain));
}

// Qt's own save dialog, as the user sees it: the three types with the last
// one used chosen, the pictures folder and a name in that type, the width
// in the type's unit, the name's suffix following the type both ways.
void TestSave::realSaveDialog()
{
    Plotting p;
    QTemporaryDir dir;
    const QString home = QDir::homePath();
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty() || !QDir(pictures).exists())
        pictures = home;
    testsupport::MessageRecorder messages;

    QStringList types;
    QString folder, proposed, selected, unitPng, unitSvg, nameAfterSvg;
    double widthPng = 0;
    whenOpen<QFileDialog>([&](QFileDialog &d) {
        types = d.nameFilters();
        selected = d.selectedNameFilter();
        folder = d.directory().absolutePath();
        proposed = nameBox(d)->text();
        unitPng = widthBox(d)->suffix();
        widthPng = widthBox(d)->value();
        chooseType(d, 1);
        unitSvg = widthBox(d)->suffix();
        nameAfterSvg = nameBox(d)->text();
        d.setDirectory(dir.path());
        typeName(d, QStringLiteral("figura")); // a bare name after choosing SVG
        QTest::keyClick(nameBox(d), Qt::Key_Return);
    });
    p.f4.saveImageAction->trigger();
    QCOMPARE(types, (QStringList{"Immagine PNG (*.png)", "Disegno SVG (*.svg)", "Pagina PDF A4 con legenda (*.pdf)",
                                 "TikZ per LaTeX (*.tex)"}));
    QCOMPARE(selected, types[0]);
    QCOMPARE(folder, QDir(pictures).absolutePath());
    QCOMPARE(proposed, QStringLiteral("cono-assonometria.png"));
    QCOMPARE(unitPng, QStringLiteral(" pixel"));
    QCOMPARE(widthPng, double(p.f4.surfaceWidget()->picture().width()));
    QCOMPARE(unitSvg, QStringLiteral(" cm"));
    QCOMPARE(nameAfterSvg, QStringLiteral("cono-assonometria.svg"));
    QCOMPARE(messages.messages(), QStringList());
    QCOMPARE(filesIn(dir.path()), QStringList{"figura.svg"});
    QVERIFY(contents(dir.filePath(QStringLiteral("figura.svg"))).startsWith("<?xml"));

    // The next time: where the last one went, in its type; PNG chosen back,
    // a bare name is a PNG; an existing name is asked about, No keeps it.
    QString folderAgain, selectedAgain;
    whenOpen<QFileDialog>([&](QFileDialog &d) {
        folderAgain = d.directory().absolutePath();
        selectedAgain = d.selectedNameFilter();
        chooseType(d, 0);
        typeName(d, QStringLiteral("punti"));
        QTest::keyClick(nameBox(d), Qt::Key_Return);
    });
    p.f4.saveImageAction->trigger();
    QCOMPARE(folderAgain, QDir(dir.path()).absolutePath());
    QCOMPARE(selectedAgain, types[1]);
    QCOMPARE(filesIn(dir.path()), (QStringList{"figura.svg", "punti.png"}));
    QVERIFY(contents(dir.filePath(QStringLiteral("punti.png"))).startsWith("\x89PNG"));

    const QByteArray svgBefore = contents(dir.filePath(QStringLiteral("figura.svg")));
    QStringList askedAbout;
    ui::setReplaceHandler([&](const QString &path) {
        askedAbout << path;
        return false;
    });
    bool stillOpen = false;
    whenOpen<QFileDialog>([&](QFileDialog &d) {
        chooseType(d, 1);
        typeName(d, QStringLiteral("figura"));
        QTest::keyClick(nameBox(d), Qt::Key_Return);
        stillOpen = d.isVisible(); // No: back to the dialog
        d.reject();
    });
    p.f4.saveImageAction->trigger();
    ui::setReplaceHandler({});
    QCOMPARE(askedAbout, QStringList{QDir(dir.path()).absoluteFilePath(QStringLiteral("figura.svg"))});
    QVERIFY(stillOpen);
    QCOMPARE(contents(dir.filePath(QStringLiteral("figura.svg"))), svgBefore);

    // Cancel: nothing written, nothing said.
    whenOpen<QFileDialog>([&](QFileDialog &d) { d.reject(); });
    p.f4.saveImageAction->trigger();
    QCOMPARE(filesIn(dir.path()), (QStringList{"figura.svg", "punti.png"}));
    QCOMPARE(messages.messages(), QStringList());
}

// With the PNG type chosen and its width in pixels, a name typed with
// another suffix shows that format's width in its unit, and is written at
// it; the PNG's width comes back when the name is a PNG's again.
void TestSave::widthFollowsTheNameTyped()
{
    Plotting p;
    QTemporaryDir dir;
    testsupport::MessageRecorder messages;
    const double pixels = p.f4.surfaceWidget()->picture().width();
    QString unitSvg, unitTex, unitPngAgain;
    double widthSvg = 0, widthTex = 0, widthPngAgain = 0;
    whenOpen<QFileDialog>([&](QFileDialog &d) {
        d.setDirectory(dir.path());
        typeName(d, QStringLiteral("finestra.tex"));
        unitTex = widthBox(d)->suffix();
        widthTex = widthBox(d)->value();
        typeName(d, QStringLiteral("finestra.png"));
        unitPngAgain = widthBox(d)->suffix();
        widthPngAgain = widthBox(d)->value();
        typeName(d, QStringLiteral("finestra.svg"));
        unitSvg = widthBox(d)->suffix();
        widthSvg = widthBox(d)->value();
        QTest::keyClick(nameBox(d), Qt::Key_Return);
    });
    p.f4.saveImageAction->trigger();
    QCOMPARE(messages.messages(), QStringList());
    QCOMPARE(unitTex, QStringLiteral(" cm"));
    QCOMPARE(widthTex, 12.0);
    QCOMPARE(unitPngAgain, QStringLiteral(" pixel"));
    QCOMPARE(widthPngAgain, pixels);
    QCOMPARE(unitSvg, QStringLiteral(" cm"));
    const double proposed = std::round(p.f4.surfaceWidget()->width() / 96.0 * 25.4) / 10.0;
    QCOMPARE(widthSvg, proposed);
    QVERIFY2(std::abs(svgWidthMillimetres(dir.filePath(QStringLiteral("finestra.svg"))) - proposed * 10.0) < 2.0,
             qPrintable(QString::number(svgWidthMillimetres(dir.filePath(QStringLiteral("finestra.svg"))))));
}

// A name longer than the file system takes: a message, the dialog stays.
void TestSave::realSaveDialogRefusesALongName()
{
    Plotting p;
    QTemporaryDir dir;
    testsupport::MessageRecorder messages;
    bool stillOpen = false;
    whenOpen<QFileDialog>([&](QFileDialog &d) {
        d.setDirectory(dir.path());
        typeName(d, QString(300, QLatin1Char('n')) + QStringLiteral(".png"));
        QTest::keyClick(nameBox(d), Qt::Key_Return);
        stillOpen = d.isVisible();
        d.reject();
    });
    p.f4.saveImageAction->trigger();
    QVERIFY(stillOpen);
    QCOMPARE(messages.messages(), QStringList{"Il nome del file è troppo lungo: al massimo 255 caratteri."});
    QCOMPARE(filesIn(dir.path()), QStringList());
}

// Qt's print dialog: Cancel prints nothing; Print, to a file, writes the
// page there.
void TestSave::realPrintDialog()
{
    Plotting p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    testsupport::MessageRecorder messages;
    QString title;
    whenOpen<QPrintDialog>([&](QPrintDialog &d) {
        title = d.windowTitle();
        d.reject();
    });
    p.f4.printAction->trigger();
    QCOMPARE(title, QStringLiteral("Stampa"));
    QCOMPARE(filesIn(dir.path()), QStringList());

    whenOpen<QPrintDialog>([&](QPrintDialog &d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(path);
        if (auto *name = d.findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(path);
        d.accept();
    });
    p.f4.printAction->trigger();
    QCOMPARE(messages.messages(), QStringList());
    QVERIFY(contents(path).startsWith("%PDF"));
}

// A printer that cannot be opened: the message, nothing printed.
void TestSave::printerThatCannotBeOpened()
{
    Plotting p;
    ui::setPrintHandler([](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
        return true;
    });
    testsupport::MessageRecorder messages;
    p.f4.printAction->trigger();
    ui::setPrintHandler({});
    QCOMPARE(messages.messages(), QStringList{"La stampa non è riuscita."});
}

void TestSave::dialogsGiveTheFocusBack_data()
{
    // 0: save, 1: print, 2: a save that fails, 3: a save whose writing takes
    // longer than any moment of grace after a dialog would
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("whileOpen"); // the focus handed on while the dialog is open, or after
    QTest::newRow("save, after") << 0 << false;
    QTest::newRow("a slow save, after") << 3 << false;
    QTest::newRow("save, while open") << 0 << true;
    QTest::newRow("print, after") << 1 << false;
    QTest::newRow("an error message, while open") << 2 << true;
}

// The window manager hands the focus to the parameter window as a dialog
// of the plot window closes (it lies right behind): that is no activation.
// The plot window is the active one again, and the next activation of it
// (a click on it) plots nothing.
void TestSave::dialogsGiveTheFocusBack()
{
    QFETCH(int, which);
    QFETCH(bool, whileOpen);
    Plotting p;
    const int plots = int(p.f4.plots().size());
    const auto toolkitActivates = [](QWidget &w) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activate);
    };
    QTemporaryDir dir;
    Answers answers(std::nullopt);
    testsupport::MessageRecorder messages;
    // While the dialog is open the parameter window becomes the active one
    // for the toolkit too, as when the window manager hands it the focus:
    // the program itself must make the plot window active again.
    const auto inDialog = [&] {
        if (!whileOpen)
            return;
        p.f3.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.f3));
        toolkitActivates(p.f3);
    };
    ui::setSaveHandler([&](const ui::SaveRequest &) {
        inDialog();
        return std::optional<ui::SaveAnswer>(ui::SaveAnswer{which == 2
                                                                ? dir.filePath(QStringLiteral("manca/figura.png"))
                                                                : dir.filePath(QStringLiteral("figura.png")),
                                                            0});
    });
    ui::setPrintHandler([&](QPrinter &) {
        inDialog();
        return false;
    });
    if (which == 1)
        p.f4.printAction->trigger();
    else
        p.f4.saveImageAction->trigger();
    ui::setPrintHandler({});
    QCOMPARE(messages.messages().size(), which == 2 ? 1 : 0);
    if (which == 3) {
        // The window manager's activation comes well after the dialog, as
        // it does after a save on a slow or busy machine.
        QElapsedTimer writing;
        writing.start();
        QVERIFY(QTest::qWaitFor([&] { return writing.elapsed() > 1500; }, 5000));
    }
    if (!whileOpen)
        toolkitActivates(p.f3);
    testsupport::settle();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &p.f4; }, 20000));
    toolkitActivates(p.f4);
    testsupport::settle();
    QCOMPARE(int(p.f4.plots().size()), plots);
    QCOMPARE(p.program->activation().current(), static_cast<const void *>(static_cast<ui::FormBase *>(&p.f4)));

    // The parameter window brought to the front by the user (a click on it)
    // counts again: back to the plot window, one more plot.
    QTest::mouseClick(&p.f3, Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
    toolkitActivates(p.f3);
    testsupport::settle();
    QCOMPARE(p.program->activation().current(), static_cast<const void *>(static_cast<ui::FormBase *>(&p.f3)));
    toolkitActivates(p.f4);
    QCOMPARE(int(p.f4.plots().size()), plots + 1);
}

// After a dialog the window manager's hand-back of the focus to the
// parameter window is sent back; the user's own click on it then brings it
// to the front as the activation it is, and plots nothing.
void TestSave::aClickBehindAfterADialogCounts()
{
    Plotting p;
    const int plots = int(p.f4.plots().size());
    Answers answers(std::nullopt); // the dialog cancelled
    p.f4.saveImageAction->trigger();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&p.f3, &activate);
    testsupport::settle();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &p.f4; }, 20000));
    QCOMPARE(p.program->activation().current(), static_cast<const void *>(static_cast<ui::FormBase *>(&p.f4)));

    QTest::mouseClick(&p.f3, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    testsupport::settle();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &p.f3; }, 20000));
    QCOMPARE(p.program->activation().current(), static_cast<const void *>(static_cast<ui::FormBase *>(&p.f3)));
    QCOMPARE(int(p.f4.plots().size()), plots);
}

QTEST_MAIN(TestSave)
#include "tst_save.moc"

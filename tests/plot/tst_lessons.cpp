// Lessons in the plot window: saved and opened again in a fresh program,
// opened in place of the plots as one step, a broken file refused with the
// lesson on the screen left as it was, and a lesson named at start-up.
#include "calibration/form2.h"
#include "lesson/lessonfile.h"
#include "numbers/numbertext.h"
#include "output/export.h"
#include "output/legend.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/messagerecorder.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using lesson::NumberSlot;

namespace {

using Values = testsupport::PlotValues;

const Values kEllipse{geometry::Figure::Ellipse, 30, 15, 30, 45, 45};
const Values kHyperbola{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60};
const Values kParabola{geometry::Figure::Parabola, 12.5, 0, 35, 60, 20};

struct Session : testsupport::PlotSession
{
    void open(const QString &path)
    {
        ui::setOpenHandler([path](const ui::OpenRequest &) { return std::optional<QString>(path); });
        f4.openLessonAction->trigger();
        ui::setOpenHandler({});
        testsupport::settle();
    }

    void save(const QString &path)
    {
        ui::setSaveHandler([path](const ui::SaveRequest &) { return std::optional<ui::SaveAnswer>({path, 0}); });
        f4.saveLessonAsAction->trigger();
        ui::setSaveHandler({});
    }

    QImage picture() const { return output::image(f4.figureSource()); }
    QStringList legend() const
    {
        // Each row carries the palette index as well as the values, so two lists are equal only if
        // the plots have the same order, values and colours.
        QStringList rows;
        for (const lesson::Plot &plot : f4.plots())
            rows << output::legendText(plot) + QStringLiteral(" in ") + QString::number(plot.paletteIndex);
        return rows;
    }
    // What the parameter window shows: its five entries and the figure.
    QStringList parameters() const
    {
        // Eight strings come out, the five entries first and then the three figures. With the
        // parabola chosen the last three are "off", "off", "on"; the first test compares the whole
        // list in this order.
        QStringList shown;
        for (const QLineEdit *box : {f3.Text1, f3.Text2, f3.Text3, f3.Text6, f3.Text7})
            shown << box->text();
        for (const QRadioButton *button : {f3.Option1, f3.Option2, f3.Option3})
            shown << (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
        return shown;
    }
};

// Everything a failed open must leave as it was.
struct Board
{
    explicit Board(const Session &s)
        : picture(s.picture())
        , legend(s.legend())
        , parameters(s.parameters())
        , colour(s.program.program->lesson().colourIndex())
        , steps(s.program.program->undoStack().count())
        , index(s.program.program->undoStack().index())
        , options(s.program.program->lesson().options())
    {
    }
    // The comparison goes member by member, the picture by its pixels, so a field added to the
    // board is compared without further code.
    bool operator==(const Board &) const = default;

    QImage picture;
    QStringList legend, parameters;
    // Undoing lowers the index but leaves the count, so a lost redo step shows in the count: two
    // plots with one undone give 2 steps at index 1.
    int colour, steps, index;
    lesson::Options options;
};

} // namespace

class TestLessons : public QObject
{
    Q_OBJECT

private slots:
    void savedLessonOpensTheSameInAFreshProgram();
    void openingIsOneStep();
    void textsSurviveOpenAndSave();
    void brokenFileLeavesTheLessonAsItWas_data();
    void brokenFileLeavesTheLessonAsItWas();
    void saveSaysWhatWentWrong();
    void lessonNamedAtStart();
    void unreadableLessonAtStart();
};

void TestLessons::savedLessonOpensTheSameInAFreshProgram()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lezione.cono"));
    QImage saved;
    QStringList legend;
    {
        Session s;
        s.plot(kEllipse);
        s.plot(kHyperbola);
        s.plot(kParabola);
        s.program->editor().setOptions({.showLegend = true, .showAxisNames = true});
        testsupport::MessageRecorder messages;
        s.save(path);
        QCOMPARE(messages.messages(), QStringList());
        saved = s.picture();
        legend = s.legend();
    }

    Session s;
    s.program->show(s.f4); // no plot: the parameters hold no numbers
    testsupport::settle();
    QVERIFY(s.f4.plots().empty());
    s.open(path);
    QCOMPARE(s.legend(), legend);
    QVERIFY(s.picture() == saved);
    QVERIFY(s.f4.showLegendAction->isChecked());
    QVERIFY(s.f4.showAxesAction->isChecked());
    // The parameter window goes on from the last plot.
    QCOMPARE(s.parameters(),
             (QStringList{numbers::numberToText(12.5), numbers::numberToText(0), numbers::numberToText(35),
                          numbers::numberToText(60), numbers::numberToText(20), "off", "off", "on"}));
    // "RIPRENDI", then AVANTI: the next plot, in the colour after the last.
    QTest::mouseClick(s.f4.Command1, Qt::LeftButton);
    testsupport::settle();
    QTest::mouseClick(s.f3.Command2, Qt::LeftButton);
    testsupport::settle();
    QCOMPARE(s.f4.plots().size(), size_t(4));
    QCOMPARE(s.f4.plots().back(), (lesson::Plot{geometry::Figure::Parabola, 12.5, 0, 35, 60, 20, 4, 0.55}));
}

// Opening replaces the plots, as one step: undone, the plots, the legend,
// the parameters and the colour are back as they were.
void TestLessons::openingIsOneStep()
{
    Session s;
    s.plot(kHyperbola);
    s.plot(kEllipse);
    const Board before(s);
    s.open(QStringLiteral(CONO_EXAMPLE_LESSON));
    QCOMPARE(s.f4.plots().size(), size_t(3));
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla apertura di «lezione.cono»"));
    // Drawn with this screen's ratio.
    QCOMPARE(s.f4.plots().front().ratio, 0.55);
    s.f4.undoAction->trigger();
    testsupport::settle();
    const Board after(s);
    QCOMPARE(after.legend, before.legend);
    QCOMPARE(after.colour, before.colour);
    QCOMPARE(after.steps, 3);
    QCOMPARE(after.index, 2);
    QVERIFY(after.options == before.options);
    QVERIFY(after.picture == before.picture);
    QCOMPARE(s.f3.PQ(), NumberSlot::number(kEllipse.q));
    QCOMPARE(s.f3.AB(), NumberSlot::number(kEllipse.beta));
    s.f4.redoAction->trigger();
    testsupport::settle();
    QCOMPARE(s.f4.plots().size(), size_t(3));
    QCOMPARE(int(s.program->lesson().colourIndex()), 3);
}

// What a lesson says goes from the file opened to the file saved: its
// title and each plot's caption and exercise, beside the plot they belong
// to whatever is done to the plots; undoing an open gives back the texts
// of the lesson before.
void TestLessons::textsSurviveOpenAndSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copia.cono"));
    const lesson::LessonFile example = *lesson::readLessonFile(QStringLiteral(CONO_EXAMPLE_LESSON)).lesson;
    QVERIFY(!example.title.isEmpty());
    QCOMPARE(example.texts.size(), size_t(3));
    Session s;
    const auto saved = [&] {
        s.save(path);
        const lesson::ReadResult read = lesson::readLessonFile(path);
        if (!read.lesson)
            qFatal("%s", qPrintable(read.error));
        return *read.lesson;
    };

    s.open(QStringLiteral(CONO_EXAMPLE_LESSON));
    lesson::LessonFile copy = saved();
    QCOMPARE(copy.title, example.title);
    QCOMPARE(copy.texts, example.texts);

    // A plot more says nothing; a turn keeps the plot's text; a clear
    // takes the texts with the plots and its undo brings them back; the
    // plot undone takes its text away.
    s.plot(kEllipse);
    s.program->editor().turnLastBy(10, 0);
    std::vector<lesson::StepText> withNew = example.texts;
    withNew.emplace_back();
    QCOMPARE(saved().texts, withNew);
    // "Cancella e riprendi" as its button does it, without leaving the
    // window (the next activation would plot again).
    s.program->editor().clear();
    QCOMPARE(saved().texts, std::vector<lesson::StepText>());
    s.f4.undoAction->trigger();
    QCOMPARE(saved().texts, withNew);
    s.f4.undoAction->trigger(); // the turn
    s.f4.undoAction->trigger(); // the plot
    QCOMPARE(saved().texts, example.texts);

    // Another lesson opened over it, then undone: the example's text back.
    copy.title = QStringLiteral("Un'altra lezione");
    copy.texts = {{QStringLiteral("Solo il primo."), {}}};
    QCOMPARE(lesson::saveLessonFile(dir.filePath(QStringLiteral("altra.cono")), copy), QString());
    s.open(dir.filePath(QStringLiteral("altra.cono")));
    lesson::LessonFile other = saved();
    QCOMPARE(other.title, copy.title);
    QCOMPARE(other.texts, (std::vector<lesson::StepText>{copy.texts.front(), {}, {}}));
    s.f4.undoAction->trigger();
    testsupport::settle();
    other = saved();
    QCOMPARE(other.title, example.title);
    QCOMPARE(other.texts, example.texts);
}

void TestLessons::brokenFileLeavesTheLessonAsItWas_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("Ellisse 30 15 30") << "riga 1, colonna 2: il testo non è JSON valido.";
    QFile example(QStringLiteral(CONO_EXAMPLE_LESSON));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray good = example.readAll();
    QTest::newRow("truncated") << good.left(good.size() / 2)
                               << "il file si interrompe prima della fine della lezione (è troncato?).";
    QTest::newRow("newer version")
        << QByteArray(good).replace("\"versione\": 2", "\"versione\": 3")
        << "è scritta nella versione 3 del formato delle lezioni, più recente della 2 che questo programma sa "
           "leggere: serve un programma più recente.";
    // Two good plots before the bad one: none of them is taken.
    QTest::newRow("third plot") << QByteArray(good).replace("\"q\": 12.5", "\"q\": \"12,5\"")
                                << "disegno 3: «q» non è un numero.";
    QTest::newRow("no such file") << QByteArray() << "il file non esiste.";
}

void TestLessons::brokenFileLeavesTheLessonAsItWas()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rotta.cono"));
    if (!text.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    Session s;
    s.plot(kEllipse);
    s.plot(kHyperbola);
    s.f4.undoAction->trigger(); // a step to redo, which must stay
    testsupport::settle();
    const Board before(s);
    testsupport::MessageRecorder messages;
    s.open(path);
    QCOMPARE(messages.messages(),
             QStringList{QStringLiteral("La lezione «%1» non si può aprire: ").arg(QDir::toNativeSeparators(path))
                         + message});
    QVERIFY(Board(s) == before);
    QCOMPARE(s.f4.redoAction->text(), QStringLiteral("Ripeti disegno: Iperbole q = 25 m = 20 p = 40 α = 30° β = 60°"));
}

void TestLessons::saveSaysWhatWentWrong()
{
    QTemporaryDir dir;
    Session s;
    s.plot(kEllipse);
    testsupport::MessageRecorder messages;
    s.save(dir.filePath(QStringLiteral("manca/lezione.cono")));
    QCOMPARE(messages.messages(),
             QStringList{QStringLiteral("La lezione non è stata salvata: la cartella «%1» non esiste.")
                             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("manca"))))});
    // A name without a suffix takes .cono.
    messages.clear();
    s.save(dir.filePath(QStringLiteral("senza")));
    QCOMPARE(messages.messages(), QStringList());
    QVERIFY(lesson::readLessonFile(dir.filePath(QStringLiteral("senza.cono"))).lesson);

    // "nome." takes only the suffix's letters; and a name the program
    // completed is asked about again before a file there is replaced.
    s.save(dir.filePath(QStringLiteral("punto.")));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("punto.cono"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("punto..cono"))));
    QFile kept(dir.filePath(QStringLiteral("tenuta.cono")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("{}");
    kept.close();
    QStringList asked;
    ui::setReplaceHandler([&asked](const QString &path) {
        asked << QFileInfo(path).fileName();
        return false;
    });
    s.save(dir.filePath(QStringLiteral("tenuta")));
    ui::setReplaceHandler({});
    QCOMPARE(asked, QStringList{QStringLiteral("tenuta.cono")});
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{}"));
}

// Started with a lesson: the start window and the calibration as always,
// then the plot window with the lesson drawn (and no plot more), over the
// parameter window holding the last plot's values.
void TestLessons::lessonNamedAtStart()
{
    testsupport::TestProgram program;
    program->start();
    testsupport::settle();
    program->openLessonOnStart(QStringLiteral(CONO_EXAMPLE_LESSON));
    QVERIFY(!program->existingForm4());
    program->showCalibration();
    testsupport::settle();
    Form2 &f2 = program->form2();
    f2.HScroll1->setValue(2);
    testsupport::settle();
    QTest::mouseClick(f2.Command1, Qt::LeftButton);
    testsupport::settle();
    QVERIFY(program->existingForm4());
    Form4 &f4 = program->form4();
    QVERIFY(QTest::qWaitForWindowActive(&f4));
    QCOMPARE(QApplication::activeWindow(), &f4);
    QCOMPARE(f4.plots().size(), size_t(3));
    QCOMPARE(f4.plots().front().ratio, program->lesson().ratio());
    QVERIFY(f4.showLegendAction->isChecked());
    QCOMPARE(program->undoStack().count(), 1);
    QVERIFY(program->form3().Option3->isChecked());
    // It is the lesson's own file: "Salva lezione" would write it back.
    QCOMPARE(program->document().path(), QFileInfo(QStringLiteral(CONO_EXAMPLE_LESSON)).absoluteFilePath());
    // The next AVANTI goes on after the lesson.
    QTest::mouseClick(f4.Command1, Qt::LeftButton);
    testsupport::settle();
    QTest::mouseClick(program->form3().Command2, Qt::LeftButton);
    testsupport::settle();
    QCOMPARE(f4.plots().size(), size_t(4));
    QCOMPARE(int(f4.plots().back().paletteIndex), 4);
}

void TestLessons::unreadableLessonAtStart()
{
    testsupport::TestProgram program;
    testsupport::MessageRecorder messages;
    program->openLessonOnStart(QStringLiteral("/non/esiste.cono"));
    program->start();
    testsupport::settle();
    program->showCalibration();
    testsupport::settle();
    QCOMPARE(messages.messages(), QStringList());
    program->form2().HScroll1->setValue(2);
    QTest::mouseClick(program->form2().Command1, Qt::LeftButton);
    testsupport::settle();
    QCOMPARE(messages.messages(), QStringList{QStringLiteral("La lezione «%1» non si può aprire: il file non esiste.")
                                                  .arg(QDir::toNativeSeparators(QStringLiteral("/non/esiste.cono")))});
    QCOMPARE(QApplication::activeWindow(), &program->form3());
    QVERIFY(!program->existingForm4());
    QCOMPARE(program->undoStack().count(), 0);

    // The message stood over the calibration window: the window manager
    // handing the focus back to it as the message closes, however late, is
    // no activation of it, and the ratio stays as the user set it.
    Form2 &f2 = program->form2();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&f2, &activate);
    testsupport::settle();
    QCOMPARE(f2.Incr(), 0.55);
    QCOMPARE(program->activation().current(),
             static_cast<const void *>(static_cast<ui::FormBase *>(&program->form3())));
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &program->form3(); }, 5000));

    // Brought back by the user (a click on it), the calibration window is
    // activated and starts again from 0,51.
    QTest::mouseClick(&f2, Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
    testsupport::settle();
    QCOMPARE(f2.Incr(), 0.51);
    QCOMPARE(program->activation().current(), static_cast<const void *>(static_cast<ui::FormBase *>(&f2)));
}

// Supplies main() with a QApplication. The include below brings in the meta-object code, needed
// here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestLessons)
#include "tst_lessons.moc"

// The lesson as a document: "Lezione..." editing the title and the steps,
// each change one undo step; the document's keys (Ctrl+S to the lesson's own
// file, Ctrl+Maiusc+S, Ctrl+E for the image, Ctrl+O from the parameter
// window); the recent lessons; the lesson kept on disk as it changes and
// brought back as it was.
#include "document/lessondocument.h"
#include "lesson/lessonfile.h"
#include "output/export.h"
#include "output/legend.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "plot/lessondialog.h"
#include "support/messagerecorder.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "ui/dialogs.h"
#include "ui/keynames.h"
#include "ui/modaldialog.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

using Values = testsupport::PlotValues;

const Values kEllipse{geometry::Figure::Ellipse, 30, 15, 30, 45, 45};
const Values kHyperbola{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60};
const Values kParabola{geometry::Figure::Parabola, 12.5, 0, 35, 60, 20};

struct Session : testsupport::PlotSession
{
    QImage picture() const { return output::image(f4.figureSource()); }
    // Each plot as the letter of its figure and its colour ("E1"), in order.
    QStringList steps() const
    {
        QStringList shown;
        for (const lesson::Plot &plot : f4.plots())
            shown << output::legendText(plot).left(1) + QString::number(plot.paletteIndex);
        return shown;
    }
    QStringList captions() const
    {
        QStringList shown;
        for (const lesson::StepText &text : f4.lesson().texts())
            shown << text.caption;
        return shown;
    }
    lesson::Lesson const &lesson() const { return f4.lesson(); }
    // "Lezione..." with the user's doing in the dialog.
    void inDialog(const std::function<void(LessonDialog &)> &doing)
    {
        bool shown = false;
        ui::setDialogHandler([&](QDialog &dialog) {
            shown = true;
            auto *d = dynamic_cast<LessonDialog *>(&dialog);
            if (d)
                doing(*d);
            dialog.accept();
            return int(dialog.result());
        });
        f4.lessonAction->trigger();
        ui::setDialogHandler({});
        testsupport::settle();
        QVERIFY(shown);
    }
};

// Three plots, a title and a caption for each.
void prepare(Session &s)
{
    s.plot(kEllipse);
    s.plot(kHyperbola);
    s.plot(kParabola);
    editing::LessonEditor &editor = s.program->editor();
    editor.setTitle(QStringLiteral("Le coniche"));
    for (int i = 0; i < 3; ++i)
        editor.setStepText(i, {QStringLiteral("passo %1").arg(i + 1), QString()});
    testsupport::settle();
}

} // namespace

class TestLessonDocument : public QObject
{
    Q_OBJECT
private slots:
    void dialogSteps_data();
    void dialogSteps();
    void removingTheLastIsAsUndo();
    void saveKeys();
    void openFromTheParameterWindow();
    void recentLessons();
    void keptAndReopened();
    void offUntilKept();
    void killedInTheMiddle();
    // Last: it installs the names for the rest of the run.
    void keyNamesUnderItalian();
};

void TestLessonDocument::dialogSteps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("doing");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("exercise"); // of the row chosen, after
    QTest::addColumn<QString>("undoText");
    const QStringList order{"E1", "I2", "P3"};
    const QStringList texts{"passo 1", "passo 2", "passo 3"};
    QTest::newRow("title") << 0 << "title"
                           << "Coniche e coni" << order << texts << ""
                           << "Annulla titolo";
    QTest::newRow("caption and exercise")
        << 1 << "text"
        << "Le coniche" << order << QStringList{"passo 1", "L'iperbole", "passo 3"} << "Trova gli asintoti."
        << "Annulla testo del passo 2";
    QTest::newRow("last up") << 2 << "up"
                             << "Le coniche" << QStringList{"E1", "P3", "I2"}
                             << QStringList{"passo 1", "passo 3", "passo 2"} << ""
                             << "Annulla spostamento in su del passo 3";
    QTest::newRow("first down") << 0 << "down"
                                << "Le coniche" << QStringList{"I2", "E1", "P3"}
                                << QStringList{"passo 2", "passo 1", "passo 3"} << ""
                                << "Annulla spostamento in giù del passo 1";
    QTest::newRow("middle removed") << 1 << "remove"
                                    << "Le coniche" << QStringList{"E1", "P3"} << QStringList{"passo 1", "passo 3"}
                                    << ""
                                    << "Annulla rimozione del passo 2";
    QTest::newRow("last removed") << 2 << "remove"
                                  << "Le coniche" << QStringList{"E1", "I2"} << QStringList{"passo 1", "passo 2"} << ""
                                  << "Annulla rimozione del passo 3";
    // The first cannot go up, the last down: nothing done, no step.
    QTest::newRow("first up") << 0 << "up"
                              << "Le coniche" << order << texts << ""
                              << "";
    QTest::newRow("last down") << 2 << "down"
                               << "Le coniche" << order << texts << ""
                               << "";
}

// Each change in the dialog is one step: the lesson's text and plots after
// it, the drawing from the plots in their new order, and undo brings back
// the lesson and the pixels as they were.
void TestLessonDocument::dialogSteps()
{
    QFETCH(int, row);
    QFETCH(QString, doing);
    QFETCH(QString, title);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, captions);
    QFETCH(QString, exercise);
    QFETCH(QString, undoText);
    Session s;
    prepare(s);
    const QImage before = s.picture();
    const QStringList stepsBefore = s.steps();
    const QStringList captionsBefore = s.captions();
    const int stepsDone = s.program->undoStack().count();
    const QString legendRow = output::legendText(s.lesson().plots()[size_t(row)]).simplified();
    QString listed;
    s.inDialog([&](LessonDialog &d) {
        QCOMPARE(d.title()->text(), QStringLiteral("Le coniche"));
        QCOMPARE(d.steps()->count(), 3);
        d.steps()->setCurrentRow(row);
        listed = d.steps()->item(row)->text();
        QCOMPARE(d.caption()->toPlainText(), QStringLiteral("passo %1").arg(row + 1));
        if (doing == QLatin1String("title")) {
            d.title()->setText(title);
            emit d.title()->editingFinished();
        } else if (doing == QLatin1String("text")) {
            d.caption()->setPlainText(captions[row]);
            d.exercise()->setPlainText(exercise);
        } else if (doing == QLatin1String("up")) {
            QCOMPARE(d.upButton()->isEnabled(), row > 0);
            d.upButton()->click();
        } else if (doing == QLatin1String("down")) {
            QCOMPARE(d.downButton()->isEnabled(), row < 2);
            d.downButton()->click();
        } else {
            d.removeButton()->click();
        }
    });
    // The list names each step by its number, its legend row and its
    // caption.
    QCOMPARE(listed, QStringLiteral("%1. %2 — passo %1").arg(row + 1).arg(legendRow));
    QCOMPARE(s.lesson().title(), title);
    QCOMPARE(s.steps(), steps);
    QCOMPARE(s.captions(), captions);
    if (row < int(s.lesson().texts().size()))
        QCOMPARE(s.lesson().texts()[size_t(row)].exercise, exercise);
    QCOMPARE(s.program->undoStack().count(), stepsDone + (undoText.isEmpty() ? 0 : 1));
    if (undoText.isEmpty())
        return;
    QCOMPARE(s.f4.undoAction->text(), undoText);
    // The drawing follows the plots: the same pixels as the plots in their
    // new order drawn anew.
    Session fresh;
    fresh.program->show(fresh.f4);
    testsupport::settle();
    lesson::LessonFile file = lesson::lessonFileOf(s.lesson());
    fresh.program->editor().reopen(file);
    testsupport::settle();
    QCOMPARE(fresh.steps(), steps);
    QVERIFY(fresh.picture() == s.picture());

    s.f4.undoAction->trigger();
    testsupport::settle();
    QCOMPARE(s.lesson().title(), QStringLiteral("Le coniche"));
    QCOMPARE(s.steps(), stepsBefore);
    QCOMPARE(s.captions(), captionsBefore);
    QCOMPARE(s.lesson().texts()[1].exercise, QString());
    QVERIFY(s.picture() == before);
}

// The last plot removed in the dialog: the next plot takes its colour, as
// after its plot undone, and the pixels are those of the undo.
void TestLessonDocument::removingTheLastIsAsUndo()
{
    Session undone;
    prepare(undone);
    undone.program->editor().undo(); // the last step: the third caption
    undone.program->editor().undo(); // the second
    undone.program->editor().undo(); // the first
    undone.program->editor().undo(); // the title
    undone.program->editor().undo(); // the parabola
    testsupport::settle();
    undone.plot(kEllipse);

    Session removed;
    prepare(removed);
    removed.inDialog([](LessonDialog &d) {
        d.steps()->setCurrentRow(2);
        d.removeButton()->click();
    });
    removed.plot(kEllipse);
    QCOMPARE(removed.steps(), undone.steps());
    QCOMPARE(removed.steps(), (QStringList{"E1", "I2", "E3"}));
    QVERIFY(removed.picture() == undone.picture());
}

// Ctrl+S saves the lesson: the first time it asks for the name, then to the
// same file without asking; Ctrl+Maiusc+S always asks; Ctrl+E exports the
// image. Each shown in the menu in the desktop's words.
void TestLessonDocument::saveKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lezione.cono"));
    Session s;
    s.plot(kEllipse);
    QStringList asked;
    ui::setSaveHandler([&](const ui::SaveRequest &request) {
        asked << request.title;
        return std::optional<ui::SaveAnswer>(
            {request.title == QLatin1String("Salva lezione") ? path : dir.filePath(QStringLiteral("figura.png")), 0});
    });
    s.f4.activateWindow();
    testsupport::settle();
    QTest::keyClick(&s.f4, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked, QStringList{"Salva lezione"});
    QCOMPARE(lesson::readLessonFile(path).lesson->plots.size(), size_t(1));
    QCOMPARE(s.program->document().path(), QFileInfo(path).absoluteFilePath());

    s.plot(kHyperbola);
    s.f4.activateWindow();
    testsupport::settle();
    QTest::keyClick(&s.f4, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked, QStringList{"Salva lezione"});
    QCOMPARE(lesson::readLessonFile(path).lesson->plots.size(), size_t(2));

    QTest::keyClick(&s.f4, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(asked, (QStringList{"Salva lezione", "Salva lezione"}));
    QTest::keyClick(&s.f4, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(asked, (QStringList{"Salva lezione", "Salva lezione", "Salva immagine"}));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("figura.png"))).size() > 0);
    ui::setSaveHandler({});

    // The menu shows each key as the desktop names it.
    QCOMPARE(s.f4.saveLessonAction->shortcut().toString(QKeySequence::NativeText),
             QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText));
    QCOMPARE(s.f4.saveLessonAsAction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(s.f4.saveImageAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

// Ctrl+O in the parameter window: the lesson opened and shown in the plot
// window, with no plot added.
void TestLessonDocument::openFromTheParameterWindow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("due.cono"));
    QImage saved;
    {
        Session s;
        s.plot(kEllipse);
        s.plot(kParabola);
        QVERIFY(s.program->document().save(path).isEmpty());
        s.program->editor().setOptions({.showLegend = true});
        saved = s.picture();
    }
    Session s;
    s.program->show(s.f3);
    testsupport::settle();
    QVERIFY(s.f4.plots().empty());
    bool asked = false;
    ui::setOpenHandler([&](const ui::OpenRequest &request) {
        asked = request.title == QLatin1String("Apri lezione");
        return std::optional<QString>(path);
    });
    s.f3.activateWindow();
    testsupport::settle();
    QTest::keyClick(&s.f3, Qt::Key_O, Qt::ControlModifier);
    ui::setOpenHandler({});
    testsupport::settle();
    QVERIFY(asked);
    QCOMPARE(s.steps(), (QStringList{"E1", "P2"}));
    QVERIFY(QTest::qWaitFor([&] { return s.f4.isActiveWindow(); }, 20000));
    testsupport::settle();
    QCOMPARE(s.steps(), (QStringList{"E1", "P2"}));
    QVERIFY(s.picture() == saved);
}

// The last ten lessons opened or saved, the latest first, kept from one run
// to the next; one no longer there taken off, and said so when chosen.
void TestLessonDocument::recentLessons()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("impostazioni.ini"));
    const auto use = [&](Session &s) {
        s.program->document().setSettings(std::make_unique<QSettings>(settings, QSettings::IniFormat));
    };
    QStringList paths;
    {
        Session s;
        use(s);
        s.plot(kEllipse);
        for (int i = 0; i < 12; ++i) {
            paths.prepend(dir.filePath(QStringLiteral("lezione%1.cono").arg(i)));
            QVERIFY(s.program->document().save(paths.front()).isEmpty());
        }
        // Opened again: the first of the list.
        QVERIFY(s.program->document().open(paths[4]).isEmpty());
    }
    Session s;
    use(s);
    QStringList expected = paths.mid(0, 10);
    expected.move(4, 0);
    QCOMPARE(s.program->document().recent(), expected);
    emit s.f4.recentMenu->aboutToShow();
    QCOMPARE(s.f4.recentMenu->actions().size(), 10);
    QCOMPARE(s.f4.recentMenu->actions().first()->text(),
             QStringLiteral("&1 lezione7.cono (%1)").arg(QDir::toNativeSeparators(dir.path())));

    // Gone from the disk: off the list, and a clear message when chosen
    // from a menu still showing it.
    QFile::remove(expected[1]);
    QAction *gone = s.f4.recentMenu->actions()[1];
    testsupport::MessageRecorder messages;
    gone->trigger();
    QCOMPARE(messages.messages(),
             QStringList{
                 QStringLiteral("La lezione «%1» non c'è più: è tolta dalle lezioni recenti.").arg(expected[1])});
    expected.removeAt(1);
    QCOMPARE(s.program->document().recent(), expected);
    // Chosen: opened, and the first of the list.
    const QString chosen = expected[1];
    QCOMPARE(s.f4.recentMenu->actions()[2]->text(),
             QStringLiteral("&3 %1 (%2)").arg(QFileInfo(chosen).fileName(), QDir::toNativeSeparators(dir.path())));
    s.f4.recentMenu->actions()[2]->trigger();
    testsupport::settle();
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(s.program->document().path(), chosen);
    QCOMPARE(s.steps(), QStringList{"E1"});
    QCOMPARE(s.program->document().recent().first(), chosen);
}

// Kept in the folder after every change once the event loop is free, and
// at the end at once; the next run brings it back as it was, its options
// too, as one step.
void TestLessonDocument::keptAndReopened()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("ultima.cono"));
    QImage picture;
    {
        Session s;
        s.program->document().keepIn(dir.path());
        QVERIFY(s.program->document().lastLessonPath().isEmpty());
        s.plot(kEllipse);
        s.plot(kHyperbola);
        QVERIFY(QTest::qWaitFor(
            [&] {
            const lesson::ReadResult read = lesson::readLessonFile(kept);
            return read.lesson && read.lesson->plots.size() == 2;
            },
            20000));
        s.program->editor().setOptions({.showLegend = true, .showAxisNames = false});
        testsupport::settle();
        picture = s.picture();
        // The last change, and ESCI before the event loop is free again.
        s.program->editor().setTitle(QStringLiteral("Ultima"));
        s.f4.Command3->click();
        const lesson::ReadResult read = lesson::readLessonFile(kept);
        QVERIFY(read.lesson);
        QCOMPARE(read.lesson->title, QStringLiteral("Ultima"));
    }
    Session s;
    s.program->document().keepIn(dir.path());
    QVERIFY(!s.program->document().lastLessonPath().isEmpty());
    s.program->show(s.f4);
    testsupport::settle();
    s.f4.reopenLastAction->trigger();
    testsupport::settle();
    QCOMPARE(s.steps(), (QStringList{"E1", "I2"}));
    QCOMPARE(s.lesson().title(), QStringLiteral("Ultima"));
    QVERIFY(s.lesson().options().showLegend);
    QVERIFY(!s.lesson().options().showAxisNames);
    QVERIFY(s.picture() == picture);
    // One step, with none of the last run's history behind it.
    QCOMPARE(s.program->undoStack().count(), 1);
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla riapertura dell'ultima lezione"));
}

// Not kept: no file anywhere, and "Riapri l'ultima lezione" says there is
// none.
void TestLessonDocument::offUntilKept()
{
    Session s;
    s.plot(kEllipse);
    testsupport::settle();
    QVERIFY(!s.program->document().isKept());
    testsupport::MessageRecorder messages;
    s.f4.reopenLastAction->trigger();
    QCOMPARE(messages.messages(), QStringList{"Non c'è un'ultima lezione da riaprire."});
    QCOMPARE(s.steps(), QStringList{"E1"});
}

// The program killed with SIGKILL in the middle of a lesson, in a process
// of its own (this test run again for this function alone): the next run
// brings back the same plots, legend and pixels.
void TestLessonDocument::killedInTheMiddle()
{
    const QString childFolder = qEnvironmentVariable("CONO_KILLED_FOLDER");
    if (!childFolder.isEmpty()) {
        // The child: plots, says what it shows, and waits to be killed.
        Session s;
        s.program->document().keepIn(childFolder);
        s.plot(kEllipse);
        s.plot(kParabola);
        s.program->editor().setOptions({.showLegend = true, .showAxisNames = true});
        testsupport::settle();
        const QString shown = QDir(childFolder).filePath(QStringLiteral("shown.png"));
        QVERIFY(s.picture().save(shown + QStringLiteral(".tmp.png")));
        QVERIFY(QFile::rename(shown + QStringLiteral(".tmp.png"), shown));
        QEventLoop().exec();
        return;
    }
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CONO_KILLED_FOLDER"), dir.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedInTheMiddle")});
    QVERIFY(child.waitForStarted(20000));
    const QString kept = dir.filePath(QStringLiteral("ultima.cono"));
    QVERIFY(QTest::qWaitFor(
        [&] {
        const lesson::ReadResult read = lesson::readLessonFile(kept);
        return QFileInfo::exists(dir.filePath(QStringLiteral("shown.png"))) && read.lesson
               && read.lesson->plots.size() == 2 && read.lesson->options.showAxisNames;
        },
        20000));
    child.kill(); // SIGKILL
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    Session s;
    s.program->document().keepIn(dir.path());
    s.program->show(s.f4);
    testsupport::settle();
    QVERIFY(s.program->document().reopenLast().isEmpty());
    testsupport::settle();
    QCOMPARE(s.steps(), (QStringList{"E1", "P2"}));
    QVERIFY(s.lesson().options().showLegend);
    QVERIFY(s.picture() == QImage(dir.filePath(QStringLiteral("shown.png"))).convertToFormat(s.picture().format()));
}

// The menu writes Shift as the Italian desktop does, and only under
// Italian.
void TestLessonDocument::keyNamesUnderItalian()
{
    Session s;
    const auto shown = [&] { return s.f4.saveLessonAsAction->shortcut().toString(QKeySequence::NativeText); };
    ui::installKeyNames(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(shown(), QStringLiteral("Ctrl+Shift+S"));
    ui::installKeyNames(QLocale(QLocale::Italian, QLocale::Italy));
    QCOMPARE(shown(), QStringLiteral("Ctrl+Maiusc+S"));
    QCOMPARE(s.f4.redoAction->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Maiusc+Z"));
    QCOMPARE(s.f4.saveLessonAction->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+S"));
}

QTEST_MAIN(TestLessonDocument)
#include "tst_lessondocument.moc"

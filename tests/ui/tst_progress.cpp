// A long task's progress: no dialog for a short one; past half a second a
// dialog whose "Annulla" stops the task at its next step; the seam that
// stands in for the dialog in tests.
#include "ui/messagebox.h"
#include "ui/progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

QProgressDialog *shownDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void shortTaskShowsNothing();
    void longTaskShowsTheDialogAndAnnullaStopsIt();
    void seamAnswersInPlaceOfTheDialog();
};

void TestProgress::shortTaskShowsNothing()
{
    int steps = 0;
    bool sawDialog = false;
    const bool finished = ui::runWithProgress(QStringLiteral("Prova"), [&](const ui::ProgressStep &step) {
        for (int i = 0; i <= 10; ++i) {
            QVERIFY(step(i / 10.0));
            ++steps;
            sawDialog = sawDialog || shownDialog();
        }
    });
    QVERIFY(finished);
    QCOMPARE(steps, 11);
    QVERIFY(!sawDialog);
}

// A task that goes on until it is stopped: past the delay the dialog is
// up, with the text and the program's title; "Annulla" makes the next step
// answer false, the task ends there and the dialog goes.
void TestProgress::longTaskShowsTheDialogAndAnnullaStopsIt()
{
    QElapsedTimer clock;
    clock.start();
    QProgressDialog *seen = nullptr;
    bool clicked = false;
    int stepsAfterClick = 0;
    bool stopped = false;
    // Bounded only so that a fault cannot hang the test: a minute.
    const bool finished = ui::runWithProgress(QStringLiteral("Salvataggio dell'immagine..."),
                                              [&](const ui::ProgressStep &step) {
        for (int i = 0; clock.elapsed() < 60000; ++i) {
            QTest::qSleep(5);
            if (clicked)
                ++stepsAfterClick;
            if (!step(std::min(0.99, i / 10000.0))) {
                stopped = true;
                return;
            }
            if (!seen && (seen = shownDialog())) {
                QVERIFY(clock.elapsed() >= ui::kProgressDelayMs);
                QCOMPARE(seen->windowTitle(), ui::applicationTitle());
                QCOMPARE(seen->labelText(), QStringLiteral("Salvataggio dell'immagine..."));
                QVERIFY(seen->isModal());
            }
            if (seen && !clicked) {
                QPushButton *cancel = nullptr;
                for (QPushButton *b : seen->findChildren<QPushButton *>())
                    if (b->text() == QStringLiteral("Annulla"))
                        cancel = b;
                QVERIFY(cancel);
                QTest::mouseClick(cancel, Qt::LeftButton);
                clicked = true;
            }
        }
    });
    QVERIFY(seen);
    QVERIFY(clicked);
    QVERIFY(!finished);
    QVERIFY(stopped);
    // The first step after the click is the one that answers false.
    QCOMPARE(stepsAfterClick, 1);
    QTRY_VERIFY(!shownDialog());
}

// With a handler installed every step asks it, and its answer is the
// step's; no dialog opens however long the task.
void TestProgress::seamAnswersInPlaceOfTheDialog()
{
    QList<double> asked;
    ui::setProgressHandler([&](const QString &text, double done) {
        [&] { QCOMPARE(text, QStringLiteral("Prova")); }();
        asked << done;
        return done < 0.5;
    });
    QList<bool> answers;
    const bool finished = ui::runWithProgress(QStringLiteral("Prova"), [&](const ui::ProgressStep &step) {
        for (double d : {0.0, 0.25, 0.5, 0.75})
            answers << step(d);
    });
    ui::setProgressHandler({});
    QVERIFY(!finished);
    QCOMPARE(asked, (QList<double>{0.0, 0.25, 0.5}));
    QCOMPARE(answers, (QList<bool>{true, true, false, false}));
    QVERIFY(!shownDialog());
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"

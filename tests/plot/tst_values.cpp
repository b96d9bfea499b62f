// "Regola i valori": the panel beside the drawing, off at start; a slider
// held draws live and changes nothing, let go it is one undo step that the
// parameter window follows; and "Anima..." shown in the window.
#include "parameters/form3.h"
#include "plot/animationplayer.h"
#include "plot/form4.h"
#include "plot/valuepanel.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "ui/animationdialog.h"
#include "ui/dialogs.h"
#include "ui/progress.h"

#include <QAction>
#include <QImageReader>
#include <QTemporaryDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

namespace {

struct Session : testsupport::PlotSession
{
    Session()
    {
        plot({geometry::Figure::Hyperbola, 20, 10, 25, 30, 30});
        plot({});
    }
    surface::SurfaceWidget &surface() { return *f4.surfaceWidget(); }
    const lesson::Plot &last() { return program->lesson().plots().back(); }
    int steps() { return program->undoStack().count(); }
};

} // namespace

class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void offAtStart();
    void sliderHeldThenLetGo();
    void numberTypedIsOneStep();
    void animationShownInTheWindow();
    void animationSavedFromTheWindow();
};

void TestValues::offAtStart()
{
    // Off, the window is as it always was: no panel, the drawing over the
    // whole window. On, the panel stands beside the drawing, never over it;
    // off again, the same pixels as before.
    Session s;
    QVERIFY(!s.f4.valuesAction->isChecked());
    QVERIFY(!s.f4.findChild<ValuePanel *>());
    QCOMPARE(s.surface().geometry(), s.f4.rect());
    const QImage before = s.surface().picture();

    s.f4.valuesAction->trigger();
    testsupport::settle();
    ValuePanel *panel = s.f4.valuePanel();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(s.surface().geometry().right() < panel->geometry().left());
    QVERIFY(s.f4.rect().contains(panel->geometry()));
    QCOMPARE(panel->number(lesson::Value::Q)->value(), 30.0);
    QCOMPARE(panel->number(lesson::Value::Beta)->value(), 45.0);

    s.f4.valuesAction->trigger();
    testsupport::settle();
    QVERIFY(!panel->isVisible());
    QCOMPARE(s.surface().geometry(), s.f4.rect());
    QCOMPARE(s.surface().picture(), before);
}

void TestValues::sliderHeldThenLetGo()
{
    Session s;
    s.f4.showValues(true);
    testsupport::settle();
    const int steps = s.steps();
    const QImage before = s.surface().picture();
    QSlider *alfa = s.f4.valuePanel()->slider(lesson::Value::Alfa);

    // Held: the drawing follows, the lesson stays.
    alfa->setSliderDown(true);
    alfa->setValue(1200);
    testsupport::settle();
    alfa->setValue(1350);
    testsupport::settle();
    QCOMPARE(s.last().alfa, 45.0);
    QCOMPARE(s.steps(), steps);
    QVERIFY(s.surface().picture() != before);
    QCOMPARE(s.f4.valuePanel()->number(lesson::Value::Alfa)->value(), 135.0);

    // Let go: one step, the parameter window's entry following.
    alfa->setSliderDown(false);
    testsupport::settle();
    QCOMPARE(s.steps(), steps + 1);
    QCOMPARE(s.last().alfa, 135.0);
    QCOMPARE(s.program->lesson().parameters().AA, lesson::NumberSlot::number(135));
    QCOMPARE(s.f3.Text6->text(), QStringLiteral("135"));
    QCOMPARE(s.f4.undoAction->text(), QStringLiteral("Annulla alfa = 135"));
    const QImage turned = s.surface().picture();
    QVERIFY(turned != before);

    // Undone: the plot, the entry, the panel and the pixels as before.
    s.f4.undoStep();
    testsupport::settle();
    QCOMPARE(s.last().alfa, 45.0);
    QCOMPARE(s.f3.Text6->text(), QStringLiteral("45"));
    QCOMPARE(s.f4.valuePanel()->number(lesson::Value::Alfa)->value(), 45.0);
    QCOMPARE(s.surface().picture(), before);

    // Held and let go where it started: no step, the drawing as it was.
    alfa->setSliderDown(true);
    alfa->setValue(900);
    testsupport::settle();
    alfa->setValue(450);
    alfa->setSliderDown(false);
    testsupport::settle();
    QCOMPARE(s.steps(), steps + 1);
    QCOMPARE(s.program->undoStack().index(), steps);
    QCOMPARE(s.surface().picture(), before);
}

void TestValues::numberTypedIsOneStep()
{
    Session s;
    s.f4.showValues(true);
    testsupport::settle();
    const int steps = s.steps();
    s.f4.valuePanel()->number(lesson::Value::Q)->setValue(42.5);
    testsupport::settle();
    QCOMPARE(s.steps(), steps + 1);
    QCOMPARE(s.last().q, 42.5);
    QCOMPARE(s.program->lesson().plots().front().q, 20.0);
    QCOMPARE(s.f4.valuePanel()->slider(lesson::Value::Q)->value(), 425);
}

void TestValues::animationShownInTheWindow()
{
    // "Anima..." → "Mostra": the frames over the drawing, the lesson as it
    // was; P pauses, Esc ends it and the drawing is the lesson's again.
    Session s;
    const int steps = s.steps();
    const QImage before = s.surface().picture();
    ui::setAnimationHandler([](const ui::AnimationRequest &request) {
        ui::AnimationAnswer answer;
        answer.value = int(request.values.indexOf(QStringLiteral("alfa")));
        answer.from = request.from[answer.value];
        answer.to = request.to[answer.value];
        answer.frames = 4;
        answer.seconds = 100;
        return std::optional(answer);
    });
    s.f4.animateAction->trigger();
    ui::setAnimationHandler({});
    AnimationPlayer &player = s.f4.player();
    QVERIFY(player.isActive());
    QCOMPARE(player.frame(), 0);
    player.advance();
    testsupport::settle();
    QCOMPARE(player.frame(), 1);
    QVERIFY(s.surface().picture() != before);
    QTest::keyClick(&s.f4, Qt::Key_P);
    QVERIFY(player.isPaused());
    QTest::keyClick(&s.f4, Qt::Key_Escape);
    testsupport::settle();
    QVERIFY(!player.isActive());
    QCOMPARE(s.surface().picture(), before);
    QCOMPARE(s.steps(), steps);
    QCOMPARE(s.last().alfa, 45.0);
}

void TestValues::animationSavedFromTheWindow()
{
    // "Anima..." → "Salva...": the frames at the drawing's size, under the
    // kit's progress; stopped there, the old file stays whole.
    Session s;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("giro.gif"));
    ui::setAnimationHandler([](const ui::AnimationRequest &request) {
        ui::AnimationAnswer answer;
        answer.value = int(request.values.indexOf(QStringLiteral("q")));
        answer.from = 10;
        answer.to = 40;
        answer.frames = 3;
        answer.seconds = 1;
        answer.save = true;
        return std::optional(answer);
    });
    ui::setSaveHandler([&](const ui::SaveRequest &request) {
        [&] { QCOMPARE(request.suffixes, (QStringList{"gif", "webm", "mp4", "pdf", "tex"})); }();
        return std::optional(ui::SaveAnswer{path, 0, 0});
    });
    QStringList texts;
    bool stop = true;
    ui::setProgressHandler([&](const QString &text, double done) {
        texts << text;
        return !(stop && done > 0.5);
    });
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("prima");
    }
    s.f4.animateAction->trigger();
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("prima"));
    kept.close();
    stop = false;
    s.f4.animateAction->trigger();
    ui::setAnimationHandler({});
    ui::setSaveHandler({});
    ui::setProgressHandler({});
    QVERIFY(texts.contains(QStringLiteral("Salvataggio dell'animazione...")));
    QImageReader gif(path);
    QCOMPARE(gif.imageCount(), 3);
    QCOMPARE(gif.size().width(), s.surface().width());
    QCOMPARE(s.last().q, 30.0);
}

QTEST_MAIN(TestValues)
#include "tst_values.moc"

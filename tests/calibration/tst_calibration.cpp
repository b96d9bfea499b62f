/*
 * Drives the calibration window through its scroll bar, buttons and text box, and checks the ratio
 * it holds, the text it shows and what it draws. A small fixture starts the program, puts a
 * recording surface under the window and presses AVANTI, so a test begins just after the first
 * activation. Bar moves change the ratio and redraw axes and circle, activation sets the ratio
 * back to 0.51, and OK opens the next window once the bar has moved. The tests empty the recording
 * before a step to count the operations of that step alone.
 */
#include "start/form1.h"
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "numbers/numbertext.h"
#include "geometry/calibration.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "support/testsupport.h"
#include "support/recordingsurface.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

using testsupport::TestProgram;
using Op = testsupport::RecordingSurface::Op;

namespace {

// The calibration window, drawing on a recording surface, brought up the
// way the user does it: AVANTI on the start window.
struct Calibration
{
    // The order matters: form2() makes the window while it is still unshown, the surface is
    // attached, and then the click activates it. Attached after the click, the surface would miss
    // the first drawing.
    Calibration()
    {
        program->start();
        form2 = &program->form2();
        form2->setDrawingSurface(&recording);
        QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    }
    // Members are destroyed in reverse order, so the recording goes before the program that owns
    // the window. Detaching here keeps the window from drawing on a surface that is gone.
    ~Calibration() { form2->setDrawingSurface(nullptr); }

    TestProgram program;
    testsupport::RecordingSurface recording{false};
    Form2 *form2 = nullptr;
};

// Lets the tables keep Italian spellings under any regional setting: "0,51" stays as it is where
// the system writes a comma and becomes "0.51" where it writes a point.
QString decimal(const char *italian)
{
    QString text = QString::fromLatin1(italian);
    if (QLocale::system().decimalPoint() != QStringLiteral(","))
        text.replace(QLatin1Char(','), QLocale::system().decimalPoint());
    return text;
}

} // namespace

class TestCalibration : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void firstActivationDrawsAxesAndCircle();
    void scrollMoves_data();
    void scrollMoves();
    void unchangedValueRunsNothing();
    void okNeedsAMoveSinceActivation();
    void realMessageBox();
    void typedTextIsIgnored();
    void esciEndsTheProgram();
};

void TestCalibration::layout()
{
    Calibration c;
    Form2 &f = *c.form2;
    QVERIFY(f.isMaximized());
    // The window is maximised, so this size is that of the screen: the test needs a display of
    // 1920 x 1080 with nothing taken off for bars or frames.
    QCOMPARE(f.size(), QSize(1920, 1080));
    QCOMPARE(f.Label1->geometry(), QRect(24, 16, 609, 33));
    QCOMPARE(f.HScroll1->geometry(), QRect(32, 72, 393, 17));
    QCOMPARE(f.Command2->geometry(), QRect(24, 104, 417, 49));
    QCOMPARE(f.Text1->geometry(), QRect(24, 192, 49, 25));
    QCOMPARE(f.Command1->geometry(), QRect(208, 192, 105, 41));
    QCOMPARE(f.Command3->geometry(), QRect(24, 272, 113, 41));
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"));
    QCOMPARE(f.Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(f.Label1->font().pointSizeF(), 13.5);
    QCOMPARE(f.Command2->text(),
             QStringLiteral("KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA"));
    QCOMPARE(f.Command1->text(), QStringLiteral("OK - continua"));
    QCOMPARE(f.Command3->text(), QStringLiteral("ESCI"));
    // Values 1 to 30 stand for ratios 0.53 to 1.11 in steps of 0.02. The starting ratio of 0.51 is
    // below that range and comes from activation, not from the bar.
    QCOMPARE(f.HScroll1->minimum(), 1);
    QCOMPARE(f.HScroll1->maximum(), 30);
    QCOMPARE(f.HScroll1->value(), 1);
    QCOMPARE(f.HScroll1->singleStep(), 1);
    // A page step of 1 makes a click in the trough move the bar as little as a click on an arrow.
    QCOMPARE(f.HScroll1->pageStep(), 1);
    QVERIFY(!f.HScroll1->hasTracking());

    // Focus order, starting on the scroll bar.
    QCOMPARE(f.focusWidget(), f.HScroll1);
    QCOMPARE(f.HScroll1->nextInFocusChain(), f.Text1);
    QCOMPARE(f.Text1->nextInFocusChain(), f.Command1);
    QCOMPARE(f.Command1->nextInFocusChain(), f.Command2);
    QCOMPARE(f.Command2->nextInFocusChain(), f.Command3);
}

void TestCalibration::firstActivationDrawsAxesAndCircle()
{
    Calibration c;
    Form2 &f = *c.form2;
    QCOMPARE(f.Text1->text(), decimal("0,51"));
    QCOMPARE(f.Incr(), 0.51);

    // The axes and the circle's centre: 20000 units right of the middle of
    // the width, halfway down.
    const float width = 146367.359375f;
    // The height in user units is the width times the ratio, about 74647 at 0.51. The product is
    // taken in double and rounded once to float.
    const float height = float(0.51 * double(width));
    const float cx = 93183.6796875f;
    const float cy = height / 2.0f;

    const auto &ops = c.recording.ops();
    // The count is checked before ops[0] and ops[1] are read, so a missing drawing fails here and
    // not by reading past the end.
    QCOMPARE(ops.size(), size_t(2 + 3600));
    QCOMPARE(c.recording.clears(), size_t(0));
    for (const Op &op : ops) {
        QCOMPARE(op.penWidth, 1);
        QCOMPARE(op.unit, surface::ScaleUnit::User);
        QCOMPARE(op.userWidth, width);
        QCOMPARE(op.userHeight, height);
    }
    // The two axes, in black, the full height and width, crossing at the
    // centre.
    QCOMPARE(ops[0].kind, Op::Kind::Line);
    QCOMPARE(ops[0].colour, std::optional<QRgb>(qRgb(0, 0, 0)));
    QCOMPARE(QList<float>({ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2}), QList<float>({cx, 0.0f, cx, height}));
    QCOMPARE(ops[1].colour, std::optional<QRgb>(qRgb(0, 0, 0)));
    QCOMPARE(QList<float>({ops[1].x1, ops[1].y1, ops[1].x2, ops[1].y2}), QList<float>({0.0f, cy, width, cy}));

    // 3600 points of palette colour 4, clockwise from the right end of the
    // horizontal diameter.
    const auto points = c.recording.points();
    QCOMPARE(points.size(), size_t(3600));
    QVERIFY(std::all_of(points.begin(), points.end(),
                        [](const Op &p) { return p.colour == std::optional<QRgb>(qRgb(128, 0, 0)); }));
    // The rightmost point is the centre plus the radius. The sum is formed in double and rounded
    // once, since a float cannot hold it exactly.
    QCOMPARE(points.front().x1, float(93183.6796875 + 36367.36328125));
    QCOMPARE(points.front().y1, cy);
    // y grows downwards, so a second point below the centre line means the circle runs clockwise.
    QVERIFY(points[1].y1 > cy);
    // Point 900 of 3600 is a quarter turn on, straight below the centre. Neighbouring floats near
    // 93184 are about 0.008 apart, so the tolerance allows one such step.
    QVERIFY(qAbs(points[900].x1 - cx) < 0.01f);

    // From 38.8% to 88.5% of the width, 97.4% of the height.
    float minX = width, maxX = 0, minY = height, maxY = 0;
    // The extremes start at the opposite ends, so the first point already replaces them where it
    // should.
    for (const Op &p : points) {
        minX = std::min(minX, p.x1);
        maxX = std::max(maxX, p.x1);
        minY = std::min(minY, p.y1);
        maxY = std::max(maxY, p.y1);
    }
    // Shares are compared in tenths of a percent: the left edge lies near 56816, and 56816 /
    // 146367 * 1000 rounds to 388.
    QCOMPARE(qRound(minX / width * 1000), 388);
    QCOMPARE(qRound(maxX / width * 1000), 885);
    QCOMPARE(qRound((maxY - minY) / height * 1000), 974);
}

void TestCalibration::scrollMoves_data()
{
    // Scroll values one after the other, and after each the ratio, its text
    // and whether the surface was cleared first.
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<double>>("ratios");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("cleared");

    QTest::newRow("first right click") << QList<int>{2} << QList<double>{0.55} << QStringList{"0,55"}
                                       << QList<bool>{false};
    // The bar already stands at 1 after activation, so setting 1 directly would change nothing.
    // Going to 2 first makes the step back a real move, and a move to a lower value clears.
    QTest::newRow("to 0.53 takes 2 and back to 1")
        << QList<int>{2, 1} << QList<double>{0.55, 0.53} << QStringList{"0,55", "0,53"} << QList<bool>{false, true};
    QTest::newRow("moves right pile up, one left clears")
        << QList<int>{3, 4, 5, 4} << QList<double>{0.57, 0.59, 0.61, 0.59}
        << QStringList{"0,57", "0,59", "0,61", "0,59"} << QList<bool>{false, false, false, true};
    QTest::newRow("flattest") << QList<int>{30} << QList<double>{1.11} << QStringList{"1,11"} << QList<bool>{false};
}

void TestCalibration::scrollMoves()
{
    QFETCH(QList<int>, values);
    QFETCH(QList<double>, ratios);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, cleared);

    Calibration c;
    Form2 &f = *c.form2;
    for (int i = 0; i < values.size(); ++i) {
        // Emptied before each move, so the counts and the leading clear belong to this move alone.
        c.recording.reset();
        f.HScroll1->setValue(values[i]);
        // QCOMPARE allows a tiny relative difference between doubles, so a ratio computed as 3 *
        // 0.02 + 0.51 still matches the literal 0.57.
        QCOMPARE(f.Incr(), ratios[i]);
        QCOMPARE(f.Incr(), geometry::ratioForScrollValue(values[i]));
        QCOMPARE(f.Text1->text(), decimal(qPrintable(texts[i])));
        const auto &ops = c.recording.ops();
        const bool clearedFirst = !ops.empty() && ops.front().kind == Op::Kind::Clear;
        QCOMPARE(clearedFirst, cleared[i]);
        // A move draws two axes and 3600 points, 3602 operations, or 3603 when a clear comes
        // first.
        QCOMPARE(ops.size(), size_t(2 + 3600 + (cleared[i] ? 1 : 0)));
        QCOMPARE(c.recording.points().front().userHeight, float(ratios[i] * 146367.359375));
    }
}

void TestCalibration::unchangedValueRunsNothing()
{
    Calibration c;
    Form2 &f = *c.form2;
    c.recording.reset();
    // The left arrow at 1 leaves the value as it is: nothing runs.
    f.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(f.HScroll1->value(), 1);
    QVERIFY(c.recording.ops().empty());
    // The right arrow moves it by one.
    f.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f.HScroll1->value(), 2);
    QCOMPARE(f.Incr(), 0.55);
    // Dragging the thumb reports nothing until it is let go.
    c.recording.reset();
    // With tracking off, a held thumb changes the slider position but not the value, so the window
    // hears nothing yet.
    f.HScroll1->setSliderDown(true);
    f.HScroll1->setSliderPosition(9);
    QVERIFY(c.recording.ops().empty());
    QCOMPARE(f.Incr(), 0.55);
    // Letting go turns position 9 into the value, and the ratio becomes 9 * 0.02 + 0.51 = 0.69 in
    // one redraw, with no steps between.
    f.HScroll1->setSliderDown(false);
    QCOMPARE(f.Incr(), 9 * 0.02 + 0.51);
    QCOMPARE(c.recording.ops().size(), size_t(2 + 3600)); // a move right: no clear
}

void TestCalibration::okNeedsAMoveSinceActivation()
{
    Calibration c;
    Form2 &f = *c.form2;
    // The recorder must exist before the first click on OK, which is refused with a message.
    testsupport::MessageRecorder messages;

    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(messages.messages(), QStringList{"Impostare la risoluzione SCHERMO"});
    QCOMPARE(c.program->existingForm3(), nullptr);
    QCOMPARE(f.Incr(), 0.51);

    f.HScroll1->setValue(2);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // Still one message: this click was accepted, and the calibration window stays open behind the
    // new one.
    QCOMPARE(messages.messages().size(), 1);
    Form3 *form3 = c.program->existingForm3();
    QVERIFY(form3 && form3->isVisible());
    QCOMPARE(c.program->activation().current(), static_cast<const void *>(form3));
    QVERIFY(f.isVisible());

    // Back on the calibration window: 0,51 again, the bar where it was, and
    // OK refused until the bar moves.
    f.activateWindow();
    testsupport::settle();
    QCOMPARE(c.program->activation().current(), static_cast<const void *>(&f));
    QCOMPARE(f.Incr(), 0.51);
    QCOMPARE(f.Text1->text(), decimal("0,51"));
    // The bar standing at 2 does not count as a move. A new activation asks for a new one, so the
    // click below is refused a second time.
    QCOMPARE(f.HScroll1->value(), 2);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(messages.messages().size(), 2);
    QCOMPARE(messages.messages().last(), QStringLiteral("Impostare la risoluzione SCHERMO"));
}

void TestCalibration::realMessageBox()
{
    Calibration c;
    // No recorder here, so a real box appears. The watcher is set up before the click because it
    // has to catch the box while it is on screen; its fields are read afterwards.
    testsupport::MessageBoxWatcher box;
    QTest::mouseClick(c.form2->Command1, Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Impostare la risoluzione SCHERMO"));
    QCOMPARE(box.title, QStringLiteral("Cono in assonometria"));
    QCOMPARE(box.icon, int(QMessageBox::NoIcon));
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(c.program->existingForm3(), nullptr);
}

void TestCalibration::typedTextIsIgnored()
{
    Calibration c;
    Form2 &f = *c.form2;
    QTest::keyClicks(f.Text1, QStringLiteral("9"));
    QCOMPARE(f.Incr(), 0.51);
    // The bar move replaces the whole text, so the typed 9 leaves no trace in the box or in the
    // ratio.
    f.HScroll1->setValue(2);
    QCOMPARE(f.Incr(), 0.55);
    QCOMPARE(f.Text1->text(), decimal("0,55"));
}

void TestCalibration::esciEndsTheProgram()
{
    Calibration c;
    QTest::mouseClick(c.form2->Command3, Qt::LeftButton);
    QCOMPARE(c.program.quits, 1);
    QVERIFY(c.program->ended());
}

// Supplies main() with a widget application; the class is declared in this source file, so its moc
// output has to be included after it.
QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"

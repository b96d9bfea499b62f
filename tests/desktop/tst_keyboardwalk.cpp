#include "start/form1.h"
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "numbers/numbertext.h"
#include "calibration/form2.h"
#include "docs/documentpanel.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"
#include "support/recordingsurface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using testsupport::TestProgram;

namespace {

// A key pressed and released on whatever has the keyboard focus, the way a
// user types: the test never puts the focus anywhere itself.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), key, modifiers);
}

void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QString decimal(const char *text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

} // namespace

// The whole sequence walked with the keyboard alone: Tab and Shift+Tab
// through the focus order, Space and Enter on the buttons, the arrow keys on
// the scroll bar and in the figure group.
class TestKeyboardWalk : public QObject
{
    Q_OBJECT

private slots:
    void walkTheSequence();
    void focusedScrollBarIsMarked();
};

void TestKeyboardWalk::walkTheSequence()
{
    TestProgram program;
    testsupport::MessageRecorder messages;
    testsupport::RecordingSurface calibration(false);
    testsupport::RecordingSurface plot(true);
    program->form2().setDrawingSurface(&calibration);
    program->form4().setDrawingSurface(&plot);

    // Start window: the document, then AVANTI, pressed with Space.
    program->start();
    Form1 &form1 = program->form1();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    QCOMPARE(QApplication::focusWidget(), form1.OLE1);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form1.Command1);
    press(Qt::Key_Space);

    // Calibration: the scroll bar has the focus.
    Form2 &form2 = program->form2();
    QTRY_COMPARE(QApplication::activeWindow(), &form2);
    QCOMPARE(QApplication::focusWidget(), form2.HScroll1);
    QCOMPARE(form2.Text1->text(), decimal("0.51"));

    // OK before the bar has moved, reached with Tab and pressed with Enter.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form2.Text1);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form2.Command1);
    press(Qt::Key_Return);
    QTRY_COMPARE(messages.messages(), QStringList{QStringLiteral("Impostare la risoluzione SCHERMO")});
    QVERIFY(!program->existingForm3());

    // Back to the bar; the arrow keys move it a step at a time.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form2.HScroll1);
    const struct
    {
        Qt::Key key;
        int value;
        const char *ratio;
    } moves[] = {{Qt::Key_Right, 2, "0.55"}, {Qt::Key_Right, 3, "0.57"}, {Qt::Key_Left, 2, "0.55"},
                 {Qt::Key_End, 30, "1.11"},  {Qt::Key_Home, 1, "0.53"},  {Qt::Key_Right, 2, "0.55"}};
    for (const auto &move : moves) {
        press(move.key);
        QCOMPARE(form2.HScroll1->value(), move.value);
        QCOMPARE(form2.Text1->text(), decimal(move.ratio));
    }
    QCOMPARE(form2.Incr(), 0.55);
    QVERIFY(!calibration.points().empty());

    // The rest of the order, and OK pressed with Space.
    for (QWidget *next : {static_cast<QWidget *>(form2.Text1), static_cast<QWidget *>(form2.Command1),
                          static_cast<QWidget *>(form2.Command2), static_cast<QWidget *>(form2.Command3),
                          static_cast<QWidget *>(form2.HScroll1)}) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form2.Command1);
    press(Qt::Key_Space);

    // Parameters: type the entries, Tab from one to the next (Tab selects
    // the text it arrives at, so typing replaces it).
    Form3 &form3 = program->form3();
    QTRY_COMPARE(QApplication::activeWindow(), &form3);
    QCOMPARE(QApplication::focusWidget(), form3.Text1);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("40"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form3.Text2);
    type(QStringLiteral("20"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form3.Text3);
    type(decimal("25.5"));
    for (QWidget *next : {static_cast<QWidget *>(form3.Command2), static_cast<QWidget *>(form3.Command1),
                          static_cast<QWidget *>(form3.Text6), static_cast<QWidget *>(form3.Text7),
                          static_cast<QWidget *>(form3.OLE1), static_cast<QWidget *>(form3.Option1)}) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // The figure group: the arrows move through it, Space chooses, and once
    // a figure is chosen the arrows move the choice.
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), form3.Option2);
    QVERIFY(!form3.Option2->isChecked());
    press(Qt::Key_Space);
    QVERIFY(form3.Option2->isChecked());
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), form3.Option3);
    QVERIFY(form3.Option3->isChecked());
    QVERIFY(form3.Label5->isVisible());
    QVERIFY(form3.Text2->isHidden());
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), form3.Option1);
    QVERIFY(form3.Option1->isChecked());
    QVERIFY(form3.Text2->isVisible());

    // Round to AVANTI and press it with Enter.
    for (QWidget *next : {static_cast<QWidget *>(form3.Text1), static_cast<QWidget *>(form3.Text2),
                          static_cast<QWidget *>(form3.Text3), static_cast<QWidget *>(form3.Command2)}) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    press(Qt::Key_Return);

    // Plot: the entries were read and the ellipse's cone drawn.
    Form4 &form4 = program->form4();
    QTRY_COMPARE(QApplication::activeWindow(), &form4);
    QVERIFY(messages.messages().size() == 1);
    QCOMPARE(form3.PQ().value(), 40.0);
    QCOMPARE(form3.PM().value(), 20.0);
    QCOMPARE(form3.PP().value(), 25.5);
    QCOMPARE(form3.Miocolor(), std::int16_t(1));
    const size_t firstPlot = plot.points().size();
    QVERIFY(firstPlot > 0);

    // ESCI has the focus; Tab goes to "Cancella e riprendi", then RIPRENDI.
    QCOMPARE(QApplication::focusWidget(), form4.Command3);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form4.Command2);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form4.Command1);
    press(Qt::Key_Space);
    QTRY_COMPARE(QApplication::activeWindow(), &form3);

    // The parameter window kept its focus on AVANTI: Enter plots again,
    // over the first plot, in the next colour.
    QCOMPARE(QApplication::focusWidget(), form3.Command2);
    press(Qt::Key_Return);
    QTRY_COMPARE(QApplication::activeWindow(), &form4);
    QCOMPARE(form3.Miocolor(), std::int16_t(2));
    QCOMPARE(plot.points().size(), 2 * firstPlot);
    QCOMPARE(plot.clears(), size_t(0));

    // "Cancella e riprendi", reached backwards from RIPRENDI.
    QCOMPARE(QApplication::focusWidget(), form4.Command1);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form4.Command2);
    press(Qt::Key_Space);
    QTRY_COMPARE(QApplication::activeWindow(), &form3);
    QCOMPARE(plot.clears(), size_t(1));

    // ESCI on the parameter window, one Tab after AVANTI.
    QCOMPARE(QApplication::focusWidget(), form3.Command2);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form3.Command1);
    press(Qt::Key_Space);
    QCOMPARE(program.quits, 1);
    QVERIFY(program->ended());

    program->form2().setDrawingSurface(nullptr);
    program->form4().setDrawingSurface(nullptr);
}

void TestKeyboardWalk::focusedScrollBarIsMarked()
{
    // The styles draw no focus mark on a scroll bar; the calibration bar,
    // which has the focus when its window opens, draws one itself.
    TestProgram program;
    testsupport::RecordingSurface calibration(false);
    program->form2().setDrawingSurface(&calibration);
    program->show(program->form2());
    Form2 &form2 = program->form2();
    QVERIFY(QTest::qWaitForWindowActive(&form2));
    QCOMPARE(QApplication::focusWidget(), form2.HScroll1);
    const QImage focused = form2.HScroll1->grab().toImage();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form2.Text1);
    const QImage unfocused = form2.HScroll1->grab().toImage();
    QVERIFY(focused != unfocused);
    form2.setDrawingSurface(nullptr);
}

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboardwalk.moc"

/*
 * Drives the parameter window as a user would, by typing, clicking and pressing keys, and checks
 * what its boxes, number slots and colour index hold afterwards. Tests build a fresh Parameters,
 * act on its window, then compare texts, backgrounds and slots. The rule under most of them is the
 * order AVANTI works in: the entries are read as q, m, p, alfa, beta, then the figure is checked,
 * then the colour index is brought into range and the plot window opens. A failure stops that
 * chain at its own step, so the later steps must show no trace. Messages are collected by a
 * recorder declared before the action, except in the test that lets the real box appear.
 */
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "docs/documentpanel.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <optional>

using lesson::NumberSlot;
using testsupport::TestProgram;

namespace {

// Compared for exact equality, both with the palette of a box and with pixels taken from its
// picture, so a shade close to red or white fails.
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// The parameter window, shown and active, the way the calibration window's
// "OK - continua" leaves it.
struct Parameters
{
    // Shows the window through the program, not with a bare show(), so that the program's own
    // activation handling has run before a test begins. A test therefore starts from white boxes
    // and slots without a value.
    Parameters()
    {
        program->show(program->form3());
        form3 = &program->form3();
        testsupport::settle();
    }

    // The five entries and their slots, in reading order.
    QList<QLineEdit *> boxes() const { return {form3->Text1, form3->Text2, form3->Text3, form3->Text6, form3->Text7}; }
    // Same order as boxes(): index i in one list belongs to index i in the other, and the row
    // numbers of badEntryStopsAvanti_data() count on it. Index 3, for example, is Text6 and AA,
    // the alfa angle. Keep both lists in step when one changes.
    QList<const NumberSlot *> numberSlots() const
    {
        return {&form3->PQ(), &form3->PM(), &form3->PP(), &form3->AA(), &form3->AB()};
    }

    // Asks for the plot window through existingForm4() and accepts null, which counts as not
    // shown. A test that expects AVANTI to stop can thus ask without the window having been made.
    bool plotShown() { return program->existingForm4() && program->existingForm4()->isVisible(); }

    // A real click, so the focus moves to Command2 as it does for a user. A test that watches the
    // focus calls Command2_Click() directly instead.
    void avanti() { QTest::mouseClick(form3->Command2, Qt::LeftButton); }

    TestProgram program;
    // Not owned: it points at the window that program hands out, and is null until the constructor
    // has shown it.
    Form3 *form3 = nullptr;
};

// Reads the colour the box is told to use, not what the style paints; redIsPainted() checks the
// pixels.
QColor background(const QLineEdit *box)
{
    return box->palette().color(QPalette::Base);
}

// The same text with the system's decimal separator in place of a comma.
QString decimal(const char *italian)
{
    // With a point as the system's separator "7,5" becomes "7.5"; with a comma it stays as it is.
    return QString::fromLatin1(italian).replace(QLatin1Char(','), QLocale::system().decimalPoint());
}

// Notes Miocolor as it stands when the plot window is first shown, before
// anything the plot window does on its activation.
class ColourAtShow : public QObject
{
public:
    explicit ColourAtShow(Form3 &form3)
        : m_form3(form3)
    {
    }
    // Empty until the first Show event, so a test can tell "never shown" from an index of 0.
    std::optional<int> seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees the event before the window it watches does. Later Show events are
        // ignored, so the value noted is the one at the first showing.
        if (event->type() == QEvent::Show && !seen)
            seen = m_form3.Miocolor();
        // Lets the event go on to the plot window, which must open as usual.
        return false;
    }

private:
    Form3 &m_form3;
};

} // namespace

// Qt Test runs a slot once for each row of the slot of the same name ending in _data. The tests
// share no window: each builds its own, so none depends on what an earlier one typed or chose.
class TestForm3 : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void initialState();
    void focusOrder();
    void keyboardChoosesAFigure();
    void enterDoesNotPressAvanti();
    void defaultsWithoutFigure();
    void badEntryStopsAvanti_data();
    void badEntryStopsAvanti();
    void emptiedEntryFailsAgain();
    void redLastsUntilActivation();
    void activationWhitensAllFive();
    void hiddenEntryIsReadUnderTheParabola();
    void figureLayouts_data();
    void figureLayouts();
    void switchingFiguresKeepsTexts();
    void colourIndexIsBroughtIntoRange_data();
    void colourIndexIsBroughtIntoRange();
    void numbersFollowRegionalSettings();
    void longTextIsReadWhole();
    void redIsPainted();
    void realMessageBox();
    void esciEndsTheProgram();
};

// One row for each widget, found by its object name. Geometry is relative to the parent: Text6 at
// (216, 40) in Frame1, itself at (24, 80), stands at (240, 120) in the coordinates Frame1 is
// placed in. Moving a frame therefore leaves the rows of its children unchanged.
void TestForm3::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    // Places in pixels at 96 dpi: 15 twips to a pixel.
    // clang-format off
    const struct {
        const char *name, *parent, *caption;
        QRect geometry;
    } rows[] = {
        {"Label1",   "Form3",  "IMPOSTARE I VALORI DELLE COSTANTI",                       {448, 24, 409, 25}},
        {"Frame1",   "Form3",  "Valori PROSPETTICI solo ASSONOMETRICI",                   {24, 80, 297, 177}},
        {"Label8",   "Frame1", "Angolo (alfa) in gradi- longitudine dell'osservatore ",   {32, 40, 137, 33}},
        {"Text6",    "Frame1", "45",                                                      {216, 40, 41, 33}},
        {"Label9",   "Frame1", "Angolo (beta) in gradi- latitudine dell'osservatore",     {32, 96, 137, 33}},
        {"Text7",    "Frame1", "45",                                                      {216, 96, 41, 33}},
        {"Frame2",   "Form3",  "Scelta della Figura",                                     {344, 96, 105, 161}},
        {"Option1",  "Frame2", "Ellisse",                                                 {8, 24, 73, 33}},
        {"Option2",  "Frame2", "Iperbole",                                                {8, 72, 73, 33}},
        {"Option3",  "Frame2", "Parabola",                                                {8, 120, 73, 25}},
        {"Label2",   "Form3",  "Parametro (q)  asse x",                                   {496, 88, 193, 25}},
        {"Label5",   "Form3",  "Parametro Parabola",                                      {496, 88, 193, 33}},
        {"Text1",    "Form3",  "30",                                                      {688, 88, 49, 33}},
        {"Label3",   "Form3",  "Parametro (m)  asse y",                                   {496, 152, 193, 25}},
        {"Text2",    "Form3",  "15",                                                      {688, 144, 49, 33}},
        {"Label4",   "Form3",  "Parametro (p)  asse z",                                   {496, 208, 193, 25}},
        {"Text3",    "Form3",  "30",                                                      {688, 200, 49, 33}},
        {"Command1", "Form3",  "ESCI",                                                    {408, 304, 129, 49}},
        {"Command2", "Form3",  "         AVANTI           (attendere)",                   {600, 304, 129, 49}},
        {"OLE1",     "Form3",  "",                                                        {22, 390, 721, 145}},
    };
    // clang-format on
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.parent)
                                << QString::fromUtf8(row.caption) << row.geometry;
}

void TestForm3::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    Parameters p;
    QWidget *w = p.form3->findChild<QWidget *>(name);
    QVERIFY(w);
    // A parent without an object name is taken as the form itself, so a widget placed on an
    // unnamed container inside the form still counts as a child of Form3.
    QCOMPARE(w->parentWidget()->objectName().isEmpty() ? QStringLiteral("Form3") : w->parentWidget()->objectName(),
             parent);
    QCOMPARE(w->geometry(), geometry);
    // Stays empty for a widget that is none of the four kinds below, which is what the row of OLE1
    // expects.
    QString text;
    if (auto *label = qobject_cast<QLabel *>(w))
        text = label->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        text = edit->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        text = button->text();
    else if (auto *frame = qobject_cast<QGroupBox *>(w))
        text = frame->title();
    QCOMPARE(text, caption);
}

void TestForm3::initialState()
{
    Parameters p;
    Form3 &f = *p.form3;
    QCOMPARE(f.windowTitle(), QStringLiteral("Form3"));
    QVERIFY(f.isMaximized());
    // Ties the test to a screen on which a maximised window gets exactly 1920 x 1080 pixels.
    QCOMPARE(f.size(), QSize(1920, 1080));

    // Fonts and colours the table names; the rest keep the window's font.
    QCOMPARE(f.Label1->font().pointSizeF(), 13.5);
    QVERIFY(f.Label1->font().bold());
    QCOMPARE(f.Label1->palette().color(QPalette::WindowText), kRed);
    for (QLabel *label : {f.Label2, f.Label5, f.Label3, f.Label4}) {
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QVERIFY(!label->font().bold());
    }
    QCOMPARE(f.Label8->font(), f.font());
    QCOMPARE(f.Text1->font(), f.font());

    // The parameter layout, no figure, slots without a value.
    QVERIFY(f.Label5->isHidden());
    QVERIFY(f.Label2->isVisible() && f.Label3->isVisible() && f.Text2->isVisible());
    for (QRadioButton *option : {f.Option1, f.Option2, f.Option3}) {
        QVERIFY(!option->isChecked());
        // Auto-exclusive buttons with the same parent uncheck one another, which is what keeps a
        // single figure chosen.
        QVERIFY(option->autoExclusive());
    }
    // Without a value is a state of its own: nothing has been read yet. A refused entry leaves the
    // empty marker instead, and the tests below tell the two apart.
    for (const NumberSlot *slot : p.numberSlots())
        QVERIFY(slot->isWithoutValue());
    QCOMPARE(f.Miocolor(), std::int16_t(0));
    QCOMPARE(f.OLE1->document(), docs::Document::HelpNote);

    // Plain single-line boxes, first shown white; neither button is a
    // default button.
    for (QLineEdit *box : p.boxes()) {
        QCOMPARE(background(box), kWhite);
        QCOMPARE(box->echoMode(), QLineEdit::Normal);
        // Qt's own default is 32767 characters; longTextIsReadWhole() needs the limit raised.
        QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
    }
    // An auto-default button would be pressed by Enter while a box has the focus;
    // enterDoesNotPressAvanti() checks the effect.
    for (QPushButton *button : {f.Command1, f.Command2}) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void TestForm3::focusOrder()
{
    Parameters p;
    Form3 &f = *p.form3;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.Text1);

    // Tab walks the order and comes round to Text1; the figure group is one
    // stop in it, entered at Option1 while no figure is chosen. Shift+Tab
    // walks the same stops backwards.
    const QList<QWidget *> stops = {f.Text1, f.Text2, f.Text3, f.Command2, f.Command1,
                                    f.Text6, f.Text7, f.OLE1,  f.Option1};
    // Starts at 1 because Text1 already has the focus. With nine stops the last step is i = 9, and
    // 9 % 9 = 0 expects Text1 again. The key goes to whichever widget has the focus at that
    // moment.
    for (qsizetype i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stops[i % stops.size()]);
    }
    // Begins on Text1, so the first step back must land on the last stop, Option1, and the ninth
    // on Text1 again.
    for (qsizetype i = stops.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), stops[i]);
    }

    // Inside the group the arrow keys go through Option1, Option2, Option3,
    // without wrapping and, while none is chosen, without choosing.
    f.Option1->setFocus(Qt::TabFocusReason);
    // Each move starts where the one before it ended. The options stand in one column, and
    // sideways keys are expected to leave the focus alone: Left on Option2 stays on Option2, while
    // Up from there goes to Option1. The doubled Down and Up at the two ends check that the focus
    // does not wrap.
    const struct
    {
        Qt::Key key;
        QRadioButton *focus;
    } moves[] = {{Qt::Key_Down, f.Option2},  {Qt::Key_Down, f.Option3}, {Qt::Key_Down, f.Option3},
                 {Qt::Key_Right, f.Option3}, {Qt::Key_Up, f.Option2},   {Qt::Key_Left, f.Option2},
                 {Qt::Key_Up, f.Option1},    {Qt::Key_Up, f.Option1}};
    for (const auto &move : moves) {
        QTest::keyClick(QApplication::focusWidget(), move.key);
        QCOMPARE(QApplication::focusWidget(), move.focus);
    }
    for (QRadioButton *option : {f.Option1, f.Option2, f.Option3})
        QVERIFY(!option->isChecked());

    // Once a figure is chosen by the user, Tab enters the group at it (Qt
    // enters at the option that last had the focus); under the parabola the
    // hidden Text2 is passed over.
    QTest::mouseClick(f.Option3, Qt::LeftButton);
    QVERIFY(f.Option3->isChecked());
    // OLE1 is the stop just before the group, so a single Tab from it enters the group.
    f.OLE1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.OLE1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Option3);
    QTest::keyClick(f.Option3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Text1);
    QTest::keyClick(f.Text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Text3);
}

void TestForm3::keyboardChoosesAFigure()
{
    Parameters p;
    Form3 &f = *p.form3;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Option3->setFocus(Qt::TabFocusReason);
    // Space chooses the focused option and runs its handler.
    QTest::keyClick(f.Option3, Qt::Key_Space);
    QVERIFY(f.Option3->isChecked());
    QVERIFY(f.Label5->isVisible());
    QVERIFY(f.Text2->isHidden());
    // Once one is chosen, an arrow key moves the choice along the group.
    QTest::keyClick(f.Option3, Qt::Key_Up);
    // Unlike in focusOrder(), where no option is chosen, the arrow now moves focus and choice
    // together, and the layout follows the new choice.
    QCOMPARE(QApplication::focusWidget(), f.Option2);
    QVERIFY(f.Option2->isChecked());
    QVERIFY(!f.Option3->isChecked());
    QVERIFY(f.Label5->isHidden());
    QVERIFY(f.Label2->isVisible() && f.Label3->isVisible() && f.Text2->isVisible());
    QTest::keyClick(f.Option2, Qt::Key_Up);
    QVERIFY(f.Option1->isChecked());
    QVERIFY(f.Label5->isHidden());
}

void TestForm3::enterDoesNotPressAvanti()
{
    Parameters p;
    Form3 &f = *p.form3;
    testsupport::MessageRecorder messages;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Text that AVANTI would refuse: had a key pressed the button, there would be a message, the
    // box would have been emptied and its slot would hold the empty marker.
    f.Text1->setText(QStringLiteral("abc"));
    f.Text1->setFocus();
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QTest::keyClick(f.Text1, Qt::Key_Enter);
    QTest::keyClick(f.Text1, Qt::Key_Escape);
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(f.Text1->text(), QStringLiteral("abc"));
    QVERIFY(f.PQ().isWithoutValue());
    // None of the three keys may act as ESCI either.
    QVERIFY(!p.program->ended());
}

void TestForm3::defaultsWithoutFigure()
{
    Parameters p;
    Form3 &f = *p.form3;
    // 7 is out of range and would become 0 if AVANTI got as far as the colour index. Finding it
    // still 7 below shows that the missing figure stopped it earlier.
    p.program->lesson().setColourIndex(7);
    testsupport::MessageRecorder messages;
    p.avanti();
    QCOMPARE(messages.messages(), QStringList{QStringLiteral(" Manca la Scelta della Figura")});
    // All five entries were read before the figure was looked at, so the slots hold the default
    // texts as numbers although the plot was refused.
    QCOMPARE(f.PQ(), NumberSlot::number(30));
    QCOMPARE(f.PM(), NumberSlot::number(15));
    QCOMPARE(f.PP(), NumberSlot::number(30));
    QCOMPARE(f.AA(), NumberSlot::number(45));
    QCOMPARE(f.AB(), NumberSlot::number(45));
    // Stopped before the colour index and the plot window.
    QCOMPARE(f.Miocolor(), std::int16_t(7));
    QVERIFY(!p.plotShown());
    for (QLineEdit *box : p.boxes())
        QCOMPARE(background(box), kWhite);
}

void TestForm3::badEntryStopsAvanti_data()
{
    // An index into both boxes() and numberSlots().
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("q") << 0 << QStringLiteral("Parametro q non è un numero");
    QTest::newRow("m") << 1 << QStringLiteral("Parametro m non è un numero");
    QTest::newRow("p") << 2 << QStringLiteral("Parametro p non è un numero");
    QTest::newRow("alfa") << 3 << QStringLiteral("Angolo alfa non è un numero");
    QTest::newRow("beta") << 4 << QStringLiteral("Angolo beta non è un numero");
}

void TestForm3::badEntryStopsAvanti()
{
    QFETCH(int, row);
    QFETCH(QString, message);

    Parameters p;
    Form3 &f = *p.form3;
    // With a figure chosen, the only message left to expect is the one about the bad entry.
    f.Option1->setChecked(true);
    const QList<QLineEdit *> boxes = p.boxes();
    const QList<const NumberSlot *> numberSlots = p.numberSlots();
    QLineEdit *bad = boxes[row];
    bad->setText(QStringLiteral("abc"));
    f.Text3->setFocus();

    testsupport::MessageRecorder messages;
    // A failed QCOMPARE inside the lambda returns from the lambda alone and the test runs on. The
    // flag is set as its last step, so it stays false both when a check fails and when no message
    // came.
    bool checkedWhileShown = false;
    // Fixes the order within a refusal: the message comes first, and the box is emptied and
    // reddened and the slot marked after it is dismissed.
    messages.whileShown = [&](const QString &) {
        // The box still shows what the user typed, as it was.
        QCOMPARE(bad->text(), QStringLiteral("abc"));
        QCOMPARE(background(bad), kWhite);
        QVERIFY(numberSlots[row]->isWithoutValue());
        checkedWhileShown = true;
    };
    // Called directly because a click would move the focus to Command2, and the check below wants
    // it still on Text3.
    f.Command2_Click();

    QCOMPARE(messages.messages(), QStringList{message});
    QVERIFY(checkedWhileShown);
    QCOMPARE(bad->text(), QString());
    QCOMPARE(background(bad), kRed);
    QVERIFY(numberSlots[row]->isEmptyMarker());
    // The entries before it hold their numbers; those after it were not read.
    const double defaults[] = {30, 15, 30, 45, 45};
    // For row 2, the p entry, slots 0 and 1 must hold 30 and 15, slots 3 and 4 must still be
    // without a value, and the four other boxes must be white.
    for (int i = 0; i < 5; ++i) {
        if (i < row)
            QCOMPARE(*numberSlots[i], NumberSlot::number(defaults[i]));
        if (i > row)
            QVERIFY(numberSlots[i]->isWithoutValue());
        if (i != row)
            QCOMPARE(background(boxes[i]), kWhite);
    }
    // Asks the form for its own focus widget, which does not need the window to be the active one.
    QCOMPARE(f.focusWidget(), f.Text3);
    QVERIFY(!p.plotShown());
}

void TestForm3::emptiedEntryFailsAgain()
{
    Parameters p;
    Form3 &f = *p.form3;
    f.Option2->setChecked(true);
    f.Text1->setText(QStringLiteral("abc"));
    testsupport::MessageRecorder messages;
    p.avanti();
    // The first press emptied the box. Empty text is not a number either, so the second is refused
    // with the same message and m is still not read.
    p.avanti();
    QCOMPARE(messages.messages(), QStringList({QStringLiteral("Parametro q non è un numero"),
                                               QStringLiteral("Parametro q non è un numero")}));
    QVERIFY(f.PQ().isEmptyMarker());
    QVERIFY(f.PM().isWithoutValue());
    QVERIFY(!p.plotShown());
}

void TestForm3::redLastsUntilActivation()
{
    Parameters p;
    Form3 &f = *p.form3;
    f.Option1->setChecked(true);
    testsupport::MessageRecorder messages;

    f.Text1->setText(QStringLiteral("abc"));
    p.avanti();
    // Correcting the text lets q be read on the next press but does not whiten the box, so after
    // the failure on m two boxes are red at once.
    f.Text1->setText(QStringLiteral("30"));
    f.Text2->setText(QStringLiteral("x"));
    p.avanti();
    QCOMPARE(messages.messages(), QStringList({QStringLiteral("Parametro q non è un numero"),
                                               QStringLiteral("Parametro m non è un numero")}));
    QCOMPARE(f.PQ(), NumberSlot::number(30));
    QVERIFY(f.PM().isEmptyMarker());
    QCOMPARE(background(f.Text1), kRed);
    QCOMPARE(background(f.Text2), kRed);

    // A successful read does not clear the marks; the plot window opens.
    f.Text2->setText(QStringLiteral("15"));
    p.program->lesson().setColourIndex(3);
    p.avanti();
    QCOMPARE(messages.messages().size(), 2);
    QVERIFY(p.plotShown());
    QCOMPARE(background(f.Text1), kRed);
    QCOMPARE(background(f.Text2), kRed);

    // Coming back from the plot window whitens all five and resets nothing
    // else.
    f.Text3->setText(QStringLiteral("12"));
    // Taken here and not assumed to be 3, since the plot window may have changed the index when it
    // was activated.
    const std::int16_t colour = f.Miocolor();
    p.program->show(f);
    testsupport::settle();
    for (QLineEdit *box : p.boxes())
        QCOMPARE(background(box), kWhite);
    QCOMPARE(f.Text1->text(), QStringLiteral("30"));
    QCOMPARE(f.Text2->text(), QStringLiteral("15"));
    QCOMPARE(f.Text3->text(), QStringLiteral("12"));
    QVERIFY(f.Option1->isChecked());
    QCOMPARE(f.PQ(), NumberSlot::number(30));
    QCOMPARE(f.PM(), NumberSlot::number(15));
    // Still 30 although the box now says 12: activation whitens the boxes but does not read them.
    QCOMPARE(f.PP(), NumberSlot::number(30));
    QCOMPARE(f.Miocolor(), colour);
}

void TestForm3::activationWhitensAllFive()
{
    Parameters p;
    Form3 &f = *p.form3;
    testsupport::MessageRecorder messages;
    for (QLineEdit *box : p.boxes())
        box->setText(QStringLiteral("?"));
    // The five readers are called one by one because AVANTI stops at the first refusal and would
    // redden one box for each press.
    f.LeggiText1();
    f.LeggiText2();
    f.LeggiText3();
    f.LeggiText6();
    f.LeggiText7();
    QCOMPARE(messages.messages().size(), 5);
    for (QLineEdit *box : p.boxes())
        QCOMPARE(background(box), kRed);

    // Another window of the program comes in front, then this one again.
    p.program->show(p.program->form4());
    testsupport::settle();
    // Leaving the window changes nothing; the boxes turn white when it is activated again.
    for (QLineEdit *box : p.boxes())
        QCOMPARE(background(box), kRed);
    p.program->show(f);
    testsupport::settle();
    for (QLineEdit *box : p.boxes())
        QCOMPARE(background(box), kWhite);
    // The whitening is of colour alone: the slots keep the marker of the refused reading.
    for (const NumberSlot *slot : p.numberSlots())
        QVERIFY(slot->isEmptyMarker());
}

void TestForm3::hiddenEntryIsReadUnderTheParabola()
{
    Parameters p;
    Form3 &f = *p.form3;
    QTest::mouseClick(f.Option3, Qt::LeftButton);
    QVERIFY(f.Option3->isChecked());
    QVERIFY(f.Text2->isHidden());
    // Set while the box is hidden. The parabola layout takes the m entry out of sight, but AVANTI
    // still reads it.
    f.Text2->setText(QStringLiteral("m?"));

    testsupport::MessageRecorder messages;
    p.avanti();
    QCOMPARE(messages.messages(), QStringList{QStringLiteral("Parametro m non è un numero")});
    QVERIFY(f.PM().isEmptyMarker());
    // p comes after m in the reading order and was never reached.
    QVERIFY(f.PP().isWithoutValue());
    QVERIFY(!p.plotShown());

    // The ellipse shows it again, empty and red.
    QTest::mouseClick(f.Option1, Qt::LeftButton);
    QVERIFY(f.Text2->isVisible());
    QCOMPARE(f.Text2->text(), QString());
    QCOMPARE(background(f.Text2), kRed);
}

void TestForm3::figureLayouts_data()
{
    // An index into the list Option1, Option2, Option3.
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("parabola");
    QTest::newRow("Ellisse") << 0 << false;
    QTest::newRow("Iperbole") << 1 << false;
    QTest::newRow("Parabola") << 2 << true;
}

void TestForm3::figureLayouts()
{
    QFETCH(int, option);
    QFETCH(bool, parabola);

    Parameters p;
    Form3 &f = *p.form3;
    const QList<QRadioButton *> options = {f.Option1, f.Option2, f.Option3};
    // From each of the other layouts, by a mouse click.
    for (int from = 0; from < 3; ++from) {
        // Clicking an option that is already chosen is no change of layout, so each row has two
        // starts: for the parabola, from the ellipse and from the hyperbola.
        if (from == option)
            continue;
        QTest::mouseClick(options[from], Qt::LeftButton);
        QTest::mouseClick(options[option], Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(options[i]->isChecked(), i == option);
        QCOMPARE(f.Label5->isVisible(), parabola);
        QCOMPARE(f.Label2->isVisible(), !parabola);
        QCOMPARE(f.Label3->isVisible(), !parabola);
        QCOMPARE(f.Text2->isVisible(), !parabola);
        // The q box and the p row stay.
        QVERIFY(f.Text1->isVisible() && f.Label4->isVisible() && f.Text3->isVisible());
    }
}

void TestForm3::switchingFiguresKeepsTexts()
{
    Parameters p;
    Form3 &f = *p.form3;
    f.Text1->setText(QStringLiteral("8"));
    f.Text2->setText(decimal("7,5"));
    // Goes through the parabola twice, hiding and showing Text2 each time, and ends on the
    // hyperbola so that the box can be seen again.
    QTest::mouseClick(f.Option3, Qt::LeftButton);
    QTest::mouseClick(f.Option1, Qt::LeftButton);
    QTest::mouseClick(f.Option3, Qt::LeftButton);
    QTest::mouseClick(f.Option2, Qt::LeftButton);
    QCOMPARE(f.Text1->text(), QStringLiteral("8"));
    QCOMPARE(f.Text2->text(), decimal("7,5"));
    QVERIFY(f.Text2->isVisible());
    // Changing the figure reads no entry.
    for (const NumberSlot *slot : p.numberSlots())
        QVERIFY(slot->isWithoutValue());
    for (QLineEdit *box : p.boxes())
        QCOMPARE(background(box), kWhite);
}

// 0 to 6 are kept and anything outside becomes 0. It is not a clamp to the nearest end: 7 gives 0,
// not 6. The extreme rows are the limits of a 16-bit integer.
void TestForm3::colourIndexIsBroughtIntoRange_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("lowest") << -32768 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("7") << 7 << 0;
    QTest::newRow("32767") << 32767 << 0;
}

void TestForm3::colourIndexIsBroughtIntoRange()
{
    QFETCH(int, before);
    QFETCH(int, after);

    Parameters p;
    Form3 &f = *p.form3;
    ColourAtShow colour(f);
    // Must be in place before AVANTI is pressed, or the first Show event would be missed.
    p.program->form4().installEventFilter(&colour);
    f.Option2->setChecked(true);
    p.program->lesson().setColourIndex(std::int16_t(before));
    testsupport::MessageRecorder messages;
    p.avanti();
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(p.plotShown());
    QCOMPARE(p.program->activation().current(), static_cast<const void *>(p.program->existingForm4()));
    // If no Show event was seen, the optional is empty and differs from every expected value, 0
    // included.
    QCOMPARE(colour.seen, std::optional<int>(after));
    // This window stays open beneath, with its values.
    QVERIFY(f.isVisible());
    QCOMPARE(f.PQ(), NumberSlot::number(30));
    QCOMPARE(f.AB(), NumberSlot::number(45));
}

void TestForm3::numbersFollowRegionalSettings()
{
    Parameters p;
    Form3 &f = *p.form3;
    f.Option1->setChecked(true);
    // The same five texts are typed under either separator, and what is expected of them depends
    // on this.
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    f.Text1->setText(QStringLiteral("2,5"));
    f.Text2->setText(QStringLiteral("-10"));
    f.Text3->setText(QStringLiteral("0"));
    // Blanks around a number are accepted, and an angle over 360 is neither refused nor reduced:
    // the slot gets 400. Likewise -10 and 0 pass as parameters.
    f.Text6->setText(QStringLiteral(" 400 "));
    f.Text7->setText(QStringLiteral("2.5"));
    testsupport::MessageRecorder messages;
    p.avanti();
    if (comma) {
        // "2.5" holds only a misplaced group separator: refused, not 25.
        QCOMPARE(messages.messages(), QStringList{QStringLiteral("Angolo beta non è un numero")});
        QCOMPARE(f.PQ(), NumberSlot::number(2.5));
        QCOMPARE(f.PM(), NumberSlot::number(-10));
        QCOMPARE(f.PP(), NumberSlot::number(0));
        QCOMPARE(f.AA(), NumberSlot::number(400));
        QVERIFY(f.AB().isEmptyMarker());
    } else {
        // Here "2,5" is the text refused, and since q is read first nothing else has been read.
        // With q corrected, the second press reads all five, and beta's "2.5" is 2.5.
        QCOMPARE(messages.messages(), QStringList{QStringLiteral("Parametro q non è un numero")});
        QVERIFY(f.PQ().isEmptyMarker());
        f.Text1->setText(QStringLiteral("30"));
        p.avanti();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(f.AA(), NumberSlot::number(400));
        QCOMPARE(f.AB(), NumberSlot::number(2.5));
        QVERIFY(p.plotShown());
    }
}

void TestForm3::longTextIsReadWhole()
{
    // Far beyond a line edit's usual length limit.
    Parameters p;
    Form3 &f = *p.form3;
    // 50002 characters, with the digits that count at the end. Cut at 32767 characters the text
    // would be all zeros and read as 0, so a result of 30 proves that none was lost.
    const QString text = QString(50000, QLatin1Char('0')) + QStringLiteral("30");
    f.Text1->setText(text);
    // setText() cuts to the maximum length without a word, so the box is checked before the
    // reading.
    QCOMPARE(f.Text1->text(), text);
    f.LeggiText1();
    QCOMPARE(f.PQ(), NumberSlot::number(30));
}

void TestForm3::redIsPainted()
{
    Parameters p;
    Form3 &f = *p.form3;
    testsupport::MessageRecorder messages;
    f.Text6->setText(QStringLiteral("abc"));
    f.LeggiText6();
    QCOMPARE(messages.messages().size(), 1);
    // Inside the frame, the box is painted red under the style in use.
    const QImage red = f.Text6->grab().toImage();
    // The refusal has emptied the box, so its centre shows the background and no letter.
    QCOMPARE(red.pixelColor(red.width() / 2, red.height() / 2), kRed);
    // Runs the handler by itself, with no change of window, so the whitening can be pinned on it.
    f.Form_Activate();
    const QImage white = f.Text6->grab().toImage();
    QCOMPARE(white.pixelColor(white.width() / 2, white.height() / 2), kWhite);
}

void TestForm3::realMessageBox()
{
    Parameters p;
    Form3 &f = *p.form3;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Option1->setChecked(true);
    f.Text1->setText(QStringLiteral("abc"));

    QString shownText;
    QColor shownBackground;
    // Has to exist before the click, because the box is modal and avanti() does not return until
    // it is closed. The callback just notes text and colour; they are compared afterwards, in the
    // test itself.
    testsupport::MessageBoxWatcher box([&] {
        shownText = f.Text1->text();
        shownBackground = background(f.Text1);
    });

    p.avanti();
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Parametro q non è un numero"));
    QCOMPARE(box.title, QStringLiteral("Cono in assonometria"));
    QCOMPARE(box.icon, int(QMessageBox::NoIcon));
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(shownText, QStringLiteral("abc"));
    QCOMPARE(shownBackground, kWhite);

    // The window getting its activation back from the box runs no handler:
    // the mark stays and the focus is where the click left it.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    testsupport::settle();
    QCOMPARE(f.Text1->text(), QString());
    QCOMPARE(background(f.Text1), kRed);
    QVERIFY(f.PQ().isEmptyMarker());
    QCOMPARE(f.focusWidget(), f.Command2);
    QVERIFY(!p.plotShown());
}

void TestForm3::esciEndsTheProgram()
{
    Parameters p;
    QTest::mouseClick(p.form3->Command1, Qt::LeftButton);
    // Read with a dot, from the test wrapper, while ended() below is asked of the program through
    // the arrow. Exactly one quit is expected for one click.
    QCOMPARE(p.program.quits, 1);
    QVERIFY(p.program->ended());
    QVERIFY(!p.form3->isVisible());
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"

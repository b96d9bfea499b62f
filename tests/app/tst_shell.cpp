/*
 * Checks the conventions the windows share (number text, twips, caption wrapping and painting,
 * recorded messages), then walks from the start window to the calibration window it opens. The
 * first group calls functions or bare buttons and compares the results with a table, with Qt's own
 * output or with a freshly made button. The window tests start a TestProgram of their own, drive
 * it with simulated clicks and keys, and read the forms' widgets, the current activation and the
 * quit count. Where drawing matters, a RecordingSurface is attached to the calibration window and
 * detached again before it goes out of scope.
 */
#include "ui/controls.h"
#include "start/form1.h"
#include "ui/layout.h"
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "numbers/numbertext.h"
#include "app/program.h"
#include "calibration/form2.h"
#include "docs/documentpanel.h"
#include "support/testsupport.h"
#include "support/recordingsurface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using testsupport::TestProgram;

// The window chain, the conventions every window relies on, and the start
// window.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration. A slot with the _data suffix
    // fills the table for the test of the same name, which then runs once per row, so the two
    // names must stay in step.
    void numberText_data();
    void numberText();
    void wholeNumbersReadAsTheGeneralForm();
    void numberTextFollowsUserSettings();
    void twips_data();
    void twips();
    void wrapCaption_data();
    void wrapCaption();
    void aButtonWrapsAgainWhenItsCaptionSizeOrFontChange();
    void aLineLaidOutOncePaintsAsDrawText_data();
    void aLineLaidOutOncePaintsAsDrawText();
    void messageSeamRecordsAndAnswers();

    // The tests from here on create their own TestProgram, so scroll positions, open windows and
    // the quit count of one do not reach the next.
    void startWindowLayout();
    void avantiShowsOneCalibrationWindow();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void esciEndsEverything();
    void titleBarCloseHidesAndKeepsValues();
};

void TestShell::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("c");

    QTest::newRow("start ratio") << 0.51 << "0,51"
                                 << "0.51";
    // The value is left as a sum, so it carries whatever rounding error the binary arithmetic
    // leaves. The text must still come out short: 0,57 and not a long tail of digits.
    QTest::newRow("scroll value 3") << 3 * 0.02 + 0.51 << "0,57"
                                    << "0.57";
    QTest::newRow("scroll value 30") << 30 * 0.02 + 0.51 << "1,11"
                                     << "1.11";
    QTest::newRow("whole") << 45.0 << "45"
                           << "45";
    QTest::newRow("negative") << -2.5 << "-2,5"
                              << "-2.5";
}

void TestShell::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, italian);
    QFETCH(QString, c);
    // The locale is passed in, so both spellings are checked whatever the machine's own settings
    // are.
    QCOMPARE(numbers::numberToText(value, QLocale(QLocale::Italian, QLocale::Italy)), italian);
    QCOMPARE(numbers::numberToText(value, QLocale::c()), c);
}

// A whole number reads as the general form gives it, in every regional
// setting there is: its digits, its minus sign, its group separators.
void TestShell::wholeNumbersReadAsTheGeneralForm()
{
    // Values on both sides of the point where 'g' with 15 digits changes form: 999999999999999 has
    // fifteen digits and is still written out, while 1e15 needs sixteen and goes to exponent
    // notation. 1000 and 1234567 bring in group separators.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             7.0,
                             45.0,
                             90.0,
                             -90.0,
                             999.0,
                             1000.0,
                             -1000.0,
                             12345.0,
                             1234567.0,
                             -7654321.0,
                             999999999999999.0,
                             -999999999999999.0,
                             1e15,
                             1e16,
                             -1e20};
    const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                            QLocale::AnyTerritory);
    // A short or empty list would let the loops below pass with little or nothing compared, so its
    // size is checked first.
    QVERIFY(locales.size() > 100);
    for (const QLocale &locale : locales) {
        for (const double v : values) {
            const QString expected = locale.toString(v, 'g', 15);
            QVERIFY2(numbers::numberToText(v, locale) == expected,
                     qPrintable(QStringLiteral("%1 in %2: %3")
                                    .arg(expected, locale.name(), numbers::numberToText(v, locale))));
        }
    }
}

void TestShell::numberTextFollowsUserSettings()
{
    // No locale is passed here, so the user's settings decide, and LC_ALL tells which spelling to
    // expect. An unset variable gives an empty string, which counts as not Italian. The other
    // branch expects a point, so the test needs either Italian settings or ones that write 0.51.
    const bool italian = qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("it"));
    QCOMPARE(numbers::numberToText(0.51), italian ? QStringLiteral("0,51") : QStringLiteral("0.51"));
}

void TestShell::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");

    // A twip is 1/1440 inch, so pixels are twips * dpi / 1440. At 96 dpi that is twips / 15, and
    // 4440 gives 296; at 144 dpi a pixel is 10 twips, and 1440 gives 144.
    QTest::newRow("15 to a pixel at 96 dpi") << 4440 << 96.0 << 296;
    // This row and the next give 778 x 571, the size startWindowLayout() expects of the window
    // itself.
    QTest::newRow("start window width") << 11670 << 96.0 << 778;
    QTest::newRow("start window height") << 8565 << 96.0 << 571;
    QTest::newRow("rounds to nearest") << 855 << 96.0 << 57;
    QTest::newRow("144 dpi") << 1440 << 144.0 << 144;
}

void TestShell::twips()
{
    QFETCH(int, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(ui::layout::twipsToPixels(twips, dpi), pixels);
}

void TestShell::wrapCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QStringList>("lines");

    // Widths in multiples of the advance of "M" in a monospaced face.
    QTest::newRow("fits") << "OK - continua" << 20.0 << QStringList{"OK - continua"};
    // "(attendere)" has 11 characters and fits in 12, but not with AVANTI in front of it. The
    // blanks at the start and at the break belong to neither line.
    QTest::newRow("leading and inner blank runs at the breaks go")
        << "         AVANTI           (attendere)" << 12.0 << QStringList{"AVANTI", "(attendere)"};
    QTest::newRow("blank runs inside a line stay")
        << "KLICCARE  sulla barra di" << 30.0 << QStringList{"KLICCARE  sulla barra di"};
    // KLICCARE, two blanks and sulla make exactly 15 characters, so this row also pins that a line
    // as wide as the limit still fits.
    QTest::newRow("breaks at the last blank that fits")
        << "KLICCARE  sulla barra di" << 15.0 << QStringList{"KLICCARE  sulla", "barra di"};
    // CIRCONFERENZA has 13 letters against a limit of 5. It is neither split nor dropped, and its
    // neighbours go on lines of their own.
    QTest::newRow("a word wider than the width stands alone")
        << "a CIRCONFERENZA b" << 5.0 << QStringList{"a", "CIRCONFERENZA", "b"};
    // No words give no lines: an empty list, not a list holding one empty string.
    QTest::newRow("empty") << "" << 10.0 << QStringList{};
}

void TestShell::wrapCaption()
{
    QFETCH(QString, caption);
    QFETCH(qreal, width);
    QFETCH(QStringList, lines);

    QFont mono(QStringLiteral("Liberation Mono"));
    // Should Liberation Mono be missing, the hint asks for another typewriter face. The widths in
    // the table count characters, which needs a face where they share the advance of "M".
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(10);
    const QFontMetricsF metrics(mono);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // Half a pixel of slack keeps rounding in the metrics from breaking a line that is exactly as
    // long as the limit. It is far less than one more character would need.
    QCOMPARE(ui::wrapCaption(caption, metrics, width * advance + 0.5), lines);
}

// A button shows its caption wrapped for what it is now: after a change of
// caption, size or font it paints as a button made that way.
void TestShell::aButtonWrapsAgainWhenItsCaptionSizeOrFontChange()
{
    // Builds a button that has never had another caption, size or font and returns its picture.
    // This is the reference for the reused button, which must not show lines wrapped for an
    // earlier state.
    const auto made = [](const QString &caption, QSize size, const QFont &font) {
        ui::WrappingButton b(caption);
        b.setFont(font);
        b.resize(size);
        return b.grab().toImage();
    };
    const QString avanti = QStringLiteral("         AVANTI           (attendere)");
    const QString other = QStringLiteral("Cancella e riprendi");
    ui::WrappingButton button(avanti);
    const QFont font = button.font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    button.resize(129, 49);
    // Grabbing paints the button, so the changes below meet one that has already been wrapped and
    // painted. Without this step a layout left over from before could not show up.
    QImage before = button.grab().toImage();
    QCOMPARE(before, made(avanti, QSize(129, 49), font));

    button.setText(other);
    QImage now = button.grab().toImage();
    // The picture must differ from the one before, which proves the change is visible at all, and
    // then equal that of a fresh button.
    QVERIFY(now != before);
    QCOMPARE(now, made(other, QSize(129, 49), font));

    before = now;
    button.resize(70, 49);
    now = button.grab().toImage();
    QCOMPARE(now, made(other, QSize(70, 49), font));
    // The pictures are 129 and 70 wide, so compared whole they would differ by size alone. The
    // left 60 columns exist in both and stop short of the narrower button's right edge.
    QVERIFY(now.copy(0, 0, 60, 49) != before.copy(0, 0, 60, 49));

    before = now;
    button.setFont(larger);
    now = button.grab().toImage();
    QVERIFY(now != before);
    QCOMPARE(now, made(other, QSize(70, 49), larger));
}

void TestShell::aLineLaidOutOncePaintsAsDrawText_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<qreal>("scale");
    // Five pixel ratios by three sizes give 15 rows at scale 1; the two scales below add 2 more.
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int size : {8, 9, 12})
            QTest::addRow("ratio %g, %d pt", ratio, size) << ratio << size << 1.0;
    }
    // Painted through a scaled painter, as into a picture at another size.
    for (qreal scale : {1.5, 2.5})
        QTest::addRow("scaled by %g", scale) << 1.0 << 9 << scale;
}

// The buttons' caption lines, laid out once, paint exactly the pixels that
// QPainter::drawText paints centred on one line, wherever the line falls on
// the pixel grid, through a scaled painter, and when it is wider than its
// rectangle (cut there).
void TestShell::aLineLaidOutOncePaintsAsDrawText()
{
    QFETCH(qreal, ratio);
    QFETCH(int, pointSize);
    QFETCH(qreal, scale);
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    const QFontMetricsF metrics(font);
    const char *const lines[] = {"AVANTI",  "(attendere)",   "RIPRENDI",        "Cancella e riprendi",
                                 "ESCI",    "OK - continua", "KLICCARE  sulla", "Wg",
                                 "àèìòù ÀÉ"};
    for (const char *text : lines) {
        // Sixteen steps move the top through one unit, and the added 0, 0.01 or 0.02 takes it off
        // the exact sixteenths. Step 4, for example, gives a top of 0.26 and a height 0.92 above
        // the line spacing.
        for (int step = 0; step < 16; ++step) {
            // Tops and heights at fractions of a pixel, the heights from the
            // line spacing up.
            const qreal top = step / 16.0 + (step % 3) * 0.01, height = metrics.lineSpacing() + (step % 5) * 0.23;
            for (qreal width : {10.0, 64.3, 113.0, 129.5}) {
                const QRectF rect(5, 5 + top, width, height);
                // The image is sized in device pixels, 200 x 60 units times ratio and scale, so
                // the widest rectangle, which ends at 134.5, stays inside it.
                QImage expected(int(200 * ratio * scale), int(60 * ratio * scale), QImage::Format_RGB32);
                expected.setDevicePixelRatio(ratio);
                expected.fill(0xffe0e0e0);
                // Copied before anything is drawn, so both pictures start with the same grey, size
                // and pixel ratio.
                QImage painted = expected;
                {
                    // The painter has a block of its own so that it has finished with the image
                    // before the two are compared.
                    QPainter p(&expected);
                    p.scale(scale, scale);
                    p.setFont(font);
                    p.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromUtf8(text));
                }
                {
                    QPainter p(&painted);
                    p.scale(scale, scale);
                    p.setFont(font);
                    ui::CentredLine(QString::fromUtf8(text), p.font(), &painted).paint(p, rect);
                }
                if (painted != expected)
                    QFAIL(qPrintable(QStringLiteral("'%1' at %2, %3 wide, %4 high")
                                         .arg(QString::fromUtf8(text))
                                         .arg(top)
                                         .arg(width)
                                         .arg(height)));
            }
        }
    }
}

void TestShell::messageSeamRecordsAndAnswers()
{
    QCOMPARE(ui::applicationTitle(), QStringLiteral("Cono in assonometria"));
    // While the recorder is alive it takes the texts, so the test goes on without a box to close.
    // They are kept in order and unchanged, including the leading blank of the first.
    testsupport::MessageRecorder recorder;
    ui::messageBox(QStringLiteral(" Manca la Scelta della Figura"));
    ui::messageBox(QStringLiteral("Impostare la risoluzione SCHERMO"));
    QCOMPARE(recorder.messages(), (QStringList{" Manca la Scelta della Figura", "Impostare la risoluzione SCHERMO"}));
}

void TestShell::startWindowLayout()
{
    TestProgram program;
    program->start();
    Form1 &form1 = program->form1();
    QVERIFY(form1.isVisible());
    QVERIFY(!form1.isMaximized());
    QCOMPARE(form1.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form1.size(), QSize(778, 571));
    QCOMPARE(form1.OLE1->geometry(), QRect(14, 14, 721, 489));
    QCOMPARE(form1.OLE1->document(), docs::Document::Introduction);
    QCOMPARE(form1.Command1->text(), QStringLiteral("AVANTI"));
    // The button's lower edge lies below the client area: it is cut off.
    QCOMPARE(form1.Command1->geometry(), QRect(296, 520, 193, 57));
    // QRect::bottom() is top + height - 1, here 520 + 57 - 1 = 576, against a window height of
    // 571.
    QVERIFY(form1.Command1->geometry().bottom() >= form1.height());
    // Focus order: the panel, then the button.
    QCOMPARE(form1.OLE1->nextInFocusChain(), form1.Command1);
    // existingForm2() reports the window without making it, so null shows that starting the
    // program does not create the calibration window. form2() would not do here, because it
    // returns a reference to a window in any case.
    QCOMPARE(program->existingForm2(), nullptr);
    QVERIFY(!form1.windowIcon().isNull());
}

void TestShell::avantiShowsOneCalibrationWindow()
{
    TestProgram program;
    program->start();
    Form1 &form1 = program->form1();

    QTest::mouseClick(form1.Command1, Qt::LeftButton);
    Form2 *form2 = program->existingForm2();
    QVERIFY(form2);
    QVERIFY(form2->isVisible());
    QVERIFY(form2->isMaximized());
    QCOMPARE(form2->windowTitle(), QStringLiteral("Form2"));
    QVERIFY(!form2->windowIcon().isNull());
    QCOMPARE(program->activation().current(), static_cast<const void *>(form2));
    QCOMPARE(form2->Text1->text(), numbers::numberToText(0.51));
    testsupport::settle();

    // The user brings the start window back and presses AVANTI again: the
    // same calibration window comes to the front and is activated again,
    // exactly once.
    testsupport::RecordingSurface recording(false);
    form2->setDrawingSurface(&recording);
    // Bar value 5 sets the ratio to 5 * 0.02 + 0.51 = 0.61, so that the return to 0.51 can be seen
    // later. The move also draws, which is why the recording is emptied before the second
    // activation.
    form2->HScroll1->setValue(5);
    QCOMPARE(form2->Text1->text(), numbers::numberToText(0.61));
    recording.reset();

    form1.activateWindow();
    testsupport::settle();
    QCOMPARE(program->activation().current(), static_cast<const void *>(&form1));
    QTest::mouseClick(form1.Command1, Qt::LeftButton);
    testsupport::settle();
    QCOMPARE(program->existingForm2(), form2);
    // One activation draws two axes and 3600 circle points. Running it twice would show as 4 lines
    // and 7200 points.
    QCOMPARE(recording.lines().size(), size_t(2));
    QCOMPARE(recording.points().size(), size_t(3600));
    // Activation puts the ratio back to 0.51 but leaves the bar at 5, so the two disagree until
    // the bar moves again.
    QCOMPARE(form2->Text1->text(), numbers::numberToText(0.51));
    QCOMPARE(form2->Incr(), 0.51);
    QCOMPARE(form2->HScroll1->value(), 5);
    // The recording is destroyed before the program, being declared later, so the window must let
    // go of it first.
    form2->setDrawingSurface(nullptr);
}

void TestShell::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    // Qt reports Return on the main keys and Enter on the keypad as different keys, so both have a
    // row.
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void TestShell::keysPressTheFocusedButton()
{
    QFETCH(int, key);
    TestProgram program;
    program->start();
    Form1 &form1 = program->form1();
    form1.Command1->setFocus();
    QTest::keyClick(form1.Command1, Qt::Key(key));
    // The window need not be there yet when the key event returns, so it is waited for, up to 10
    // seconds. The pointer is tested first because it is null until the window exists.
    QTRY_VERIFY_WITH_TIMEOUT(program->existingForm2() && program->existingForm2()->isVisible(), 10000);
}

void TestShell::esciEndsEverything()
{
    TestProgram program;
    program->start();
    QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    Form2 &form2 = program->form2();
    QTest::mouseClick(form2.Command3, Qt::LeftButton);

    // ESCI asks to quit once and hides both windows, but the form objects live on, which lets the
    // steps below still poke at them.
    QCOMPARE(program.quits, 1);
    QVERIFY(program->ended());
    QVERIFY(!program->form1().isVisible());
    QVERIFY(!form2.isVisible());

    // Nothing runs any more: neither a click nor an activation.
    testsupport::RecordingSurface recording(false);
    form2.setDrawingSurface(&recording);
    QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    // The window is shown and activated by hand because AVANTI no longer does it. In a running
    // program this activation would draw; here the recording must stay empty.
    form2.show();
    form2.activateWindow();
    testsupport::settle();
    QVERIFY(recording.ops().empty());
    QCOMPARE(program.quits, 1);
    form2.setDrawingSurface(nullptr);
}

void TestShell::titleBarCloseHidesAndKeepsValues()
{
    TestProgram program;
    program->start();
    QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    Form2 &form2 = program->form2();
    form2.HScroll1->setValue(2);
    QCOMPARE(form2.Incr(), 0.55);

    // close() returns true when the window accepts it. The object survives, so the reference stays
    // good and the ratio can be read while the window is hidden.
    QVERIFY(form2.close());
    testsupport::settle();
    QVERIFY(!form2.isVisible());
    QCOMPARE(program.quits, 0);
    QCOMPARE(form2.Incr(), 0.55);

    // Shown again, it is the same window and it is activated again.
    QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    QCOMPARE(&program->form2(), &form2);
    QVERIFY(form2.isVisible());
    // The kept ratio lasts until the next activation, which sets 0.51 again, while the bar stays
    // at 2.
    QCOMPARE(form2.Incr(), 0.51);
    QCOMPARE(form2.HScroll1->value(), 2);
}

// QTEST_MAIN makes the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"

/*
 * Drives the program's real windows under the number form of the locale in LC_ALL and checks what
 * they write and what they accept. The locale is looked up once, before the tests, and kept for
 * both of them; a locale outside the table skips the run. Expected and typed texts are spelled as
 * patterns and turned into that locale's form, so the same rows serve a comma and a point.
 * Recording surfaces stand in for the drawing while a test runs and are taken off the windows
 * again at its end.
 */
#include "start/form1.h"
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"
#include "support/recordingsurface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <optional>

using testsupport::TestProgram;

namespace {

// How the settings the test runs under write numbers: the decimal
// separator and the digit grouping of each.
struct NumberForm
{
    const char *locale;
    QChar decimal;
    QChar group;
};

constexpr NumberForm kForms[] = {
    {"it_IT", u',', u'.'},
    {"de_DE", u',', u'.'},
    {"en_US", u'.', u','},
    {"C", u'.', u','},
};

// Only LC_ALL is read. A name matches whole or with a codeset after a dot, so "it_IT.UTF-8" finds
// it_IT, and the dot in the prefix keeps "C" from matching any longer name that merely starts with
// C.
std::optional<NumberForm> formUnderTest()
{
    const QByteArray locale = qgetenv("LC_ALL");
    for (const NumberForm &form : kForms) {
        if (locale == form.locale || locale.startsWith(QByteArray(form.locale) + '.'))
            return form;
    }
    return std::nullopt;
}

// "d" stands for the decimal separator, "g" for the group separator, "o"
// for the decimal separator of the other convention.
QString written(const QString &pattern, const NumberForm &form)
{
    const QChar other = form.decimal == u',' ? u'.' : u',';
    QString text;
    // "1g234d5" becomes "1.234,5" for it_IT and "1,234.5" for en_US. Any other character is
    // copied, so a pattern cannot hold d, g or o as plain letters.
    for (const QChar c : pattern)
        text += c == u'd' ? form.decimal : c == u'g' ? form.group : c == u'o' ? other : c;
    return text;
}

} // namespace

// Numbers in both directions follow the user's settings, through the real
// windows: the calibration box writes the ratio with the user's separator,
// the parameter entries read the user's form and refuse the other.
class TestRegional : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calibrationBoxWritesTheUsersForm();
    void entriesReadTheUsersForm_data();
    void entriesReadTheUsersForm();

private:
    NumberForm m_form{};
};

// A skip here skips every test of the class, so none runs with the empty m_form.
void TestRegional::initTestCase()
{
    const std::optional<NumberForm> form = formUnderTest();
    if (!form)
        QSKIP("no known number form for these settings");
    m_form = *form;
}

void TestRegional::calibrationBoxWritesTheUsersForm()
{
    TestProgram program;
    // Declared after the program, so it is destroyed first; the form has to let go of it before
    // the function ends.
    testsupport::RecordingSurface recording(false);
    program->form2().setDrawingSurface(&recording);
    program->start();
    QTest::mouseClick(program->form1().Command1, Qt::LeftButton);
    Form2 &form2 = program->form2();
    QCOMPARE(form2.Text1->text(), written(QStringLiteral("0d51"), m_form));
    for (const auto &[value, text] : {std::pair{2, "0d55"}, std::pair{3, "0d57"}, std::pair{30, "1d11"}}) {
        form2.HScroll1->setValue(value);
        QCOMPARE(form2.Text1->text(), written(QString::fromLatin1(text), m_form));
    }
    form2.setDrawingSurface(nullptr);
}

void TestRegional::entriesReadTheUsersForm_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<std::optional<double>>("value");

    QTest::newRow("decimal") << "2d5" << std::optional<double>(2.5);
    QTest::newRow("negative decimal") << "-0d25" << std::optional<double>(-0.25);
    QTest::newRow("grouped thousands") << "1g234d5" << std::optional<double>(1234.5);
    QTest::newRow("the other separator") << "2o5" << std::optional<double>();
    // The two marks change places: "1,234.5" under it_IT, "1.234,5" under en_US.
    QTest::newRow("the other convention, grouped") << "1d234g5" << std::optional<double>();
}

void TestRegional::entriesReadTheUsersForm()
{
    QFETCH(QString, pattern);
    QFETCH(std::optional<double>, value);

    TestProgram program;
    testsupport::MessageRecorder messages;
    testsupport::RecordingSurface recording(true);
    program->form4().setDrawingSurface(&recording);
    program->show(program->form3());
    Form3 &form3 = program->form3();
    testsupport::settle();

    const QString text = written(pattern, m_form);
    form3.Text1->setText(text);
    form3.Text3->setText(text);
    QTest::mouseClick(form3.Option1, Qt::LeftButton);
    QTest::mouseClick(form3.Command2, Qt::LeftButton);

    if (value) {
        QVERIFY2(messages.messages().isEmpty(), qPrintable(text));
        QCOMPARE(form3.PQ().value(), *value);
        QCOMPARE(form3.PP().value(), *value);
        QVERIFY(program->form4().isVisible());
    } else {
        // Both boxes hold the refused text, yet exactly one message is expected, the one for q.
        QCOMPARE(messages.messages(), QStringList{QString::fromUtf8("Parametro q non è un numero")});
        QVERIFY(form3.PQ().isEmptyMarker());
        QVERIFY(!program->existingForm4() || !program->existingForm4()->isVisible());
    }
    program->form4().setDrawingSurface(nullptr);
}

QTEST_MAIN(TestRegional)
#include "tst_regional.moc"

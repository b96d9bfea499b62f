// The language the program speaks: chosen from the desktop's first user
// interface language, and the windows' captions in it. The program runs
// under each locale of the test's runs, with the translators installed as
// the program installs them at start.
#include "language/language.h"
#include "plot/form4.h"
#include "parameters/form3.h"
#include "start/form1.h"
#include "support/testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using testsupport::TestProgram;

// Qt Test calls initTestCase before the other slots, so the translators are in place before a
// window is made, and the answer of language::install is kept in m_english. The rule test hands
// fixed language lists to language::speaksEnglish and does not depend on the run's locale. The
// other two do: one holds m_english against the LANG variable, and the captions test builds a new
// program for each row, finds a control by its object name and compares its text with the column
// that m_english selects.
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_english = language::install(*QCoreApplication::instance()); }

    // The first entry that is Italian or English decides: "de-DE", "de", "it-IT" gives Italian,
    // and "fr-FR", "en-GB" gives English. A list with neither falls back to English, as German
    // alone does, while an empty list, "C" and "POSIX" give Italian.
    void rule_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("english");
        QTest::newRow("Italian") << QStringList{"it-IT", "it-Latn-IT", "it"} << false;
        QTest::newRow("C locale") << QStringList{"C"} << false;
        QTest::newRow("no language") << QStringList{} << false;
        QTest::newRow("American English") << QStringList{"en-US", "en-Latn-US", "en"} << true;
        QTest::newRow("British English") << QStringList{"en-GB", "en-Latn-GB"} << true;
        QTest::newRow("English first, then Italian") << QStringList{"en", "it-IT"} << true;
        QTest::newRow("Italian first, then English") << QStringList{"it-IT", "en"} << false;
        QTest::newRow("German, no translation") << QStringList{"de-DE", "de"} << true;
        QTest::newRow("German, then Italian") << QStringList{"de-DE", "de", "it-IT"} << false;
        QTest::newRow("French, then English") << QStringList{"fr-FR", "en-GB"} << true;
        QTest::newRow("POSIX") << QStringList{"POSIX"} << false;
    }
    void rule()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, english);
        QCOMPARE(language::speaksEnglish(uiLanguages), english);
    }

    // The locale of this run decides, as it does for the program.
    void installedForTheDesktop() { QCOMPARE(m_english, qEnvironmentVariable("LANG").startsWith(QLatin1String("en"))); }

    void captions_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        QTest::newRow("start window's button") << 1 << "Command1"
                                               << "AVANTI"
                                               << "NEXT";
        QTest::newRow("parameter window's heading") << 3 << "Label1"
                                                    << "IMPOSTARE I VALORI DELLE COSTANTI"
                                                    << "SET THE VALUES OF THE CONSTANTS";
        QTest::newRow("a figure's option button") << 3 << "Option2"
                                                  << "Iperbole"
                                                  << "Hyperbola";
        // The two blanks in a row are part of the text in both languages; a translation that
        // closed them up would fail here.
        QTest::newRow("a label with its blanks") << 3 << "Label2"
                                                 << "Parametro (q)  asse x"
                                                 << "Parameter (q)  x axis";
        QTest::newRow("plot window's button") << 4 << "Command2"
                                              << "Cancella e riprendi"
                                              << "Clear and resume";
        QTest::newRow("plot window's menu item") << 4 << "saveLessonAsAction"
                                                 << "Salva lezione con nome..."
                                                 << "Save lesson as...";
    }
    void captions()
    {
        QFETCH(int, window);
        QFETCH(QString, name);
        QFETCH(QString, italian);
        QFETCH(QString, english);
        TestProgram program;
        // The casts give the three branches one common type, which the conditional operator needs.
        // A number other than 1 and 3 ends at form4, so a row for another window needs a branch of
        // its own.
        QWidget *form = window == 1   ? static_cast<QWidget *>(&program->form1())
                        : window == 3 ? static_cast<QWidget *>(&program->form3())
                                      : static_cast<QWidget *>(&program->form4());
        // The windows' own captions are names, in every language.
        QCOMPARE(form->windowTitle(), QStringLiteral("Form%1").arg(window));
        QString shown;
        // QAbstractButton covers push buttons and option buttons alike. A menu item is a QAction,
        // not a widget, and so has its own search. QFAIL leaves the function, so a misspelt name
        // is not compared as an empty caption.
        if (auto *label = form->findChild<QLabel *>(name))
            shown = label->text();
        else if (auto *button = form->findChild<QAbstractButton *>(name))
            shown = button->text();
        else if (auto *action = form->findChild<QAction *>(name))
            shown = action->text();
        else
            QFAIL(qPrintable(QStringLiteral("no control named %1").arg(name)));
        QCOMPARE(shown, m_english ? english : italian);
    }

private:
    bool m_english = false;
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"

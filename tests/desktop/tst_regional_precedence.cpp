/*
 * Runs a separate probe program once per row, each time with a controlled set of locale variables,
 * and compares its printed lines with those expected for a decimal comma or a decimal point. The
 * test process converts no numbers of its own; it only prepares the environment, waits for the
 * probe and reads its output.
 */
#include <QProcess>
#include <QtTest>

// Which of the environment's settings decides how numbers are written and
// read: LC_ALL over LC_NUMERIC over LANG, as for every program on the
// system. Each row starts the windows in a process of their own, since the
// settings are read once, when a program first converts a number.
class TestRegionalPrecedence : public QObject
{
    Q_OBJECT

private slots:
    void decidingSetting_data();
    void decidingSetting();
};

void TestRegionalPrecedence::decidingSetting_data()
{
    QTest::addColumn<QStringList>("settings");
    // True when the deciding setting uses a decimal comma, false for a point.
    QTest::addColumn<bool>("comma");

    QTest::newRow("LANG alone, Italian") << QStringList{"LANG=it_IT.UTF-8"} << true;
    QTest::newRow("LANG alone, English") << QStringList{"LANG=en_US.UTF-8"} << false;
    // With no variable set the C locale applies, hence the point.
    QTest::newRow("nothing set") << QStringList{} << false;
    QTest::newRow("LC_NUMERIC over LANG, to a point")
        << QStringList{"LANG=it_IT.UTF-8", "LC_NUMERIC=en_US.UTF-8"} << false;
    QTest::newRow("LC_NUMERIC over LANG, to a comma")
        << QStringList{"LANG=en_US.UTF-8", "LC_NUMERIC=de_DE.UTF-8"} << true;
    QTest::newRow("LC_ALL over LC_NUMERIC and LANG, to a point")
        << QStringList{"LANG=it_IT.UTF-8", "LC_NUMERIC=it_IT.UTF-8", "LC_ALL=C"} << false;
    QTest::newRow("LC_ALL over LC_NUMERIC and LANG, to a comma")
        << QStringList{"LANG=en_US.UTF-8", "LC_NUMERIC=C", "LC_ALL=de_DE.UTF-8"} << true;
    QTest::newRow("an empty LC_ALL counts as unset")
        << QStringList{"LANG=C", "LC_NUMERIC=it_IT.UTF-8", "LC_ALL="} << true;
    QTest::newRow("the language of messages does not count")
        << QStringList{"LANG=C", "LC_MESSAGES=it_IT.UTF-8"} << false;
}

void TestRegionalPrecedence::decidingSetting()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, comma);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys()) {
        // The rest of the environment is kept, but each inherited locale variable goes, otherwise
        // the machine's own LC_ALL would override the row. Here keys() returns a separate list, so
        // removing entries does not disturb the loop.
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") || name.startsWith(QLatin1String("LC_")))
            environment.remove(name);
    }
    for (const QString &setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(REGIONAL_PROBE), {});
    // This also fails when the probe cannot be started, not only after the 30 seconds.
    QVERIFY2(probe.waitForFinished(30000), "the probe did not finish");
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);

    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Comparing whole lists fixes the order and number of lines as well; the blank part after the
    // last newline was dropped by the split.
    const QStringList expected = comma ? QStringList{"calibration 0,51", "comma accepted", "point refused"}
                                       : QStringList{"calibration 0.51", "comma refused", "point accepted"};
    QCOMPARE(lines, expected);
}

// No GUI application is needed here, since the windows open in the probe's process.
QTEST_GUILESS_MAIN(TestRegionalPrecedence)
#include "tst_regional_precedence.moc"

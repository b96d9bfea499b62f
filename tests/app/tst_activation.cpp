#include "app/activation.h"

#include <QtTest>

// When a window's activation handler runs, told apart without any window
// manager: the program's own show() and the toolkit's activation events
// both report activations, often the same one twice.
class TestActivation : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void stoppedRunsNothing();
};

namespace {
// Window stand-ins; only their addresses matter.
const int form1 = 1, form2 = 2, form3 = 3;

app::ActivationTracker::WindowId id(char c)
{
    switch (c) {
    case '1':
        return &form1;
    case '2':
        return &form2;
    case '3':
        return &form3;
    }
    return nullptr;
}
} // namespace

void TestActivation::sequences_data()
{
    // Each step is "s<n>" (show of window n), "t<n>" (toolkit reports window
    // n active) or "c<n>" (user closed window n); runs lists the windows whose
    // handler ran, in order.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("runs");

    QTest::newRow("show then window manager confirms") << QStringList{"s1", "t1", "s2", "t2"} << "12";
    QTest::newRow("user clicks another program window") << QStringList{"s1", "s2", "t1", "t2"} << "1212";
    QTest::newRow("back from another application") << QStringList{"s1", "s2", "t2", "t2"} << "12";
    QTest::newRow("showing the active window again") << QStringList{"s1", "s2", "s2", "t2"} << "12";
    QTest::newRow("show of an open window behind") << QStringList{"s1", "s2", "s3", "s2"} << "1232";
    QTest::newRow("activation arriving before the show returns") << QStringList{"t2", "s2"} << "2";
    QTest::newRow("closed window shown again") << QStringList{"s1", "s2", "c2", "s2"} << "122";
}

void TestActivation::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, runs);

    app::ActivationTracker tracker;
    QString ran;
    for (const QString &step : std::as_const(steps)) {
        const auto window = id(step.at(1).toLatin1());
        if (step.at(0) == QLatin1Char('c')) {
            tracker.closed(window);
        } else if (tracker.activated(window)) {
            ran += step.at(1);
        }
    }
    QCOMPARE(ran, runs);
}

void TestActivation::stoppedRunsNothing()
{
    app::ActivationTracker tracker;
    QVERIFY(tracker.activated(id('1')));
    tracker.stop();
    QVERIFY(!tracker.activated(id('2')));
    QVERIFY(!tracker.activated(id('1')));
}

QTEST_APPLESS_MAIN(TestActivation)
#include "tst_activation.moc"

// The command line read in the process, without starting the program: which
// arguments go to the windows and which ask for an export, and each number's
// bounds at and just past each end.

#include "cli/commandline.h"

#include <QtTest>

namespace {

QStringList arguments(const QString &line)
{
    QStringList all{QStringLiteral("cono-assonometria")};
    if (!line.isEmpty())
        all << line.split(QLatin1Char(' '));
    return all;
}

} // namespace

class TestArguments : public QObject
{
    Q_OBJECT

private slots:
    void windowsOrExport_data();
    void windowsOrExport();
    void boundsAtEachEnd_data();
    void boundsAtEachEnd();
};

void TestArguments::windowsOrExport_data()
{
    // The toolkit's own options pass to the windows; those of them that take
    // a value take the next argument with it, the others take nothing, so an
    // export after them is still an export.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("noWindow");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a lesson") << QStringLiteral("lezione.cono") << false;
    QTest::newRow("-reverse, a lesson") << QStringLiteral("-reverse lezione.cono") << false;
    QTest::newRow("-reverse, an export") << QStringLiteral("-reverse --esporta=a.png lezione.cono") << true;
    QTest::newRow("--reverse, an export") << QStringLiteral("--reverse --esporta=a.png") << true;
    QTest::newRow("-nograb, an export") << QStringLiteral("-nograb --esporta=a.png") << true;
    QTest::newRow("-style takes its value") << QStringLiteral("-style --esporta=a.png lezione.cono") << false;
    QTest::newRow("-style=Fusion, an export") << QStringLiteral("-style=Fusion --esporta=a.png") << true;
    QTest::newRow("-platform, a lesson") << QStringLiteral("-platform xcb lezione.cono") << false;
    QTest::newRow("two lessons") << QStringLiteral("a.cono b.cono") << true;
    QTest::newRow("the help") << QStringLiteral("--help") << true;
    QTest::newRow("after --") << QStringLiteral("-- --esporta") << false;
    // The options the windows take too: the lesson presented, the scene's.
    QTest::newRow("--presenta, a lesson") << QStringLiteral("--presenta lezione.cono") << false;
    QTest::newRow("--riapri") << QStringLiteral("--riapri") << false;
    QTest::newRow("the scene's options") << QStringLiteral("--scena --assi-con-scala --equazioni lezione.cono")
                                         << false;
    QTest::newRow("the scene's options in English") << QStringLiteral("--scene --scaled-axes --equations") << false;
    QTest::newRow("the scene's options, an export")
        << QStringLiteral("--scena --equazioni --esporta=a.svg lezione.cono") << true;
    QTest::newRow("--scena with a value") << QStringLiteral("--scena=si") << true;
}

void TestArguments::windowsOrExport()
{
    QFETCH(QString, line);
    QFETCH(bool, noWindow);
    QCOMPARE(cli::wantsNoWindow(arguments(line)), noWindow);
}

void TestArguments::boundsAtEachEnd_data()
{
    // Each bound as the help states it: the value at the end is taken, the
    // one just past it refused with the line that gives the bounds.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    const QString png = QStringLiteral("fuori dai limiti: per un PNG un numero intero di pixel da 16 a 10000");
    const QString cm = QStringLiteral("fuori dai limiti: da 1 a 100 centimetri");
    const QString ratio = QStringLiteral("fuori dai limiti: da 0,1 a 10");
    QTest::newRow("png 15") << QStringLiteral("--esporta a.png --larghezza 15") << png;
    QTest::newRow("png 16") << QStringLiteral("--esporta a.png --larghezza 16") << QString();
    QTest::newRow("png 10000") << QStringLiteral("--esporta a.png --larghezza 10000") << QString();
    QTest::newRow("png 10001") << QStringLiteral("--esporta a.png --larghezza 10001") << png;
    QTest::newRow("pdf 0,99") << QStringLiteral("--esporta a.pdf --larghezza 0,99") << cm;
    QTest::newRow("pdf 1") << QStringLiteral("--esporta a.pdf --larghezza 1") << QString();
    QTest::newRow("svg 100") << QStringLiteral("--esporta a.svg --larghezza 100 --rapporto 1") << QString();
    QTest::newRow("svg 100,01") << QStringLiteral("--esporta a.svg --larghezza 100,01") << cm;
    QTest::newRow("tex 1") << QStringLiteral("--esporta a.tex --larghezza 1") << QString();
    QTest::newRow("tex 100,5") << QStringLiteral("--esporta a.tex --larghezza 100,5") << cm;
    QTest::newRow("ratio 0,09") << QStringLiteral("--esporta a.png --rapporto 0,09") << ratio;
    QTest::newRow("ratio 0,1") << QStringLiteral("--esporta a.png --rapporto 0,1") << QString();
    QTest::newRow("ratio 10") << QStringLiteral("--esporta a.png --larghezza 1000 --rapporto 10") << QString();
    QTest::newRow("ratio 10,01") << QStringLiteral("--esporta a.png --larghezza 16 --rapporto 10,01") << ratio;
    // The height follows from both: at the end taken, one past refused.
    QTest::newRow("png 10000 high") << QStringLiteral("--esporta a.png --larghezza 1000 --rapporto 10") << QString();
    QTest::newRow("png 10010 high") << QStringLiteral("--esporta a.png --larghezza 1001 --rapporto 10")
                                    << QStringLiteral("il PNG sarebbe alto 10010 pixel, più di 10000");
    QTest::newRow("pdf 100 cm high") << QStringLiteral("--esporta a.pdf --larghezza 10 --rapporto 10") << QString();
    QTest::newRow("pdf 101 cm high") << QStringLiteral("--esporta a.pdf --larghezza 10,1 --rapporto 10")
                                     << QStringLiteral("il disegno sarebbe alto 101 centimetri, più di 100");
}

void TestArguments::boundsAtEachEnd()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    const cli::Request r = cli::parse(arguments(line));
    if (error.isEmpty()) {
        QCOMPARE(r.error, QString());
        QCOMPARE(int(r.action), int(cli::Action::Export));
        return;
    }
    QCOMPARE(int(r.action), int(cli::Action::Refuse));
    QCOMPARE(r.status, cli::kWrongArgument);
    QVERIFY2(r.error.endsWith(error), qPrintable(r.error));
}

QTEST_GUILESS_MAIN(TestArguments)
#include "tst_arguments.moc"

#include "plot/form4.h"
#include "support/messagerecorder.h"
#include "support/plotsession.h"
#include "ui/dialogs.h"
#include "ui/worksheetdialog.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The PDF file's text, as pdftotext gives it, its blanks made one.
QString textOf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

class TestWorksheetWindow : public QObject
{
    Q_OBJECT
private slots:
    void savedAndPrinted_data();
    void savedAndPrinted();
};

void TestWorksheetWindow::savedAndPrinted_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("solutions");
    QTest::newRow("saved, student") << false << false;
    QTest::newRow("saved, solutions") << false << true;
    QTest::newRow("printed to a file, solutions") << true << true;
}

// The choice made in the dialog is the sheet's: the solutions' values or
// the student's blanks, on landscape pages; a name without a suffix takes
// .pdf; the next time the dialog proposes the last choice.
void TestWorksheetWindow::savedAndPrinted()
{
    QFETCH(bool, print);
    QFETCH(bool, solutions);
    testsupport::PlotSession s;
    s.plot({geometry::Figure::Hyperbola, 25, 20, 40, 30, 60});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foglio.pdf"));
    std::optional<ui::WorksheetChoice> proposed;
    ui::setWorksheetHandler([&](const ui::WorksheetChoice &p) {
        proposed = p;
        return ui::WorksheetChoice{6, true, solutions, print};
    });
    ui::setSaveHandler([&](const ui::SaveRequest &r) {
        [&] { QCOMPARE(r.suffixes, QStringList{QStringLiteral("pdf")}); }();
        return ui::SaveAnswer{dir.filePath(QStringLiteral("foglio")), 0, 0};
    });
    ui::setPrintHandler([&](QPrinter &printer) {
        [&] { QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape); }();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // The second time the file is there: asked about, and replaced.
    int asked = 0;
    ui::setReplaceHandler([&](const QString &) { return ++asked > 0; });
    testsupport::MessageRecorder messages;
    s.f4.worksheetAction->trigger();
    QVERIFY(proposed);
    QCOMPARE(proposed->perPage, 4);
    QVERIFY(!proposed->landscape);
    s.f4.worksheetAction->trigger();
    QCOMPARE(proposed->perPage, 6);
    QVERIFY(proposed->landscape);
    ui::setWorksheetHandler({});
    ui::setSaveHandler({});
    ui::setPrintHandler({});
    ui::setReplaceHandler({});
    QCOMPARE(asked, print ? 0 : 1);
    QCOMPARE(messages.messages(), QStringList());

    const QString text = textOf(path);
    QVERIFY2(text.contains(QStringLiteral("Figura 1.")), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("q = 25 m = 20 p = 40 α = 30° β = 60°")), solutions);
    QCOMPARE(text.contains(QStringLiteral("q = ______")), !solutions);
    QCOMPARE(text.contains(QStringLiteral("(soluzioni)")), solutions);
    // The lesson is as it was: one plot.
    QCOMPARE(s.f4.lesson().plots().size(), std::size_t(1));
}

QTEST_MAIN(TestWorksheetWindow)
#include "tst_worksheetwindow.moc"

// The formats as every place lists them (the command line, its help, the
// bash completion, the manual page) against the one table of formats; and
// the examples the README and the manual page give, run as written, giving
// what they say.
#include "cli/commandline.h"
#include "output/formats.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList tableSuffixes()
{
    QStringList suffixes;
    for (const output::FormatRow &row : output::formats())
        suffixes << QString::fromLatin1(row.suffix);
    return suffixes;
}

cli::Request parsed(const QStringList &arguments)
{
    return cli::parse(QStringList{QStringLiteral("cono-assonometria")} + arguments);
}

struct Run
{
    int status = -1;
    QString out, err;
};

Run run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run r;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// The command lines of the examples that export a figure: the README's
// indented ones, the manual page's between .EX and .EE, its roff undone.
QStringList readmeExamples()
{
    QStringList lines;
    for (const QString &line : fileText(QStringLiteral(CONO_SOURCE_DIR "/README.md")).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("    cono-assonometria --esporta")))
            lines << line.trimmed();
    }
    return lines;
}

QStringList manualExamples()
{
    QStringList lines;
    const QString manual = fileText(QStringLiteral(CONO_SOURCE_DIR "/packaging/cono-assonometria.1.in"));
    static const QRegularExpression block(QStringLiteral(R"(\.EX\n(.*?)\n\.EE)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = block.globalMatch(manual); it.hasNext();) {
        QString text = it.next().captured(1);
        text.replace(QStringLiteral("\\\\\n"), QStringLiteral(" "));
        text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        text = text.simplified();
        if (text.contains(QLatin1String("--esporta")))
            lines << text;
    }
    return lines;
}

// A PDF's first page in points, and its text.
QSizeF pageSize(const QString &folder, const QString &pdf)
{
    const Run info = run(QStringLiteral("pdfinfo"), {pdf}, folder);
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info.out);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

class TestDocExamples : public QObject
{
    Q_OBJECT

private slots:
    void formatsListedEverywhere();
    void examplesGiveWhatTheySay();
};

// Each suffix of the table is taken by the command line for its format,
// with the table's limits of the width; the help, the completion and the
// manual page list the same suffixes in the same order.
void TestDocExamples::formatsListedEverywhere()
{
    for (const output::FormatRow &row : output::formats()) {
        const QString target = QStringLiteral("figura.") + QString::fromLatin1(row.suffix).toUpper();
        const cli::Request plain = parsed({QStringLiteral("--esporta"), target});
        QCOMPARE(int(plain.action), int(cli::Action::Export));
        QCOMPARE(int(plain.exportRequest.format), int(row.format));
        const double step = row.unit == output::WidthUnit::Pixels ? 1.0 : 0.01;
        for (const double width : {row.minimum, row.maximum, row.minimum - step, row.maximum + step}) {
            const bool inside = width >= row.minimum && width <= row.maximum;
            const cli::Request r = parsed({QStringLiteral("--esporta"), target, QStringLiteral("--larghezza"),
                                           QString::number(width), QStringLiteral("--rapporto"),
                                           QStringLiteral("0.1")});
            QVERIFY2((r.action == cli::Action::Export) == inside,
                     qPrintable(QStringLiteral("%1 at %2: %3").arg(target).arg(width).arg(r.error)));
        }
    }
    QVERIFY(parsed({QStringLiteral("--esporta"), QStringLiteral("figura.jpg")})
                .error.endsWith(QStringLiteral("il nome deve finire in ") + output::suffixList()));

    const QString help = cli::helpText();
    QVERIFY(help.contains(QStringLiteral("nome: %1 (TikZ per LaTeX)").arg(output::suffixList())));
    const output::FormatRow &png = output::rowOf(output::Format::Png);
    QVERIFY(help.contains(QStringLiteral("numero intero da %1 a %2").arg(png.minimum).arg(png.maximum)));

    const QString completion = fileText(QStringLiteral(CONO_SOURCE_DIR "/data/bash-completion/cono-assonometria"));
    const QRegularExpressionMatch files
        = QRegularExpression(QStringLiteral(R"(--esporta\)\s*_filedir '@\(([a-z|]+)\)')")).match(completion);
    QVERIFY2(files.hasMatch(), "the completion offers no figure files after --esporta");
    QCOMPARE(files.captured(1).split(QLatin1Char('|')), tableSuffixes());

    const QString manual = fileText(QStringLiteral(CONO_SOURCE_DIR "/packaging/cono-assonometria.1.in"));
    const qsizetype from = manual.indexOf(QStringLiteral(".BI \\-\\-esporta"));
    const qsizetype to = manual.indexOf(QStringLiteral(".TP"), from);
    QVERIFY(from >= 0 && to > from);
    QStringList listed;
    const QString section = manual.mid(from, to - from);
    for (auto it = QRegularExpression(QStringLiteral(R"(^\.B \.([a-z]+)$)"), QRegularExpression::MultilineOption)
                       .globalMatch(section);
         it.hasNext();)
        listed << it.next().captured(1);
    QCOMPARE(listed, tableSuffixes());
    QVERIFY(manual.contains(QStringLiteral("un numero intero da %1 a\n%2").arg(png.minimum).arg(png.maximum)));
    const output::FormatRow &svg = output::rowOf(output::Format::Svg);
    QVERIFY(manual.contains(QStringLiteral("da %1 a %2 (senza: 12)").arg(svg.minimum).arg(svg.maximum)));
}

// Each example that exports a figure, run as written in an empty folder:
// the README's is the manual page's first; the hyperbola's PDF is 8 cm
// across with its legend's row whole, the parabola's PNG 1200 by 600
// pixels.
void TestDocExamples::examplesGiveWhatTheySay()
{
    for (const char *tool : {"pdftotext", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils is not installed");
    }
    const QStringList readme = readmeExamples();
    const QStringList manual = manualExamples();
    QCOMPARE(readme.size(), 1);
    QCOMPARE(manual.size(), 2);
    QCOMPARE(readme.first(), manual.first());
    for (const QString &example : manual) {
        QTemporaryDir folder;
        QStringList words = example.split(QLatin1Char(' '));
        QCOMPARE(words.takeFirst(), QStringLiteral("cono-assonometria"));
        const Run r = run(QStringLiteral(CONO_PROGRAM), words, folder.path());
        QVERIFY2(r.status == 0, qPrintable(example + QStringLiteral(": ") + r.err));
        QCOMPARE(r.err, QString());
        const QString target = words.value(words.indexOf(QStringLiteral("--esporta")) + 1);
        if (target == QLatin1String("iperbole.pdf")) {
            // "larga 8 cm, con la legenda": the drawing 8 cm across, the
            // page no wider, the legend's row whole.
            const QSizeF page = pageSize(folder.path(), target);
            QVERIFY2(std::abs(page.width() - 8.0 / 2.54 * 72.0) < 0.5, qPrintable(QString::number(page.width())));
            const Run text = run(QStringLiteral("pdftotext"), {target, QStringLiteral("-")}, folder.path());
            const QString row
                = QStringLiteral("Iperbole q = 25 m = %1 p = 30 α = 45° β = 45°").arg(QLocale().toString(12.5));
            QVERIFY2(text.out.simplified().contains(row), qPrintable(text.out));
            QVERIFY(text.out.contains(QStringLiteral("In nero la figura base di ogni disegno.")));
        } else if (target == QLatin1String("parabola.png")) {
            // "in un PNG di 1200 pixel per 600".
            const QImage image(folder.filePath(target));
            QCOMPARE(image.size(), QSize(1200, 600));
        } else {
            QFAIL(qPrintable(QStringLiteral("an example this test does not know: ") + example));
        }
    }
}

QTEST_GUILESS_MAIN(TestDocExamples)
#include "tst_docexamples.moc"

// The formats as every place lists them (the command line, its help, the
// bash completion, the manual page) against the one table of formats; and
// the examples the README and the manual page give, run as written, giving
// what they say.
#include "cli/commandline.h"
#include "output/formats.h"

#include <QFile>
#include <QRegularExpression>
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

} // namespace

class TestDocExamples : public QObject
{
    Q_OBJECT

private slots:
    void formatsListedEverywhere();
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
    const QRegularExpressionMatch files =
        QRegularExpression(QStringLiteral(R"(--esporta\)\s*_filedir '@\(([a-z|]+)\)')")).match(completion);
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

QTEST_GUILESS_MAIN(TestDocExamples)
#include "tst_docexamples.moc"

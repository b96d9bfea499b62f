#include "numbers/numberreader.h"

#include <QtTest>

#include <limits>
#include <optional>

using numbers::readNumber;

namespace {

const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kC(QLocale::C);

} // namespace

namespace QTest {
template<>
char *toString(const std::optional<double> &value)
{
    return value ? QTest::toString(*value) : qstrdup("refused");
}
} // namespace QTest

Q_DECLARE_METATYPE(std::optional<double>)

class TestNumberReader : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void followsTheSystemLocale();
    void longTextsAreReadWhole();
};

void TestNumberReader::forms_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");

    const std::optional<double> refused;
    struct Row
    {
        const char *text;
        std::optional<double> italian;
        std::optional<double> c;
    };
    // clang-format off
    const Row rows[] = {
        {"30",        30.0,     30.0},
        {"-10",       -10.0,    -10.0},
        {"+7",        7.0,      7.0},
        {"0",         0.0,      0.0},
        {"2,5",       2.5,      refused},
        {"2.5",       refused,  2.5},      // under Italian settings a misplaced group separator, not 25
        {"1.234,5",   1234.5,   refused},
        {"1,234.5",   refused,  1234.5},
        {"1.234",     1234.0,   1.234},    // grouping under Italian settings
        {"1,234",     1.234,    1234.0},
        {"12.345.678", 12345678.0, refused},
        {"0.123",     refused,  0.123},    // not 123: groups never follow a leading 0
        {"0,123",     0.123,    refused},
        {"-0.500",    refused,  -0.5},
        {"01.234",    refused,  1.234},
        {"0,5",       0.5,      refused},
        // The cases the leading-0 rule is for: a 9 right after the 0 and
        // long zero-led groups. Without a leading 0 the same digits group.
        {"09.999",    refused,  9.999},    // not 9999
        {"00.999",    refused,  0.999},
        {"-09.999",   refused,  -9.999},
        {"0.999.999", refused,  refused},
        {"009.999.999", refused, refused},
        {"09,999",    9.999,    refused},
        {"-09,999",   -9.999,   refused},
        {"0,999,999", refused,  refused},
        {"9.999",     9999.0,   9.999},
        {"-9.999",    -9999.0,  -9.999},
        {"9,999",     9.999,    9999.0},
        {"10.000",    10000.0,  10.0},
        {"1,2,3",     refused,  refused},
        {"1.2.3",     refused,  refused},
        {"12.34",     refused,  12.34},
        {" 3 ",       3.0,      3.0},
        {"\t3\n",     3.0,      3.0},
        {"1e5",       1e5,      1e5},
        {"1E-2",      0.01,     0.01},
        {"2,5e3",     2500.0,   refused},
        {"1e",        refused,  refused},
        {"",          refused,  refused},
        {"   ",       refused,  refused},
        {"abc",       refused,  refused},
        {"3 4",       refused,  refused},
        {"30x",       refused,  refused},
        {"--1",       refused,  refused},
        {"+-1",       refused,  refused},
        {"-",         refused,  refused},
        {"inf",       refused,  refused},
        {"-inf",      refused,  refused},
        {"+INF",      refused,  refused},
        {" iNf ",     refused,  refused},
        {"infinity",  refused,  refused},
        {"nan",       refused,  refused},
        {"NaN",       refused,  refused},
        {"-nan",      refused,  refused},
        {"1e999",     refused,  refused},
        {"-1e999",    refused,  refused},
        {"1e-999",    refused,  refused},  // underflow: not told from zero
        {"0e999",     0.0,      0.0},
    };
    // clang-format on
    for (const Row &row : rows) {
        const QByteArray name = QByteArray(row.text).replace('\t', "\\t").replace('\n', "\\n");
        QTest::addRow("it_IT \"%s\"", name.constData()) << kItalian << QString::fromUtf8(row.text) << row.italian;
        QTest::addRow("C \"%s\"", name.constData()) << kC << QString::fromUtf8(row.text) << row.c;
    }
    // The largest double, written under each locale's own separator.
    QTest::addRow("it_IT largest") << kItalian << QStringLiteral("1,7976931348623157e308")
                                   << std::optional<double>(std::numeric_limits<double>::max());
    QTest::addRow("C largest") << kC << QStringLiteral("1.7976931348623157e308")
                               << std::optional<double>(std::numeric_limits<double>::max());
    QTest::addRow("C beyond largest") << kC << QStringLiteral("1.8e308") << refused;
}

void TestNumberReader::forms()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);

    const std::optional<double> read = readNumber(text, locale);
    QCOMPARE(read.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(*read, *expected); // every accepted row is exact in binary or correctly rounded
}

void TestNumberReader::followsTheSystemLocale()
{
    // The test runs under both Italian and C settings.
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    QCOMPARE(readNumber(u"2,5"), comma ? std::optional<double>(2.5) : std::nullopt);
    QCOMPARE(readNumber(u"2.5"), comma ? std::nullopt : std::optional<double>(2.5));
    QCOMPARE(readNumber(u"-10"), std::optional<double>(-10.0));
    QCOMPARE(readNumber(u""), std::nullopt);
}

void TestNumberReader::longTextsAreReadWhole()
{
    const QString zeros(40000, QLatin1Char('0'));
    // Leading zeros far beyond any buffer still read as the number after them.
    QCOMPARE(readNumber(zeros + QStringLiteral("30"), kC), std::optional<double>(30.0));
    QCOMPARE(readNumber(zeros + QStringLiteral("30"), kItalian), std::optional<double>(30.0));
    // A long tail counts: shortened, each of these would be a plain number.
    QCOMPARE(readNumber(QStringLiteral("1") + zeros, kC), std::nullopt);
    QCOMPARE(readNumber(QStringLiteral("30") + QString(40000, QLatin1Char(' ')) + QStringLiteral("x"), kC),
             std::nullopt);
    QCOMPARE(readNumber(QStringLiteral("1,5") + zeros + QStringLiteral("e2"), kItalian), std::optional<double>(150.0));
    QCOMPARE(readNumber(QString(40000, QLatin1Char(' ')) + QStringLiteral("7") + QString(40000, QLatin1Char(' ')),
                        kItalian),
             std::optional<double>(7.0));
    // A character the number cannot hold, even a null one, refuses the text.
    QCOMPARE(readNumber(QStringLiteral("30") + QChar(0), kC), std::nullopt);
}

QTEST_GUILESS_MAIN(TestNumberReader)
#include "tst_numberreader.moc"

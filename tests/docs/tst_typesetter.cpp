// The typesetter on small made-up paragraphs: where a paragraph's lines end
// and how tall its last line is. The documents themselves never show these
// cases: their paragraph marks have the size of their text, and their blank
// runs at a paragraph's end follow a single word.
#include "docs/picture.h"
#include "docs/typesetter.h"

#include <QFontDatabase>
#include <QtTest>

#include <cmath>

using namespace docs;

namespace {

// Nine-point prose advances 1.905 mm a character: ten characters are
// 19.05 mm, so a picture 40 mm wide holds two words of nine and a blank
// (19 characters, 36.2 mm) but not a third.
constexpr double kWidth = 40.0;
const QString kTwoLines = QStringLiteral("aaaaaaaaa bbbbbbbbb ccccccccc");

Paragraph paragraph(const QString &text, double markPointSize, double pointSize = 9.0)
{
    Paragraph p;
    p.markPointSize = markPointSize;
    p.content.push_back(TextRun{Face::Prose, pointSize, text});
    return p;
}

Picture layOutParagraphs(std::vector<Paragraph> paragraphs)
{
    DocumentContent content;
    content.size = QSizeF(kWidth, 100.0);
    content.paragraphs = std::move(paragraphs);
    return layOut(content, FontBook());
}

QStringList lineTexts(const Picture &p)
{
    QStringList texts;
    for (const TextLine &l : p.lines)
        texts << QStringLiteral("%1:%2").arg(l.paragraph).arg(l.text);
    return texts;
}

} // namespace

class TypesetterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paragraphMarkSetsTheLastLineOnly_data();
    void paragraphMarkSetsTheLastLineOnly();
    void blanksAtAParagraphsEndHang_data();
    void blanksAtAParagraphsEndHang();
};

void TypesetterTest::initTestCase()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Mono")))
        QSKIP("Liberation Mono is not installed");
    const Picture p = layOutParagraphs({paragraph(kTwoLines, 9.0)});
    QCOMPARE(lineTexts(p), (QStringList{"1:aaaaaaaaa bbbbbbbbb ", "1:ccccccccc"}));
}

void TypesetterTest::paragraphMarkSetsTheLastLineOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << QStringLiteral("aaaaaaaaa") << 1;
    QTest::newRow("two lines") << kTwoLines << 2;
    QTest::newRow("three lines") << kTwoLines + QStringLiteral(" ddddddddd eeeeeeeee") << 3;
}

// A paragraph of 9-point text whose mark is 18 points: the mark makes the
// paragraph's last line as tall as an 18-point line and leaves the lines
// above it as the text sets them.
void TypesetterTest::paragraphMarkSetsTheLastLineOnly()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    const Picture small = layOutParagraphs({paragraph(text, 9.0), paragraph(QStringLiteral("z"), 9.0)});
    const Picture large = layOutParagraphs({paragraph(text, 18.0), paragraph(QStringLiteral("z"), 9.0)});
    QCOMPARE(int(small.lines.size()), lines + 1);
    QCOMPARE(lineTexts(large), lineTexts(small));

    // How much lower an 18-point line stands than a 9-point one.
    const double markAscent = layOutParagraphs({paragraph(QStringLiteral("a"), 18.0, 18.0)}).lines.at(0).baseline
                              - layOutParagraphs({paragraph(QStringLiteral("a"), 9.0)}).lines.at(0).baseline;
    QVERIFY(markAscent > 1.0);

    for (int i = 0; i < lines; ++i) {
        const double lowered = large.lines.at(i).baseline - small.lines.at(i).baseline;
        const bool last = i + 1 == lines;
        QVERIFY2(std::abs(lowered - (last ? markAscent : 0.0)) < 1e-9,
                 qPrintable(QStringLiteral("line %1 of %2 lowered by %3 mm").arg(i + 1).arg(lines).arg(lowered)));
    }
    // The next paragraph starts below the taller last line: lower by the
    // mark's ascent and descent over those of the text.
    QVERIFY(large.lines.back().baseline - small.lines.back().baseline > markAscent);
}

void TypesetterTest::blanksAtAParagraphsEndHang_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Where a run of blanks ends the paragraph, nothing follows it: looking
    // at the character after it reads past the paragraph, which only the
    // sanitizer build, stopping there, can show. Some runs end exactly
    // where the characters' storage ends (1, 8, 16 and 32 characters).
    const QString blanks23(23, QLatin1Char(' '));
    const QString blanks9(9, QLatin1Char(' '));
    QTest::newRow("one blank") << QStringLiteral(" ") << QStringList{"1: ", "2:z"};
    QTest::newRow("one tab") << QStringLiteral("\t") << QStringList{"1:\t", "2:z"};
    QTest::newRow("a word and three blanks") << QStringLiteral("abcde   ") << QStringList{"1:abcde   ", "2:z"};
    QTest::newRow("a word and seven blanks")
        << QStringLiteral("aaaaaaaaa       ") << QStringList{"1:aaaaaaaaa       ", "2:z"};
    QTest::newRow("blanks past the width")
        << QStringLiteral("aaaaaaaaa") + blanks23 << QStringList{QStringLiteral("1:aaaaaaaaa") + blanks23, "2:z"};
    QTest::newRow("on the second line") << QStringLiteral("aaaaaaaaa bbbbbbbbb ccc") + blanks9
                                        << QStringList{"1:aaaaaaaaa bbbbbbbbb ", QStringLiteral("1:ccc") + blanks9,
                                                       "2:z"};
}

// Blanks at the end of a paragraph stay on its last line, hanging past the
// picture's width if need be; they start no line of their own, paint
// nothing and do not count in the line's extent; the next paragraph
// starts on the next line.
void TypesetterTest::blanksAtAParagraphsEndHang()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const Picture p = layOutParagraphs({paragraph(text, 9.0), paragraph(QStringLiteral("z"), 9.0)});
    QCOMPARE(lineTexts(p), lines);
    const QString visible = text.trimmed();
    const TextLine &last = p.lines.at(p.lines.size() - 2);
    const QString lastVisible = last.text.trimmed();
    const double expectedRight = lastVisible.isEmpty() ? last.left : last.left + lastVisible.size() * 1.905;
    QVERIFY2(std::abs(last.right - expectedRight) < 0.05,
             qPrintable(QStringLiteral("right %1, expected %2").arg(last.right).arg(expectedRight)));
    int painted = 0;
    for (const GlyphRun &run : p.runs) {
        if (run.origin.y() != p.lines.back().baseline)
            painted += int(run.glyphs.size());
    }
    QCOMPARE(painted, int(visible.size() - visible.count(QLatin1Char(' '))));
}

QTEST_MAIN(TypesetterTest)
#include "tst_typesetter.moc"

// The lesson file: what is written reads back exactly, the example lesson
// opens, unknown keys are passed over, and each broken file is refused
// whole with a message naming the file and the place.
#include "lesson/lessonfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <limits>

#include <sys/resource.h>

using lesson::LessonFile;
using lesson::Plot;

namespace {

// The tests drive the lesson format through lessonToJson and parseLesson on bytes in memory, and
// through saveLessonFile and readLessonFile on files in temporary directories. A read that fails
// has no lesson and an error message, so the tests check the lesson before they look inside it.
// Many texts are built by the helpers here from one valid plot, and many rows of the refusal
// tables change a single thing in such a text. Whole messages are compared, columns included, so
// the helpers' exact characters and blanks count in the expected values. The path kName is there
// to be quoted in messages, as parseLesson is given the text itself.
const QString kName = QStringLiteral("/lezioni/prova.cono");

// A lesson's text in the format's version 2 with the plots written as
// given, and the rest as a valid file has it.
QByteArray withPlots(const QByteArray &plots, const QByteArray &more = {})
{
    return "{\"formato\": \"cono-assonometria-lezione\", \"versione\": 2, " + more + "\"disegni\": [" + plots + "]}";
}

// This plot is 86 characters long, and the rows derive their faulty plots from it by replacing
// pieces of its text. QByteArray::replace leaves the text alone when it does not find the piece,
// so an edit here must be carried into those calls.
const QByteArray kGood = R"({"figura": "Iperbole", "q": 25, "m": 20, "p": 40, "alfa": 30, "beta": 60, "colore": 2})";

// A lesson whose values differ from one another, so that a field lost, rounded or exchanged in
// writing shows when it is read back.
LessonFile sample()
{
    LessonFile file;
    // Palette indices 15 and 0 are the two ends of the range a file may hold. The last field of
    // each plot is 0, as it is in the plots the reader gives: the ratio is stored once for the
    // file, in screenRatio.
    file.plots = {
        {geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0},
        // Numbers that only read back when written in full.
        {geometry::Figure::Hyperbola, 0.1, 1.0 / 3.0, 1e300, -0.0, 89.99999999999999, 15, 0},
        {geometry::Figure::Parabola, -2.5e-300, 0, 1234567.875, 360, -90, 0, 0},
    };
    // Text as a teacher writes it: accents, quotes, lines, a tab, a
    // character beyond UTF-16's first plane; a plot without text.
    file.title = QStringLiteral("Le coniche: «sezioni» del cono");
    // One entry for each plot, in the same order. The second is empty and the third has a caption
    // without an exercise, so the written text must hold two captions and one exercise.
    file.texts = {
        {QStringLiteral("L'ellisse, vista dall'alto"),
         QStringLiteral("Misura gli assi.\nPoi confrontali:\t\"q\" e \"m\".")},
        {},
        {QStringLiteral("La parabola \U0001F4D0"), QString()},
    };
    // One option is off and the other on, so that exchanging them would be noticed.
    file.options = {.showLegend = false, .showAxisNames = true};
    // Ten decimals, compared with == later: a writer that kept six digits would give back 0.512346
    // and fail.
    file.screenRatio = 0.5123456789;
    file.programVersion = lesson::programVersion();
    return file;
}

// A plot object with the given keys after the ones every plot has.
QByteArray plotWith(const QByteArray &more)
{
    // The new keys follow "colore", and the plot's closing brace comes right after them, so unlike
    // those given to withPlots they must not end with a comma. The copy is needed because replace
    // changes the array it is called on.
    return QByteArray(kGood).replace("\"colore\": 2", "\"colore\": 2, " + more);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. It pairs a slot with the one of
// the same name ending in _data, whose rows it then runs one at a time, so the two names must
// change together.
class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void writtenReadsBackExactly();
    void exampleLessonOpens();
    void unknownKeysArePassedOver();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void placesAreLinesAndCharacters_data();
    void placesAreLinesAndCharacters();
    void versions_data();
    void versions();
    void textsAtTheirLimits();
    void versionOneOpensAndIsSavedAsTwo();
    void tooLargeAndTooMany();
    void filesThatCannotBeRead();
    void saveReplacesWholeOrSaysWhy();
    void schemaStatesTheLimits();
};

// The written text is checked first and then parsed. A round trip alone would pass even if writer
// and reader agreed on a wrong key or number form.
void TestLessonFile::writtenReadsBackExactly()
{
    const LessonFile file = sample();
    const QByteArray text = lesson::lessonToJson(file);
    // JSON numbers whatever the regional settings: no decimal comma.
    QVERIFY(text.contains("\"q\": 0.1"));
    // The searches include the single blank after the colon, so they hold the writer's layout as
    // well as its keys.
    QVERIFY(text.contains("\"formato\": \"cono-assonometria-lezione\""));
    QVERIFY(text.contains("\"versione\": 2"));
    // A text is written as it is, in UTF-8; an empty one is left out.
    QVERIFY(text.contains("\"titolo\": \"Le coniche: «sezioni» del cono\""));
    QVERIFY(text.contains("\"didascalia\": \"La parabola \xf0\x9f\x93\x90\""));
    QCOMPARE(text.count("\"didascalia\""), 2);
    QCOMPARE(text.count("\"esercizio\""), 1);
    QVERIFY(text.contains("\"programma\": \"" + lesson::programVersion().toUtf8() + "\""));
    const lesson::ReadResult read = lesson::parseLesson(text, kName);
    QVERIFY2(read.lesson, qPrintable(read.error));
    // The sizes must agree before the loop, which indexes the plots read by the count of those
    // written. QCOMPARE leaves the test when they differ.
    QCOMPARE(read.lesson->plots.size(), file.plots.size());
    for (std::size_t i = 0; i < file.plots.size(); ++i) {
        const Plot &a = read.lesson->plots[i];
        const Plot &b = file.plots[i];
        QVERIFY(a.figure == b.figure);
        // Exactly, bit for bit (QCOMPARE on doubles is fuzzy).
        QVERIFY(a.q == b.q && a.m == b.m && a.p == b.p && a.alfa == b.alfa && a.beta == b.beta);
        QCOMPARE(a.paletteIndex, b.paletteIndex);
    }
    QCOMPARE(read.lesson->title, file.title);
    QCOMPARE(read.lesson->texts, file.texts);
    QVERIFY(read.lesson->options == file.options);
    QVERIFY(read.lesson->screenRatio == file.screenRatio);
    QCOMPARE(read.lesson->programVersion, lesson::programVersion());
}

// The macro must expand to a string literal, as QStringLiteral takes nothing else.
void TestLessonFile::exampleLessonOpens()
{
    const lesson::ReadResult read = lesson::readLessonFile(QStringLiteral(CONO_EXAMPLE_LESSON));
    QVERIFY2(read.lesson, qPrintable(read.error));
    const std::vector<Plot> want = {
        {geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0},
        {geometry::Figure::Hyperbola, 25, 20, 40, 30, 60, 2, 0},
        {geometry::Figure::Parabola, 12.5, 0, 35, 60, 20, 3, 0},
    };
    QCOMPARE(read.lesson->plots, want);
    QCOMPARE(read.lesson->title, QStringLiteral("Il cono tronco sulle tre coniche"));
    // The reader gives one text entry for each plot, so this count goes by the plots and not by
    // how many captions the file has.
    QCOMPARE(read.lesson->texts.size(), want.size());
    for (const lesson::StepText &text : read.lesson->texts)
        QVERIFY(!text.caption.isEmpty() && !text.exercise.isEmpty());
    QVERIFY(read.lesson->options == (lesson::Options{true, true}));
    QCOMPARE(read.lesson->screenRatio, 0.55);
    // Written again, it is the same text: the example is as the program
    // writes a lesson.
    QFile example(QStringLiteral(CONO_EXAMPLE_LESSON));
    QVERIFY(example.open(QIODevice::ReadOnly));
    // Compared byte for byte, blanks and line ends included. A change in the writer's layout or
    // order of keys therefore means that the example file has to be written anew.
    QCOMPARE(lesson::lessonToJson(*read.lesson), example.readAll());
}

// A later version's additions, anywhere, do no harm.
void TestLessonFile::unknownKeysArePassedOver()
{
    // The unknown keys stand in a plot, at the top level and among the options, and their values
    // are a list, an object and a number. The options lack the axis names' key, which then reads
    // as false.
    const QByteArray text = withPlots(
        R"({"figura": "Ellisse", "q": 1, "m": 2, "p": 3, "alfa": 4, "beta": 5, "colore": 6, "spessore": [1, 2]})",
        R"("autore": {"nome": "M. Rossi"}, "opzioni": {"legenda": true, "griglia": 3}, )");
    const lesson::ReadResult read = lesson::parseLesson(text, kName);
    QVERIFY2(read.lesson, qPrintable(read.error));
    QCOMPARE(read.lesson->plots, (std::vector<Plot>{{geometry::Figure::Ellipse, 1, 2, 3, 4, 5, 6, 0}}));
    QVERIFY(read.lesson->options.showLegend);
    QVERIFY(!read.lesson->options.showAxisNames);
    // Nested as deep as a lesson may be, and brackets and a key's name
    // inside strings, which are neither.
    const QByteArray deep = withPlots(kGood, "\"x\": " + QByteArray(63, '[') + QByteArray(63, ']')
                                                 + R"(, "y": "[[{{\"", "\"y\"": 1, )");
    const lesson::ReadResult deepest = lesson::parseLesson(deep, kName);
    QVERIFY2(deepest.lesson, qPrintable(deepest.error));
}

// Each message is only the end of what is expected; the test puts the common beginning with the
// file's name before it. The rows go from the text as JSON, through the lesson's own keys, to the
// plots and their texts.
void TestLessonFile::brokenFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QByteArray good = withPlots(kGood);
    // Two valid plots come before the faulty one, so the message must say "disegno 3", counted
    // from 1. The third plot starts at column 245: 68 characters of opening, then twice 86 for a
    // plot and 2 for its comma and blank.
    const auto plot3 = [&](const QByteArray &third) { return withPlots(kGood + ", " + kGood + ", " + third); };
    QByteArray q = kGood;

    QTest::newRow("empty") << QByteArray() << "il file è vuoto.";
    QTest::newRow("only blanks") << QByteArray(" \n\t\r\n") << "il file è vuoto.";
    // A lone value is valid JSON but no lesson, and the message says which kind it is. A list at
    // the top, further down, gets a shorter message without the kind.
    QTest::newRow("a lone number") << QByteArray(
        "5") << "non è una lezione: il testo è un solo valore JSON (un numero), non un oggetto ({ ... }).";
    QTest::newRow("a lone text") << QByteArray(
        " \"lezione\"\n") << "non è una lezione: il testo è un solo valore JSON (un testo), non un oggetto ({ ... }).";
    QTest::newRow("a lone null") << QByteArray(
        "null") << "non è una lezione: il testo è un solo valore JSON (null), non un oggetto ({ ... }).";
    QTest::newRow("two numbers") << QByteArray("5 6") << "riga 1, colonna 2: il testo non è JSON valido.";
    // The key with its colon and blank takes columns 57 to 61, so the first bracket is at 62. With
    // the outer object as level 1, the 64th bracket opens level 65, at column 62 + 63 = 125.
    QTest::newRow("too deep")
        << withPlots(kGood, "\"x\": " + QByteArray(64, '[') + QByteArray(64, ']') + ", ")
        << "riga 1, colonna 125: oggetti ed elenchi annidati più di 64 livelli, più di quanti una "
           "lezione ne possa avere.";
    // The depth is what gets reported, not the missing end: reading stops at the 65th bracket,
    // long before the text runs out.
    QTest::newRow("too deep and cut short") << QByteArray(2000, '[')
                                            << "riga 1, colonna 65: oggetti ed elenchi annidati più di 64 livelli, "
                                               "più di quanti una lezione ne possa avere.";
    // The opening text already has the key, so the second one is the first thing added, at column
    // 57. The place given is the opening quote of the repeated key.
    QTest::newRow("a key twice") << withPlots(kGood, R"("versione": 1, )")
                                 << "riga 1, colonna 57: la chiave «versione» compare due volte nello stesso oggetto.";
    QTest::newRow("a key twice in a plot, once escaped")
        << withPlots(kGood + ", " + QByteArray(kGood).replace("\"m\": 20", "\"\\u0071\": 20"))
        << "riga 1, colonna 189: la chiave «q» compare due volte nello stesso oggetto.";
    QTest::newRow("not JSON") << QByteArray("figura = Ellisse\n") << "riga 1, colonna 2: il testo non è JSON valido.";
    // Taking off seven characters cuts the text inside the last key, right after the letters of
    // "colore", so a string is left open as well as the objects and the list.
    QTest::newRow("truncated") << good.left(good.size() - 7)
                               << "il file si interrompe prima della fine della lezione (è troncato?).";
    QTest::newRow("more after the end") << good + "\n}"
                                        << "riga 2, colonna 1: c'è altro testo dopo la fine della lezione.";
    // The opening brace, the key, the colon, the blank and a quote take 13 columns; the bad byte
    // is the 14th. This comes out before the format's name is looked at.
    QTest::newRow("not UTF-8") << QByteArray("{\"formato\": \"\xe8\"}")
                               << "riga 1, colonna 14: il testo non è in UTF-8.";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "non è una lezione: il testo non è un oggetto JSON ({ ... }).";
    QTest::newRow("another format")
        << QByteArray(R"({"formato": "ggb", "versione": 1, "disegni": []})")
        << "non è una lezione di cono-assonometria («formato» non è \"cono-assonometria-lezione\").";
    QTest::newRow("no plots") << QByteArray(R"({"formato": "cono-assonometria-lezione", "versione": 1})")
                              << "manca «disegni».";
    QTest::newRow("plots not a list") << QByteArray(
        R"({"formato": "cono-assonometria-lezione", "versione": 1, "disegni": {}})")
                                      << "«disegni» non è un elenco ([ ... ]).";
    QTest::newRow("options not an object")
        << withPlots(kGood, R"("opzioni": true, )") << "«opzioni» non è un oggetto JSON ({ ... }).";
    QTest::newRow("legend not true or false")
        << withPlots(kGood, R"("opzioni": {"legenda": "sì"}, )") << "«opzioni»: «legenda» non è true o false.";
    QTest::newRow("ratio as text") << withPlots(kGood, R"("rapportoSchermo": "0,55", )")
                                   << "«rapportoSchermo» non è un numero.";
    QTest::newRow("plot not an object") << plot3("7") << "disegno 3: non è un oggetto JSON ({ ... }).";
    QTest::newRow("figure unknown") << plot3(QByteArray(kGood).replace("Iperbole", "Cerchio"))
                                    << "disegno 3: la figura «Cerchio» non è Ellisse, Iperbole o Parabola.";
    // The figures' names must match in case too.
    QTest::newRow("figure in small letters") << plot3(QByteArray(kGood).replace("Iperbole", "iperbole"))
                                             << "disegno 3: la figura «iperbole» non è Ellisse, Iperbole o Parabola.";
    QTest::newRow("figure a number") << plot3(QByteArray(kGood).replace("\"Iperbole\"", "2"))
                                     << "disegno 3: «figura» non è un testo.";
    QTest::newRow("q as text") << plot3(QByteArray(kGood).replace("\"q\": 25", "\"q\": \"25\""))
                               << "disegno 3: «q» non è un numero.";
    // A decimal comma ends the number at 25 and leaves a 5 where a key should start. That 5 is at
    // column 276, and reading stops just after it, at 277.
    QTest::newRow("q with a comma") << plot3(QByteArray(kGood).replace("\"q\": 25", "\"q\": 25,5"))
                                    << "riga 1, colonna 277: il testo non è JSON valido.";
    QTest::newRow("beta missing") << plot3(QByteArray(kGood).replace("\"beta\": 60, ", ""))
                                  << "disegno 3: manca «beta».";
    QTest::newRow("alfa null") << plot3(QByteArray(kGood).replace("\"alfa\": 30", "\"alfa\": null"))
                               << "disegno 3: «alfa» non è un numero.";
    // This text has neither format nor version, yet the number is what gets reported: the text is
    // checked as JSON before the lesson's keys are. The number takes columns 20 to 24, and the
    // place is just after it.
    QTest::newRow("p not finite")
        << QByteArray(R"({"disegni": [{"p": 1e999}]})")
        << "riga 1, colonna 25: un numero non è un numero finito o non è scritto come JSON lo scrive.";
    // NaN is no JSON number, so here reading stops on its first letter, at column 20, and not
    // after a number as in the row above.
    QTest::newRow("m NaN")
        << QByteArray(R"({"disegni": [{"m": NaN}]})")
        << "riga 1, colonna 20: un numero non è un numero finito o non è scritto come JSON lo scrive.";
    QTest::newRow("colour past the palette") << plot3(QByteArray(kGood).replace("\"colore\": 2", "\"colore\": 16"))
                                             << "disegno 3: il colore 16 è fuori dalla tavolozza (da 0 a 15).";
    QTest::newRow("colour below the palette") << plot3(QByteArray(kGood).replace("\"colore\": 2", "\"colore\": -1"))
                                              << "disegno 3: il colore -1 è fuori dalla tavolozza (da 0 a 15).";
    QTest::newRow("colour not whole") << plot3(QByteArray(kGood).replace("\"colore\": 2", "\"colore\": 2.5"))
                                      << "disegno 3: «colore» non è un numero intero.";
    // A whole number, but far too large for an int: it must be refused as a double is, by its
    // range, and the message shows it in exponent form.
    QTest::newRow("colour huge") << plot3(QByteArray(kGood).replace("\"colore\": 2", "\"colore\": 1e300"))
                                 << "disegno 3: il colore 1e+300 è fuori dalla tavolozza (da 0 a 15).";
    QTest::newRow("colour missing") << plot3(QByteArray(kGood).replace(", \"colore\": 2", ""))
                                    << "disegno 3: manca «colore».";

    // The text: a string, within its limit in characters, without NUL,
    // each surrogate with its other half.
    const QByteArray smile = "\xf0\x9f\x98\x80"; // four bytes, one character
    QTest::newRow("title not a text") << withPlots(kGood, R"("titolo": 5, )") << "«titolo» non è un testo.";
    // 201 characters, though they are 804 bytes in UTF-8 and 402 units in a QString. A count in
    // either of those would give another number in the message.
    QTest::newRow("title too long") << withPlots(kGood, "\"titolo\": \"" + smile.repeated(201) + "\", ")
                                    << "«titolo» ha 201 caratteri, più dei 200 che può avere.";
    // The length is given because the constructor would otherwise stop at the NUL. The 16 bytes
    // end with the comma and leave off the literal's last blank, which JSON does not need.
    QTest::newRow("title with a NUL") << withPlots(kGood, QByteArray("\"titolo\": \"a\0b\", ", 16))
                                      << "«titolo» contiene il carattere nullo (\\u0000), che un testo non può avere.";
    QTest::newRow("caption null") << plot3(plotWith(R"("didascalia": null)"))
                                  << "disegno 3: «didascalia» non è un testo.";
    // Each escape is six bytes in the file and one character in the caption; the limit counts what
    // the text says, not how it is written.
    QTest::newRow("caption too long") << plot3(
        plotWith("\"didascalia\": \"" + QByteArray("\\u00e8").repeated(501) + "\""))
                                      << "disegno 3: «didascalia» ha 501 caratteri, più dei 500 che può avere.";
    QTest::newRow("caption with an escaped NUL")
        << plot3(plotWith(R"("didascalia": "fine\u0000")"))
        << "disegno 3: «didascalia» contiene il carattere nullo (\\u0000), che un testo non può avere.";
    QTest::newRow("exercise a list") << plot3(plotWith(R"("esercizio": ["a"])"))
                                     << "disegno 3: «esercizio» non è un testo.";
    QTest::newRow("exercise too long") << plot3(plotWith("\"esercizio\": \"" + QByteArray(4001, 'a') + "\""))
                                       << "disegno 3: «esercizio» ha 4001 caratteri, più dei 4000 che può avere.";
    // In a raw string the backslash reaches the parser as it is, so this is a JSON escape. A blank
    // follows where the second half of the pair should be.
    QTest::newRow("exercise, a first half alone") << plot3(plotWith(R"("esercizio": "\ud83d x")"))
                                                  << "disegno 3: «esercizio» contiene un \\uD83D spaiato, che da solo "
                                                     "non è un carattere.";
    QTest::newRow("exercise, a second half alone") << plot3(plotWith(R"("esercizio": "x\ude00")"))
                                                   << "disegno 3: «esercizio» contiene un \\uDE00 spaiato, che da solo "
                                                      "non è un carattere.";
}

// The whole message is compared, so wording, place and file name are all held at once. The path
// goes through toNativeSeparators because the messages show it that way.
void TestLessonFile::brokenFilesAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const lesson::ReadResult read = lesson::parseLesson(text, kName);
    QVERIFY(!read.lesson);
    QCOMPARE(read.error,
             QStringLiteral("La lezione «%1» non si può aprire: ").arg(QDir::toNativeSeparators(kName)) + message);
}

// Where a fault is placed: lines counted by their newlines, columns in
// characters, not bytes, from 1; the place is where reading stopped, on the
// faulty character or just after it.
void TestLessonFile::placesAreLinesAndCharacters_data()
{
    // The columns must have the same names and types as those of the broken files, since that
    // test's body also runs these rows.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QString notJson = QStringLiteral("il testo non è JSON valido.");
    // The place on the newline that ends its line stays on that line.
    QTest::newRow("on a line's end") << QByteArray("{\"a\" 1\n}") << "riga 1, colonna 7: " + notJson;
    QTest::newRow("on a line's end, CR LF") << QByteArray("{\"a\" 1\r\n}") << "riga 1, colonna 7: " + notJson;
    QTest::newRow("on a line's end, line 3")
        << QByteArray("{\n\"a\": 1,\n\"b\" 2\n}") << "riga 3, colonna 6: " + notJson;
    QTest::newRow("at a line's start") << QByteArray("{\"a\": 1}\n\n}")
                                       << "riga 3, colonna 1: c'è altro testo dopo la fine della lezione.";
    QTest::newRow("after CR LF") << QByteArray("{\"a\"\r\n1}") << "riga 2, colonna 2: " + notJson;
    QTest::newRow("the file's first character") << QByteArray("x = 1\n") << "riga 1, colonna 2: " + notJson;
    // A byte order mark is no character an editor shows.
    QTest::newRow("the first character after a byte order mark")
        << QByteArray("\xef\xbb\xbfx = 1\n") << "riga 1, colonna 2: " + notJson;
    QTest::newRow("the file's last character")
        << QByteArray("{}\n}") << "riga 2, colonna 1: c'è altro testo dopo la fine della lezione.";
    QTest::newRow("on the last line's end") << QByteArray("{\"a\": 1e999}\n")
                                            << "riga 1, colonna 12: un numero non è un numero finito o non è scritto "
                                               "come JSON lo scrive.";
    // Past the file's end there is no place: the file was cut.
    QTest::newRow("past the file's end") << QByteArray("{\"a\": 1e999")
                                         << "il file si interrompe prima della fine della lezione (è troncato?).";
    // «è» is two bytes, «😀» four: each one character.
    QTest::newRow("after a two-byte character") << QByteArray("{\"è\" 1}") << "riga 1, colonna 7: " + notJson;
    // Here the brace is the 12th character. Counting UTF-16 units would give 13, and counting
    // bytes 15.
    QTest::newRow("after a four-byte character")
        << QByteArray("{\"a\": \"\xf0\x9f\x98\x80\" 1}") << "riga 1, colonna 12: " + notJson;
    // The second key's quote is the 10th character and the 11th byte, as one two-byte letter comes
    // before it.
    QTest::newRow("after two-byte characters, a key twice") << QByteArray("{\"è\": 1, \"è\": 2}")
                                                            << "riga 1, colonna 10: la chiave «è» compare due volte "
                                                               "nello stesso oggetto.";
    QTest::newRow("a line after a two-byte character")
        << QByteArray("{\"è\": 1,\n\"a\" 2}") << "riga 2, colonna 6: " + notJson;
    QTest::newRow("after a byte that is not UTF-8")
        << QByteArray("{\"a\": \"\xe8\xe8\"}") << "riga 1, colonna 8: il testo non è in UTF-8.";
    QTest::newRow("too deep, on line 2") << "{\"x\":\n " + QByteArray(70, '[')
                                         << "riga 2, colonna 65: oggetti ed elenchi "
                                            "annidati più di 64 livelli, più di "
                                            "quanti una lezione ne possa avere.";
}

void TestLessonFile::placesAreLinesAndCharacters()
{
    // QFETCH reads the row of the test that is running, so the call checks the rows of this test's
    // own table.
    brokenFilesAreRefused();
}

// The versions of the format read, and those refused, each with its
// message; an empty message: read.
void TestLessonFile::versions_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("message");

    const QString notWhole = QStringLiteral("«versione» non è un numero intero da 1 in su.");
    QTest::newRow("1") << QByteArray("1") << QString();
    // The number's value counts and not its spelling: 1.0 is whole and is read, while 1.5 is not.
    QTest::newRow("1.0, a whole number") << QByteArray("1.0") << QString();
    QTest::newRow("0") << QByteArray("0") << notWhole;
    QTest::newRow("-1") << QByteArray("-1") << notWhole;
    QTest::newRow("1.5") << QByteArray("1.5") << notWhole;
    QTest::newRow("\"1\"") << QByteArray("\"1\"") << notWhole;
    QTest::newRow("null") << QByteArray("null") << notWhole;
    // With an empty version the test leaves the whole key out, and a missing key gives the same
    // message as a wrong one.
    QTest::newRow("missing") << QByteArray() << notWhole;
    QTest::newRow("2") << QByteArray("2") << QString();
    QTest::newRow("3, newer") << QByteArray("3")
                              << "è scritta nella versione 3 del formato delle lezioni, più recente della 2 che "
                                 "questo programma sa leggere: serve un programma più recente.";
    QTest::newRow("1e300, newer") << QByteArray("1e300")
                                  << "è scritta nella versione 1e+300 del formato delle lezioni, più recente della 2 "
                                     "che questo programma sa leggere: serve un programma più recente.";
}

void TestLessonFile::versions()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, message);
    // The text is put together here because withPlots already writes a version, and a second one
    // would be refused as a repeated key.
    const QByteArray text = "{\"formato\": \"cono-assonometria-lezione\", "
                            + (version.isEmpty() ? QByteArray() : "\"versione\": " + version + ", ") + "\"disegni\": ["
                            + kGood + "]}";
    const lesson::ReadResult read = lesson::parseLesson(text, kName);
    if (message.isEmpty()) {
        QVERIFY2(read.lesson, qPrintable(read.error));
        QCOMPARE(read.lesson->plots, (std::vector<Plot>{{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60, 2, 0}}));
    } else {
        QVERIFY(!read.lesson);
        QCOMPARE(read.error,
                 QStringLiteral("La lezione «%1» non si può aprire: ").arg(QDir::toNativeSeparators(kName)) + message);
    }
}

// Each text as long as it may be, counted in characters whatever their
// bytes, reads; a pair of surrogates is one character.
void TestLessonFile::textsAtTheirLimits()
{
    const QByteArray smile = "\xf0\x9f\x98\x80";
    // The caption is 499 escaped letters and one pair of surrogates, 500 characters in all. The
    // exercise is 800 times a word of four letters and its newline, 4000 characters, and the title
    // has 200 characters of four bytes each.
    const QByteArray text = withPlots(plotWith("\"didascalia\": \"" + QByteArray("\\u00e8").repeated(499)
                                               + "\\ud83d\\ude00\", \"esercizio\": \""
                                               + QByteArray("riga\\n").repeated(800) + "\""),
                                      "\"titolo\": \"" + smile.repeated(200) + "\", ");
    const lesson::ReadResult read = lesson::parseLesson(text, kName);
    QVERIFY2(read.lesson, qPrintable(read.error));
    QCOMPARE(read.lesson->title, QString::fromUtf8(smile.repeated(200)));
    QCOMPARE(read.lesson->texts.size(), std::size_t(1));
    // In the QString the last character takes two units, so the caption's size() is 501 although
    // it has 500 characters.
    QCOMPARE(read.lesson->texts[0].caption, QString(499, QChar(0xe8)) + QString::fromUtf8(smile));
    QCOMPARE(read.lesson->texts[0].exercise, QStringLiteral("riga\n").repeated(800));
}

// A version-1 file has no text: keys of that name are unknown to it and
// passed over. Saved again, it is a version-2 file with the same plots.
void TestLessonFile::versionOneOpensAndIsSavedAsTwo()
{
    // Each of the three text keys holds what version 2 refuses: a number as title, a list as
    // caption, a NUL in an exercise. The file opens only if the reader looks at the version before
    // it judges them.
    const QByteArray one = R"({"formato": "cono-assonometria-lezione", "versione": 1, "titolo": 5,
        "opzioni": {"legenda": true}, "rapportoSchermo": 0.55, "disegni": [
        {"figura": "Ellisse", "q": 30, "m": 15, "p": 30, "alfa": 45, "beta": 45, "colore": 1, "didascalia": [1]},
        {"figura": "Parabola", "q": 12.5, "m": 0, "p": 35, "alfa": 60, "beta": 20, "colore": 3, "esercizio": "\u0000"}]})";
    const lesson::ReadResult read = lesson::parseLesson(one, kName);
    QVERIFY2(read.lesson, qPrintable(read.error));
    const std::vector<Plot> plots = {
        {geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0},
        {geometry::Figure::Parabola, 12.5, 0, 35, 60, 20, 3, 0},
    };
    QCOMPARE(read.lesson->plots, plots);
    QCOMPARE(read.lesson->title, QString());
    // The reader gives an empty text for each plot even where the format has none, so the two
    // lists stay the same length.
    QCOMPARE(read.lesson->texts, std::vector<lesson::StepText>(2));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lezione.cono"));
    // An empty string means that the lesson was saved; a failure returns the message to show.
    QCOMPARE(lesson::saveLessonFile(path, *read.lesson), QString());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Qt's own JSON reader looks at the file here, so the check does not rest on the parser under
    // test.
    const QJsonObject two = QJsonDocument::fromJson(saved.readAll()).object();
    QCOMPARE(two.value(QLatin1String("versione")).toInt(), 2);
    // QJsonObject gives its keys in alphabetical order, not in the file's. Title and program
    // version are absent because both are empty in this lesson, and the ratio and options are
    // kept.
    QCOMPARE(two.keys(), (QStringList{"disegni", "formato", "opzioni", "rapportoSchermo", "versione"}));
    const lesson::ReadResult again = lesson::readLessonFile(path);
    QVERIFY2(again.lesson, qPrintable(again.error));
    QCOMPARE(again.lesson->plots, plots);
    QVERIFY(again.lesson->options == read.lesson->options);
    QCOMPARE(again.lesson->screenRatio, 0.55);
    QCOMPARE(again.lesson->texts, std::vector<lesson::StepText>(2));
}

void TestLessonFile::tooLargeAndTooMany()
{
    const QString prefix = QStringLiteral("La lezione «%1» non si può aprire: ").arg(QDir::toNativeSeparators(kName));
    // As many plots as the program keeps read; one more is refused.
    QByteArray plots = kGood;
    // The bytes for all the plots are set aside at once, 88 for each with its comma and blank,
    // instead of growing the array time after time. The product is about 8.8 million bytes, well
    // under the 32 MB limit, so the limit on plots is what the next texts meet.
    plots.reserve(qsizetype(kGood.size() + 2) * lesson::Lesson::kMaxPlots);
    // The loop starts at 1 because the array already holds the first plot.
    for (int i = 1; i < lesson::Lesson::kMaxPlots; ++i)
        plots += ", " + kGood;
    const lesson::ReadResult most = lesson::parseLesson(withPlots(plots), kName);
    QVERIFY2(most.lesson, qPrintable(most.error));
    QCOMPARE(int(most.lesson->plots.size()), lesson::Lesson::kMaxPlots);
    const lesson::ReadResult tooMany = lesson::parseLesson(withPlots(plots + ", " + kGood), kName);
    QVERIFY(!tooMany.lesson);
    QCOMPARE(tooMany.error, prefix + QStringLiteral("ha 100001 disegni, più dei 100000 che il programma può tenere."));

    // Blanks after the end are valid JSON, as many as there are, so the size alone is the reason
    // to refuse this text.
    const QByteArray large = withPlots(kGood) + QByteArray(lesson::kMaxLessonBytes, ' ');
    const lesson::ReadResult tooLarge = lesson::parseLesson(large, kName);
    QVERIFY(!tooLarge.lesson);
    QCOMPARE(tooLarge.error, prefix + QStringLiteral("il file è più grande di 32 MB: non è una lezione."));
    // Read from a file, the limit holds too.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("grande.cono")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(large);
    // The file must be closed before it is read by its name, or part of what was written could
    // still be in the buffer.
    file.close();
    QVERIFY(lesson::readLessonFile(file.fileName())
                .error.endsWith(QStringLiteral("il file è più grande di 32 MB: non è una lezione.")));

    // Text that would make a file too large to open is not saved, and
    // nothing is left behind.
    LessonFile wordy;
    const Plot one = {geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0};
    const QString exercise = QString::fromUtf8("\xf0\x9f\x98\x80").repeated(lesson::limits::kExerciseCharacters);
    // The character is four bytes, so an exercise at its limit of 4000 characters takes 16000
    // bytes. The division rounds down, and one plot more makes the exercises alone larger than a
    // lesson file may be.
    const int plotsPast = int(lesson::kMaxLessonBytes / (4 * lesson::limits::kExerciseCharacters)) + 1;
    wordy.plots.assign(std::size_t(plotsPast), one);
    wordy.texts.assign(std::size_t(plotsPast), {QString(), exercise});
    QTemporaryDir saveDir;
    QCOMPARE(lesson::saveLessonFile(saveDir.filePath(QStringLiteral("lunga.cono")), wordy),
             QStringLiteral("La lezione non è stata salvata: con i suoi testi sarebbe un file più grande di 32 MB, che "
                            "non si potrebbe riaprire."));
    // Hidden entries are listed too, since a temporary file may have a name that starts with a
    // dot.
    QVERIFY(QDir(saveDir.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
}

void TestLessonFile::filesThatCannotBeRead()
{
    QTemporaryDir dir;
    // The messages hold UTF-8 bytes, which fromUtf8 decodes below. Both paths lie in the temporary
    // directory, so the second is sure to exist and to be a directory.
    const struct
    {
        QString path;
        const char *why;
    } cases[] = {
        {dir.filePath(QStringLiteral("manca.cono")), "il file non esiste."},
        {dir.path(), "non è un file ma una cartella."},
    };
    for (const auto &c : cases) {
        const lesson::ReadResult read = lesson::readLessonFile(c.path);
        QVERIFY(!read.lesson);
        QCOMPARE(read.error, QStringLiteral("La lezione «%1» non si può aprire: ").arg(QDir::toNativeSeparators(c.path))
                                 + QString::fromUtf8(c.why));
    }
}

// The file first holds seven bytes that are no lesson, so a save that did not replace it could not
// be read back. Later that saved lesson is itself the old file that a failed save must leave as it
// was.
void TestLessonFile::saveReplacesWholeOrSaysWhy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lezione.cono"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("vecchia");
    old.close();

    QCOMPARE(lesson::saveLessonFile(path, sample()), QString());
    const lesson::ReadResult read = lesson::readLessonFile(path);
    QVERIFY2(read.lesson, qPrintable(read.error));
    QCOMPARE(read.lesson->plots.size(), size_t(3));

    // Where no file can be made, it says why, as for an image, and nothing
    // is left behind.
    QCOMPARE(lesson::saveLessonFile(dir.path(), sample()),
             QStringLiteral("La lezione non è stata salvata: «%1» è una cartella: scegliere il nome di un file.")
                 .arg(QDir::toNativeSeparators(dir.path())));
    QCOMPARE(lesson::saveLessonFile(dir.filePath(QStringLiteral("manca/lezione.cono")), sample()),
             QStringLiteral("La lezione non è stata salvata: la cartella «%1» non esiste.")
                 .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("manca")))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"lezione.cono"});

    // A disk that fills up half way: the message, the old file byte for
    // byte, no temporary file left beside it.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // The limit on file size stands in for a full disk: with it at 100 bytes, writing the
        // sample stops part of the way through.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // A write past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, so this must come before the limit
        // is lowered.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // Only the soft limit is lowered: a process may raise that again up to the hard one, while
        // a lowered hard limit could not be put back without privileges.
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString error = lesson::saveLessonFile(path, sample());
        // The limit goes back before the signal does, and both before the comparison. QCOMPARE
        // leaves the function when it fails, and the limit would then stay on for the rest of the
        // run, the test's own log file included.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QCOMPARE(error, QStringLiteral(
                            "La lezione non è stata salvata: errore di scrittura (il disco potrebbe essere pieno)."));
    }
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Compared with the bytes read before the attempt, so a file shortened or partly overwritten
    // would show.
    QCOMPARE(after.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"lezione.cono"});
}

// The schema states the limits the reader keeps (lesson/limits.h).
void TestLessonFile::schemaStatesTheLimits()
{
    QFile file(QStringLiteral(CONO_LESSON_SCHEMA));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A key that is absent on the way gives an empty object, and in the end the number 0. A limit
    // moved elsewhere in the schema therefore fails its comparison below when the program's limit
    // is not zero.
    const QJsonObject schema = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject properties = schema.value(QLatin1String("properties")).toObject();
    QCOMPARE(properties.value(QLatin1String("disegni")).toObject().value(QLatin1String("maxItems")).toInt(),
             lesson::limits::kPlots);
    const QJsonObject colour = schema.value(QLatin1String("$defs"))
                                   .toObject()
                                   .value(QLatin1String("disegno"))
                                   .toObject()
                                   .value(QLatin1String("properties"))
                                   .toObject()
                                   .value(QLatin1String("colore"))
                                   .toObject();
    QCOMPARE(colour.value(QLatin1String("minimum")).toInt(), 0);
    // The highest index is one less than the number of colours: indices from 0 to 15 for a palette
    // of 16.
    QCOMPARE(colour.value(QLatin1String("maximum")).toInt(), lesson::limits::kPaletteSize - 1);
    // Raising the format's version in the program fails here until the schema allows it too.
    QCOMPARE(properties.value(QLatin1String("versione")).toObject().value(QLatin1String("maximum")).toInt(),
             lesson::kFormatVersion);
    // The text's limits, in version 2.
    const QJsonObject text = schema.value(QLatin1String("allOf"))
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value(QLatin1String("then"))
                                 .toObject()
                                 .value(QLatin1String("properties"))
                                 .toObject();
    QCOMPARE(text.value(QLatin1String("titolo")).toObject().value(QLatin1String("maxLength")).toInt(),
             lesson::limits::kTitleCharacters);
    const QJsonObject stepText = text.value(QLatin1String("disegni"))
                                     .toObject()
                                     .value(QLatin1String("items"))
                                     .toObject()
                                     .value(QLatin1String("properties"))
                                     .toObject();
    // In JSON Schema maxLength counts characters, not bytes or UTF-16 units, so the numbers can be
    // the same as the reader's.
    QCOMPARE(stepText.value(QLatin1String("didascalia")).toObject().value(QLatin1String("maxLength")).toInt(),
             lesson::limits::kCaptionCharacters);
    QCOMPARE(stepText.value(QLatin1String("esercizio")).toObject().value(QLatin1String("maxLength")).toInt(),
             lesson::limits::kExerciseCharacters);
}

// Nothing here needs a window, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"

// Where "Salva immagine..." writes and how, from the name typed, the type
// chosen and the width entered: the suffix typed decides the format and the
// width's unit, whatever the list shows.
#include "output/savetarget.h"

#include <QtTest>

using output::Format;
using output::WidthUnit;

Q_DECLARE_METATYPE(output::Format)
Q_DECLARE_METATYPE(output::WidthUnit)

class TestSaveTarget : public QObject
{
    Q_OBJECT
private slots:
    void target_data();
    void target();
};

namespace {

// What the dialog proposes for each type, in the table's order: the
// window's 1920 pixels, 50.8 cm for SVG, 25.5 cm on the page, 12 cm of TikZ.
const std::vector<double> kProposed{1920, 50.8, 25.5, 12};

} // namespace

void TestSaveTarget::target_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Format>("chosen");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("path"); // empty: refused
    QTest::addColumn<Format>("format");
    QTest::addColumn<WidthUnit>("unit");
    QTest::addColumn<QByteArray>("image"); // Qt's image format
    QTest::addColumn<int>("pixels");       // the width asked for, 0: the window's
    QTest::addColumn<double>("centimetres");

    // The suffix typed decides, whatever the list shows.
    QTest::newRow("svg typed, png chosen, as proposed")
        << "/d/finestra.svg" << Format::Png << 50.8 << false << "/d/finestra.svg" << Format::Svg
        << WidthUnit::Centimetres << QByteArray("png") << 0 << 0.0;
    QTest::newRow("svg typed, png chosen, 20 cm")
        << "/d/finestra.svg" << Format::Png << 20.0 << false << "/d/finestra.svg" << Format::Svg
        << WidthUnit::Centimetres << QByteArray("png") << 0 << 20.0;
    QTest::newRow("tex typed, png chosen") << "/d/scheda.tex" << Format::Png << 8.0 << false << "/d/scheda.tex"
                                           << Format::Tikz << WidthUnit::Centimetres << QByteArray("png") << 0 << 8.0;
    QTest::newRow("png typed, TikZ chosen, 1000 pixels")
        << "/d/punti.png" << Format::Tikz << 1000.0 << false << "/d/punti.png" << Format::Png << WidthUnit::Pixels
        << QByteArray("png") << 1000 << 0.0;
    QTest::newRow("upper case suffix") << "/d/figura.PDF" << Format::Png << 10.0 << false << "/d/figura.PDF"
                                       << Format::Pdf << WidthUnit::Centimetres << QByteArray("png") << 0 << 10.0;
    QTest::newRow("page as proposed") << "/d/pagina.pdf" << Format::Pdf << 25.5 << false << "/d/pagina.pdf"
                                      << Format::Pdf << WidthUnit::Centimetres << QByteArray("png") << 0 << 0.0;
    // Another image format Qt writes: an image in it, in pixels.
    QTest::newRow("jpeg, svg chosen") << "/d/foto.JPG" << Format::Svg << 800.0 << false << "/d/foto.JPG" << Format::Png
                                      << WidthUnit::Pixels << QByteArray("jpg") << 800 << 0.0;
    // No suffix: the chosen type's, "nome." taking its letters only.
    QTest::newRow("bare name") << "/d/figura" << Format::Svg << 50.8 << false << "/d/figura.svg" << Format::Svg
                               << WidthUnit::Centimetres << QByteArray("png") << 0 << 0.0;
    QTest::newRow("name ending in a dot") << "/d/nome." << Format::Png << 1920.0 << false << "/d/nome.png"
                                          << Format::Png << WidthUnit::Pixels << QByteArray("png") << 0 << 0.0;
    QTest::newRow("a dot in the folder only")
        << "/d/a.svg/figura" << Format::Tikz << 12.0 << false << "/d/a.svg/figura.tex" << Format::Tikz
        << WidthUnit::Centimetres << QByteArray("png") << 0 << 0.0;
    QTest::newRow("a folder keeps its name") << "/d/cartella" << Format::Png << 0.0 << true << "/d/cartella"
                                             << Format::Png << WidthUnit::Pixels << QByteArray("png") << 0 << 0.0;
    // A suffix no writer takes is refused.
    QTest::newRow("unknown suffix") << "/d/figura.xyz" << Format::Png << 1920.0 << false << "" << Format::Png
                                    << WidthUnit::Pixels << QByteArray("png") << 0 << 0.0;
}

void TestSaveTarget::target()
{
    QFETCH(QString, typed);
    QFETCH(Format, chosen);
    QFETCH(double, width);
    QFETCH(bool, folder);
    QFETCH(QString, path);
    QFETCH(Format, format);
    QFETCH(WidthUnit, unit);
    QFETCH(QByteArray, image);
    QFETCH(int, pixels);
    QFETCH(double, centimetres);
    const QStringList otherImages{QStringLiteral("jpg"), QStringLiteral("bmp")};
    const output::SaveTarget t = output::saveTarget(typed, chosen, width, kProposed, otherImages, folder);
    QCOMPARE(t.path, path);
    if (path.isEmpty()) {
        QCOMPARE(t.refusal, QStringLiteral("L'immagine non è stata salvata: i file «.xyz» non si possono scrivere; "
                                           "scegliere un nome che finisca in .png, .svg, .pdf o .tex."));
        return;
    }
    QCOMPARE(t.refusal, QString());
    QCOMPARE(t.format, format);
    QCOMPARE(t.unit, unit);
    // The dialog shows the same unit for the name as typed.
    QCOMPARE(output::formatOfName(typed, chosen, otherImages), format);
    QCOMPARE(t.options.imageFormat, image);
    QCOMPARE(t.options.widthPixels, pixels);
    QCOMPARE(t.options.widthCentimetres, centimetres);
}

QTEST_GUILESS_MAIN(TestSaveTarget)
#include "tst_savetarget.moc"

#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/messagerecorder.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using testsupport::TestProgram;

// The program under the desktop's palette: the usual one, a dark Fusion
// palette and a high-contrast inverse theme. The entries' values read on
// the white and red the program gives them, pixel for pixel as under the
// usual palette; the drawing's base figure is black, as its legend says.
// With CONO_PALETTE_SHOTS set to a folder, the parameter and plot windows are
// saved there as PNG images under each palette, to be looked at.
class TestPalettes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entriesRead_data();
    void entriesRead();
    void usualEntriesUnchanged();
    void baseFigureBlack_data();
    void baseFigureBlack();

private:
    QPalette m_usual;
};

namespace {

constexpr int kWait = 5000;
constexpr QRgb kNavy = 0xff000080; // the first plot's colour

QPalette darkFusion()
{
    QPalette p;
    const QColor window(53, 53, 53), base(25, 25, 25), highlight(42, 130, 218);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::PlaceholderText, Qt::gray);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::darkGray);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkGray);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    return p;
}

// White on black everywhere, yellow and cyan for what stands out.
QPalette highContrastInverse()
{
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::black, Qt::black);
    p.setColor(QPalette::Highlight, Qt::cyan);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, Qt::yellow);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::yellow);
    return p;
}

void addPalettes()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("dark Fusion") << QStringLiteral("dark") << darkFusion();
    QTest::newRow("high-contrast inverse") << QStringLiteral("inverse") << highContrastInverse();
}

// The parameter window, shown and active; Text6 read once as not a number,
// so red, and typed into again.
struct Parameters
{
    Parameters()
    {
        program->show(program->form3());
        form3 = &program->form3();
        testsupport::settle();
        testsupport::MessageRecorder messages;
        form3->Text6->setText(QStringLiteral("abc"));
        form3->LeggiText6();
        form3->Text6->setText(QStringLiteral("12"));
        testsupport::settle();
    }
    QList<QLineEdit *> boxes() const { return {form3->Text1, form3->Text2, form3->Text3, form3->Text6, form3->Text7}; }

    TestProgram program;
    Form3 *form3 = nullptr;
};

// A box as painted, without its frame, whose colours are the palette's.
QImage inside(QLineEdit *box)
{
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return image.copy(image.rect().adjusted(3, 3, -3, -3));
}

// Pixels that stand out from the background: at least 3 to 1, the
// contrast asked of large text, which the smoothed edges of black glyphs on
// red fall short of.
int strongPixels(const QImage &image, QColor background)
{
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double lb = luminance(background) + 0.05;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double lp = luminance(image.pixelColor(x, y)) + 0.05;
            n += std::max(lp, lb) / std::min(lp, lb) >= 3.0;
        }
    }
    return n;
}

void saveShot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("CONO_PALETTE_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

int count(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] | 0xff000000u) == colour;
    }
    return n;
}

} // namespace

void TestPalettes::initTestCase()
{
    m_usual = QApplication::palette();
    // The text cursor shown and still, so that two paintings of the same box
    // are the same pixels.
    QApplication::setCursorFlashTime(0);
}

void TestPalettes::init()
{
    QApplication::setPalette(m_usual);
}

void TestPalettes::cleanup()
{
    QApplication::setPalette(m_usual);
}

// Each entry's value, on white and on red, is the same pixels under the
// palette as under the usual one: black, and there.
void TestPalettes::entriesRead_data()
{
    addPalettes();
}

void TestPalettes::entriesRead()
{
    QFETCH(QString, name);
    QFETCH(QPalette, palette);
    QList<QImage> usual;
    {
        Parameters p;
        for (QLineEdit *box : p.boxes())
            usual << inside(box);
        saveShot(p.form3, QStringLiteral("form3-usual"));
    }
    QApplication::setPalette(palette);
    Parameters p;
    saveShot(p.form3, QStringLiteral("form3-") + name);
    const QList<QLineEdit *> boxes = p.boxes();
    for (int i = 0; i < boxes.size(); ++i) {
        const QImage shown = inside(boxes[i]);
        const QColor background = boxes[i]->palette().color(QPalette::Base);
        QVERIFY2(strongPixels(shown, background) >= 20,
                 qPrintable(boxes[i]->objectName() + QStringLiteral(": its value cannot be seen")));
        QVERIFY2(shown == usual[i],
                 qPrintable(boxes[i]->objectName() + QStringLiteral(": not as under the usual palette")));
    }
}

// Under the usual palette the entries are the pixels Qt paints for a box
// whose background alone is set.
void TestPalettes::usualEntriesUnchanged()
{
    Parameters p;
    for (QLineEdit *box : p.boxes()) {
        const QImage shown = box->grab().toImage();
        QPalette plain = QApplication::palette(box);
        plain.setColor(QPalette::Base, box->palette().color(QPalette::Base));
        box->setPalette(plain);
        QCOMPARE(box->grab().toImage(), shown);
    }
}

// The plot's base figure and axes are black on a light face under any
// palette; under the usual one the face is the palette's button face.
void TestPalettes::baseFigureBlack_data()
{
    addPalettes();
    QTest::newRow("usual") << QStringLiteral("usual") << QPalette();
}

void TestPalettes::baseFigureBlack()
{
    QFETCH(QString, name);
    QFETCH(QPalette, palette);
    const bool usual = name == QLatin1String("usual");
    if (!usual)
        QApplication::setPalette(palette);
    TestProgram program;
    Form3 &form3 = program->form3();
    program->show(form3);
    QTest::mouseClick(form3.Option1, Qt::LeftButton);
    QTest::mouseClick(form3.Command2, Qt::LeftButton);
    Form4 &form4 = program->form4();
    QVERIFY(QTest::qWaitForWindowExposed(&form4));
    surface::SurfaceWidget *drawing = form4.surfaceWidget();
    QVERIFY(drawing);
    const auto picture = [drawing] { return drawing->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QTRY_VERIFY_WITH_TIMEOUT(count(picture(), kNavy) > 1000, kWait);
    testsupport::settle();
    saveShot(&form4, QStringLiteral("form4-") + name);

    const QImage shown = picture();
    const QRgb face = usual ? QApplication::palette().color(QPalette::Button).rgb() : 0xffefefefu;
    QCOMPARE(drawing->background(), face);
    QCOMPARE(drawing->foreground(), 0xff000000u);
    QVERIFY2(count(shown, face) > shown.width() * shown.height() / 2, "the drawing is not on the face");
    QVERIFY2(count(shown, 0xff000000u) > 500, "no black base and axes");
    if (!usual)
        QCOMPARE(count(shown, palette.color(QPalette::ButtonText).rgb()), 0);
}

QTEST_MAIN(TestPalettes)
#include "tst_palettes.moc"

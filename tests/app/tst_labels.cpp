// Every label of every window as painted: its caption in the font (family,
// size, weight) and colour its window's layout gives it, compared pixel for
// pixel with the same caption painted in that font and colour.
#include "start/form1.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QtTest>

using testsupport::TestProgram;

namespace {

// "MS Sans Serif", the labels' face, is shown in its metric-compatible
// stand-in.
const QString kLabelFamily = QStringLiteral("Liberation Sans");

QImage painted(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The caption as a label lays it out: from the top-left corner, wrapped at
// the label's width, over the window's background.
QImage expectedPainting(const QLabel *label, const QFont &font, const QColor &colour)
{
    const qreal ratio = label->devicePixelRatioF();
    QImage image(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(label->window()->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(QPoint(), label->size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintedAsTheLayoutSays_data();
    void paintedAsTheLayoutSays();
    void everyLabelIsInTheTable();

private:
    TestProgram m_program;
};

void TestLabels::initTestCase()
{
    if (!QFontDatabase::hasFamily(kLabelFamily))
        QSKIP("Liberation Sans is not installed");
    m_program->show(m_program->form2());
    m_program->show(m_program->form3());
    testsupport::settle();
}

void TestLabels::paintedAsTheLayoutSays_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("pointSize"); // 0: the window's own font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");  // invalid: the window's text colour
    QTest::addColumn<QString>("figure"); // the figure chosen to show the label, if one must be

    const QColor red(255, 0, 0);
    const QColor text;
    auto row = [](int window, const char *name, const char *caption, double size, bool bold, QColor colour,
                  const char *figure = "") {
        QTest::addRow("Form%d %s", window, name) << window << QString::fromLatin1(name) << QString::fromUtf8(caption)
                                                 << size << bold << colour << QString::fromLatin1(figure);
    };
    row(2, "Label1", "Per calibrare l' impostazione corretta della risoluzione dello SCHERMO", 13.5, false, red);
    row(3, "Label1", "IMPOSTARE I VALORI DELLE COSTANTI", 13.5, true, red);
    row(3, "Label8", "Angolo (alfa) in gradi- longitudine dell'osservatore ", 0.0, false, text);
    row(3, "Label9", "Angolo (beta) in gradi- latitudine dell'osservatore", 0.0, false, text);
    // The parabola's caption stands beside q's box in place of q's, and m's
    // row is hidden, once the parabola is chosen.
    row(3, "Label2", "Parametro (q)  asse x", 12.0, false, text, "Option1");
    row(3, "Label5", "Parametro Parabola", 12.0, false, text, "Option3");
    row(3, "Label3", "Parametro (m)  asse y", 12.0, false, text, "Option1");
    row(3, "Label4", "Parametro (p)  asse z", 12.0, false, text);
}

void TestLabels::paintedAsTheLayoutSays()
{
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(QString, figure);

    QWidget *form = window == 2 ? static_cast<QWidget *>(&m_program->form2()) : &m_program->form3();
    if (!figure.isEmpty()) {
        QTest::mouseClick(form->findChild<QRadioButton *>(figure), Qt::LeftButton);
        testsupport::settle();
    }
    auto *label = form->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QVERIFY(label->isVisible());

    QFont font = form->font();
    if (pointSize > 0.0) {
        font = QFont(kLabelFamily);
        font.setPointSizeF(pointSize);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
    }
    if (!colour.isValid())
        colour = form->palette().color(QPalette::WindowText);

    const QImage shown = painted(label);
    const QImage expected = expectedPainting(label, font, colour);
    const int differing = differingPixels(shown, expected);
    if (differing != 0) {
        shown.save(QStringLiteral("label-%1-%2-shown.png").arg(window).arg(name));
        expected.save(QStringLiteral("label-%1-%2-expected.png").arg(window).arg(name));
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 of %2 pixels differ (%3 x %4)")
                                            .arg(differing)
                                            .arg(shown.width() * shown.height())
                                            .arg(shown.width())
                                            .arg(shown.height())));
    // Something is painted: the caption is not lost to a background.
    const QRgb background = form->palette().color(QPalette::Window).rgb();
    QVERIFY(shown.width() * shown.height() - pixelsOf(shown, background) > 50);
}

void TestLabels::everyLabelIsInTheTable()
{
    QStringList labels;
    for (QWidget *form : {static_cast<QWidget *>(&m_program->form2()), static_cast<QWidget *>(&m_program->form3())}) {
        for (const QLabel *label : form->findChildren<QLabel *>())
            labels << QStringLiteral("%1 %2").arg(form->windowTitle(), label->objectName());
    }
    labels.sort();
    QCOMPARE(labels, (QStringList{"Form2 Label1", "Form3 Label1", "Form3 Label2", "Form3 Label3", "Form3 Label4",
                                  "Form3 Label5", "Form3 Label8", "Form3 Label9"}));
    // The start and plot windows have none.
    QVERIFY(m_program->form1().findChildren<QLabel *>().isEmpty());
    QVERIFY(m_program->form4().findChildren<QLabel *>().isEmpty());
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"

#include "editing/lessoneditor.h"
#include "lesson/lesson.h"
#include "lesson/lessonfile.h"
#include "plot/form4.h"
#include "presentation/presentationwindow.h"
#include "presentation/thickerdots.h"
#include "render/plotdrawing.h"
#include "support/plotsession.h"
#include "support/recordingsurface.h"
#include "surface/surface.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Seven plots, each in its own colour, each with a caption.
void sevenSteps(lesson::Lesson &lesson, bool alone)
{
    lesson.setRatio(0.55);
    std::vector<lesson::Plot> plots;
    std::vector<lesson::StepText> texts;
    for (int i = 0; i < 7; ++i) {
        lesson::Plot plot;
        plot.figure = i % 2 ? geometry::Figure::Hyperbola : geometry::Figure::Ellipse;
        plot.q = 20 + 3 * i;
        plot.m = 12;
        plot.p = 30;
        plot.alfa = 30 + 4 * i;
        plot.beta = 45;
        plot.paletteIndex = std::int16_t(i + 1);
        plot.ratio = 0.9; // as a file was made elsewhere: drawn with this screen's
        plots.push_back(plot);
        texts.push_back({QStringLiteral("Passo %1").arg(i + 1), QString()});
    }
    lesson.setPlots(plots, texts);
    lesson.setTitle(QStringLiteral("Sette passi"));
    lesson::Options options;
    options.presentStepsAlone = alone;
    lesson.setOptions(options);
}

// Whether any pixel of the picture has the colour.
bool shows(const QImage &picture, QRgb colour)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((line[x] | 0xff000000) == (colour | 0xff000000))
                return true;
        }
    }
    return false;
}

constexpr int kClick = -1;

} // namespace

class TestPresentation : public QObject
{
    Q_OBJECT
private slots:
    void navigation_data();
    void navigation();
    void typeForAProjector_data();
    void typeForAProjector();
    void thickerDots();
    void fromThePlotWindow();
    void stepsAloneInTheFile();
};

void TestPresentation::navigation_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QString>("counter");
    using L = QList<int>;
    const L all = {0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("first") << L{} << false << 0 << L{0} << "1 / 7";
    QTest::newRow("right right") << L{Qt::Key_Right, Qt::Key_Right} << false << 2 << L{0, 1, 2} << "3 / 7";
    QTest::newRow("pgdn space") << L{Qt::Key_PageDown, Qt::Key_Space} << false << 2 << L{0, 1, 2} << "3 / 7";
    QTest::newRow("click") << L{kClick, kClick, kClick} << false << 3 << L{0, 1, 2, 3} << "4 / 7";
    QTest::newRow("end") << L{Qt::Key_End} << false << 6 << all << "7 / 7";
    QTest::newRow("past the end") << L{Qt::Key_End, Qt::Key_Right, kClick} << false << 6 << all << "7 / 7";
    QTest::newRow("left") << L{Qt::Key_End, Qt::Key_Left} << false << 5 << L{0, 1, 2, 3, 4, 5} << "6 / 7";
    QTest::newRow("pgup backspace") << L{Qt::Key_End, Qt::Key_PageUp, Qt::Key_Backspace} << false << 4
                                    << L{0, 1, 2, 3, 4} << "5 / 7";
    QTest::newRow("before the first") << L{Qt::Key_Left, Qt::Key_Backspace} << false << 0 << L{0} << "1 / 7";
    QTest::newRow("home") << L{Qt::Key_End, Qt::Key_Home} << false << 0 << L{0} << "1 / 7";
    QTest::newRow("ctrl right does nothing")
        << L{(Qt::CTRL | Qt::Key_Right).toCombined(), (Qt::ALT | Qt::Key_Right).toCombined()} << false << 0 << L{0}
        << "1 / 7";
    QTest::newRow("alone, right right") << L{Qt::Key_Right, Qt::Key_Right} << true << 2 << L{2} << "3 / 7";
    QTest::newRow("alone, end left") << L{Qt::Key_End, Qt::Key_Left} << true << 5 << L{5} << "6 / 7";
}

// Each key and click moves to its step; the step draws its plot over the
// ones before it, or alone, with this screen's ratio, and says its caption
// and "3 / 7". The lesson is left as it was.
void TestPresentation::navigation()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, alone);
    QFETCH(int, step);
    QFETCH(QList<int>, drawn);
    QFETCH(QString, counter);
    lesson::Lesson lesson;
    sevenSteps(lesson, alone);
    const std::vector<lesson::Plot> before = lesson.plots();
    QSignalSpy changed(&lesson, &lesson::Lesson::plotChanged);
    QSignalSpy options(&lesson, &lesson::Lesson::optionsChanged);

    presentation::PresentationWindow window(lesson);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1024, 768);
    window.show();
    window.showStep(0);
    for (const int key : keys) {
        if (key == kClick)
            QTest::mouseClick(&window, Qt::LeftButton, {}, window.rect().center());
        else
            QTest::keyClick(&window, Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    }
    QCOMPARE(window.step(), step);
    QCOMPARE(window.counterText(), counter);
    QCOMPARE(window.captionText(), QStringLiteral("Passo %1").arg(step + 1));
    QCOMPARE(window.titleText(), QStringLiteral("Sette passi"));
    std::vector<lesson::Plot> expected;
    for (const int i : drawn) {
        lesson::Plot p = before[std::size_t(i)];
        p.ratio = 0.55;
        expected.push_back(p);
    }
    QCOMPARE(window.shownPlots(), expected);
    // On the screen: the step's colour, and the first plot's only where it
    // is drawn.
    const QImage shot = window.grab().toImage();
    QVERIFY(shows(shot, *surface::PaletteColour(step + 1)));
    QCOMPARE(shows(shot, *surface::PaletteColour(1)), drawn.contains(0));

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(lesson.plots(), before);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(options.count(), 0);
}

void TestPresentation::typeForAProjector_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
}

// The texts at a thirtieth of the screen's height or more, and the drawing
// between the title and the caption in the plot window's proportions.
void TestPresentation::typeForAProjector()
{
    QFETCH(QSize, screen);
    lesson::Lesson lesson;
    sevenSteps(lesson, false);
    presentation::PresentationWindow window(lesson, 0.6);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(screen);
    window.show();
    window.showStep(2);
    QVERIFY(window.typePixels() * 30 >= screen.height());
    const QRectF area = window.drawingArea();
    QVERIFY(QRectF(QPointF(), QSizeF(screen)).contains(area));
    QVERIFY(area.top() > window.typePixels());
    QVERIFY(area.bottom() < screen.height() - window.typePixels());
    QCOMPARE(qRound(area.height() / area.width() * 100), 60);
}

// The thicker dots: every dot's pen twice as wide, the lines and the scale
// as drawn without them.
void TestPresentation::thickerDots()
{
    lesson::Plot plot;
    plot.figure = geometry::Figure::Hyperbola;
    plot.q = 25;
    plot.m = 20;
    plot.p = 40;
    plot.alfa = 30;
    plot.beta = 60;
    plot.ratio = 0.55;
    testsupport::RecordingSurface plain, thick;
    render::drawPlot(plain, plot);
    presentation::ThickerDots thicker(thick, 2);
    render::drawPlot(thicker, plot);
    const auto a = plain.ops();
    const auto b = thick.ops();
    QCOMPARE(b.size(), a.size());
    QVERIFY(!plain.points().empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        QCOMPARE(b[i].kind, a[i].kind);
        QCOMPARE(b[i].x1, a[i].x1);
        QCOMPARE(b[i].userHeight, a[i].userHeight);
        const bool dot = a[i].kind == testsupport::RecordingSurface::Op::Kind::Point;
        QCOMPARE(b[i].penWidth, dot ? 2 * a[i].penWidth : a[i].penWidth);
    }
}

// F5 in the plot window presents the lesson and Esc comes back to it with
// no plot more; the check item sets how the steps are shown, as a step
// that undo takes back.
void TestPresentation::fromThePlotWindow()
{
    testsupport::PlotSession s;
    s.plot({geometry::Figure::Ellipse});
    s.plot({geometry::Figure::Parabola, 12});
    const std::size_t plots = s.f4.lesson().plots().size();
    QCOMPARE(s.f4.presentAction->shortcut(), QKeySequence(Qt::Key_F5));
    s.f4.presentAction->trigger();
    QPointer<presentation::PresentationWindow> shown = s.f4.presentation();
    QVERIFY(shown);
    QTRY_VERIFY(shown->isFullScreen());
    QCOMPARE(shown->counterText(), QStringLiteral("1 / %1").arg(plots));
    QTest::keyClick(shown, Qt::Key_End);
    QCOMPARE(shown->step(), int(plots) - 1);
    QVERIFY(!shown->thickerDots());
    QTest::keyClick(shown, Qt::Key_Plus);
    QVERIFY(shown->thickerDots());
    QTest::keyClick(shown, Qt::Key_Minus);
    QVERIFY(!shown->thickerDots());
    QTest::keyClick(shown, Qt::Key_Escape);
    QTRY_VERIFY(!shown);
    QVERIFY(!s.f4.presentation());
    QCOMPARE(s.f4.lesson().plots().size(), plots);

    QVERIFY(!s.f4.stepsAloneAction->isChecked());
    s.f4.stepsAloneAction->trigger();
    QVERIFY(s.f4.lesson().options().presentStepsAlone);
    s.f4.undoStep();
    QVERIFY(!s.f4.lesson().options().presentStepsAlone);
    QVERIFY(!s.f4.stepsAloneAction->isChecked());
    QCOMPARE(s.f4.lesson().plots().size(), plots);
}

// The choice is kept in the lesson's file only when the steps are shown
// alone: a lesson that never made it is written as before.
void TestPresentation::stepsAloneInTheFile()
{
    lesson::LessonFile file;
    file.plots.resize(1);
    QVERIFY(!lesson::lessonToJson(file).contains("passiDaSoli"));
    file.options.presentStepsAlone = true;
    const QByteArray text = lesson::lessonToJson(file);
    QVERIFY(text.contains("\"passiDaSoli\": true"));
    const lesson::ReadResult read = lesson::parseLesson(text, QStringLiteral("l.cono"));
    QVERIFY(read.lesson);
    QVERIFY(read.lesson->options.presentStepsAlone);
    QByteArray wrong = text;
    wrong.replace("\"passiDaSoli\": true", "\"passiDaSoli\": 1");
    QCOMPARE(lesson::parseLesson(wrong, QStringLiteral("l.cono")).error,
             QStringLiteral("La lezione «l.cono» non si può aprire: «opzioni»: «passiDaSoli» non è true o false."));
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"

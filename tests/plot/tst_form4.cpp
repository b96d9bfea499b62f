// The plot window: layout, activation, colours, clearing and its buttons.
#include "geometry/angles.h"
#include "calibration/form2.h"
#include "geometry/coloursequence.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "geometry/sampling.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "support/recordingsurface.h"
#include "surface/surfacewidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using lesson::NumberSlot;
using Op = testsupport::RecordingSurface::Op;

Q_DECLARE_METATYPE(geometry::Figure)

namespace {

// The program with the parameter window holding q, m, p, alfa, beta as
// after a successful read, the figure chosen and the screen ratio set.
struct Plotting
{
    explicit Plotting(geometry::Figure figure = geometry::Figure::Ellipse, double q = 30, double m = 15, double p = 30,
                      double alfa = 45, double beta = 45)
        : f3(program->form3())
        , f4(program->form4())
    {
        program->editor().setRatio(0.55);
        // Put as the parameter window's reads put them, values no entry
        // could give (infinities) included.
        lesson::Parameters read = program->lesson().parameters();
        read.PQ = NumberSlot::number(q);
        read.PM = NumberSlot::number(m);
        read.PP = NumberSlot::number(p);
        read.AA = NumberSlot::number(alfa);
        read.AB = NumberSlot::number(beta);
        program->editor().setParameters(read);
        choose(figure);
    }

    void choose(geometry::Figure figure)
    {
        QRadioButton *button = figure == geometry::Figure::Ellipse     ? f3.Option1
                               : figure == geometry::Figure::Hyperbola ? f3.Option2
                                                                       : f3.Option3;
        button->setChecked(true);
    }

    void record() { f4.setDrawingSurface(&recording); }

    // As AVANTI ends: the index brought back into 0..6, the plot window shown.
    void avanti()
    {
        program->lesson().setColourIndex(geometry::colourIndexInRange(f3.Miocolor()));
        program->show(f4);
        testsupport::settle();
    }

    // Bringing the plot window to the front from the parameter window, as a
    // click on it does.
    void backToParameters()
    {
        program->show(f3);
        testsupport::settle();
    }
    void clickPlotWindow()
    {
        f4.activateWindow();
        testsupport::settle();
    }

    testsupport::TestProgram program;
    Form3 &f3;
    Form4 &f4;
    testsupport::RecordingSurface recording;
};

geometry::ConeRun standardRun(geometry::Figure figure, double q = 30, double m = 15, double p = 30)
{
    geometry::ConeRun run;
    run.figure = figure;
    run.PQ = q;
    run.PM = m;
    run.PP = p;
    run.P1 = geometry::degreesToRadiansFactor();
    run.coefficients = geometry::coefficients(run.P1, 45, 45);
    run.origin = {110.0f, 55.0f};
    return run;
}

struct Dot
{
    float x, y;
    bool base;
};

std::vector<Dot> expectedDots(const geometry::ConeRun &run)
{
    std::vector<Dot> dots;
    geometry::walkCone(run, [&](const geometry::Sample &s) {
        for (const geometry::Projected *p : {&s.first, &s.mirror}) {
            if (p->fate == geometry::Fate::Plotted)
                dots.push_back({p->at.x, p->at.y, s.I == 0});
        }
    });
    return dots;
}

bool allFinite(const testsupport::RecordingSurface &s)
{
    for (const Op &op : s.ops()) {
        if (!std::isfinite(op.x1) || !std::isfinite(op.y1) || !std::isfinite(op.x2) || !std::isfinite(op.y2))
            return false;
    }
    return true;
}

QRgb level(const testsupport::RecordingSurface &s)
{
    for (const Op &op : s.points()) {
        if (op.colour)
            return *op.colour;
    }
    return 0;
}

// The pixel under a user point of the plot's 200 x 110 scale.
QPoint pixelOf(const surface::SurfaceWidget &w, double x, double y)
{
    return QPoint(int(x / 200.0 * w.width()), int(y / 110.0 * w.height()));
}

QWidget *nextFocusable(QWidget *w)
{
    do
        w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus);
    return w;
}

bool isBlank(const QImage &image, QRgb background)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != (background | 0xff000000u))
                return false;
        }
    }
    return true;
}

} // namespace

class TestForm4 : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void window();
    void activationDrawsAxesThenSurface_data();
    void activationDrawsAxesThenSurface();
    void colourSequenceFromAvanti();
    void directActivationsAdvanceAndWrap();
    void storedIndexIsNotWrapped();
    void overlayWithoutClearing();
    void parameterWithoutNumberDrawsNothing_data();
    void parameterWithoutNumberDrawsNothing();
    void nothingNonFiniteReachesTheSurface_data();
    void nothingNonFiniteReachesTheSurface();
    void dotsReachThePixels();
    void cancellaClearsAndGoesBack();
    void cancellaStartsTheRecordAfresh();
    void riprendiKeepsTheDrawing();
    void esciEndsTheProgram();
    void contextMenuOpensWhereAsked_data();
    void contextMenuOpensWhereAsked();
};

void TestForm4::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry"); // pixels at 96 dpi: twips / 15
    QTest::newRow("Command1") << "Command1"
                              << "RIPRENDI" << QRect(64, 48, 113, 41);
    QTest::newRow("Command2") << "Command2"
                              << "Cancella e riprendi" << QRect(200, 48, 113, 41);
    QTest::newRow("Command3") << "Command3"
                              << "ESCI" << QRect(64, 120, 113, 41);
}

void TestForm4::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    testsupport::TestProgram program;
    Form4 &f4 = program->form4();
    auto *button = qobject_cast<QPushButton *>(f4.controls().widget(name));
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->parentWidget(), &f4);
}

void TestForm4::window()
{
    Plotting p;
    QCOMPARE(p.f4.windowTitle(), QStringLiteral("Form4"));
    // Tab order: ESCI, Cancella e riprendi, RIPRENDI.
    QCOMPARE(nextFocusable(p.f4.Command3), p.f4.Command2);
    QCOMPARE(nextFocusable(p.f4.Command2), p.f4.Command1);
    // At normal size the client area is 10605 x 6780 twips.
    QCOMPARE(p.f4.size(), QSize(707, 452));

    p.backToParameters();
    p.avanti();
    QVERIFY(p.f4.isMaximized());
    surface::SurfaceWidget *surface = p.f4.surfaceWidget();
    QVERIFY(surface);
    QVERIFY(surface->Persistent());
    QCOMPARE(surface->geometry(), p.f4.rect());
    // The buttons lie over the surface.
    const QObjectList &children = p.f4.children();
    QVERIFY(children.indexOf(surface) < children.indexOf(p.f4.Command1));
    QVERIFY(children.indexOf(surface) < children.indexOf(p.f4.Command3));
    QCOMPARE(p.f4.childAt(p.f4.Command2->geometry().center()), p.f4.Command2);
}

void TestForm4::activationDrawsAxesThenSurface_data()
{
    QTest::addColumn<geometry::Figure>("figure");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("baseDots");
    QTest::newRow("ellipse") << geometry::Figure::Ellipse << 2263 << 73;
    QTest::newRow("hyperbola") << geometry::Figure::Hyperbola << 1002 << 27;
    QTest::newRow("parabola") << geometry::Figure::Parabola << 1288 << 28;
}

void TestForm4::activationDrawsAxesThenSurface()
{
    QFETCH(geometry::Figure, figure);
    QFETCH(int, dots);
    QFETCH(int, baseDots);
    Plotting p(figure);
    p.record();
    p.backToParameters();
    p.avanti();

    QCOMPARE(p.f3.Miocolor(), std::int16_t(1));

    const std::vector<Op> &ops = p.recording.ops();
    QVERIFY(ops.size() > 3);
    // Three black lines at pen width 2, on the 200 x 110 centimetre scale,
    // from the top edge down to the origin's image at (110, 55), then to the
    // image of the model point (110, 55, 0) and to the same with M and N
    // exchanged.
    const geometry::Image image = geometry::project({110.0, 55.0, 0.0},
                                                    geometry::coefficients(geometry::degreesToRadiansFactor(), 45, 45));
    const float expected[3][4] = {{110, 0, 110, 55},
                                  {110, 55, float(110.0 + image.M), float(55.0 + image.N)},
                                  {110, 55, float(110.0 + image.N), float(55.0 + image.M)}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(ops[size_t(i)].kind, Op::Kind::Line);
        QCOMPARE(ops[size_t(i)].colour, std::optional<QRgb>(surface::kBlack));
        QCOMPARE(ops[size_t(i)].penWidth, 2);
        QCOMPARE(ops[size_t(i)].unit, surface::ScaleUnit::Centimetre);
        QCOMPARE(ops[size_t(i)].userWidth, 200.0f);
        QCOMPARE(ops[size_t(i)].userHeight, 110.0f);
        QCOMPARE(ops[size_t(i)].x1, expected[i][0]);
        QCOMPARE(ops[size_t(i)].y1, expected[i][1]);
        QCOMPARE(ops[size_t(i)].x2, expected[i][2]);
        QCOMPARE(ops[size_t(i)].y2, expected[i][3]);
    }

    // Then the dots, in sampling order.
    const std::vector<Dot> want = expectedDots(standardRun(figure));
    QCOMPARE(int(want.size()), dots);
    QCOMPARE(ops.size(), size_t(3 + dots));
    int base = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const Op &op = ops[3 + i];
        QCOMPARE(op.kind, Op::Kind::Point);
        QCOMPARE(op.x1, want[i].x);
        QCOMPARE(op.y1, want[i].y);
        if (want[i].base) {
            ++base;
            QCOMPARE(op.penWidth, 4);
            QCOMPARE(op.colour, std::nullopt); // the foreground colour
        } else {
            QCOMPARE(op.penWidth, 2);
            QCOMPARE(op.colour, surface::PaletteColour(1));
        }
    }
    QCOMPARE(base, baseDots);
    QCOMPARE(p.recording.PenWidth(), 2);
    QVERIFY(p.recording.clears() == 0);
}

// A plot started by AVANTI uses 1 to 7, then 1 again.
void TestForm4::colourSequenceFromAvanti()
{
    Plotting p;
    p.record();
    const int want[] = {1, 2, 3, 4, 5, 6, 7, 1, 2};
    for (int index : want) {
        p.backToParameters();
        p.recording.reset();
        p.avanti();
        QCOMPARE(int(p.f3.Miocolor()), index);
        QCOMPARE(level(p.recording), *surface::PaletteColour(index));
    }
}

// Clicking the plot window again and again advances the index with no AVANTI
// to bring it back; past 15 the index goes on, and the plot is drawn in the
// palette's colours 1 to 15 again. AVANTI brings it back to 0.
void TestForm4::directActivationsAdvanceAndWrap()
{
    Plotting p;
    p.record();
    p.program->lesson().setColourIndex(13);
    p.avanti(); // 13 is brought back to 0: the plot uses 1
    QCOMPARE(level(p.recording), *surface::PaletteColour(1));

    p.program->lesson().setColourIndex(13);
    const struct
    {
        int index, colour;
    } want[] = {{14, 14}, {15, 15}, {16, 1}, {17, 2}};
    for (const auto &[index, colour] : want) {
        p.backToParameters();
        p.recording.reset();
        p.clickPlotWindow();
        QCOMPARE(int(p.f3.Miocolor()), index);
        QCOMPARE(p.recording.lines().size(), size_t(3));
        QCOMPARE(p.recording.points().size(), size_t(2263));
        QCOMPARE(level(p.recording), *surface::PaletteColour(colour));
    }

    // Clicking the window that is already active runs nothing.
    p.recording.reset();
    p.clickPlotWindow();
    QVERIFY(p.recording.ops().empty());

    // The 16-bit limit: 32767 is followed by -32768.
    p.program->lesson().setColourIndex(32767);
    p.backToParameters();
    p.recording.reset();
    p.clickPlotWindow();
    QCOMPARE(int(p.f3.Miocolor()), -32768);
    QCOMPARE(level(p.recording), *surface::PaletteColour(7));
}

// From the start: one plot by AVANTI (index 1), fifteen direct activations
// take the stored index to 16; AVANTI then brings it back to 0 and the plot
// advances it to 1, drawn in colour 1.
void TestForm4::storedIndexIsNotWrapped()
{
    Plotting p;
    p.record();
    p.f3.Command2_Click();
    testsupport::settle();
    QCOMPARE(int(p.f3.Miocolor()), 1);
    for (int i = 0; i < 15; ++i) {
        p.backToParameters();
        p.clickPlotWindow();
    }
    QCOMPARE(int(p.f3.Miocolor()), 16);
    QCOMPARE(int(p.f4.plots().size()), 16);
    QCOMPARE(p.f4.plots().back().paletteIndex, std::int16_t(1));

    p.backToParameters();
    p.recording.reset();
    p.f3.Command2_Click();
    testsupport::settle();
    QCOMPARE(int(p.f3.Miocolor()), 1);
    QCOMPARE(level(p.recording), *surface::PaletteColour(1));
}

void TestForm4::overlayWithoutClearing()
{
    Plotting p;
    p.record();
    p.backToParameters();
    p.avanti();
    const std::vector<Op> first = p.recording.ops();
    p.backToParameters();
    p.avanti();
    const std::vector<Op> &all = p.recording.ops();
    QCOMPARE(p.recording.clears(), size_t(0));
    QCOMPARE(all.size(), 2 * first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const Op &a = first[i];
        const Op &b = all[first.size() + i];
        QCOMPARE(b.kind, a.kind);
        QCOMPARE(b.x1, a.x1);
        QCOMPARE(b.y1, a.y1);
        QCOMPARE(b.x2, a.x2);
        QCOMPARE(b.y2, a.y2);
        if (a.kind == Op::Kind::Point && a.colour) {
            QCOMPARE(*a.colour, *surface::PaletteColour(1));
            QCOMPARE(*b.colour, *surface::PaletteColour(2));
        } else {
            QCOMPARE(b.colour, a.colour);
        }
    }
}

// The plot window brought to the front right after a failed read (or with
// nothing read yet): no plot, no crash, and the colour stays.
void TestForm4::parameterWithoutNumberDrawsNothing_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("emptyMarker");
    const char *names[] = {"q", "m", "p", "alfa", "beta"};
    for (int i = 0; i < 5; ++i)
        QTest::addRow("%s empty", names[i]) << i << true;
    QTest::newRow("q never read") << 0 << false;
    QTest::newRow("beta never read") << 4 << false;
}

void TestForm4::parameterWithoutNumberDrawsNothing()
{
    QFETCH(int, slot);
    QFETCH(bool, emptyMarker);
    Plotting p;
    p.record();
    p.avanti(); // plotted in colour 1
    p.recording.reset();

    NumberSlot lesson::Parameters::*const entries[] = {&lesson::Parameters::PQ, &lesson::Parameters::PM,
                                                       &lesson::Parameters::PP, &lesson::Parameters::AA,
                                                       &lesson::Parameters::AB};
    lesson::Parameters parameters = p.program->lesson().parameters();
    const NumberSlot kept = parameters.*entries[slot];
    parameters.*entries[slot] = emptyMarker ? NumberSlot::emptyMarker() : NumberSlot();
    p.program->editor().setParameters(parameters);
    p.backToParameters();
    p.clickPlotWindow();
    QVERIFY(p.recording.ops().empty());
    QCOMPARE(int(p.f3.Miocolor()), 1);

    // Once the entry reads again, the next plot takes the next colour.
    parameters.*entries[slot] = kept;
    p.program->editor().setParameters(parameters);
    p.backToParameters();
    p.clickPlotWindow();
    QCOMPARE(int(p.f3.Miocolor()), 2);
    QCOMPARE(p.recording.points().size(), size_t(2263));
}

void TestForm4::nothingNonFiniteReachesTheSurface_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<geometry::Figure>("figure");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    // Infinite x and y whose images cancel into NaN both ways.
    QTest::newRow("hyperbola 1e308") << geometry::Figure::Hyperbola << 1e308 << 1e308 << 30.0 << 45.0 << 135.0;
    // 0 x infinity at the base: the height is NaN.
    QTest::newRow("infinite p") << geometry::Figure::Ellipse << 30.0 << 15.0 << inf << 45.0 << 45.0;
    QTest::newRow("parabola 1e308") << geometry::Figure::Parabola << 1e308 << 15.0 << 30.0 << -45.0 << 45.0;
    // No coefficients at all: no axis ends, no images.
    QTest::newRow("infinite alfa") << geometry::Figure::Ellipse << 30.0 << 15.0 << 30.0 << inf << 45.0;
}

void TestForm4::nothingNonFiniteReachesTheSurface()
{
    QFETCH(geometry::Figure, figure);
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(double, alfa);
    QFETCH(double, beta);

    // The parameters do give images that are not numbers.
    geometry::ConeRun run = standardRun(figure, q, m, p);
    run.coefficients = geometry::coefficients(run.P1, alfa, beta);
    int notANumber = 0, passed = 0;
    geometry::walkCone(run, [&](const geometry::Sample &s) {
        for (const geometry::Projected *pr : {&s.first, &s.mirror}) {
            if (pr->fate != geometry::Fate::NotTaken && (std::isnan(pr->image.M) || std::isnan(pr->image.N))) {
                ++notANumber;
                passed += pr->fate == geometry::Fate::Plotted;
            }
        }
    });
    QVERIFY(notANumber > 0);
    QCOMPARE(passed, 0);

    Plotting plotting(figure, q, m, p, alfa, beta);
    plotting.record();
    plotting.avanti();
    QVERIFY(plotting.recording.ops().size() >= 1);
    QVERIFY(allFinite(plotting.recording));
}

void TestForm4::dotsReachThePixels()
{
    Plotting p;
    p.avanti();
    surface::SurfaceWidget *w = p.f4.surfaceWidget();
    const QImage &image = w->canvas().image();
    QCOMPARE(image.size(), w->size());
    // Ellipse, base, J = 0 and J = 90 in the foreground colour; the top level
    // at J = 0 in palette colour 1.
    QCOMPARE(image.pixel(pixelOf(*w, 88.79, 76.21)), w->foreground() | 0xff000000u);
    QCOMPARE(image.pixel(pixelOf(*w, 120.61, 65.61)), w->foreground() | 0xff000000u);
    QCOMPARE(image.pixel(pixelOf(*w, 107.16, 31.86)), *surface::PaletteColour(1));
    // The axis down from the top edge.
    QCOMPARE(image.pixel(pixelOf(*w, 110.0, 20.0)), surface::kBlack);
    // Drawn in the canvas of a byte a pixel, not a colour image four times
    // its size; so after several figures overlaid.
    QCOMPARE(w->canvas().bytesPerPixel(), 1);
    for (int i = 0; i < 8; ++i) {
        p.backToParameters();
        p.choose(geometry::Figure(i % 3));
        p.avanti();
    }
    QVERIFY(w->canvas().image().pixel(pixelOf(*w, 107.16, 31.86)) != w->background());
    QCOMPARE(w->canvas().bytesPerPixel(), 1);
}

void TestForm4::cancellaClearsAndGoesBack()
{
    Plotting p;
    p.avanti();
    surface::SurfaceWidget *w = p.f4.surfaceWidget();
    QVERIFY(!isBlank(w->canvas().image(), w->background()));

    // The lesson holds the plot: the window keeps no dots of it.
    QCOMPARE(w->record().bytes(), std::size_t(0));
    QTest::mouseClick(p.f4.Command2, Qt::LeftButton);
    testsupport::settle();
    QVERIFY(isBlank(w->canvas().image(), w->background()));
    QCOMPARE(w->record().bytes(), std::size_t(0));
    QVERIFY(p.f3.isActiveWindow());
    QVERIFY(p.f4.isVisible());
    QCOMPARE(p.program.quits, 0);

    // The next plot draws axes and surface afresh.
    p.avanti();
    QCOMPARE(w->canvas().image().pixel(pixelOf(*w, 88.79, 76.21)), w->foreground() | 0xff000000u);
    QCOMPARE(w->canvas().image().pixel(pixelOf(*w, 107.16, 31.86)), *surface::PaletteColour(2));
}

// The plot window keeps no record of its dots: the lesson holds the plots
// as their values. Neither more plots nor "Cancella e riprendi" and the
// next plot make it keep any.
void TestForm4::cancellaStartsTheRecordAfresh()
{
    Plotting p;
    p.avanti();
    const surface::DrawingRecord &record = p.f4.surfaceWidget()->record();
    QCOMPARE(record.bytes(), std::size_t(0));
    for (int i = 0; i < 2; ++i) {
        p.backToParameters();
        p.avanti();
    }
    QCOMPARE(record.bytes(), std::size_t(0));
    QTest::mouseClick(p.f4.Command2, Qt::LeftButton);
    testsupport::settle();
    p.avanti();
    QVERIFY(!isBlank(p.f4.surfaceWidget()->canvas().image(), p.f4.surfaceWidget()->background()));
    QCOMPARE(record.bytes(), std::size_t(0));
    QCOMPARE(record.dotCount(), std::size_t(0));
}

void TestForm4::riprendiKeepsTheDrawing()
{
    Plotting p;
    p.avanti();
    surface::SurfaceWidget *w = p.f4.surfaceWidget();
    const QImage before = w->canvas().image().copy();
    QTest::mouseClick(p.f4.Command1, Qt::LeftButton);
    testsupport::settle();
    QVERIFY(p.f3.isActiveWindow());
    QVERIFY(p.f4.isVisible());
    QCOMPARE(w->canvas().image(), before);
    QCOMPARE(p.program.quits, 0);
}

void TestForm4::esciEndsTheProgram()
{
    Plotting p;
    p.avanti();
    QTest::mouseClick(p.f4.Command3, Qt::LeftButton);
    testsupport::settle();
    QCOMPARE(p.program.quits, 1);
    QVERIFY(p.program->ended());
    QVERIFY(!p.f4.isVisible());
    QVERIFY(!p.f3.isVisible());
}

void TestForm4::contextMenuOpensWhereAsked_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QPoint>("pointer"); // in the window
    // Where the whole menu fits below and to the right of the pointer.
    QTest::newRow("mouse, right of the middle") << QStringLiteral("mouse") << QPoint(1300, 560);
    QTest::newRow("mouse, near the top left") << QStringLiteral("mouse") << QPoint(420, 300);
    QTest::newRow("Menu key") << QStringLiteral("Menu") << QPoint();
    QTest::newRow("Shift+F10") << QStringLiteral("Shift+F10") << QPoint();
}

// The drawing area's menu opens at the pointer when asked for with the
// mouse, and in the middle of the window when asked for from the keyboard.
void TestForm4::contextMenuOpensWhereAsked()
{
    QFETCH(QString, how);
    QFETCH(QPoint, pointer);
    Plotting p;
    p.avanti();
    QMenu *menu = p.f4.controls().contextMenu();
    QVERIFY(menu);
    QPoint expected;
    if (how == QStringLiteral("mouse")) {
        expected = p.f4.mapToGlobal(pointer);
        QContextMenuEvent e(QContextMenuEvent::Mouse, pointer, expected);
        QCoreApplication::sendEvent(&p.f4, &e);
    } else {
        expected = p.f4.mapToGlobal(QPoint(p.f4.width() / 2, p.f4.height() / 2));
        if (how == QStringLiteral("Menu"))
            QTest::keyClick(p.f4.Command3, Qt::Key_Menu);
        else
            QTest::keyClick(p.f4.Command3, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 20000);
    QCOMPARE(menu->geometry().topLeft(), expected);
    menu->hide();
}

QTEST_MAIN(TestForm4)
#include "tst_form4.moc"

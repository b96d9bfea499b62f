// The plane that cuts the last plot's cone: its dots and outline on the
// drawing, the readout's texts, the plane in the lesson file, the steps it
// makes, the keys that move it, and nothing of it while there is none.
#include "editing/lessoneditor.h"
#include "geometry/angles.h"
#include "lesson/lessonfile.h"
#include "output/export.h"
#include "output/paper.h"
#include "output/sectionreadout.h"
#include "output/tikz.h"
#include "plot/form4.h"
#include "plot/sectiondialog.h"
#include "render/plotdrawing.h"
#include "render/sectiondrawing.h"
#include "support/plotsession.h"
#include "support/recordingsurface.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"
#include "view/overlaywidget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <cmath>

using geometry::Figure;
using Op = testsupport::RecordingSurface::Op;

namespace {

// Builds a plot without the program, so the geometry, the readout and the lesson file can be
// tested with no window. The palette index and the ratio are fixed, as no test here varies them.
lesson::Plot plotOf(Figure figure, double q, double m, double p, double alfa = 45, double beta = 45)
{
    lesson::Plot plot;
    plot.figure = figure;
    plot.q = q;
    plot.m = m;
    plot.p = p;
    plot.alfa = alfa;
    plot.beta = beta;
    plot.paletteIndex = 1;
    plot.ratio = 0.55;
    return plot;
}

// Keeps the order of the operations, so the i-th dot drawn can be set against the i-th dot
// computed. It tells the section from the plot by colour alone, so the section's colours must not
// be used by other drawing.
std::vector<Op> inColour(const std::vector<Op> &ops, QRgb colour)
{
    std::vector<Op> kept;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(kept), [&](const Op &op) { return op.colour == colour; });
    return kept;
}

// The program with an ellipse plotted and the section asked for through
// "Sezione...", the dialog answered by the test.
struct Cutting : testsupport::PlotSession
{
    // The ellipse is plotted before the count is taken, so steps() starts at zero. The recording
    // surface then takes the place of the window's own, and the tests read operations instead of
    // pixels.
    Cutting()
    {
        plot({Figure::Ellipse, 30, 15, 30, 45, 45});
        f4.setDrawingSurface(&recording);
        undoBase = program->undoStack().count();
    }
    // The handler is set through a free function and would outlive this fixture, answering for the
    // next test. The recording surface is a member, destroyed before the base class with its
    // window, so the window has to let go of the pointer here.
    ~Cutting()
    {
        plotwindow::setSectionHandler({});
        f4.setDrawingSurface(nullptr);
    }

    // "Sezione..." answered with the plane, or with nothing to take it away.
    void answer(std::optional<lesson::SectionPlane> plane)
    {
        // The plane is captured by value because the handler stays installed after answer()
        // returns. The outer optional says that the dialog was answered, the inner one whether
        // there is a plane: with std::nullopt the answer is still given, and it takes the section
        // away.
        plotwindow::setSectionHandler([plane](const auto &, const auto &) {
            return std::optional<plotwindow::SectionAnswer>(plotwindow::SectionAnswer{plane});
        });
        // The handler must be in place by now, since triggering the action is what asks for the
        // answer.
        f4.sectionAction->trigger();
        testsupport::settle();
    }
    // Undone steps still count while they can be redone, so the tests read this before they undo.
    int steps() { return program->undoStack().count() - undoBase; }
    const std::optional<lesson::SectionPlane> &section() { return program->lesson().section(); }

    testsupport::RecordingSurface recording;
    int undoBase = 0;
};

} // namespace

class TestSection : public QObject
{
    Q_OBJECT
private slots:
    void dotsLieOnThePlaneWhereTheyAreDrawn_data();
    void dotsLieOnThePlaneWhereTheyAreDrawn();
    void readoutNamesTheSection_data();
    void readoutNamesTheSection();
    void lessonFileKeepsThePlane();
    void lessonFileRefusesABrokenPlane_data();
    void lessonFileRefusesABrokenPlane();
    void eachChangeIsOneStep();
    void windowDrawsAndExportsTheSection();
    void keysMoveThePlaneAsOneStepAKey();
    void dragTurnsThePlaneWithThePlot();
    void withoutASectionNothingChanges();
};

// The rows take in the three figures, tilts about both axes and angles of both signs. The figure
// travels as an int, a type QtTest knows without a declaration.
void TestSection::dotsLieOnThePlaneWhereTheyAreDrawn_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("theta");
    QTest::addColumn<bool>("aboutX");
    QTest::newRow("ellipse, tilted about y") << int(Figure::Ellipse) << 10.0 << 20.0 << false;
    QTest::newRow("ellipse, tilted about x") << int(Figure::Ellipse) << 8.0 << -35.0 << true;
    QTest::newRow("hyperbola") << int(Figure::Hyperbola) << 5.0 << 30.0 << false;
    QTest::newRow("parabola") << int(Figure::Parabola) << 12.0 << -15.0 << true;
}

// Every dot drawn is the projection of a model point on the plane and on
// the cone's surface; the outline's corners lie on the plane too.
void TestSection::dotsLieOnThePlaneWhereTheyAreDrawn()
{
    QFETCH(int, figure);
    QFETCH(double, h);
    QFETCH(double, theta);
    QFETCH(bool, aboutX);
    const lesson::Plot plot = plotOf(Figure(figure), 30, 15, 30);
    const lesson::SectionPlane plane{h, theta, aboutX};
    testsupport::RecordingSurface s;
    // The plot is drawn first, as in the window, and its operations are then dropped: what remains
    // recorded is the section's alone.
    render::drawPlot(s, plot);
    s.reset();
    render::drawSection(s, plot, plane);

    // The drawing holds only surface points, so the shapes are computed again for the model points
    // behind them, matched by index in the loop below.
    const render::SectionShapes shapes = render::sectionShapes(plot, plane);
    const std::vector<Op> dots = inColour(s.points(), render::kSectionDotColour);
    // Keeps the loop below from passing on a handful of dots or on none.
    QVERIFY(dots.size() > 50);
    QCOMPARE(dots.size(), shapes.dotsInModel.size());
    // The section draws no point in another colour.
    QCOMPARE(s.points().size(), dots.size());
    const conics::Frame frame = conics::frameOf(render::planeOf(plane));
    const std::optional<conics::Quadric> cone = conics::coneEquation(render::coneOf(plot));
    QVERIFY(cone);
    const geometry::Coefficients c = geometry::coefficients(geometry::degreesToRadiansFactor(), plot.alfa, plot.beta);
    const geometry::Origin origin = render::layoutOf(plot).origin;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const geometry::ModelPoint &p = shapes.dotsInModel[i];
        // The vector from the plane's origin to the point, multiplied by the normal: zero for a
        // point on the plane, and growing with the distance from it.
        const double off = (p.X - frame.origin.X) * frame.normal.X + (p.Y - frame.origin.Y) * frame.normal.Y
                           + (p.Z - frame.origin.Z) * frame.normal.Z;
        QVERIFY2(std::abs(off) < 1e-9, qPrintable(QString::number(off)));
        // On the cone the equation is zero, but its terms may be large and cancel out, so the
        // rounding allowed grows with sizeAt(p).
        QVERIFY(std::abs(cone->at(p)) <= 1e-9 * cone->sizeAt(p));
        // The point is projected here from the plot's angles and origin, and must land on the spot
        // where the drawing put its dot.
        const geometry::Image image = geometry::project(p, c);
        const geometry::SurfacePoint at = geometry::surfacePoint(origin, image.M, image.N);
        QCOMPARE(dots[i].x1, at.x);
        QCOMPARE(dots[i].y1, at.y);
        QCOMPARE(dots[i].penWidth, render::kSectionDotPenWidth);
    }

    // The true shape, in the plane's (u, v), on the section's equation.
    const std::optional<conics::Section> cut = conics::section(render::coneOf(plot), render::planeOf(plane));
    QVERIFY(cut);
    // The braces make a view of one plot from a pointer and a count, so the plot has to live
    // through the call.
    const std::vector<QPolygonF> shape = output::sectionShape({&plot, 1}, plane);
    QVERIFY(!shape.empty());
    for (const QPolygonF &polygon : shape) {
        for (const QPointF &uv : polygon)
            QVERIFY(std::abs(cut->equation.at(uv.x(), uv.y())) <= 1e-9 * cut->equation.sizeAt(uv.x(), uv.y()));
    }

    const std::vector<Op> outline = inColour(s.lines(), render::kSectionOutlineColour);
    // A plane cuts a box in a polygon of at least three sides, so fewer lines could not close the
    // outline.
    QVERIFY(outline.size() >= 3);
    QCOMPARE(outline.front().penWidth, render::kSectionOutlinePenWidth);
    const std::optional<render::ModelBox> box = render::drawnBox(plot);
    QVERIFY(box);
    for (const geometry::ModelPoint &p : render::outlineInBox(*box, render::planeOf(plane))) {
        const double off = (p.X - frame.origin.X) * frame.normal.X + (p.Y - frame.origin.Y) * frame.normal.Y
                           + (p.Z - frame.origin.Z) * frame.normal.Z;
        // Within 1e-9 of the box's size: a parabola's reaches far out.
        const double size = std::max({1.0, std::abs(p.X), std::abs(p.Y), std::abs(p.Z)});
        QVERIFY2(std::abs(off) < 1e-9 * size, qPrintable(QString::number(off)));
        // The corners must keep to the height of the drawn box, give or take rounding.
        QVERIFY(p.Z >= box->low.Z - 1e-9 && p.Z <= box->high.Z + 1e-9);
    }
}

// Equations are scaled to make the right side 1 where they can be, and numbers are given to four
// significant figures: 16/(9 · 25²) = 0.0028444 is written 0,002844, and 0.8660 loses its zero as
// 0,866. A row may leave out the equation, which the test then checks by the count of lines.
void TestSection::readoutNamesTheSection_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("theta");
    QTest::addColumn<bool>("aboutX");
    QTest::addColumn<QStringList>("lines");
    const int E = int(Figure::Ellipse), H = int(Figure::Hyperbola), P = int(Figure::Parabola);
    // z = 10 on x²/30² + y²/15² = (1 − z/30)²: u²/400 + v²/100 = 1, e = √(1 − 15²/30²).
    QTest::newRow("level, ellipse") << E << 30.0 << 15.0 << 30.0 << 10.0 << 0.0 << false
                                    << QStringList{"Sezione  h = 10  θ = 0°  asse y", "ellisse  e = 0,866",
                                                   "0,0025u² + 0,01v² = 1"};
    // About x, u runs along y.
    QTest::newRow("level, ellipse, about x")
        << E << 30.0 << 15.0 << 30.0 << 10.0 << 0.0 << true
        << QStringList{"Sezione  h = 10  θ = 0°  asse x", "ellisse  e = 0,866", "0,01u² + 0,0025v² = 1"};
    // At h = 0 the plane is the base itself: 1/20² = 0.0025 for both squares. Equal axes are named
    // as a circle, not as an ellipse with e = 0.
    QTest::newRow("level, circle") << E << 20.0 << 20.0 << 40.0 << 0.0 << 0.0 << false
                                   << QStringList{"Sezione  h = 0  θ = 0°  asse y", "circonferenza  e = 0",
                                                  "0,0025u² + 0,0025v² = 1"};
    // The circular cone of half-angle 45°: e = cos β / cos 45°, β = 90° − θ;
    // at θ = 45° the plane runs along a generator: (u²/2 + v²) = (20 − u/√2)².
    QTest::newRow("circular cone, 30°") << E << 30.0 << 30.0 << 30.0 << 10.0 << 30.0 << false
                                        << QStringList{"Sezione  h = 10  θ = 30°  asse y", "ellisse  e = 0,7071"};
    // The u²/2 on both sides cancels and leaves v² = 400 − 28.28u; divided by 400 this is 0.0025v²
    // + 0.07071u = 1.
    QTest::newRow("circular cone, the generator's angle")
        << E << 30.0 << 30.0 << 30.0 << 10.0 << 45.0 << false
        << QStringList{"Sezione  h = 10  θ = 45°  asse y", "parabola  e = 1", "0,0025v² + 0,07071u = 1"};
    // e = cos 30° / cos 45° = 0.8660 / 0.7071 = 1.2247, past 1 and so a hyperbola.
    QTest::newRow("circular cone, 60°") << E << 30.0 << 30.0 << 30.0 << 10.0 << 60.0 << false
                                        << QStringList{"Sezione  h = 10  θ = 60°  asse y", "iperbole  e = 1,225"};
    // A circular cone is the same all round, so neither the sign of the angle nor the axis changes
    // e. The angle's minus is the plain hyphen, while the equations use the longer minus sign.
    QTest::newRow("circular cone, the other way")
        << E << 30.0 << 30.0 << 30.0 << 10.0 << -45.0 << true
        << QStringList{"Sezione  h = 10  θ = -45°  asse x", "parabola  e = 1"};
    // Through the apex (0, 0, 30).
    QTest::newRow("apex, level") << E << 30.0 << 30.0 << 30.0 << 30.0 << 0.0 << false
                                 << QStringList{"Sezione  h = 30  θ = 0°  asse y", "un punto  e = 0", "u² + v² = 0"};
    // Through the apex the parabola shrinks to the one generator the plane touches; e still
    // depends on the angle alone and stays 1.
    QTest::newRow("apex, along a generator") << E << 30.0 << 30.0 << 30.0 << 30.0 << 45.0 << false
                                             << QStringList{"Sezione  h = 30  θ = 45°  asse y", "una retta  e = 1"};
    // The hyperbola of the 60° row becomes a pair of lines here, with the same e.
    QTest::newRow("apex, steep") << E << 30.0 << 30.0 << 30.0 << 30.0 << 60.0 << false
                                 << QStringList{"Sezione  h = 30  θ = 60°  asse y", "due rette  e = 1,225"};
    // u²/25² − v²/20² = (3/4)², e = √(1 + 20²/25²).
    QTest::newRow("level, hyperbola") << H << 25.0 << 20.0 << 40.0 << 10.0 << 0.0 << false
                                      << QStringList{"Sezione  h = 10  θ = 0°  asse y", "iperbole  e = 1,281",
                                                     "0,002844u² − 0,004444v² = 1"};
    // v² = 2 · 10 · u.
    QTest::newRow("level, parabola") << P << 10.0 << 0.0 << 40.0 << 0.0 << 0.0 << false
                                     << QStringList{"Sezione  h = 0  θ = 0°  asse y", "parabola  e = 1",
                                                    "v² − 20u = 0"};
    // No cone: the plane alone.
    QTest::newRow("no height") << E << 30.0 << 15.0 << 0.0 << 0.0 << 0.0 << false
                               << QStringList{"Sezione  h = 0  θ = 0°  asse y"};
}

void TestSection::readoutNamesTheSection()
{
    QFETCH(int, figure);
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(double, h);
    QFETCH(double, theta);
    QFETCH(bool, aboutX);
    QFETCH(QStringList, lines);
    const lesson::Plot plot = plotOf(Figure(figure), q, m, p);
    // The locale is given, so the decimal commas expected do not depend on the machine the test
    // runs on.
    const QStringList readout = output::sectionReadout({&plot, 1}, lesson::SectionPlane{h, theta, aboutX},
                                                       QLocale(QLocale::Italian));
    // The lines given; where the table leaves the equation out, the count.
    QCOMPARE(readout.mid(0, lines.size()), lines);
    // With p at zero there is no cone to cut and the plane's own line stands alone; otherwise the
    // name and the equation follow it.
    QCOMPARE(readout.size(), p == 0.0 ? 1 : 3);
    // Both are needed, a plane and a plot: lacking either, the readout is empty and not a heading
    // without content.
    QVERIFY(output::sectionReadout({&plot, 1}, std::nullopt).isEmpty());
    QVERIFY(output::sectionReadout({}, lesson::SectionPlane{}).isEmpty());
}

void TestSection::lessonFileKeepsThePlane()
{
    lesson::LessonFile file;
    file.plots = {plotOf(Figure::Ellipse, 30, 15, 30)};
    // No plane means no key in the file, not a key with an empty value, and reading such a file
    // gives no plane back.
    const QByteArray without = lesson::lessonToJson(file);
    QVERIFY(!without.contains("sezione"));
    const lesson::ReadResult none = lesson::parseLesson(without, QStringLiteral("a.cono"));
    QVERIFY(none.lesson);
    QVERIFY(!none.lesson->section);

    // Both numbers are exact in binary and the axis is not the one a default plane might hide, so
    // the comparison after reading can ask for equality.
    file.section = lesson::SectionPlane{12.5, -33.25, true};
    const QByteArray with = lesson::lessonToJson(file);
    QVERIFY(with.contains("\"sezione\""));
    const lesson::ReadResult read = lesson::parseLesson(with, QStringLiteral("a.cono"));
    QVERIFY2(read.lesson, qPrintable(read.error));
    QCOMPARE(read.lesson->section, file.section);
}

// Each row breaks one thing and leaves the rest valid, so the error can only be about that.
void TestSection::lessonFileRefusesABrokenPlane_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("error");
    QTest::newRow("not an object") << QByteArray("5") << "«sezione» non è un oggetto JSON ({ ... }).";
    QTest::newRow("no height") << QByteArray(R"({"angolo": 0, "asse": "y"})")
                               << "«sezione»: «quota» non è un numero da −1000000 a 1000000.";
    QTest::newRow("too steep") << QByteArray(R"({"quota": 1, "angolo": 91, "asse": "y"})")
                               << "«sezione»: «angolo» non è un numero da −90 a 90.";
    QTest::newRow("another axis") << QByteArray(R"({"quota": 1, "angolo": 9, "asse": "z"})")
                                  << "«sezione»: «asse» non è \"y\" o \"x\".";
}

void TestSection::lessonFileRefusesABrokenPlane()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, error);
    // The section is set into a lesson that is otherwise complete, with no plots, so nothing else
    // gives cause to refuse it.
    const QByteArray text = R"({"formato": "cono-assonometria-lezione", "versione": 2, "sezione": )" + section
                            + R"(, "disegni": []})";
    const lesson::ReadResult read = lesson::parseLesson(text, QStringLiteral("a.cono"));
    // The whole lesson is refused; it is not opened with the plane left out.
    QVERIFY(!read.lesson);
    // Just the end is compared, which leaves the message free to begin with other words.
    QVERIFY2(read.error.endsWith(error), qPrintable(read.error));
}

// Set, changed and taken away, each is one step; a live change, however
// many moves it makes, is one.
void TestSection::eachChangeIsOneStep()
{
    // Declared before the editor, which works on it, so that it also outlives the editor. No
    // window takes part in this test.
    lesson::Lesson l;
    editing::LessonEditor editor(l);
    const lesson::SectionPlane first{10, 20, false};
    editor.setSection(first);
    QCOMPARE(l.section(), first);
    QCOMPARE(editor.undoStack().count(), 1);
    QCOMPARE(editor.undoStack().undoText(), QStringLiteral("sezione"));
    // Setting the plane that is already there adds no step, so an undo has always something to
    // show for it.
    editor.setSection(first);
    QCOMPARE(editor.undoStack().count(), 1);

    // The five moves take h from 11 to 15 and are gathered into one step.
    for (int i = 1; i <= 5; ++i)
        editor.changeSection({10.0 + i, 20, false});
    // Closes the live change; the next changeSection() then opens a step of its own instead of
    // joining this one.
    editor.endSectionChange();
    QCOMPARE(editor.undoStack().count(), 2);
    editor.changeSection({16, 21, false});
    QCOMPARE(editor.undoStack().count(), 3);
    // Undone while the change to 16 is still open. It goes back to 15, where the closed change
    // ended.
    editor.undo();
    QCOMPARE(l.section(), (lesson::SectionPlane{15, 20, false}));
    // From 15 straight to the first plane at 10: the heights in between are not kept.
    editor.undo();
    QCOMPARE(l.section(), first);

    // Within the limits.
    editor.setSection(lesson::SectionPlane{10, 120, true});
    // An angle past the limit is not refused but brought to it, 120 to 90.
    QCOMPARE(l.section()->theta, 90.0);
    // A height that is not a number is refused whole. The refused plane has the angle 0, so
    // reading 90 shows that the earlier plane is still there.
    editor.setSection(lesson::SectionPlane{std::nan(""), 0, false});
    QCOMPARE(l.section()->theta, 90.0);

    editor.setSection(std::nullopt);
    QVERIFY(!l.section());
    QCOMPARE(editor.undoStack().undoText(), QStringLiteral("sezione tolta"));
    // What comes back is the plane as it was kept, at 90, not at the 120 asked for.
    editor.undo();
    QCOMPARE(l.section(), (lesson::SectionPlane{10, 90, true}));
    editor.redo();
    QVERIFY(!l.section());
}

void TestSection::windowDrawsAndExportsTheSection()
{
    Cutting t;
    const lesson::SectionPlane plane{10, 20, false};
    t.answer(plane);
    QCOMPARE(t.section(), plane);
    QCOMPARE(t.steps(), 1);
    QCOMPARE(t.f4.undoAction->text(), QStringLiteral("Annulla sezione"));

    // Drawn again: the plot, then the section over it.
    const lesson::Plot &last = t.program->lesson().plots().back();
    const std::vector<Op> dots = inColour(t.recording.points(), render::kSectionDotColour);
    const render::SectionShapes shapes = render::sectionShapes(last, plane);
    // As many dots recorded as computed, so they have not been drawn twice over.
    QCOMPARE(dots.size(), shapes.dots.size());
    QCOMPARE(dots.back().x1, shapes.dots.back().x);
    // The last operation is a dot, so the outline comes before the dots and nothing is painted
    // over them.
    QCOMPARE(t.recording.ops().back().colour, render::kSectionDotColour);

    // Every way out: the vectors and the readout.
    const output::Source source = t.f4.figureSource();
    // The source carries the plane for the drawing and, in its overlay, the finished lines of the
    // readout.
    QCOMPARE(source.section, plane);
    QCOMPARE(source.overlay.section.size(), 3);
    QCOMPARE(source.overlay.section.front(), QStringLiteral("Sezione  h = 10  θ = 20°  asse y"));
    // The layers hold paper colours, not the screen's, so the dot colour is converted before it is
    // looked for. The dots are added up, as they may be spread over several layers.
    const std::optional<std::vector<output::VectorLayer>> layers = output::figureLayers(source);
    QVERIFY(layers);
    std::size_t vectorDots = 0;
    for (const output::VectorLayer &layer : *layers) {
        if (layer.colour == output::paperColour(render::kSectionDotColour))
            vectorDots += layer.points.size();
    }
    QVERIFY(vectorDots > 50);
    // The readout in the image's top right corner, outlined in its colour.
    const QImage image = output::image(source);
    // One pixel in the outline's colour is enough, and both loops stop at it.
    bool outlined = false;
    for (int y = 0; y < 40 && !outlined; ++y) {
        for (int x = image.width() - 40; x < image.width() && !outlined; ++x)
            outlined = image.pixel(x, y * int(image.devicePixelRatio()))
                       == output::paperColour(render::kSectionOutlineColour);
    }
    QVERIFY(outlined);
    // The A4 page, as the window's "Salva immagine..." writes a PDF.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("pagina.pdf"));
    // An empty string means that the page was written.
    QCOMPARE(output::savePage(pdf, output::pageLayout(), 300, source), QString());
    QProcess words;
    words.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // pdftotext is a separate program: where it is not installed or fails, the check of the page's
    // words is skipped and the test goes on.
    if (words.waitForFinished(20000) && words.exitCode() == 0) {
        const QString text = QString::fromUtf8(words.readAllStandardOutput());
        // Extracting text may fold the double spaces into single ones, so both forms are accepted.
        QVERIFY2(text.contains(QStringLiteral("Sezione h = 10 θ = 20° asse y"))
                     || text.contains(QStringLiteral("Sezione  h = 10  θ = 20°  asse y")),
                 qPrintable(text));
    }
    // TikZ writes the readout as text of its own, in pdfLaTeX's terms.
    const QByteArray tikz = output::tikzPicture(source, 12.0);
    // TeX folds runs of spaces, so each is written as a backslash and a space to keep the gaps; θ
    // and ° need math mode, which \ensuremath gives inside plain text.
    QVERIFY(tikz.contains("{Sezione\\ \\ h\\ =\\ 10\\ \\ \\ensuremath{\\theta}\\ =\\ 20\\ensuremath{^\\circ}"));
    QVERIFY(tikz.contains("u\\ensuremath{^2}"));

    // Taken away: drawn again without it, and back with undo.
    t.recording.reset();
    t.answer(std::nullopt);
    QVERIFY(!t.section());
    // The recording was emptied just before, so a dot found here could only come from the new
    // drawing.
    QVERIFY(inColour(t.recording.points(), render::kSectionDotColour).empty());
    QVERIFY(t.f4.figureSource().overlay.section.isEmpty());
    t.recording.reset();
    // Undone on the editor, not through the window's action: the window has to redraw because the
    // lesson changed.
    t.program->editor().undo();
    QCOMPARE(t.section(), plane);
    QCOMPARE(inColour(t.recording.points(), render::kSectionDotColour).size(), shapes.dots.size());
}

// Alt and the arrows: each press a move, the key held a change of one step.
void TestSection::keysMoveThePlaneAsOneStepAKey()
{
    Cutting t;
    // The key goes to the widget that has the focus, as a user's would, and to the window itself
    // when none has it.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &t.f4;
    // Without a section the keys do nothing.
    QTest::keyClick(target, Qt::Key_Right, Qt::AltModifier);
    QVERIFY(!t.section());
    QCOMPARE(t.steps(), 0);

    t.answer(lesson::SectionPlane{10, 0, false});
    // An arrow alone moves by 1 and with Shift by more: the angle goes 0, 1, then 1 − 15 = −14;
    // the height goes 10, 11, then 11 − 10 = 1.
    QTest::keyClick(target, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(t.section()->theta, 1.0);
    QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(t.section()->theta, -14.0);
    QTest::keyClick(target, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(t.section()->h, 11.0);
    QTest::keyClick(target, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(t.section()->h, 1.0);
    // One for the answer and one for each of the four keys pressed and released.
    QCOMPARE(t.steps(), 5);

    // Held down: the presses repeat, and the release ends the one step.
    for (int i = 0; i < 4; ++i)
        QTest::keyPress(target, Qt::Key_Up, Qt::AltModifier);
    // The plane follows while the key is down: four presses without a release take h from 1 to 5.
    QCOMPARE(t.section()->h, 5.0);
    QTest::keyRelease(target, Qt::Key_Up, Qt::AltModifier);
    // The four presses add one step between them.
    QCOMPARE(t.steps(), 6);
    QTest::keyClick(target, Qt::Key_Up, Qt::AltModifier);
    // The release closed the step, so the same key pressed again starts a new one instead of
    // extending it.
    QCOMPARE(t.steps(), 7);
    // The first undo takes back the single press, from 6 to 5, the second the whole held key, from
    // 5 to 1.
    t.program->editor().undo();
    t.program->editor().undo();
    QCOMPARE(t.section()->h, 1.0);
}

namespace {

// Reads the rows as 32-bit pixels, so the image must be in such a format; the callers convert to
// RGB32. That format leaves the alpha byte without meaning, so it is filled in before the
// comparison, and the colour passed must be opaque.
bool hasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] | 0xff000000u) == colour)
                return true;
        }
    }
    return false;
}

// Settles after the event, so that the frame it causes is drawn before the picture is read.
void mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
    testsupport::settle();
}

} // namespace

// A drag turns the last plot frame by frame: its section turns with it.
void TestSection::dragTurnsThePlaneWithThePlot()
{
    // The plain session and not Cutting: this test looks at the pixels of the window's own
    // surface, which Cutting replaces with the recording one.
    testsupport::PlotSession t;
    t.plot({Figure::Ellipse, 30, 15, 30, 45, 45});
    t.program->editor().setSection(lesson::SectionPlane{10, 20, false});
    testsupport::settle();
    QWidget *surface = t.f4.surfaceWidget();
    const QImage before = t.f4.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32);
    QVERIFY(hasColour(before, render::kSectionDotColour));
    // Taken away and back by undo: the drawing kept for each is its own.
    t.program->editor().setSection(std::nullopt);
    testsupport::settle();
    QVERIFY(
        !hasColour(t.f4.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32), render::kSectionDotColour));
    t.program->editor().undo();
    testsupport::settle();
    QVERIFY(
        hasColour(t.f4.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32), render::kSectionDotColour));
    const QPoint from(900, 500);
    mouse(surface, QEvent::MouseButtonPress, from);
    // Moves of 20, 40, 60 and 80 to the right, with the button still down afterwards, so the
    // picture taken next is a live frame.
    for (int i = 1; i <= 4; ++i)
        mouse(surface, QEvent::MouseMove, from + QPoint(20 * i, 0));
    QVERIFY(t.f4.isDragging());
    const QImage during = t.f4.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32);
    // The picture must have changed, or the dots found in it might be those from before the drag.
    QVERIFY(during != before);
    QVERIFY(hasColour(during, render::kSectionDotColour));
    mouse(surface, QEvent::MouseButtonRelease, from + QPoint(80, 0));
    QVERIFY(
        hasColour(t.f4.surfaceWidget()->picture().convertToFormat(QImage::Format_RGB32), render::kSectionDotColour));
    // The plane is kept in the model's terms, so turning the plot changes how it looks but not its
    // height, angle or axis.
    QCOMPARE(t.program->lesson().section(), (lesson::SectionPlane{10, 20, false}));
}

// With no section, as before it came: no dots or lines of its colours, no
// readout, nothing in the figure or the lesson file, the overlay hidden.
void TestSection::withoutASectionNothingChanges()
{
    Cutting t;
    t.recording.reset();
    // Undoing and redoing the ellipse makes the window draw it again on the emptied recording,
    // with the lesson ending as it began.
    t.program->editor().undo();
    t.program->editor().redo();
    testsupport::settle();
    // With nothing recorded the loop below would pass without having checked a thing.
    QVERIFY(!t.recording.ops().empty());
    for (const Op &op : t.recording.ops()) {
        QVERIFY(op.colour != render::kSectionDotColour);
        QVERIFY(op.colour != render::kSectionOutlineColour);
    }
    const output::Source source = t.f4.figureSource();
    QVERIFY(!source.section);
    QVERIFY(source.overlay.section.isEmpty());
    QVERIFY(!source.overlay.showsAnything());
    QVERIFY(!lesson::lessonToJson(lesson::lessonFileOf(t.program->lesson())).contains("sezione"));
    const auto *overlay = t.f4.findChild<view::OverlayWidget *>();
    // The overlay widget exists even so; it must be hidden and not merely empty.
    QVERIFY(overlay && !overlay->isVisible());
}

QTEST_MAIN(TestSection)
#include "tst_section.moc"

#include "plot/form4.h"

#include "app/program.h"
#include "calibration/form2.h"
#include "geometry/angles.h"
#include "geometry/coloursequence.h"
#include "geometry/projection.h"
#include "geometry/sampling.h"
#include "parameters/form3.h"
#include "surface/surfacewidget.h"

#include <QPushButton>
#include <QRadioButton>

using namespace ui::layout;

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.name = "Command1", .kind = Kind::PushButton, .caption = "RIPRENDI",
     .left = 960,  .top = 720,  .width = 1695, .height = 615},
    {.name = "Command2", .kind = Kind::PushButton, .caption = "Cancella e riprendi",
     .left = 3000, .top = 720,  .width = 1695, .height = 615},
    {.name = "Command3", .kind = Kind::PushButton, .caption = "ESCI",
     .left = 960,  .top = 1800, .width = 1695, .height = 615},
};
// clang-format on

const char *const kFocusOrder[] = {"Command3", "Command2", "Command1"};

const WindowLayout kWindow = {
    .caption = "Form4",
    .clientWidth = 10605,
    .clientHeight = 6780,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
    .accessibleDescription = "Disegno del tronco di cono in assonometria",
};

} // namespace

Form4::Form4(app::Program &program)
    : FormBase(program, kWindow)
    , Command1(controls().get<QPushButton>("Command1"))
    , Command2(controls().get<QPushButton>("Command2"))
    , Command3(controls().get<QPushButton>("Command3"))
    , m_program(program)
{
    setSurfaceWidget(new surface::SurfaceWidget(/*persistent=*/true, this));
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
}

bool Form4::parametersAreNumbers() const
{
    return PQ.hasNumber() && PM.hasNumber() && PP.hasNumber() && AA.hasNumber() && AB.hasNumber();
}

void Form4::Form_Activate()
{
    P1 = geometry::degreesToRadiansFactor();
    const Form3 &parameters = program().form3();
    PQ = parameters.PQ;
    PM = parameters.PM;
    PP = parameters.PP;
    AA = parameters.AA;
    AB = parameters.AB;
    // Brought to the front right after a failed read: no plot, and the
    // colour stays for the next one.
    if (!parametersAreNumbers())
        return;

    const plot::Coefficients c = plot::coefficients(P1, AA.value(), AB.value());
    CA = c.CA;
    SA = c.SA;
    CB = c.CB;
    SB = c.SB;

    // The scale: centimetres, 200 units across and Incr x 200 down, in
    // single precision; the origin's image from the values read back.
    surface::Surface &s = drawingSurface();
    s.selectUnit(surface::ScaleUnit::Centimetre);
    s.setPenWidth(plot::kLinePenWidth);
    s.setUserWidth(plot::kPlotWidth);
    s.setUserHeight(float(program().form2().Incr * double(s.UserWidth())));
    const plot::Origin origin = plot::originOf(s.UserWidth(), s.UserHeight());
    CX = origin.CX;
    CY = origin.CY;

    // The axes run to the image of the model point (CX, CY, 0).
    X = double(CX);
    Y = double(CY);
    Z = 0.0;
    TRASFORM();
    for (const plot::Segment &line : plot::axisLines(origin, {M, N})) {
        if (plot::isFinite(line))
            s.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y, surface::kBlack);
    }

    CALCOLA();
}

void Form4::CALCOLA()
{
    Form3 &parameters = program().form3();
    parameters.Miocolor = geometry::nextColourIndex(parameters.Miocolor);
    Miocolor = parameters.Miocolor;

    plot::SurfaceRun run;
    run.figure = plot::chosenFigure(parameters.Option1->isChecked(), parameters.Option2->isChecked(),
                                    parameters.Option3->isChecked());
    run.PQ = PQ.value();
    run.PM = PM.value();
    run.PP = PP.value();
    run.coefficients = {CA, SA, CB, SB};
    run.origin = {CX, CY};
    run.P1 = P1;

    // The base level (I = 0) in dots of pen width 4 in the foreground
    // colour, the other levels in dots of pen width 2 in the palette colour.
    surface::Surface &s = drawingSurface();
    const QRgb colour = surface::PaletteColour(Miocolor).value_or(surface::kBlack);
    const auto plotPoint = [&](const plot::Projected &p, int I) {
        if (p.fate != plot::Fate::Plotted)
            return;
        if (I < 1) {
            s.setPenWidth(plot::kBasePenWidth);
            s.PlotPoint(p.at.x, p.at.y);
            s.setPenWidth(plot::kLinePenWidth);
        } else {
            s.PlotPoint(p.at.x, p.at.y, colour);
        }
    };
    s.setPenWidth(plot::kLinePenWidth);
    plot::walkSurface(run, [&](const plot::Sample &sample) {
        plotPoint(sample.first, sample.I);
        plotPoint(sample.mirror, sample.I);
    });
}

void Form4::TRASFORM()
{
    const plot::Image image = plot::project({X, Y, Z}, {CA, SA, CB, SB});
    M = image.M;
    N = image.N;
}

void Form4::Command1_Click()
{
    program().show(program().form3());
}

void Form4::Command2_Click()
{
    drawingSurface().Clear();
    program().show(program().form3());
}

void Form4::Command3_Click()
{
    program().end();
}

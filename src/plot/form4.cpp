#include "plot/form4.h"

#include "app/angles.h"
#include "app/program.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/projection.h"
#include "plot/sampling.h"
#include "surface/surfacewidget.h"

#include <QPushButton>
#include <QRadioButton>

using namespace app::layout;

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
    P1 = app::degreesToRadiansFactor();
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

    surface::Surface &s = drawingSurface();
    const plot::Origin origin = plot::setPlotScale(s, program().form2().Incr);
    CX = origin.CX;
    CY = origin.CY;

    X = double(CX);
    Y = double(CY);
    const plot::AxisEnds ends = plot::axisEnds(origin, c);
    M = ends.image.M;
    N = ends.image.N;
    plot::drawAxes(s, origin, ends);

    CALCOLA();
}

void Form4::CALCOLA()
{
    if (!parametersAreNumbers())
        return;
    Form3 &parameters = program().form3();
    parameters.Miocolor = plot::nextColourIndex(parameters.Miocolor);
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

    const QRgb colour = surface::PaletteColour(Miocolor).value_or(surface::kBlack);
    if (const auto last = plot::plotSurface(drawingSurface(), run, colour)) {
        X = last->model.X;
        Y = last->model.Y;
        Z = last->model.Z;
        M = last->image.M;
        N = last->image.N;
    }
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

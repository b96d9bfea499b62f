#include "parameters/form3.h"

#include "app/program.h"
#include "docs/documentpanel.h"
#include "plot/form4.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace app::layout;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr FontSpec kLabelFont{app::Typeface::MsSansSerif, 12.0, false};

// clang-format off
const ControlSpec kControls[] = {
    {.name = "Label1",   .kind = Kind::Label,        .caption = "IMPOSTARE I VALORI DELLE COSTANTI",
     .left = 6720,  .top = 360,  .width = 6135, .height = 375,
     .font = FontSpec{app::Typeface::MsSansSerif, 13.5, true}, .textColour = kRed},
    {.name = "Frame1",   .kind = Kind::Frame,        .caption = "Valori PROSPETTICI solo ASSONOMETRICI",
     .left = 360,   .top = 1200, .width = 4455, .height = 2655},
    {.name = "Label8",   .kind = Kind::Label,        .caption = "Angolo (alfa) in gradi- longitudine dell'osservatore ",
     .left = 480,   .top = 600,  .width = 2055, .height = 495, .container = "Frame1"},
    {.name = "Text6",    .kind = Kind::TextBox,      .caption = "45",
     .left = 3240,  .top = 600,  .width = 615,  .height = 495, .container = "Frame1"},
    {.name = "Label9",   .kind = Kind::Label,        .caption = "Angolo (beta) in gradi- latitudine dell'osservatore",
     .left = 480,   .top = 1440, .width = 2055, .height = 495, .container = "Frame1"},
    {.name = "Text7",    .kind = Kind::TextBox,      .caption = "45",
     .left = 3240,  .top = 1440, .width = 615,  .height = 495, .container = "Frame1"},
    {.name = "Frame2",   .kind = Kind::Frame,        .caption = "Scelta della Figura",
     .left = 5160,  .top = 1440, .width = 1575, .height = 2415},
    {.name = "Option1",  .kind = Kind::OptionButton, .caption = "Ellisse",
     .left = 120,   .top = 360,  .width = 1095, .height = 495, .container = "Frame2"},
    {.name = "Option2",  .kind = Kind::OptionButton, .caption = "Iperbole",
     .left = 120,   .top = 1080, .width = 1095, .height = 495, .container = "Frame2"},
    {.name = "Option3",  .kind = Kind::OptionButton, .caption = "Parabola",
     .left = 120,   .top = 1800, .width = 1095, .height = 375, .container = "Frame2"},
    {.name = "Label2",   .kind = Kind::Label,        .caption = "Parametro (q)  asse x",
     .left = 7440,  .top = 1320, .width = 2895, .height = 375, .font = kLabelFont},
    {.name = "Label5",   .kind = Kind::Label,        .caption = "Parametro Parabola",
     .left = 7440,  .top = 1320, .width = 2895, .height = 495, .font = kLabelFont, .visible = false},
    {.name = "Text1",    .kind = Kind::TextBox,      .caption = "30",
     .left = 10320, .top = 1320, .width = 735,  .height = 495},
    {.name = "Label3",   .kind = Kind::Label,        .caption = "Parametro (m)  asse y",
     .left = 7440,  .top = 2280, .width = 2895, .height = 375, .font = kLabelFont},
    {.name = "Text2",    .kind = Kind::TextBox,      .caption = "15",
     .left = 10320, .top = 2160, .width = 735,  .height = 495},
    {.name = "Label4",   .kind = Kind::Label,        .caption = "Parametro (p)  asse z",
     .left = 7440,  .top = 3120, .width = 2895, .height = 375, .font = kLabelFont},
    {.name = "Text3",    .kind = Kind::TextBox,      .caption = "30",
     .left = 10320, .top = 3000, .width = 735,  .height = 495},
    {.name = "Command1", .kind = Kind::PushButton,   .caption = "ESCI",
     .left = 6120,  .top = 4560, .width = 1935, .height = 735},
    {.name = "Command2", .kind = Kind::PushButton,   .caption = "         AVANTI           (attendere)",
     .left = 9000,  .top = 4560, .width = 1935, .height = 735},
    {.name = "OLE1",     .kind = Kind::DocumentPanel, .caption = "",
     .left = 330,   .top = 5850, .width = 10815, .height = 2175},
};
// clang-format on

const char *const kFocusOrder[] = {"Text1", "Text2", "Text3", "Command2", "Command1",
                                   "Text6", "Text7", "OLE1",  "Option1",  "Option2", "Option3"};

const WindowSpec kWindow = {
    .caption = "Form3",
    .clientWidth = 13410,
    .clientHeight = 8925,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace

Form3::Form3(app::Program &program)
    : FormBase(program, kWindow)
    , Label1(controls().get<QLabel>("Label1"))
    , Frame1(controls().get<QGroupBox>("Frame1"))
    , Label8(controls().get<QLabel>("Label8"))
    , Text6(controls().get<QLineEdit>("Text6"))
    , Label9(controls().get<QLabel>("Label9"))
    , Text7(controls().get<QLineEdit>("Text7"))
    , Frame2(controls().get<QGroupBox>("Frame2"))
    , Option1(controls().get<QRadioButton>("Option1"))
    , Option2(controls().get<QRadioButton>("Option2"))
    , Option3(controls().get<QRadioButton>("Option3"))
    , Label2(controls().get<QLabel>("Label2"))
    , Label5(controls().get<QLabel>("Label5"))
    , Text1(controls().get<QLineEdit>("Text1"))
    , Label3(controls().get<QLabel>("Label3"))
    , Text2(controls().get<QLineEdit>("Text2"))
    , Label4(controls().get<QLabel>("Label4"))
    , Text3(controls().get<QLineEdit>("Text3"))
    , Command1(controls().get<QPushButton>("Command1"))
    , Command2(controls().get<QPushButton>("Command2"))
    , OLE1(controls().get<docs::DocumentPanel>("OLE1"))
{
    OLE1->setDocument(docs::Document::HelpNote);
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
}

void Form3::Form_Activate()
{
    // The parameter window is still to be completed.
}

void Form3::Command1_Click()
{
    program().end();
}

void Form3::Command2_Click()
{
    // Still to be completed: reading and checking the entries.
    program().show(program().form4());
}

/*
 * Lets the user move a scroll bar until a test circle looks round, and stores the height-to-width
 * ratio found that way in the lesson through the editor. Activation sets a starting ratio and
 * draws; each scroll change stores another ratio and draws again, with COORDINATE fixing scale and
 * centre before TRACCIA plots the circle. The window keeps no copy of the ratio: the text box, the
 * scale and the check before going on read it back through Incr().
 */
#include "calibration/form2.h"

#include <QCoreApplication>

#include "editing/lessoneditor.h"
#include "common/colours.h"
#include "geometry/angles.h"
#include "geometry/calibration.h"
#include "numbers/numbertext.h"
#include "surface/surfacewidget.h"
#include "ui/messagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

using namespace ui::layout;

namespace {

using common::kRed;

// clang-format off
const ControlLayout kControls[] = {
    {.name = "Label1",   .kind = Kind::Label,      .caption = QT_TRANSLATE_NOOP("Layout", "Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"),
     .left = 360,  .top = 240,  .width = 9135, .height = 495,
     .font = FontSetting{Typeface::MsSansSerif, 13.5, false}, .textColour = kRed},
    {.name = "HScroll1", .kind = Kind::HScrollBar, .caption = "",
     .left = 480,  .top = 1080, .width = 5895, .height = 255,
     .scroll = ScrollSetting{.minimum = 1, .maximum = 30, .value = 1, .smallChange = 1, .largeChange = 1},
     .accessibleName = QT_TRANSLATE_NOOP("Layout", "Rapporto altezza/larghezza dello schermo"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Spostare la barra finché la figura di prova risulta una circonferenza")},
    {.name = "Command2", .kind = Kind::PushButton, .caption = QT_TRANSLATE_NOOP("Layout", "KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA"),
     .left = 360,  .top = 1560, .width = 6255, .height = 735},
    {.name = "Text1",    .kind = Kind::TextBox,    .caption = "Text1",
     .left = 360,  .top = 2880, .width = 735,  .height = 375,
     .accessibleName = QT_TRANSLATE_NOOP("Layout", "Rapporto altezza/larghezza impostato")},
    {.name = "Command1", .kind = Kind::PushButton, .caption = QT_TRANSLATE_NOOP("Layout", "OK - continua"),
     .left = 3120, .top = 2880, .width = 1575, .height = 615},
    {.name = "Command3", .kind = Kind::PushButton, .caption = QT_TRANSLATE_NOOP("Layout", "ESCI"),
     .left = 360,  .top = 4080, .width = 1695, .height = 615},
};
// clang-format on

const char *const kFocusOrder[] = {"HScroll1", "Text1", "Command1", "Command2", "Command3"};

// The focus order differs from the table's: the text box and "OK - continua" come before the
// instruction button, and Label1 is left out.
const WindowLayout kWindow = {
    .caption = "Form2",
    .clientWidth = 9855,
    .clientHeight = 6840,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
    .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Calibrazione dello schermo"),
};

} // namespace

// The base class is initialised first and builds the controls from kWindow, so the members can
// then be looked up by name. Each name and type asked for here has to match an entry in kControls.
Form2::Form2(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor)
    : FormBase(host, kWindow)
    , Label1(controls().get<QLabel>("Label1"))
    , HScroll1(controls().get<QScrollBar>("HScroll1"))
    , Command2(controls().get<QPushButton>("Command2"))
    , Text1(controls().get<QLineEdit>("Text1"))
    , Command1(controls().get<QPushButton>("Command1"))
    , Command3(controls().get<QPushButton>("Command3"))
    , m_navigation(navigation)
    , m_editor(editor)
{
    // Set before the handlers are connected, because they draw through drawingSurface().
    setSurfaceWidget(new surface::SurfaceWidget(/*persistent=*/false, this));
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { whileRunning([this] { HScroll1_Change(); }); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
}

const lesson::Lesson &Form2::lesson() const
{
    return m_editor.lesson();
}

double Form2::Incr() const
{
    return lesson().ratio();
}

void Form2::Form_Activate()
{
    P1 = geometry::degreesToRadiansFactor();
    m_editor.setRatio(geometry::kStartRatio);
    Text1->setText(numbers::numberToText(Incr()));
    COORDINATE();
}

void Form2::HScroll1_Change()
{
    // Kept in a local until the old ratio has been compared with it: after setRatio(), Incr()
    // would already give the new one and the surface would never be cleared.
    const double ratio = geometry::ratioForScrollValue(HScroll1->value());
    // A move to the left clears; a move to the right draws over what is there.
    if (Incr() > ratio)
        drawingSurface().Clear();
    m_editor.setRatio(ratio);
    Text1->setText(numbers::numberToText(Incr()));
    COORDINATE();
}

// A ratio that is refused leaves the user in this window with a message, free to move the bar
// again. The check comes first because what showParameters() leads to relies on the ratio being
// set.
void Form2::Command1_Click()
{
    if (geometry::ratioAllowsGoingOn(Incr()))
        m_navigation.showParameters();
    else
        ui::messageBox(QCoreApplication::translate("Form2", "Impostare la risoluzione SCHERMO"), this);
}

void Form2::Command3_Click()
{
    m_navigation.end();
}

// The height is derived from the width, so the width is set first; the centre needs both. Were the
// width 100 and the ratio 0.75, the height would be 75, CY 37.5 and CX 50 plus the shift.
void Form2::COORDINATE()
{
    surface::Surface &s = drawingSurface();
    s.selectUnit(surface::ScaleUnit::User);
    s.setPenWidth(1);
    s.setUserWidth(geometry::kCalibrationWidth);
    s.setUserHeight(float(Incr() * double(s.UserWidth())));
    CX = s.UserWidth() / 2.0f + geometry::kCentreShift;
    CY = s.UserHeight() / 2.0f;
    s.DrawLine(CX, 0.0f, CX, s.UserHeight(), surface::kBlack);
    s.DrawLine(0.0f, CY, s.UserWidth(), CY, surface::kBlack);
    TRACCIA();
}

// Uses one radius for both directions in user units, so the figure looks round only when a unit is
// equally long on screen both ways. Needs P1 from Form_Activate() and the centre from
// COORDINATE(); with P1 still 0 every point would fall on the same spot, right of the centre.
void Form2::TRACCIA()
{
    surface::Surface &s = drawingSurface();
    s.setPenWidth(1);
    // The result is dereferenced unchecked, so kCircleColour must be a colour the palette has.
    const QRgb colour = *surface::PaletteColour(geometry::kCircleColour);
    const double factor = double(P1);
    // The angle is accumulated in double precision; after 359.9 it comes to
    // just over 360, so the circle has exactly 3600 points.
    for (double a = 0.0; a <= 360.0; a += geometry::kAngleStep) {
        XR = std::cos(factor * a) * geometry::kCircleRadius;
        YR = std::sin(factor * a) * geometry::kCircleRadius;
        s.PlotPoint(float(double(CX) + XR), float(double(CY) + YR), colour);
    }
}

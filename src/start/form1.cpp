/*
 * Describes a start window in constant tables and wires up its controls. The base class receives
 * the layout, the constructor then fetches the two controls by name and loads the introduction,
 * and a click on the button asks the navigation to show the calibration.
 */
#include "start/form1.h"

#include "docs/documentpanel.h"

#include <QPushButton>

using namespace ui::layout;

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.name = "OLE1",     .kind = Kind::DocumentPanel, .caption = "",       .left = 210,  .top = 210,  .width = 10815, .height = 7335,
     .accessibleName = QT_TRANSLATE_NOOP("Layout", "Introduzione"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Documento introduttivo: il cono in assonometria, le coordinate di un suo punto, la figura base "
                              "(ellisse, iperbole o parabola, segnata in nero) e l'intervallo dell'angolo che ne fa un tronco di cono")},
    {.name = "Command1", .kind = Kind::PushButton,    .caption = QT_TRANSLATE_NOOP("Layout", "AVANTI"), .left = 4440, .top = 7800, .width = 2895,  .height = 855},
};
// clang-format on

const char *const kFocusOrder[] = {"OLE1", "Command1"};

const WindowLayout kWindow = {
    .caption = "Form1",
    .clientWidth = 11670,
    .clientHeight = 8565,
    .maximised = false,
    .controls = kControls,
    .focusOrder = kFocusOrder,
    .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Finestra iniziale: introduzione al programma"),
};

} // namespace

// The base class is initialised before the members, so controls() can already be asked here. The
// names and types requested have to agree with the entries of kControls.
Form1::Form1(ui::WindowHost &host, ui::Navigation &navigation)
    : FormBase(host, kWindow)
    , OLE1(controls().get<docs::DocumentPanel>("OLE1"))
    , Command1(controls().get<QPushButton>("Command1"))
    , m_navigation(navigation)
{
    OLE1->setDocument(docs::Document::Introduction);
    onClick(Command1, [this] { Command1_Click(); });
}

void Form1::Command1_Click()
{
    m_navigation.showCalibration();
}

#include "plot/form4.h"

#include "app/program.h"

#include <QPushButton>

using namespace app::layout;

namespace {

// clang-format off
const ControlSpec kControls[] = {
    {.name = "Command3", .kind = Kind::PushButton, .caption = "ESCI", .left = 960, .top = 1800, .width = 1695, .height = 615},
};
// clang-format on

const char *const kFocusOrder[] = {"Command3"};

const WindowSpec kWindow = {
    .caption = "Form4",
    .clientWidth = 10605,
    .clientHeight = 6780,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace

Form4::Form4(app::Program &program)
    : FormBase(program, kWindow)
    , Command3(controls().get<QPushButton>("Command3"))
{
    onClick(Command3, [this] { Command3_Click(); });
}

void Form4::Command3_Click()
{
    program().end();
}

/*
 * Fills in the parameter window and shows it, then shows the plot window, running the queued
 * events after each.
 */
#include "support/plotsession.h"

#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include <QRadioButton>

namespace testsupport {

void plotAsAvanti(app::Program &program, const PlotValues &values)
{
    Form3 &f3 = program.form3();
    f3.PQ = lesson::NumberSlot::number(values.q);
    f3.PM = lesson::NumberSlot::number(values.m);
    f3.PP = lesson::NumberSlot::number(values.p);
    f3.AA = lesson::NumberSlot::number(values.alfa);
    f3.AB = lesson::NumberSlot::number(values.beta);
    QRadioButton *buttons[] = {f3.Option1, f3.Option2, f3.Option3};
    buttons[int(values.figure)]->setChecked(true);
    program.show(f3);
    settle();
    // A colour index outside 0 to 6, such as -1, becomes 0 before the plot window is shown.
    if (f3.Miocolor < 0 || f3.Miocolor > 6)
        f3.Miocolor = 0;
    program.show(program.form4());
    settle();
}

// The program is declared before f3 and f4, so it exists when they are bound.
PlotSession::PlotSession()
    : f3(program->form3())
    , f4(program->form4())
{
    program->form2().Incr = 0.55;
}

} // namespace testsupport

/*
 * Sets the parameter window's widgets and calls its handlers directly, so a test plots without
 * simulated keys or clicks.
 */
#include "support/plotsession.h"

#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include "numbers/numbertext.h"

#include <QLineEdit>
#include <QRadioButton>

namespace testsupport {

void enterValues(Form3 &f3, const PlotValues &values)
{
    f3.Text1->setText(numbers::numberToText(values.q));
    f3.Text2->setText(numbers::numberToText(values.m));
    f3.Text3->setText(numbers::numberToText(values.p));
    f3.Text6->setText(numbers::numberToText(values.alfa));
    f3.Text7->setText(numbers::numberToText(values.beta));
    // The figure's numeric value is the index, so the enumerators must run from 0 to 2 in this
    // order.
    QRadioButton *buttons[] = {f3.Option1, f3.Option2, f3.Option3};
    buttons[int(values.figure)]->setChecked(true);
}

void readValues(Form3 &f3, const PlotValues &values)
{
    enterValues(f3, values);
    f3.LeggiText1();
    f3.LeggiText2();
    f3.LeggiText3();
    f3.LeggiText6();
    f3.LeggiText7();
}

void plotAsAvanti(app::Program &program, const PlotValues &values)
{
    Form3 &f3 = program.form3();
    enterValues(f3, values);
    program.show(f3);
    // Events queued by showing the window run before the handler, not after it.
    settle();
    f3.Command2_Click();
    settle();
}

// Both references are bound through program, so it must stay declared before them: members are
// initialised in declaration order.
PlotSession::PlotSession()
    : f3(program->form3())
    , f4(program->form4())
{
    program->editor().setRatio(0.55);
}

} // namespace testsupport

#pragma once

#include "geometry/sampling.h"
#include "support/testsupport.h"

class Form3;
class Form4;

namespace testsupport {

// The values AVANTI takes from the parameter window: the figure chosen and
// the five entries.
struct PlotValues
{
    geometry::Figure figure = geometry::Figure::Ellipse;
    double q = 30, m = 15, p = 30, alfa = 45, beta = 45;
};

// The values typed into the parameter window's five entries and the figure
// chosen; the entries are read when AVANTI is pressed.
void enterValues(Form3 &f3, const PlotValues &values);
// The values typed in and read into the lesson's slots, each by its
// entry's reader, as AVANTI reads them.
void readValues(Form3 &f3, const PlotValues &values);

// Plots as AVANTI does: the values and the figure set in the parameter
// window, shown, then the plot window shown.
void plotAsAvanti(app::Program &program, const PlotValues &values);

// The program with its plot window open, calibrated at 0.55, plotting as
// AVANTI does.
struct PlotSession
{
    PlotSession();

    void plot(const PlotValues &values) { plotAsAvanti(*program, values); }

    TestProgram program;
    Form3 &f3;
    Form4 &f4;
};

} // namespace testsupport

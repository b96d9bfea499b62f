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
    plot::Figure figure = plot::Figure::Ellipse;
    double q = 30, m = 15, p = 30, alfa = 45, beta = 45;
};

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

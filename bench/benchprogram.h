#pragma once

// What the benchmarks share: one program with its calibration, parameter
// and plot windows maximised on a screen of bench/screens.json, holding the
// plot every benchmark draws (q = 30, m = 15, p = 30, alfa = beta = 45,
// screen ratio 0.55), and the event loop let run.
#include "app/program.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

namespace bench {

using lesson::NumberSlot;

inline const char *const kFigureNames[] = {"ellipse", "hyperbola", "parabola"};

inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct ProgramOnScreen
{
    explicit ProgramOnScreen(QScreen *screen)
        : program([] {})
    {
        Form2 &f2 = program.form2();
        Form3 &f3 = program.form3();
        Form4 &f4 = program.form4();
        for (QWidget *w : {static_cast<QWidget *>(&f2), static_cast<QWidget *>(&f3), static_cast<QWidget *>(&f4)}) {
            w->setScreen(screen);
            w->move(screen->geometry().topLeft());
        }
        program.show(f2);
        settle();
        same();
        program.show(f3);
        program.editor().setRatio(0.55);
        program.show(f4);
        settle();
    }

    // The shared benchmark plot: an ellipse, q = 30, m = 15, p = 30 at
    // 45/45.
    void same()
    {
        setValues(30, 15, 30, 45, 45);
        program.form3().Option1->setChecked(true);
    }

    // The i-th of a run of varied plots: the figures in turn, q, m, p, alfa
    // and beta stepping so that no two are alike (as bench_lesson's varied
    // lessons).
    void vary(int i)
    {
        choose(i % 3);
        setValues(20 + i % 17, 13 + i % 5, 28 + i % 5, 30 + i % 31, 40 + i % 11);
    }

    // The five values, as the parameter window's readers leave them.
    void setValues(double q, double m, double p, double alfa, double beta)
    {
        lesson::Parameters parameters = program.lesson().parameters();
        parameters.PQ = NumberSlot::number(q);
        parameters.PM = NumberSlot::number(m);
        parameters.PP = NumberSlot::number(p);
        parameters.AA = NumberSlot::number(alfa);
        parameters.AB = NumberSlot::number(beta);
        program.editor().setParameters(parameters);
    }

    void choose(int figure)
    {
        Form3 &f3 = program.form3();
        QRadioButton *buttons[] = {f3.Option1, f3.Option2, f3.Option3};
        buttons[figure]->setChecked(true);
        program.editor().setRatio(0.55);
    }

    app::Program program;
};

inline QScreen *screenNamed(const char *name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name))
            return s;
    return nullptr;
}

} // namespace bench

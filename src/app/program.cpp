#include "app/program.h"

#include "app/form1.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include <QCoreApplication>

namespace app {

Program::Program(std::function<void()> quit)
    : m_quit(std::move(quit))
{
    if (!m_quit)
        m_quit = [] { QCoreApplication::exit(0); };
}

Program::~Program()
{
    m_tracker.stop();
    m_form4.reset();
    m_form3.reset();
    m_form2.reset();
    m_form1.reset();
}

void Program::start()
{
    show(form1());
}

Form1 &Program::form1()
{
    if (!m_form1)
        m_form1 = std::make_unique<Form1>(*this);
    return *m_form1;
}

Form2 &Program::form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<Form2>(*this);
    return *m_form2;
}

Form3 &Program::form3()
{
    if (!m_form3)
        m_form3 = std::make_unique<Form3>(*this);
    return *m_form3;
}

Form4 &Program::form4()
{
    if (!m_form4)
        m_form4 = std::make_unique<Form4>(*this);
    return *m_form4;
}

void Program::showCalibration()
{
    show(form2());
}

void Program::showParameters()
{
    show(form3());
}

void Program::showPlot()
{
    show(form4());
}

void Program::show(FormBase &window)
{
    if (m_ended)
        return;
    if (window.isHidden()) {
        if (window.windowLayout().maximised)
            window.showMaximized();
        else
            window.showNormal();
    } else if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
    }
    window.raise();
    window.activateWindow();
    activate(window);
}

void Program::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_tracker.stop();
    for (FormBase *w : {static_cast<FormBase *>(m_form4.get()), static_cast<FormBase *>(m_form3.get()),
                        static_cast<FormBase *>(m_form2.get()), static_cast<FormBase *>(m_form1.get())}) {
        if (w)
            w->hide();
    }
    m_quit();
}

void Program::toolkitActivated(FormBase &window)
{
    if (m_ended || window.isHidden())
        return;
    activate(window);
}

void Program::windowClosed(FormBase &window)
{
    m_tracker.closed(&window);
}

void Program::activate(FormBase &window)
{
    if (m_tracker.activated(&window))
        window.Form_Activate();
}

} // namespace app

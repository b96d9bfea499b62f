#pragma once

#include "parameters/numberslot.h"
#include "ui/formbase.h"

#include <cstdint>

class QPushButton;
namespace app {
class Program;
}

// The plot window: at each activation it takes the parameters and the
// screen ratio, sets its scale, draws the axes and plots the truncated cone
// over the chosen conic, over whatever its surface already shows.
class Form4 : public ui::FormBase
{
    Q_OBJECT
public:
    explicit Form4(app::Program &program);

    app::Program &program() const { return m_program; }

    QPushButton *Command1; // "RIPRENDI"
    QPushButton *Command2; // "Cancella e riprendi"
    QPushButton *Command3; // "ESCI"

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    // Samples the chosen surface and plots it in the next colour.
    void CALCOLA();
    // Projects (X, Y, Z) into (M, N).
    void TRASFORM();
    bool parametersAreNumbers() const;

    app::Program &m_program;

    float P1 = 0.0f; // degrees-to-radians factor
    // Copies of the parameter window's values, taken at each activation.
    parameters::NumberSlot PQ;
    parameters::NumberSlot PM;
    parameters::NumberSlot PP;
    parameters::NumberSlot AA;
    parameters::NumberSlot AB;
    // Cosine and sine of alfa and of beta.
    double CA = 0.0, SA = 0.0;
    double CB = 0.0, SB = 0.0;
    // User coordinates of the image of the model origin.
    float CX = 0.0f, CY = 0.0f;
    // A model point and its image's offsets from (CX, CY): the point the
    // axes are drawn to.
    double X = 0.0, Y = 0.0, Z = 0.0;
    double M = 0.0, N = 0.0;
    // Palette index of the plot in progress.
    std::int16_t Miocolor = 0;
};

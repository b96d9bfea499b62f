#pragma once

#include "figure/export.h"
#include "figure/legend.h"
#include "parameters/numberslot.h"
#include "ui/formbase.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QPushButton;
namespace app {
class Program;
}
namespace figure {
class OverlayWidget;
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

    // The drawing area's context menu, its items' shortcuts working in the
    // whole window.
    QAction *Menu1; // "Copia immagine" (Ctrl+C)
    QAction *Menu2; // "Salva immagine..." (Ctrl+S)
    QAction *Menu3; // "Stampa..." (Ctrl+P)
    QAction *Menu4; // "Mostra legenda", a check item
    QAction *Menu5; // "Mostra nomi degli assi", a check item

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // The figure to the clipboard as an image.
    void Menu1_Click();
    // The figure to a PNG, SVG or PDF file the user names.
    void Menu2_Click();
    // The figure printed on one page.
    void Menu3_Click();
    // The legend, and the axis names, shown over the drawing or not.
    void Menu4_Click();
    void Menu5_Click();

    // The plots since the last clear, in order, as the legend shows them.
    const std::vector<figure::PlotEntry> &plots() const;
    // The figure as it leaves the window: the drawing, and the legend and
    // axis names as they are shown.
    figure::Source figureSource() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Samples the chosen surface and plots it in the next colour.
    void CALCOLA();
    // Projects (X, Y, Z) into (M, N).
    void TRASFORM();
    bool parametersAreNumbers() const;
    // Shows the context menu at the point, on the screen.
    void openMenu(const QPoint &globalPos);
    QPoint menuPlace() const;

    app::Program &m_program;
    // The legend and axis names, with the plots they show.
    figure::OverlayWidget *m_overlay;
    // Where and how the last figure was saved, for the rest of the run.
    QString m_saveFolder;
    figure::Format m_saveFormat = figure::Format::Png;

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

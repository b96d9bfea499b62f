#pragma once

#include "lesson/plot.h"
#include "lesson/turn.h"
#include "output/export.h"
#include "ui/formbase.h"
#include "ui/navigation.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
namespace editing {
class LessonEditor;
}
namespace lesson {
class Lesson;
}
namespace output {
class OverlayWidget;
}
namespace ui {
class Readout;
}

// The plot window: at each activation it takes the parameters and the
// screen ratio into one more plot of the lesson, and draws the lesson's
// plots as they come and go: the axes and the truncated cone over the
// chosen conic, over whatever its surface already shows.
class Form4 : public ui::FormBase
{
    Q_OBJECT
public:
    Form4(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor);

    // The lesson this window reads; its changes are asked of the editor.
    const lesson::Lesson &lesson() const;

    QPushButton *Command1; // "RIPRENDI"
    QPushButton *Command2; // "Cancella e riprendi"
    QPushButton *Command3; // "ESCI"

    // The drawing area's context menu, its items' shortcuts working in the
    // whole window.
    QAction *Menu1; // "Copia immagine" (Ctrl+C)
    QAction *Menu2; // "Salva immagine..." (Ctrl+S)
    QAction *Menu3; // "Stampa..." (Ctrl+P)
    QAction *Menu4; // "Mostra legenda", a check item
    QAction *Menu5; // "Mostra gli assi x, y, z", a check item
    QAction *Menu6; // "Annulla …" (Ctrl+Z), naming the step
    QAction *Menu7; // "Ripeti …" (Ctrl+Shift+Z, Ctrl+Y), naming the step
    QAction *Menu8; // "Apri lezione..." (Ctrl+O)
    QAction *Menu9; // "Salva lezione..." (Ctrl+Shift+S)
    QMenu *MenuVista; // "Vista": the standard axonometries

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
    // The legend, and the axis names, shown over the drawing or not, as
    // the two check items say.
    void Menu4_Click();
    // The last step undone, and the step undone last done again.
    void Menu6_Click();
    void Menu7_Click();
    // A lesson file opened in place of the plots, and the plots saved as one.
    void Menu8_Click();
    void Menu9_Click();
    // The last plot turned to the standard view of the index
    // (lesson::standardViews()), as one undo step.
    void Vista_Click(int view);
    // The last plot turned by the angles, as one undo step (Ctrl and the
    // arrow keys).
    void turnBy(double alfa, double beta);

    // The readout beside the pointer while a drag turns the last plot.
    ui::Readout *readout() const { return m_readout; }
    bool isDragging() const { return m_drag.isActive(); }

    // The plots since the last clear, in order, as the legend shows them.
    const std::vector<lesson::Plot> &plots() const;
    // The figure as it leaves the window: the drawing, and the legend and
    // axis names as they are shown.
    output::Source figureSource() const;

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A drag with the left button over the drawing turns the last plot.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void saveFigure();
    void printFigure();
    // The lesson changed: the drawing follows.
    void drawAdded(int index);
    void drawAgain();
    // Every plot of the lesson, in order, on the surface.
    void drawPlots(surface::Surface &s);
    void showOptions();
    void showSteps();
    // The plot's step just pushed is named once the event loop is free
    // again, or when a menu is about to show it, whichever comes first.
    void nameStepLater();
    void nameSteps();
    QString lessonFolder() const;
    // Shows the context menu at the point, on the screen.
    void openMenu(const QPoint &globalPos);
    QPoint menuPlace() const;
    // The last plot given other angles, as one undo step named by text;
    // nothing when they are its own.
    void turnTo(const lesson::Plot &after, const QString &text);
    // A frame of the drag: the last plot drawn at the drag's angles over
    // the others, the readout at the pointer.
    void drawDragFrame(const lesson::Plot &plot, QPoint at);
    // Ends a drag without keeping what it turned to.
    void stopDrag();

    ui::Navigation &m_navigation;
    editing::LessonEditor &m_editor;
    // The legend and axis names, with the plots they show.
    output::OverlayWidget *m_overlay;
    // Where and how the last figure was saved, for the rest of the run.
    QString m_saveFolder;
    output::Format m_saveFormat = output::Format::Png;
    // Where the last lesson was opened or saved.
    QString m_lessonFolder;
    // The drag under way, and the readout it shows.
    lesson::Drag m_drag;
    // Whether the drag has drawn the plot anywhere but where it was.
    bool m_dragDrawn = false;
    ui::Readout *m_readout;

    // Plots' steps pushed since they were last named.
    int m_unnamedSteps = 0;

    // Palette index of the last plot drawn.
    std::int16_t Miocolor = 0;
};

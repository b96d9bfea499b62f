#pragma once

#include "lesson/plot.h"
#include "lesson/values.h"
#include "output/export.h"
#include "ui/formbase.h"
#include "ui/navigation.h"
#include "ui/progress.h"
#include "ui/worksheetdialog.h"

#include <QPointer>

#include <QString>

#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <vector>

class AnimationPlayer;
class QAction;
class QMenu;
class ValuePanel;
class QPushButton;
namespace document {
class LessonDocument;
}
namespace editing {
class LessonEditor;
}
namespace lesson {
class Lesson;
}
namespace view {
class OverlayWidget;
}
namespace turning {
class SectionKeys;
class TurnInteraction;
}
namespace ui {
class Readout;
}
namespace presentation {
class PresentationWindow;
}

// The plot window: at each activation it takes the parameters and the
// screen ratio into one more plot of the lesson, and draws the lesson's
// plots as they come and go: the axes and the truncated cone over the
// chosen conic, over whatever its surface already shows.
class Form4 : public ui::FormBase
{
    Q_OBJECT
public:
    Form4(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor,
          document::LessonDocument &document);
    ~Form4() override;

    // The lesson this window reads; its changes are asked of the editor.
    const lesson::Lesson &lesson() const;

    QPushButton *Command1; // "RIPRENDI"
    QPushButton *Command2; // "Cancella e riprendi"
    QPushButton *Command3; // "ESCI"

    // The drawing area's context menu, its items' shortcuts working in the
    // whole window.
    QAction *copyImageAction;    // "Copia immagine" (Ctrl+C)
    QAction *saveImageAction;    // "Esporta immagine..." (Ctrl+E)
    QAction *printAction;        // "Stampa..." (Ctrl+P)
    QAction *showLegendAction;   // "Mostra legenda", a check item
    QAction *showAxesAction;     // "Mostra gli assi x, y, z", a check item
    QAction *undoAction;         // "Annulla …" (Ctrl+Z), naming the step
    QAction *redoAction;         // "Ripeti …" (Ctrl+Shift+Z, Ctrl+Y), naming the step
    QAction *openLessonAction;   // "Apri lezione..." (Ctrl+O)
    QAction *saveLessonAction;   // "Salva lezione" (Ctrl+S), to the lesson's own file
    QMenu *viewMenu;             // "Vista": the standard axonometries
    QAction *presentAction;      // "Presenta la lezione" (F5)
    QAction *stepsAloneAction;   // "Presenta ogni passo da solo", a check item
    QAction *worksheetAction;    // "Foglio di lavoro..."
    QAction *saveLessonAsAction; // "Salva lezione con nome..." (Ctrl+Shift+S)
    QAction *lessonAction;       // "Lezione...": the lesson's title and steps
    QAction *reopenLastAction;   // "Riapri l'ultima lezione"
    QMenu *recentMenu;           // "Lezioni recenti"
    QAction *valuesAction;       // "Regola i valori", a check item, off at start
    QAction *animateAction;      // "Anima..."
    // "Scena": check items, each off at start.
    QAction *sceneAction;         // "Gira tutta la scena"
    QAction *scaledAxesAction;    // "Assi con scala"
    QAction *hideOwnLinesAction;  // "Nascondi gli assi di ogni disegno", with the scaled axes
    QAction *equationsAction;     // "Mostra le equazioni"
    QAction *coneEquationsAction; // "Mostra anche le equazioni dei coni", with the equations
    QAction *sectionAction;       // "Sezione...": the plane that cuts the last plot's cone

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // The figure to the clipboard as an image.
    void copyImage();
    // The figure to a PNG, SVG or PDF file the user names.
    void saveImage();
    // The figure printed on one page.
    void printImage();
    // The legend, and the axis names, shown over the drawing or not, as
    // the two check items say.
    void chooseOptions();
    // The last step undone, and the step undone last done again.
    void undoStep();
    void redoStep();
    // A lesson file opened in place of the plots, and the plots saved as one:
    // to the lesson's own file (asking for a name the first time), or to a
    // file named anew.
    void openLesson();
    void saveLesson();
    void saveLessonAs();
    // "Lezione...": the lesson's title and its steps' texts and order, each
    // change one undo step.
    void editLesson();
    // The last run's lesson brought back as it was.
    void reopenLast();
    // A lesson of "Lezioni recenti" opened.
    void openRecent(const QString &path);
    // The last plot turned to the standard view of the index
    // (lesson::standardViews()), as one undo step.
    void showView(int view);
    // The last plot turned by the angles, as one undo step (Ctrl and the
    // arrow keys).
    void turnBy(double alfa, double beta);
    // "Sezione...": the plane that cuts the last plot's cone set, changed or
    // taken away in a dialog, as one undo step.
    void editSection();

    // The lesson full screen, one step at a time, on this window's screen.
    void presentLesson();
    // The presentation while it is open, else null.
    presentation::PresentationWindow *presentation() const;
    // How the presentation shows the steps, as the check item says: one
    // undo step.
    void chooseStepsAlone();
    // The lesson's worksheet, its options asked, saved as a PDF file or
    // printed.
    void makeWorksheet();
    // "Regola i valori": the panel beside the drawing, the drawing's box
    // narrower by its width, or no panel and the drawing as before.
    void showValues(bool shown);
    // The panel, once it has been shown; else none.
    ValuePanel *valuePanel() const { return m_values; }
    // "Anima...": the animation asked for, shown in the window or saved.
    void animate();
    AnimationPlayer &player() const { return *m_player; }

    // The readout beside the pointer while a drag turns the last plot.
    ui::Readout *readout() const { return m_readout; }
    bool isDragging() const;

    // The plots since the last clear, in order, as the legend shows them.
    const std::vector<lesson::Plot> &plots() const;
    // The figure as it leaves the window: the drawing, and the legend and
    // axis names as they are shown.
    output::Source figureSource() const;

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A drag with the left button over the drawing turns the last plot.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The panel and the animation (form4motion.cpp).
    void setUpMotion();
    void placeDrawing();
    bool motionKey(QKeyEvent *event);
    void saveAnimation(const lesson::AnimationPlan &plan);
    // Frames over the lesson's drawing: a slider held, an animation shown.
    void beginFrames();
    void drawFrame(const std::vector<lesson::Plot> &plots);
    void endFrames();

    void saveFigure();
    void printFigure();
    // The lesson changed: the drawing follows.
    void drawAdded(int index);
    void drawAgain();
    // The whole drawing left for the surface to make when first shown
    // (surface::SurfaceWidget::drawLater); the drawing kept as a picture
    // for undo and redo once the event loop is free.
    bool drawnLater();
    void keepPictureLater();
    // Every plot of the lesson, in order, on the surface.
    void drawPlots(surface::Surface &s);
    void showOptions();
    // Whether the plots draw their own three lines (not with the scaled
    // axes and "Nascondi gli assi di ogni disegno").
    bool drawsOwnLines() const;
    // The key the drawing is kept and put back by: the plots' and whether
    // they draw their own lines.
    std::uint64_t pictureKey() const;
    void showSteps();
    // The plot's step just pushed is named once the event loop is free
    // again, or when a menu is about to show it, whichever comes first.
    void nameStepLater();
    void nameSteps();
    // "Lezioni recenti" made anew as it opens.
    void showRecent();
    // Where a lesson's dialogs start (LessonDocument::folder).
    QString lessonFolder() const;
    // Shows the context menu at the point, on the screen.
    void openMenu(const QPoint &globalPos);
    QPoint menuPlace() const;

    ui::Navigation &m_navigation;
    editing::LessonEditor &m_editor;
    document::LessonDocument &m_document;
    // The legend and axis names, with the plots they show.
    view::OverlayWidget *m_overlay;
    // Where and how the last figure was saved, for the rest of the run.
    QString m_saveFolder;
    output::Format m_saveFormat = output::Format::Png;
    // The readout beside the pointer while dragging, and the drag and the
    // turning keys.
    ui::Readout *m_readout;
    std::unique_ptr<turning::TurnInteraction> m_turn;
    // Alt and the arrows: the section's plane moved.
    std::unique_ptr<turning::SectionKeys> m_sectionKeys;

    // Plots' steps pushed since they were last named.
    int m_unnamedSteps = 0;
    bool m_keepPending = false;
    // While a lesson is being opened: the progress its drawing reports to.
    const ui::ProgressStep *m_drawProgress = nullptr;

    // The presentation and the worksheet (form4lesson.cpp).
    void setUpLessonItems();
    void saveWorksheet(const ui::WorksheetChoice &choice);
    void printWorksheet(const ui::WorksheetChoice &choice);
    QPointer<QWidget> m_presentation;
    ui::WorksheetChoice m_worksheetChoice;
    ValuePanel *m_values = nullptr;
    AnimationPlayer *m_player = nullptr;
    // The animation last asked for, and where the last was saved.
    std::optional<lesson::AnimationPlan> m_plan;
    QString m_animationFolder;
    // Whether the drawing was made with the plots' own lines.
    bool m_drawnOwnLines = true;
};

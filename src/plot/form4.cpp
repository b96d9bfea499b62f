#include "plot/form4.h"

#include "document/lessondocument.h"
#include "editing/lessoneditor.h"
#include "plot/lessondialog.h"
#include "common/programinfo.h"
#include "lesson/lessonfile.h"
#include "output/legend.h"
#include "view/overlaywidget.h"
#include "output/savetarget.h"
#include "output/tikz.h"
#include "render/drawingkey.h"
#include "output/sectionreadout.h"
#include "plot/sectiondialog.h"
#include "render/plotdrawing.h"
#include "render/sectiondrawing.h"
#include "surface/surfacewidget.h"
#include "turning/sectionkeys.h"
#include "turning/turninteraction.h"
#include "ui/dialogs.h"
#include "ui/messagebox.h"
#include "ui/modaldialog.h"
#include "ui/progress.h"
#include "ui/readout.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace ui::layout;

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.name = "Command1", .kind = Kind::PushButton, .caption = QT_TRANSLATE_NOOP("Layout", "RIPRENDI"),
     .left = 960,  .top = 720,  .width = 1695, .height = 615},
    {.name = "Command2", .kind = Kind::PushButton, .caption = QT_TRANSLATE_NOOP("Layout", "Cancella e riprendi"),
     .left = 3000, .top = 720,  .width = 1695, .height = 615},
    {.name = "Command3", .kind = Kind::PushButton, .caption = QT_TRANSLATE_NOOP("Layout", "ESCI"),
     .left = 960,  .top = 1800, .width = 1695, .height = 615},
};
// clang-format on

const char *const kFocusOrder[] = {"Command3", "Command2", "Command1"};

// The standard views, in lesson::standardViews()'s order.
// clang-format off
const MenuItemLayout kViewMenu[] = {
    {.name = "Vista1", .caption = QT_TRANSLATE_NOOP("Layout", "Isometrica (alfa 30°, beta 30°)"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Gira l'ultimo disegno in assonometria isometrica: gli assi a 120° fra loro")},
    {.name = "Vista2", .caption = QT_TRANSLATE_NOOP("Layout", "Monometrica (alfa 45°, beta 45°)"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Gira l'ultimo disegno in assonometria monometrica: x e y ad angolo retto, a 45°")},
    {.name = "Vista3", .caption = QT_TRANSLATE_NOOP("Layout", "Cavaliera militare (alfa 30°, beta 60°)"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Gira l'ultimo disegno in cavaliera militare: x e y ad angolo retto, a 30° e 60°")},
    {.name = "Vista4", .caption = QT_TRANSLATE_NOOP("Layout", "Cavaliera frontale (alfa 0°, beta 45°)"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Gira l'ultimo disegno in cavaliera frontale: x orizzontale, y a 45°")},
};
// clang-format on

// The scene's options: the whole scene turned as one, the model axes with
// their scale, the conics' equations; each off at start.
// clang-format off
const MenuItemLayout kSceneMenu[] = {
    {.name = "sceneAction", .caption = QT_TRANSLATE_NOOP("Layout", "Gira tutta la scena"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Il trascinamento, la Vista e Ctrl con le frecce girano insieme tutti i disegni")},
    {.name = nullptr},
    {.name = "scaledAxesAction", .caption = QT_TRANSLATE_NOOP("Layout", "Assi con scala"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Mostra gli assi x, y, z del modello con le tacche e i numeri")},
    {.name = "hideOwnLinesAction", .caption = QT_TRANSLATE_NOOP("Layout", "Nascondi gli assi di ogni disegno"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Con gli assi con scala, non disegna le tre linee degli assi di ogni disegno"),
     .disabled = true},
    {.name = nullptr},
    {.name = "equationsAction", .caption = QT_TRANSLATE_NOOP("Layout", "Mostra le equazioni"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Aggiunge a ogni riga della legenda l'equazione della conica di base")},
    {.name = "coneEquationsAction", .caption = QT_TRANSLATE_NOOP("Layout", "Mostra anche le equazioni dei coni"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Aggiunge a ogni riga della legenda anche l'equazione del cono"),
     .disabled = true},
};
// clang-format on

// clang-format off
const MenuItemLayout kMenu[] = {
    // Captions completed with the step they undo or redo, while there is one.
    {.name = "undoAction", .caption = QT_TRANSLATE_NOOP("Layout", "Annulla"), .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Annulla l'ultimo passo: un disegno, una cancellazione, una lezione aperta"),
     .keys = "Ctrl+Z", .disabled = true},
    {.name = "redoAction", .caption = QT_TRANSLATE_NOOP("Layout", "Ripeti"), .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Ripete il passo appena annullato"),
     .keys = "Ctrl+Shift+Z; Ctrl+Y", .disabled = true},
    {.name = nullptr},
    {.name = "openLessonAction", .caption = QT_TRANSLATE_NOOP("Layout", "Apri lezione..."), .shortcut = QKeySequence::Open,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Apre una lezione salvata al posto dei disegni")},
    {.name = "reopenLastAction", .caption = QT_TRANSLATE_NOOP("Layout", "Riapri l'ultima lezione"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Riapre la lezione com'era alla fine dell'ultima volta, anche dopo un'interruzione")},
    {.name = "saveLessonAction", .caption = QT_TRANSLATE_NOOP("Layout", "Salva lezione"), .shortcut = QKeySequence::Save,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Salva i disegni, la legenda e i testi nel file della lezione")},
    {.name = "saveLessonAsAction", .caption = QT_TRANSLATE_NOOP("Layout", "Salva lezione con nome..."), .shortcut = QKeySequence::SaveAs,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Salva la lezione in un file di lezione nuovo"), .keys = "Ctrl+Shift+S"},
    {.name = "lessonAction", .caption = QT_TRANSLATE_NOOP("Layout", "Lezione..."),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Il titolo della lezione, le didascalie e gli esercizi dei passi, il loro ordine")},
    {.name = nullptr},
    {.name = "presentAction", .caption = QT_TRANSLATE_NOOP("Layout", "Presenta la lezione"), .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Mostra la lezione a tutto schermo, un passo alla volta, per la classe"),
     .keys = "F5"},
    {.name = "stepsAloneAction", .caption = QT_TRANSLATE_NOOP("Layout", "Presenta ogni passo da solo"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Nella presentazione ogni passo mostra solo il suo disegno, non anche quelli prima")},
    {.name = "worksheetAction", .caption = QT_TRANSLATE_NOOP("Layout", "Foglio di lavoro..."), .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Salva o stampa un foglio A4 con le figure della lezione, le didascalie, gli esercizi e le righe per le risposte")},
    {.name = nullptr},
    {.name = "copyImageAction", .caption = QT_TRANSLATE_NOOP("Layout", "Copia immagine"),    .shortcut = QKeySequence::Copy,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Copia il disegno negli appunti come immagine")},
    {.name = "saveImageAction", .caption = QT_TRANSLATE_NOOP("Layout", "Esporta immagine..."),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Salva il disegno in un file PNG, SVG o PDF"), .keys = "Ctrl+E"},
    {.name = "printAction", .caption = QT_TRANSLATE_NOOP("Layout", "Stampa..."),         .shortcut = QKeySequence::Print,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Stampa il disegno su una pagina con la legenda")},
    {.name = nullptr},
    {.name = "sectionAction", .caption = QT_TRANSLATE_NOOP("Layout", "Sezione..."),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Taglia il cono dell'ultimo disegno con un piano inclinato e ne nomina la conica")},
    {.name = nullptr},
    {.name = "sceneMenu", .caption = QT_TRANSLATE_NOOP("Layout", "Scena"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "La scena intera: girarla tutta insieme, gli assi con scala, le equazioni"),
     .items = kSceneMenu, .itemCount = int(std::size(kSceneMenu))},
    {.name = "showLegendAction", .caption = QT_TRANSLATE_NOOP("Layout", "Mostra legenda"),         .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Mostra i colori dei disegni con le figure e i loro valori")},
    {.name = "showAxesAction", .caption = QT_TRANSLATE_NOOP("Layout", "Mostra gli assi x, y, z"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Mostra con frecce le direzioni degli assi x, y e z del modello, con i loro nomi")},
    {.name = nullptr},
    {.name = "viewMenu", .caption = QT_TRANSLATE_NOOP("Layout", "Vista"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Le assonometrie dei libri di scuola per l'ultimo disegno"),
     .items = kViewMenu, .itemCount = int(std::size(kViewMenu))},
    {.name = nullptr},
    {.name = "valuesAction", .caption = QT_TRANSLATE_NOOP("Layout", "Regola i valori"), .checkable = true,
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Mostra accanto al disegno un cursore e un numero per q, m, p, alfa e beta dell'ultimo disegno")},
    {.name = "animateAction", .caption = QT_TRANSLATE_NOOP("Layout", "Anima..."),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Fa variare un valore dell'ultimo disegno e mostra o salva l'animazione")},
};
// clang-format on

const WindowLayout kWindow = {
    .caption = "Form4",
    .clientWidth = 10605,
    .clientHeight = 6780,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
    .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Disegno del tronco di cono in assonometria"),
    .contextMenu = kMenu,
};

// The width proposed for a format, within the table's limits: the
// window's, in device pixels for an image, in centimetres at 96 logical
// pixels an inch for an SVG picture, for a page the width the figure takes
// on it, a worksheet's for TikZ.
ui::SizeChoice sizeFor(output::Format format, const output::Source &source)
{
    const output::FormatRow &row = output::rowOf(format);
    ui::SizeChoice size;
    size.unit = output::unitText(row.unit);
    size.minimum = row.minimum;
    size.maximum = row.maximum;
    size.decimals = row.decimals;
    switch (format) {
    case output::Format::Png:
        size.value = source.picture.width();
        break;
    case output::Format::Svg:
        size.value = std::round(source.size.width() / 96.0 * 2.54 * 10.0) / 10.0;
        break;
    case output::Format::Pdf:
        size.value = std::floor(output::figureWidthOnPage(source) * 10.0) / 10.0;
        size.maximum = std::min(size.maximum, size.value);
        break;
    case output::Format::Tikz:
        size.value = output::kTikzDefaultWidthCentimetres;
        break;
    }
    size.value = std::clamp(size.value, size.minimum, size.maximum);
    return size;
}

// Posted when plots' steps are to be named.
const QEvent::Type kNameSteps = QEvent::Type(QEvent::registerEventType());
// Posted when the drawing as it stands is to be kept as a picture.
const QEvent::Type kKeepPicture = QEvent::Type(QEvent::registerEventType());

} // namespace

Form4::Form4(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor,
             document::LessonDocument &document)
    : FormBase(host, kWindow)
    , Command1(controls().get<QPushButton>("Command1"))
    , Command2(controls().get<QPushButton>("Command2"))
    , Command3(controls().get<QPushButton>("Command3"))
    , copyImageAction(controls().action("copyImageAction"))
    , saveImageAction(controls().action("saveImageAction"))
    , printAction(controls().action("printAction"))
    , showLegendAction(controls().action("showLegendAction"))
    , showAxesAction(controls().action("showAxesAction"))
    , undoAction(controls().action("undoAction"))
    , redoAction(controls().action("redoAction"))
    , openLessonAction(controls().action("openLessonAction"))
    , saveLessonAction(controls().action("saveLessonAction"))
    , viewMenu(controls().menu("viewMenu"))
    , presentAction(controls().action("presentAction"))
    , stepsAloneAction(controls().action("stepsAloneAction"))
    , worksheetAction(controls().action("worksheetAction"))
    , saveLessonAsAction(controls().action("saveLessonAsAction"))
    , lessonAction(controls().action("lessonAction"))
    , reopenLastAction(controls().action("reopenLastAction"))
    , recentMenu(new QMenu(QCoreApplication::translate("Form4", "Lezioni recenti"), this))
    , valuesAction(controls().action("valuesAction"))
    , animateAction(controls().action("animateAction"))
    , sceneAction(controls().action("sceneAction"))
    , scaledAxesAction(controls().action("scaledAxesAction"))
    , hideOwnLinesAction(controls().action("hideOwnLinesAction"))
    , equationsAction(controls().action("equationsAction"))
    , coneEquationsAction(controls().action("coneEquationsAction"))
    , sectionAction(controls().action("sectionAction"))
    , m_navigation(navigation)
    , m_editor(editor)
    , m_document(document)
    , m_overlay(new view::OverlayWidget(editor.lesson(), this))
    , m_readout(new ui::Readout(this))
{
    setSurfaceWidget(new surface::SurfaceWidget(/*persistent=*/true, this));
    // The lesson holds every plot as its values: the surface keeps no dots
    // and has them drawn again from there at another size or ratio.
    surfaceWidget()->setRedraw([this](surface::Surface &s) { drawPlots(s); });
    connect(surfaceWidget(), &surface::SurfaceWidget::drawnAnew, this, &Form4::keepPictureLater);
    // Over the drawing, under the buttons.
    m_overlay->setGeometry(rect());
    m_overlay->stackUnder(Command1);
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    onTriggered(copyImageAction, [this] { copyImage(); });
    onTriggered(saveImageAction, [this] { saveImage(); });
    onTriggered(printAction, [this] { printImage(); });
    // Either check item sets both options from the two items.
    onTriggered(showLegendAction, [this] { chooseOptions(); });
    onTriggered(showAxesAction, [this] { chooseOptions(); });
    for (QAction *a : {sceneAction, scaledAxesAction, hideOwnLinesAction, equationsAction, coneEquationsAction})
        onTriggered(a, [this] { chooseOptions(); });
    onTriggered(undoAction, [this] { undoStep(); });
    onTriggered(redoAction, [this] { redoStep(); });
    onTriggered(openLessonAction, [this] { openLesson(); });
    onTriggered(saveLessonAction, [this] { saveLesson(); });
    setUpLessonItems();
    onTriggered(saveLessonAsAction, [this] { saveLessonAs(); });
    onTriggered(lessonAction, [this] { editLesson(); });
    onTriggered(reopenLastAction, [this] { reopenLast(); });
    // The lessons opened or saved last, under "Apri lezione...".
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    recentMenu->menuAction()->setObjectName(QStringLiteral("recentMenu"));
    recentMenu->menuAction()->setStatusTip(QCoreApplication::translate("Form4", "Le ultime lezioni aperte o salvate"));
    controls().contextMenu()->insertMenu(reopenLastAction, recentMenu);
    connect(recentMenu, &QMenu::aboutToShow, this, &Form4::showRecent);
    onTriggered(sectionAction, [this] { editSection(); });

    // "Annulla" and "Ripeti" name the step, and are greyed out without one.
    const QUndoStack *undo = &editor.undoStack();
    connect(undo, &QUndoStack::indexChanged, this, &Form4::showSteps);
    connect(undo, &QUndoStack::cleanChanged, this, &Form4::showSteps);
    showSteps();

    // The standard views, each one undo step.
    for (int i = 0; i < int(std::size(kViewMenu)); ++i)
        onTriggered(controls().action(kViewMenu[i].name), [this, i] { showView(i); });
    // The readout sits beside the pointer during a drag, over the drawing.
    m_readout->setObjectName(QStringLiteral("readout"));
    // The drag over the drawing and the turning keys.
    m_turn = std::make_unique<turning::TurnInteraction>(turning::TurnInteraction::Window{
                                                            .widget = this,
                                                            .surface = [this] { return surfaceWidget(); },
                                                            .drawsOnItsSurface =
                                                                [this] {
        return surfaceWidget() && &drawingSurface() == surfaceWidget();
                                                            },
                                                            .drawAgain = [this] { drawAgain(); },
    },
                                                        m_editor, *m_overlay, *m_readout);
    m_sectionKeys = std::make_unique<turning::SectionKeys>(this, m_editor);

    // The panel and the animation; an animation shown ends before the
    // drawing follows a change of the lesson.
    setUpMotion();
    // The drawing and the menu follow the lesson.
    const lesson::Lesson *l = &editor.lesson();
    connect(l, &lesson::Lesson::plotAdded, this, &Form4::drawAdded);
    connect(l, &lesson::Lesson::plotRemoved, this, &Form4::drawAgain);
    connect(l, &lesson::Lesson::plotChanged, this, &Form4::drawAgain);
    connect(l, &lesson::Lesson::plotsReset, this, &Form4::drawAgain);
    connect(l, &lesson::Lesson::plotsCleared, this, [this] {
        m_turn->stop();
        drawingSurface().Clear();
    });
    connect(l, &lesson::Lesson::optionsChanged, this, &Form4::showOptions);
    // The section is drawn over the last plot: it is drawn again with it.
    connect(l, &lesson::Lesson::sectionChanged, this, &Form4::drawAgain);
    // Shift+F10 opens the menu from the keyboard, like the Menu key.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { openMenu(menuPlace()); });
}

Form4::~Form4() = default;

const lesson::Lesson &Form4::lesson() const
{
    return m_editor.lesson();
}

void Form4::Form_Activate()
{
    // The parameters as they stand into one more plot, in the next colour.
    // Brought to the front right after a failed read there is no plot, and
    // the colour stays for the next one.
    // Each plot is one step that can be undone. Only the menus show the
    // step's name, and formatting its numbers would hold the plot back: it
    // is named after the plot is on the screen.
    if (m_editor.plot())
        nameStepLater();
}

void Form4::nameStepLater()
{
    // After the paint the plot asks for, which is posted at the normal
    // priority.
    if (m_unnamedSteps++ == 0)
        QCoreApplication::postEvent(this, new QEvent(kNameSteps), Qt::LowEventPriority);
}

void Form4::nameSteps()
{
    if (m_unnamedSteps == 0)
        return;
    m_editor.nameUnnamedPlots(std::exchange(m_unnamedSteps, 0), [](const lesson::Plot &plot) {
        return QCoreApplication::translate("Form4", "disegno: ") + output::legendText(plot).simplified();
    });
    showSteps();
}

bool Form4::event(QEvent *event)
{
    if (event->type() == kNameSteps) {
        nameSteps();
        return true;
    }
    if (event->type() == kKeepPicture) {
        m_keepPending = false;
        // Not while a lesson is being drawn: it is kept once it is opened.
        if (m_drawProgress)
            return true;
        if (surface::SurfaceWidget *s = surfaceWidget(); s && &drawingSurface() == s)
            s->keepPicture(pictureKey());
        return true;
    }
    return FormBase::event(event);
}

void Form4::showSteps()
{
    const QUndoStack &undo = m_editor.undoStack();
    undoAction->setEnabled(m_editor.canUndo());
    redoAction->setEnabled(undo.canRedo());
    // The texts name the steps: while a plot's step waits for its name they
    // stay as they are (a change of text updates every menu holding the
    // item), and follow when it is named.
    if (m_unnamedSteps > 0)
        return;
    const auto caption = [](const char *verb, const QString &step) {
        const QString shown = QCoreApplication::translate("Layout", verb);
        return step.isEmpty() ? shown : shown + QLatin1Char(' ') + step;
    };
    undoAction->setText(caption("Annulla", m_editor.canUndo() ? undo.undoText() : QString()));
    redoAction->setText(caption("Ripeti", undo.canRedo() ? undo.redoText() : QString()));
}

void Form4::drawAdded(int index)
{
    if (lesson().section()) {
        drawAgain();
        return;
    }
    m_turn->stop();
    if (!drawnLater())
        render::drawPlot(drawingSurface(), lesson().plots()[size_t(index)], drawsOwnLines());
    keepPictureLater();
}

void Form4::drawAgain()
{
    m_turn->stop();
    if (surface::SurfaceWidget *w = surfaceWidget(); w && &drawingSurface() == w) {
        // Back to a drawing the surface keeps as a picture (an undo, a
        // redo): the picture put back; else drawn anew once it is shown.
        if (!w->showKeptPicture(pictureKey()))
            w->drawAnew();
    } else {
        surface::Surface &s = drawingSurface();
        s.Clear();
        drawPlots(s);
    }
    keepPictureLater();
}

bool Form4::drawnLater()
{
    return &drawingSurface() == surfaceWidget() && surfaceWidget()->drawLater();
}

void Form4::keepPictureLater()
{
    // Once the drawing is on the screen, at the lowest priority.
    if (!std::exchange(m_keepPending, true))
        QCoreApplication::postEvent(this, new QEvent(kKeepPicture), Qt::LowEventPriority - 1);
}

void Form4::drawPlots(surface::Surface &s)
{
    const std::vector<lesson::Plot> &plots = lesson().plots();
    const bool ownLines = drawsOwnLines();
    for (std::size_t i = 0; i < plots.size(); ++i) {
        // A lesson being opened tells how far its drawing has gone, every
        // 64 plots, and stops where the user stopped it.
        if (m_drawProgress && i % 64 == 0 && !(*m_drawProgress)(double(i) / double(plots.size())))
            return;
        render::drawPlot(s, plots[i], ownLines);
    }
    if (lesson().section() && !lesson().isEmpty())
        render::drawSection(s, lesson().plots().back(), *lesson().section());
}

std::uint64_t Form4::pictureKey() const
{
    // A drawing without the plots' own lines is another picture of the
    // same plots.
    const std::uint64_t key = render::withSection(render::drawingKey(lesson().plots()), lesson().section());
    return drawsOwnLines() ? key : key ^ 0x9e3779b97f4a7c15ull;
}

bool Form4::drawsOwnLines() const
{
    const lesson::Options &o = lesson().options();
    return !(o.scaledAxes && o.hideOwnLines);
}

void Form4::showOptions()
{
    const lesson::Options &o = lesson().options();
    showLegendAction->setChecked(o.showLegend);
    showAxesAction->setChecked(o.showAxisNames);
    sceneAction->setChecked(o.turnScene);
    scaledAxesAction->setChecked(o.scaledAxes);
    hideOwnLinesAction->setChecked(o.hideOwnLines);
    hideOwnLinesAction->setEnabled(o.scaledAxes);
    equationsAction->setChecked(o.showEquations);
    coneEquationsAction->setChecked(o.showConeEquations);
    coneEquationsAction->setEnabled(o.showEquations);
    // The plots' own lines come and go with the options: the drawing
    // follows when they do.
    if (drawsOwnLines() != m_drawnOwnLines) {
        m_drawnOwnLines = drawsOwnLines();
        drawAgain();
    }
}

void Form4::Command1_Click()
{
    m_navigation.showParameters();
}

void Form4::Command2_Click()
{
    // One step that can be undone, bringing back every plot.
    m_editor.clear();
    m_navigation.showParameters();
}

void Form4::Command3_Click()
{
    m_navigation.end();
}

output::Source Form4::figureSource() const
{
    const surface::SurfaceWidget *s = surfaceWidget();
    output::Source source;
    source.plots = lesson().plots();
    // The whole drawing at the size it was drawn, larger than the window
    // where the window was made smaller since.
    source.picture = s->drawingPicture();
    source.size = QSizeF(s->drawingSize());
    source.background = s->background();
    source.foreground = s->foreground();
    source.overlay = m_overlay->overlay();
    if (source.size != QSizeF(m_overlay->size()))
        source.overlay = output::overlayOf(source.plots, lesson().options(), source.size);
    source.section = lesson().section();
    output::addSection(source.overlay, source.plots, source.section);
    source.pixelsPerPoint = m_overlay->pixelsPerPoint();
    if (const QScreen *shown = screen())
        source.logicalDpi = shown->logicalDotsPerInchX();
    return source;
}

const std::vector<lesson::Plot> &Form4::plots() const
{
    return lesson().plots();
}

void Form4::copyImage()
{
    QGuiApplication::clipboard()->setImage(output::image(figureSource()));
}

void Form4::saveImage()
{
    saveFigure();
}

void Form4::saveFigure()
{
    const output::Source source = figureSource();
    ui::SaveRequest request;
    request.title = QCoreApplication::translate("Form4", "Salva immagine");
    request.folder = m_saveFolder;
    if (request.folder.isEmpty())
        request.folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (request.folder.isEmpty() || !QDir(request.folder).exists())
        request.folder = QDir::homePath();
    request.fileName = QStringLiteral("cono-assonometria.") + output::suffix(m_saveFormat);
    for (const output::FormatRow &row : output::formats()) {
        request.filters << QCoreApplication::translate("Export", row.filter);
        request.suffixes << QString::fromLatin1(row.suffix);
        request.sizes << sizeFor(row.format, source);
        if (row.format == m_saveFormat)
            request.selectedFilter = int(request.filters.size()) - 1;
    }
    // The width's unit follows the name as it is typed, whatever the list
    // shows.
    const QStringList otherImages = output::otherImageSuffixes();
    const auto formatAt = [](int filter) {
        const std::span<const output::FormatRow> rows = output::formats();
        return rows[std::size_t(std::clamp(filter, 0, int(rows.size()) - 1))].format;
    };
    request.sizeOfName = [&](const QString &name, int filter) {
        const output::Format format = output::formatOfName(name, formatAt(filter), otherImages);
        return int(output::indexOf(format));
    };
    const std::optional<ui::SaveAnswer> answer = ui::askSavePath(request, this);
    if (!answer || answer->path.isEmpty())
        return;

    std::vector<double> proposed;
    for (const ui::SizeChoice &size : request.sizes)
        proposed.push_back(size.value);
    const output::SaveTarget target = output::saveTarget(answer->path, formatAt(answer->filter), answer->width,
                                                         proposed, otherImages, QFileInfo(answer->path).isDir());
    if (!target.refusal.isEmpty()) {
        ui::messageBox(target.refusal, this);
        return;
    }
    const QString &path = target.path;
    const output::Format format = target.format;
    const output::SaveOptions &options = target.options;
    // The dialog asked about the name it was given; a name changed since is
    // asked about again.
    if (path != answer->path && QFileInfo::exists(path) && !ui::askReplace(path, this))
        return;
    // A long save shows its progress and can be stopped: then nothing is
    // written and nothing said.
    QString error;
    const bool finished = ui::runWithProgress(
        QCoreApplication::translate("Form4", "Salvataggio dell'immagine..."),
        [&](const ui::ProgressStep &step) {
        const output::Progress progress(step);
        output::Source reported = source;
        reported.progress = &progress;
        error = output::save(path, format, reported, options);
        },
        this);
    if (!finished)
        return;
    if (!error.isEmpty()) {
        ui::messageBox(error, this);
        return;
    }
    m_saveFolder = QFileInfo(path).absolutePath();
    m_saveFormat = format == output::Format::Png && options.imageFormat != "png" ? m_saveFormat : format;
}

void Form4::printImage()
{
    printFigure();
}

void Form4::printFigure()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(output::pageLayout());
    printer.setDocName(QString::fromUtf8(common::kProgramTitle));
    const output::Source source = figureSource();
    const QString title = output::hasVectors(source)
                              ? QCoreApplication::translate("Form4", "Stampa")
                              : QCoreApplication::translate(
                                  "Form4",
                                  "Stampa (come immagine a punti: troppi disegni per stamparli punto per punto)");
    if (!ui::askPrint(printer, title, this))
        return;
    // Printed to a file: written as a saved file is, so that a full disk
    // leaves the old file and says so.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString error = output::savePage(printer.outputFileName(), printer.pageLayout(), printer.resolution(),
                                               source);
        if (!error.isEmpty())
            ui::messageBox(error, this);
        return;
    }
    if (!output::printPage(printer, source))
        ui::messageBox(QCoreApplication::translate("Form4", "La stampa non è riuscita."), this);
}

void Form4::chooseOptions()
{
    lesson::Options o = lesson().options();
    o.showLegend = showLegendAction->isChecked();
    o.showAxisNames = showAxesAction->isChecked();
    o.turnScene = sceneAction->isChecked();
    o.scaledAxes = scaledAxesAction->isChecked();
    o.hideOwnLines = hideOwnLinesAction->isChecked();
    o.showEquations = equationsAction->isChecked();
    o.showConeEquations = coneEquationsAction->isChecked();
    m_editor.setOptions(o);
}

void Form4::undoStep()
{
    m_editor.undo();
}

void Form4::redoStep()
{
    m_editor.redo();
}

namespace {

QString lessonFilter()
{
    return QCoreApplication::translate("Form4", "Lezione di cono-assonometria (*.cono)");
}

} // namespace

QString Form4::lessonFolder() const
{
    return m_document.folder();
}

void Form4::openLesson()
{
    ui::OpenRequest request;
    request.title = QCoreApplication::translate("Form4", "Apri lezione");
    request.folder = lessonFolder();
    request.filters << lessonFilter() << QCoreApplication::translate("Form4", "Tutti i file (*)");
    const std::optional<QString> path = ui::askOpenPath(request, this);
    if (!path || path->isEmpty())
        return;
    // A large lesson shows how far its drawing has gone and can be
    // stopped: then the lesson before it stays, drawing and steps alike.
    QString error;
    const bool finished = ui::runWithProgress(
        QCoreApplication::translate("Form4", "Apertura della lezione..."),
        [&](const ui::ProgressStep &step) {
        if (!step(0.0))
            return;
        m_drawProgress = &step;
        error = m_editor.openFile(*path);
        m_drawProgress = nullptr;
        },
        this);
    m_drawProgress = nullptr;
    if (!finished && error.isEmpty())
        m_editor.withdrawOpening();
    keepPictureLater();
    if (!finished)
        return;
    if (!error.isEmpty()) {
        ui::messageBox(error, this);
        return;
    }
    m_document.adopt(*path);
}

void Form4::saveLesson()
{
    m_document.askSave(this);
}

void Form4::saveLessonAs()
{
    m_document.askSaveAs(this);
}

void Form4::reopenLast()
{
    m_document.askReopenLast(this);
}

void Form4::editLesson()
{
    nameSteps();
    LessonDialog dialog(m_editor, this);
    ui::runDialog(dialog);
    dialog.commit();
}

void Form4::openRecent(const QString &path)
{
    m_document.openRecent(path, this);
}

void Form4::showRecent()
{
    recentMenu->clear();
    const QStringList recent = m_document.recent();
    for (int i = 0; i < int(recent.size()); ++i) {
        const QFileInfo file(recent[i]);
        QString folder = QDir::toNativeSeparators(file.absolutePath());
        const QString home = QDir::toNativeSeparators(QDir::homePath());
        if (folder == home || folder.startsWith(home + QDir::separator()))
            folder = QStringLiteral("~") + folder.mid(home.size());
        QAction *item = recentMenu->addAction(
            QStringLiteral("&%1 %2 (%3)").arg(QString::number((i + 1) % 10), file.fileName(), folder));
        const QString path = recent[i];
        connect(item, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    if (recent.isEmpty())
        recentMenu->addAction(QCoreApplication::translate("Form4", "(nessuna)"))->setEnabled(false);
}

void Form4::showView(int view)
{
    m_editor.showView(view);
}

void Form4::turnBy(double alfa, double beta)
{
    m_turn->turnBy(alfa, beta);
}

bool Form4::isDragging() const
{
    return m_turn->isActive();
}

void Form4::mousePressEvent(QMouseEvent *event)
{
    if (!m_turn->press(event))
        FormBase::mousePressEvent(event);
}

void Form4::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_turn->move(event))
        FormBase::mouseMoveEvent(event);
}

void Form4::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_turn->release(event))
        FormBase::mouseReleaseEvent(event);
}

void Form4::openMenu(const QPoint &globalPos)
{
    nameSteps();
    reopenLastAction->setEnabled(!m_document.lastLessonPath().isEmpty());
    if (QMenu *menu = controls().contextMenu())
        menu->popup(globalPos);
}

void Form4::contextMenuEvent(QContextMenuEvent *event)
{
    // On the drawing area, not on a button.
    if (event->reason() == QContextMenuEvent::Mouse) {
        QWidget *under = childAt(event->pos());
        if (under && under != surfaceWidget() && under != m_overlay) {
            event->ignore();
            return;
        }
    }
    openMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : menuPlace());
    event->accept();
}

void Form4::editSection()
{
    // Proposed: the plane halfway up the last plot's cone.
    const lesson::SectionPlane proposal{lesson().isEmpty() ? 0.0 : lesson().plots().back().p / 2.0, 0.0, false};
    if (const std::optional<plotwindow::SectionAnswer> answer = plotwindow::askSection(this, lesson().section(),
                                                                                       proposal))
        m_editor.setSection(answer->plane);
}

void Form4::keyReleaseEvent(QKeyEvent *event)
{
    m_sectionKeys->release(event);
    FormBase::keyReleaseEvent(event);
}

void Form4::keyPressEvent(QKeyEvent *event)
{
    // Esc during a drag: the plot goes back to where the drag started.
    if (m_turn->key(event))
        return;
    // An animation's play/pause and Esc.
    if (motionKey(event))
        return;
    // The Menu key, pressed with the focus on a button, which takes no
    // context menu of its own.
    if (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) {
        openMenu(menuPlace());
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}

QPoint Form4::menuPlace() const
{
    // Opened from the keyboard: in the middle of the drawing area.
    return mapToGlobal(QPoint(width() / 2, height() / 2));
}

void Form4::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    m_overlay->setGeometry(rect());
    placeDrawing();
}

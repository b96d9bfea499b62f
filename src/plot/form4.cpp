#include "plot/form4.h"

#include "app/program.h"
#include "common/programinfo.h"
#include "history/lessoncommands.h"
#include "lesson/lessonfile.h"
#include "output/legend.h"
#include "output/overlaywidget.h"
#include "render/plotdrawing.h"
#include "surface/surfacewidget.h"
#include "ui/dialogs.h"
#include "ui/messagebox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>

using namespace ui::layout;

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.name = "Command1", .kind = Kind::PushButton, .caption = "RIPRENDI",
     .left = 960,  .top = 720,  .width = 1695, .height = 615},
    {.name = "Command2", .kind = Kind::PushButton, .caption = "Cancella e riprendi",
     .left = 3000, .top = 720,  .width = 1695, .height = 615},
    {.name = "Command3", .kind = Kind::PushButton, .caption = "ESCI",
     .left = 960,  .top = 1800, .width = 1695, .height = 615},
};
// clang-format on

const char *const kFocusOrder[] = {"Command3", "Command2", "Command1"};

// clang-format off
const MenuItemLayout kMenu[] = {
    // Captions completed with the step they undo or redo, while there is one.
    {.name = "Menu6", .caption = "Annulla", .accessibleDescription = "Annulla l'ultimo passo: un disegno, una cancellazione, una lezione aperta",
     .keys = "Ctrl+Z", .disabled = true},
    {.name = "Menu7", .caption = "Ripeti", .accessibleDescription = "Ripete il passo appena annullato",
     .keys = "Ctrl+Shift+Z; Ctrl+Y", .disabled = true},
    {.name = nullptr},
    {.name = "Menu8", .caption = "Apri lezione...", .accessibleDescription = "Apre una lezione salvata al posto dei disegni",
     .keys = "Ctrl+O"},
    {.name = "Menu9", .caption = "Salva lezione...", .accessibleDescription = "Salva i disegni e la legenda in un file di lezione",
     .keys = "Ctrl+Shift+S"},
    {.name = nullptr},
    {.name = "Menu1", .caption = "Copia immagine",    .shortcut = QKeySequence::Copy,
     .accessibleDescription = "Copia il disegno negli appunti come immagine"},
    {.name = "Menu2", .caption = "Salva immagine...", .shortcut = QKeySequence::Save,
     .accessibleDescription = "Salva il disegno in un file PNG, SVG o PDF"},
    {.name = "Menu3", .caption = "Stampa...",         .shortcut = QKeySequence::Print,
     .accessibleDescription = "Stampa il disegno su una pagina con la legenda"},
    {.name = nullptr},
    {.name = "Menu4", .caption = "Mostra legenda",         .checkable = true,
     .accessibleDescription = "Mostra i colori dei disegni con le figure e i loro valori"},
    {.name = "Menu5", .caption = "Mostra nomi degli assi", .checkable = true,
     .accessibleDescription = "Mostra x, y e z accanto agli estremi degli assi"},
};
// clang-format on

const WindowLayout kWindow = {
    .caption = "Form4",
    .clientWidth = 10605,
    .clientHeight = 6780,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
    .accessibleDescription = "Disegno del tronco di cono in assonometria",
    .contextMenu = kMenu,
};

const QString kLessonFilter = QStringLiteral("Lezione di cono-assonometria (*.cono)");

// The file types the figure is saved as, in the save dialog's order.
constexpr output::Format kFormats[] = {output::Format::Png, output::Format::Svg, output::Format::Pdf};

QString filterFor(output::Format format, bool vectors)
{
    const QString asPixels = vectors ? QString() : QStringLiteral(", come immagine a punti: troppi disegni per salvarli punto per punto");
    switch (format) {
    case output::Format::Png:
        return QStringLiteral("Immagine PNG (*.png)");
    case output::Format::Svg:
        return QStringLiteral("Disegno SVG%1 (*.svg)").arg(asPixels);
    case output::Format::Pdf:
        return QStringLiteral("Pagina PDF A4 con legenda%1 (*.pdf)").arg(asPixels);
    }
    return {};
}

} // namespace

Form4::Form4(app::Program &program)
    : FormBase(program, kWindow)
    , Command1(controls().get<QPushButton>("Command1"))
    , Command2(controls().get<QPushButton>("Command2"))
    , Command3(controls().get<QPushButton>("Command3"))
    , Menu1(controls().action("Menu1"))
    , Menu2(controls().action("Menu2"))
    , Menu3(controls().action("Menu3"))
    , Menu4(controls().action("Menu4"))
    , Menu5(controls().action("Menu5"))
    , Menu6(controls().action("Menu6"))
    , Menu7(controls().action("Menu7"))
    , Menu8(controls().action("Menu8"))
    , Menu9(controls().action("Menu9"))
    , m_program(program)
    , m_overlay(new output::OverlayWidget(program.lesson(), this))
{
    setSurfaceWidget(new surface::SurfaceWidget(/*persistent=*/true, this));
    // Over the drawing, under the buttons.
    m_overlay->setGeometry(rect());
    m_overlay->stackUnder(Command1);
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    onTriggered(Menu1, [this] { Menu1_Click(); });
    onTriggered(Menu2, [this] { Menu2_Click(); });
    onTriggered(Menu3, [this] { Menu3_Click(); });
    // Either check item sets both options from the two items.
    onTriggered(Menu4, [this] { Menu4_Click(); });
    onTriggered(Menu5, [this] { Menu4_Click(); });
    onTriggered(Menu6, [this] { Menu6_Click(); });
    onTriggered(Menu7, [this] { Menu7_Click(); });
    onTriggered(Menu8, [this] { Menu8_Click(); });
    onTriggered(Menu9, [this] { Menu9_Click(); });

    // "Annulla" and "Ripeti" name the step, and are greyed out without one.
    const QUndoStack *undo = &program.undoStack();
    connect(undo, &QUndoStack::indexChanged, this, &Form4::showSteps);
    connect(undo, &QUndoStack::cleanChanged, this, &Form4::showSteps);
    showSteps();

    // The drawing and the menu follow the lesson.
    const lesson::Lesson *l = &program.lesson();
    connect(l, &lesson::Lesson::plotAdded, this, &Form4::drawAdded);
    connect(l, &lesson::Lesson::plotRemoved, this, &Form4::drawAgain);
    connect(l, &lesson::Lesson::plotChanged, this, &Form4::drawAgain);
    connect(l, &lesson::Lesson::plotsReset, this, &Form4::drawAgain);
    connect(l, &lesson::Lesson::plotsCleared, this, [this] { drawingSurface().Clear(); });
    connect(l, &lesson::Lesson::optionsChanged, this, &Form4::showOptions);
    // Shift+F10 opens the menu from the keyboard, like the Menu key.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { openMenu(menuPlace()); });
}

void Form4::Form_Activate()
{
    // The parameters as they stand into one more plot, in the next colour.
    // Brought to the front right after a failed read there is no plot, and
    // the colour stays for the next one.
    // Each plot is one step that can be undone.
    lesson::Lesson &l = program().lesson();
    const std::int16_t colourBefore = l.colourIndex();
    if (const std::optional<lesson::Plot> plot = l.takePlot()) {
        const QString text = QStringLiteral("disegno: ") + output::legendText(*plot).simplified();
        program().undoStack().push(new history::AddPlot(l, *plot, colourBefore, text));
    }
}

void Form4::showSteps()
{
    const QUndoStack &undo = program().undoStack();
    const auto caption = [](const char *verb, const QString &step) {
        return step.isEmpty() ? QString::fromUtf8(verb) : QString::fromUtf8(verb) + QLatin1Char(' ') + step;
    };
    Menu6->setText(caption("Annulla", undo.canUndo() ? undo.undoText() : QString()));
    Menu6->setEnabled(undo.canUndo());
    Menu7->setText(caption("Ripeti", undo.canRedo() ? undo.redoText() : QString()));
    Menu7->setEnabled(undo.canRedo());
}

void Form4::drawAdded(int index)
{
    const lesson::Plot &plot = program().lesson().plots()[size_t(index)];
    Miocolor = plot.paletteIndex;
    render::drawPlot(drawingSurface(), plot);
}

void Form4::drawAgain()
{
    surface::Surface &s = drawingSurface();
    s.Clear();
    for (const lesson::Plot &plot : program().lesson().plots()) {
        Miocolor = plot.paletteIndex;
        render::drawPlot(s, plot);
    }
}

void Form4::showOptions()
{
    const lesson::Options &o = program().lesson().options();
    Menu4->setChecked(o.showLegend);
    Menu5->setChecked(o.showAxisNames);
}

void Form4::Command1_Click()
{
    program().showParameters();
}

void Form4::Command2_Click()
{
    // One step that can be undone, bringing back every plot; on a clear
    // surface there is nothing to bring back.
    lesson::Lesson &l = program().lesson();
    if (l.isEmpty())
        l.clearPlots();
    else
        program().undoStack().push(new history::ClearPlots(l));
    program().showParameters();
}

void Form4::Command3_Click()
{
    program().end();
}

output::Source Form4::figureSource() const
{
    const surface::SurfaceWidget *s = surfaceWidget();
    output::Source source;
    source.plots = program().lesson().plots();
    source.picture = s->picture();
    source.size = QSizeF(s->size());
    source.background = s->background();
    source.foreground = s->foreground();
    source.overlay = m_overlay->overlay();
    source.pixelsPerPoint = m_overlay->pixelsPerPoint();
    return source;
}

const std::vector<lesson::Plot> &Form4::plots() const
{
    return program().lesson().plots();
}

void Form4::Menu1_Click()
{
    QGuiApplication::clipboard()->setImage(output::image(figureSource()));
}

void Form4::Menu2_Click()
{
    const output::Source source = figureSource();
    const bool vectors = output::hasVectors(source);
    ui::SaveRequest request;
    request.title = QStringLiteral("Salva immagine");
    request.folder = m_saveFolder;
    if (request.folder.isEmpty())
        request.folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (request.folder.isEmpty() || !QDir(request.folder).exists())
        request.folder = QDir::homePath();
    request.fileName = QStringLiteral("cono-assonometria.") + output::suffix(m_saveFormat);
    for (const output::Format format : kFormats) {
        request.filters << filterFor(format, vectors);
        request.suffixes << output::suffix(format);
        if (format == m_saveFormat)
            request.selectedFilter = int(request.filters.size()) - 1;
    }
    const std::optional<ui::SaveAnswer> answer = ui::askSavePath(request, this);
    if (!answer || answer->path.isEmpty())
        return;

    // The type the name's suffix says, else the one chosen in the dialog,
    // whose suffix a name without one takes.
    QString path = answer->path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const output::Format format = request.suffixes.contains(suffix)
        ? output::formatOfSuffix(suffix)
        : kFormats[std::clamp(answer->filter, 0, int(std::size(kFormats)) - 1)];
    if (suffix.isEmpty() && !QFileInfo(path).isDir())
        path += QLatin1Char('.') + output::suffix(format);
    const QString error = output::save(path, format, source);
    if (!error.isEmpty()) {
        ui::messageBox(error, this);
        return;
    }
    m_saveFolder = QFileInfo(path).absolutePath();
    m_saveFormat = format;
}

void Form4::Menu3_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(output::pageLayout());
    printer.setDocName(QString::fromUtf8(common::kProgramTitle));
    const output::Source source = figureSource();
    const QString title = output::hasVectors(source)
        ? QStringLiteral("Stampa")
        : QStringLiteral("Stampa (come immagine a punti: troppi disegni per stamparli punto per punto)");
    if (!ui::askPrint(printer, title, this))
        return;
    if (!output::printPage(printer, source))
        ui::messageBox(QStringLiteral("La stampa non è riuscita."), this);
}

void Form4::Menu4_Click()
{
    program().lesson().setOptions({Menu4->isChecked(), Menu5->isChecked()});
}

void Form4::Menu6_Click()
{
    program().undoStack().undo();
}

void Form4::Menu7_Click()
{
    program().undoStack().redo();
}

QString Form4::lessonFolder() const
{
    QString folder = m_lessonFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}

void Form4::Menu8_Click()
{
    ui::OpenRequest request;
    request.title = QStringLiteral("Apri lezione");
    request.folder = lessonFolder();
    request.filters << kLessonFilter << QStringLiteral("Tutti i file (*)");
    const std::optional<QString> path = ui::askOpenPath(request, this);
    if (!path || path->isEmpty())
        return;
    if (program().openLesson(*path, this))
        m_lessonFolder = QFileInfo(*path).absolutePath();
}

void Form4::Menu9_Click()
{
    ui::SaveRequest request;
    request.title = QStringLiteral("Salva lezione");
    request.folder = lessonFolder();
    request.fileName = QStringLiteral("lezione.") + QLatin1StringView(lesson::kLessonSuffix);
    request.filters << kLessonFilter;
    request.suffixes << QString::fromLatin1(lesson::kLessonSuffix);
    const std::optional<ui::SaveAnswer> answer = ui::askSavePath(request, this);
    if (!answer || answer->path.isEmpty())
        return;
    QString path = answer->path;
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir())
        path += QLatin1Char('.') + QLatin1StringView(lesson::kLessonSuffix);
    const QString error = lesson::saveLessonFile(path, lesson::lessonFileOf(program().lesson()));
    if (!error.isEmpty()) {
        ui::messageBox(error, this);
        return;
    }
    m_lessonFolder = QFileInfo(path).absolutePath();
}

void Form4::openMenu(const QPoint &globalPos)
{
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

void Form4::keyPressEvent(QKeyEvent *event)
{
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
}

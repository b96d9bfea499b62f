#include "plot/form4.h"

#include "app/program.h"
#include "calibration/form2.h"
#include "figure/overlaywidget.h"
#include "geometry/angles.h"
#include "geometry/coloursequence.h"
#include "geometry/projection.h"
#include "geometry/sampling.h"
#include "parameters/form3.h"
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
#include <QRadioButton>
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

// The file types the figure is saved as, in the save dialog's order.
constexpr figure::Format kFormats[] = {figure::Format::Png, figure::Format::Svg, figure::Format::Pdf};

QString filterFor(figure::Format format, bool vectors)
{
    const QString asPixels = vectors ? QString() : QStringLiteral(", come immagine a punti: troppi disegni per salvarli punto per punto");
    switch (format) {
    case figure::Format::Png:
        return QStringLiteral("Immagine PNG (*.png)");
    case figure::Format::Svg:
        return QStringLiteral("Disegno SVG%1 (*.svg)").arg(asPixels);
    case figure::Format::Pdf:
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
    , m_program(program)
    , m_overlay(new figure::OverlayWidget(this))
{
    setSurfaceWidget(new surface::SurfaceWidget(/*persistent=*/true, this));
    // Over the drawing, under the buttons.
    m_overlay->setGeometry(rect());
    m_overlay->stackUnder(Command1);
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    const auto onTriggered = [this](QAction *action, void (Form4::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { whileRunning([this, handler] { (this->*handler)(); }); });
    };
    onTriggered(Menu1, &Form4::Menu1_Click);
    onTriggered(Menu2, &Form4::Menu2_Click);
    onTriggered(Menu3, &Form4::Menu3_Click);
    onTriggered(Menu4, &Form4::Menu4_Click);
    onTriggered(Menu5, &Form4::Menu5_Click);
    // Shift+F10 opens the menu from the keyboard, like the Menu key.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { openMenu(menuPlace()); });
}

bool Form4::parametersAreNumbers() const
{
    return PQ.hasNumber() && PM.hasNumber() && PP.hasNumber() && AA.hasNumber() && AB.hasNumber();
}

void Form4::Form_Activate()
{
    P1 = geometry::degreesToRadiansFactor();
    const Form3 &parameters = program().form3();
    PQ = parameters.PQ;
    PM = parameters.PM;
    PP = parameters.PP;
    AA = parameters.AA;
    AB = parameters.AB;
    // Brought to the front right after a failed read: no plot, and the
    // colour stays for the next one.
    if (!parametersAreNumbers())
        return;

    const plot::Coefficients c = plot::coefficients(P1, AA.value(), AB.value());
    CA = c.CA;
    SA = c.SA;
    CB = c.CB;
    SB = c.SB;

    // The scale: centimetres, 200 units across and Incr x 200 down, in
    // single precision; the origin's image from the values read back.
    surface::Surface &s = drawingSurface();
    s.selectUnit(surface::ScaleUnit::Centimetre);
    s.setPenWidth(plot::kLinePenWidth);
    s.setUserWidth(plot::kPlotWidth);
    s.setUserHeight(float(program().form2().Incr * double(s.UserWidth())));
    const plot::Origin origin = plot::originOf(s.UserWidth(), s.UserHeight());
    CX = origin.CX;
    CY = origin.CY;

    // The axes run to the image of the model point (CX, CY, 0).
    X = double(CX);
    Y = double(CY);
    Z = 0.0;
    TRASFORM();
    const std::array<plot::Segment, 3> axes = plot::axisLines(origin, {M, N});
    for (const plot::Segment &line : axes) {
        if (plot::isFinite(line))
            s.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y, surface::kBlack);
    }
    // Where the axis names stand: the lines as drawn, in pixels.
    const surface::UserScale scale{s.UserWidth(), s.UserHeight(), QSizeF(surfaceWidget()->size())};
    std::array<QLineF, 3> lines;
    for (size_t i = 0; i < 3; ++i)
        lines[i] = QLineF(scale.toPixels(axes[i].from.x, axes[i].from.y), scale.toPixels(axes[i].to.x, axes[i].to.y));

    CALCOLA();

    m_overlay->addPlot({plot::chosenFigure(parameters.Option1->isChecked(), parameters.Option2->isChecked(),
                                           parameters.Option3->isChecked()),
                        PQ.value(), PM.value(), PP.value(), AA.value(), AB.value(), program().form2().Incr,
                        surface::PaletteColour(Miocolor)},
                       lines);
}

void Form4::CALCOLA()
{
    Form3 &parameters = program().form3();
    parameters.Miocolor = geometry::nextColourIndex(parameters.Miocolor);
    Miocolor = parameters.Miocolor;

    plot::SurfaceRun run;
    run.figure = plot::chosenFigure(parameters.Option1->isChecked(), parameters.Option2->isChecked(),
                                    parameters.Option3->isChecked());
    run.PQ = PQ.value();
    run.PM = PM.value();
    run.PP = PP.value();
    run.coefficients = {CA, SA, CB, SB};
    run.origin = {CX, CY};
    run.P1 = P1;

    // The base level (I = 0) in dots of pen width 4 in the foreground
    // colour, the other levels in dots of pen width 2 in the palette colour.
    surface::Surface &s = drawingSurface();
    const QRgb colour = surface::PaletteColour(Miocolor).value_or(surface::kBlack);
    const auto plotPoint = [&](const plot::Projected &p, int I) {
        if (p.fate != plot::Fate::Plotted)
            return;
        if (I < 1) {
            s.setPenWidth(plot::kBasePenWidth);
            s.PlotPoint(p.at.x, p.at.y);
            s.setPenWidth(plot::kLinePenWidth);
        } else {
            s.PlotPoint(p.at.x, p.at.y, colour);
        }
    };
    s.setPenWidth(plot::kLinePenWidth);
    plot::walkSurface(run, [&](const plot::Sample &sample) {
        plotPoint(sample.first, sample.I);
        plotPoint(sample.mirror, sample.I);
    });
}

void Form4::TRASFORM()
{
    const plot::Image image = plot::project({X, Y, Z}, {CA, SA, CB, SB});
    M = image.M;
    N = image.N;
}

void Form4::Command1_Click()
{
    program().show(program().form3());
}

void Form4::Command2_Click()
{
    drawingSurface().Clear();
    m_overlay->clearPlots();
    program().show(program().form3());
}

void Form4::Command3_Click()
{
    program().end();
}

figure::Source Form4::figureSource() const
{
    const surface::SurfaceWidget *s = surfaceWidget();
    figure::Source source;
    source.record = &s->record();
    source.picture = s->picture();
    source.size = QSizeF(s->size());
    source.background = s->background();
    source.overlay = m_overlay->overlay();
    source.pixelsPerPoint = m_overlay->pixelsPerPoint();
    return source;
}

const std::vector<figure::PlotEntry> &Form4::plots() const
{
    return m_overlay->overlay().entries;
}

void Form4::Menu1_Click()
{
    QGuiApplication::clipboard()->setImage(figure::image(figureSource()));
}

void Form4::Menu2_Click()
{
    const figure::Source source = figureSource();
    const bool vectors = figure::hasVectors(source);
    ui::SaveRequest request;
    request.title = QStringLiteral("Salva immagine");
    request.folder = m_saveFolder;
    if (request.folder.isEmpty())
        request.folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (request.folder.isEmpty() || !QDir(request.folder).exists())
        request.folder = QDir::homePath();
    request.fileName = QStringLiteral("cono-assonometria.") + figure::suffix(m_saveFormat);
    for (const figure::Format format : kFormats) {
        request.filters << filterFor(format, vectors);
        request.suffixes << figure::suffix(format);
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
    const figure::Format format = request.suffixes.contains(suffix)
        ? figure::formatOfSuffix(suffix)
        : kFormats[std::clamp(answer->filter, 0, int(std::size(kFormats)) - 1)];
    if (suffix.isEmpty() && !QFileInfo(path).isDir())
        path += QLatin1Char('.') + figure::suffix(format);
    const QString error = figure::save(path, format, source);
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
    printer.setPageLayout(figure::pageLayout());
    printer.setDocName(QStringLiteral("Cono in assonometria"));
    const figure::Source source = figureSource();
    const QString title = figure::hasVectors(source)
        ? QStringLiteral("Stampa")
        : QStringLiteral("Stampa (come immagine a punti: troppi disegni per stamparli punto per punto)");
    if (!ui::askPrint(printer, title, this))
        return;
    if (!figure::printPage(printer, source))
        ui::messageBox(QStringLiteral("La stampa non è riuscita."), this);
}

void Form4::Menu4_Click()
{
    m_overlay->setShown(Menu4->isChecked(), Menu5->isChecked());
}

void Form4::Menu5_Click()
{
    m_overlay->setShown(Menu4->isChecked(), Menu5->isChecked());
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

// The plot window's "Regola i valori" and "Anima...": the panel beside the
// drawing, an animation shown over the drawing, and an animation saved.
#include "plot/form4.h"

#include "editing/lessoneditor.h"
#include "motion/motion.h"
#include "plot/animationplayer.h"
#include "plot/valuepanel.h"
#include "render/plotdrawing.h"
#include "surface/surfacewidget.h"
#include "turning/turninteraction.h"
#include "ui/animationdialog.h"
#include "ui/dialogs.h"
#include "ui/messagebox.h"
#include "ui/progress.h"
#include "view/overlaywidget.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The panel's width at least, in logical pixels.
constexpr int kPanelWidth = 320;

// One row of the save dialog's list of types: the format and the filter text shown for it. The
// suffix is not kept here; saveAnimation asks motion::suffix for it.
struct SaveFormat
{
    motion::Format format;
    const char *filter;
};
// The order counts: saveAnimation offers the filters in this order and reads the chosen filter's
// number back as an index into this table.
const SaveFormat kSaveFormats[] = {
    {motion::Format::Gif, "GIF animata (*.gif)"},
    {motion::Format::WebM, "Video WebM (*.webm)"},
    {motion::Format::Mp4, "Video MP4 (*.mp4)"},
    {motion::Format::Pdf, "PDF, una pagina a fotogramma (*.pdf)"},
    {motion::Format::Tex, "LaTeX per il pacchetto animate (*.tex)"},
};

// A message's first letter in capitals.
QString sentence(const QString &text)
{
    // The empty case comes first because front() needs at least one character. A text "abc"
    // becomes "Abc."
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1) + QLatin1Char('.');
}

} // namespace

// The player draws through beginFrames, drawFrame and endFrames, the same three functions the
// value panel is given in showValues.
void Form4::setUpMotion()
{
    onTriggered(valuesAction, [this] { showValues(valuesAction->isChecked()); });
    onTriggered(animateAction, [this] { animate(); });
    m_player = new AnimationPlayer({
                                       .begin = [this] { beginFrames(); },
                                       .frame = [this](const std::vector<lesson::Plot> &plots) { drawFrame(plots); },
                                       .end = [this] { endFrames(); },
                                   },
                                   this);
    const lesson::Lesson *l = &lesson();
    // The still plots under an animation are drawn once, in beginFrames, from the lesson as it is
    // then. A change to the lesson's plots would leave that background out of date, so each of
    // these signals stops the player.
    const auto stop = [this] { m_player->stop(); };
    connect(l, &lesson::Lesson::plotAdded, this, stop);
    connect(l, &lesson::Lesson::plotRemoved, this, stop);
    connect(l, &lesson::Lesson::plotChanged, this, stop);
    connect(l, &lesson::Lesson::plotsReset, this, stop);
    connect(l, &lesson::Lesson::plotsCleared, this, stop);
}

// Shows or hides the panel. It is made the first time it is shown and kept afterwards; hiding a
// panel that was never made does nothing but set the action's check mark.
void Form4::showValues(bool shown)
{
    valuesAction->setChecked(shown);
    if (shown && !m_values) {
        m_values = new ValuePanel(m_editor,
                                  {
                                      .begin = [this] { beginFrames(); },
                                      .frame = [this](const std::vector<lesson::Plot> &plots) { drawFrame(plots); },
                                      .cancel = [this] { endFrames(); },
                                  },
                                  this);
    }
    if (!m_values || m_values->isVisible() == shown)
        return;
    // Stopped before the sizes change, since the frames' background was drawn for the old size.
    m_player->stop();
    m_values->setVisible(shown);
    // placeDrawing returns at once when the panel is hidden, so the full window is given back to
    // the drawing and its overlay here.
    if (!shown) {
        surfaceWidget()->setGeometry(rect());
        m_overlay->setGeometry(rect());
    }
    placeDrawing();
    // The drawing's box changed: its plots drawn again at its new size.
    drawAgain();
}

void Form4::placeDrawing()
{
    if (!m_values || !m_values->isVisible())
        return;
    // The panel takes the larger of kPanelWidth and its own hint, but no more than half the
    // window. With a hint of 280, a window 1200 wide gives a panel of 320 and a drawing of 880; a
    // window 500 wide gives 250 each.
    const int panel = std::min(width() / 2, std::max(kPanelWidth, m_values->sizeHint().width()));
    const QRect drawing(0, 0, width() - panel, height());
    // QRect::right() is the last column inside the rectangle, 879 for a width of 880, hence the 1
    // added.
    m_values->setGeometry(drawing.right() + 1, 0, panel, height());
    m_values->raise();
    surfaceWidget()->setGeometry(drawing);
    m_overlay->setGeometry(drawing);
}

// Prepares the surface for frames in which just the last plot moves. When the drawing surface is
// not the widget, or the lesson is empty, no turn is begun, and drawFrame then leaves the surface
// alone.
void Form4::beginFrames()
{
    m_turn->stop();
    surface::SurfaceWidget *s = surfaceWidget();
    if (!s || &drawingSurface() != s || lesson().isEmpty())
        return;
    // What does not move: every plot but the last.
    const std::vector<lesson::Plot> &plots = lesson().plots();
    s->beginTurn([&plots](surface::Surface &under) {
        // The test is i + 1 < size rather than i < size - 1, which would wrap round for an
        // unsigned zero. Of three plots, 0 and 1 are drawn here; a single plot leaves the
        // background without plots.
        for (size_t i = 0; i + 1 < plots.size(); ++i)
            render::drawPlot(under, plots[i]);
    });
}

// Draws the last of the plots given and ignores the others, which beginFrames has put in the
// background. The overlay follows the moving plot even when the surface has no turn under way.
void Form4::drawFrame(const std::vector<lesson::Plot> &plots)
{
    surface::SurfaceWidget *s = surfaceWidget();
    if (plots.empty())
        return;
    const lesson::Plot &moving = plots.back();
    if (s && s->isTurning())
        s->drawTurn([&moving](surface::Surface &surface) { render::drawPlot(surface, moving); });
    m_overlay->followTurn(moving);
}

// The overlay lets go of the moving plot before the drawing is made again, so that neither is left
// at the last frame.
void Form4::endFrames()
{
    m_overlay->followTurn(std::nullopt);
    drawAgain();
}

// Gives true when the key was used for the animation. Keys are left to the caller when no
// animation is active or a modifier is held, so Ctrl+P does not pause.
bool Form4::motionKey(QKeyEvent *event)
{
    if (!m_player->isActive() || event->modifiers() != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_P || event->key() == Qt::Key_MediaTogglePlayPause) {
        m_player->togglePause();
        event->accept();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        m_player->stop();
        event->accept();
        return true;
    }
    return false;
}

// Offers a range for each value, checks the answer and then plays or saves the plan.
void Form4::animate()
{
    nameSteps();
    if (lesson().isEmpty()) {
        ui::messageBox(QStringLiteral("Non c'è un disegno da animare."), this);
        return;
    }
    const lesson::Plot &last = lesson().plots().back();
    ui::AnimationRequest request;
    for (const lesson::Value v : lesson::kValues) {
        request.values << lesson::valueName(v);
        const double x = lesson::valueOf(last, v);
        double from = x, to = x;
        // The proposed ranges start from the last plot's value x. Alfa makes a full turn, so 30
        // gives 30 to 390; Beta ignores x. The others run from half to double, so 50 gives 25 to
        // 100; zero goes up to 100, because doubling it would give no movement.
        switch (v) {
        case lesson::Value::Alfa:
            to = x + 360.0;
            break;
        case lesson::Value::Beta:
            from = 0.0;
            to = 90.0;
            break;
        default:
            from = x / 2.0;
            to = x == 0.0 ? 100.0 : x * 2.0;
            break;
        }
        // The last accepted plan replaces the proposal for its own value alone; the other values
        // still follow the plot.
        if (m_plan && m_plan->value == v) {
            from = m_plan->from;
            to = m_plan->to;
        }
        request.from << from;
        request.to << to;
    }
    // The enumerator's number goes out as a position in the list of values, and the answer comes
    // back as an index into lesson::kValues. The enumerators must therefore keep the same order as
    // that array.
    request.value = m_plan ? int(m_plan->value) : int(lesson::Value::Alfa);
    if (m_plan) {
        request.frames = m_plan->frames;
        request.seconds = m_plan->seconds;
    }
    request.mostFrames = lesson::kMostFrames;
    request.mostSeconds = lesson::kMostSeconds;
    const std::optional<ui::AnimationAnswer> answer = ui::askAnimation(request, this);
    if (!answer)
        return;
    lesson::AnimationPlan plan;
    plan.value = lesson::kValues[std::clamp(answer->value, 0, int(std::size(lesson::kValues)) - 1)];
    plan.from = answer->from;
    plan.to = answer->to;
    plan.frames = answer->frames;
    plan.seconds = answer->seconds;
    if (const QString problem = lesson::problemOf(plan); !problem.isEmpty()) {
        ui::messageBox(sentence(problem), this);
        return;
    }
    // Remembered once the plan has passed the check, so a refused range is not proposed next time.
    // It stays remembered even if the save that follows is cancelled.
    m_plan = plan;
    if (answer->save)
        saveAnimation(plan);
    else
        m_player->play(lesson().plots(), plan);
}

void Form4::saveAnimation(const lesson::AnimationPlan &plan)
{
    ui::SaveRequest request;
    request.title = QStringLiteral("Salva animazione");
    request.folder = m_animationFolder;
    if (request.folder.isEmpty())
        request.folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A remembered folder that no longer exists leads straight to the home folder; Pictures is
    // tried just when none is remembered.
    if (request.folder.isEmpty() || !QDir(request.folder).exists())
        request.folder = QDir::homePath();
    request.fileName = QStringLiteral("cono-animazione.gif");
    for (const SaveFormat &f : kSaveFormats) {
        request.filters << QString::fromUtf8(f.filter);
        request.suffixes << motion::suffix(f.format);
    }
    const std::optional<ui::SaveAnswer> answer = ui::askSavePath(request, this);
    if (!answer || answer->path.isEmpty())
        return;
    const QString &path = answer->path;
    // A suffix that is recognised decides the format, whatever filter was chosen. Otherwise the
    // filter decides, its number held within the table: -1 would give the first row.
    std::optional<motion::Format> format = motion::formatOfSuffix(QFileInfo(path).suffix());
    if (!format)
        format = kSaveFormats[std::clamp(answer->filter, 0, int(std::size(kSaveFormats)) - 1)].format;
    // The frames as the window shows the drawing: its size, its ratio, the
    // legend and axis names as they are shown.
    const surface::SurfaceWidget *s = surfaceWidget();
    motion::Look look;
    // At least one pixel, as the width divides the height in the next line. A drawing of 1000 by
    // 600 gives the ratio 0.6.
    look.widthPixels = std::max(1, s->width());
    look.ratio = double(std::max(1, s->height())) / look.widthPixels;
    look.options = lesson().options();
    // A copy, so that the frames come from the lesson as it stood when saving began.
    const std::vector<lesson::Plot> plots = lesson().plots();
    QString error;
    const bool finished = ui::runWithProgress(
        QStringLiteral("Salvataggio dell'animazione..."),
        [&](const ui::ProgressStep &step) {
        const animation::Progress progress(step);
        error = motion::save(path, *format, plots, plan, look, &progress);
        },
        this);
    // A save that did not finish ends without a message, and its folder is not remembered.
    if (!finished)
        return;
    if (!error.isEmpty()) {
        ui::messageBox(error, this);
        return;
    }
    m_animationFolder = QFileInfo(path).absolutePath();
}

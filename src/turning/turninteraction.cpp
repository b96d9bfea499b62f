#include "turning/turninteraction.h"

#include <QCoreApplication>

#include "editing/lessoneditor.h"
#include "lesson/scene.h"
#include "numbers/numbertext.h"
#include "view/overlaywidget.h"
#include "render/plotdrawing.h"
#include "render/sectiondrawing.h"
#include "surface/surfacewidget.h"
#include "ui/readout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

namespace turning {

QString readoutText(lesson::Angles angles)
{
    return QStringLiteral("α = %1°  β = %2°")
        .arg(numbers::numberToText(angles.alfa), numbers::numberToText(angles.beta));
}

void drawScene(surface::Surface &surface, std::span<const lesson::Plot> plots, lesson::Angles angles, bool ownLines)
{
    for (const lesson::Plot &plot : plots)
        render::drawPlot(surface, lesson::withAngles(plot, angles), ownLines);
}

bool TurnInteraction::drawsOwnLines() const
{
    const lesson::Options &o = m_editor.lesson().options();
    return !(o.scaledAxes && o.hideOwnLines);
}

TurnInteraction::TurnInteraction(Window window, editing::LessonEditor &editor, view::OverlayWidget &overlay,
                                 ui::Readout &readout)
    : m_window(std::move(window))
    , m_editor(editor)
    , m_overlay(overlay)
    , m_readout(readout)
{
    // Ctrl and the arrow keys turn the last plot by a degree, with Shift
    // by the snap's 15, in the directions a drag turns it.
    const struct
    {
        Qt::Key key;
        int alfa, beta;
    } turns[] = {{Qt::Key_Right, 1, 0}, {Qt::Key_Left, -1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}};
    for (const auto &t : turns) {
        for (const bool snap : {false, true}) {
            const double step = snap ? lesson::kSnapDegrees : 1.0;
            const QKeyCombination combination = snap ? (Qt::CTRL | Qt::SHIFT | t.key) : (Qt::CTRL | t.key);
            auto *key = new QShortcut(QKeySequence(combination), m_window.widget);
            QObject::connect(key, &QShortcut::activated, m_window.widget,
                             [this, t, step] { turnBy(t.alfa * step, t.beta * step); });
        }
    }
}

void TurnInteraction::turnBy(double alfa, double beta)
{
    if (m_drag.isActive())
        return;
    m_editor.turnLastBy(alfa, beta);
}

bool TurnInteraction::press(QMouseEvent *event)
{
    const lesson::Lesson &l = m_editor.lesson();
    if (event->button() != Qt::LeftButton || l.isEmpty() || m_drag.isActive())
        return false;
    m_drag.press(int(l.plots().size()) - 1, l.plots().back());
    m_from = event->position().toPoint();
    // The picture under the last plot is made now, out of sight, so that
    // the first frame of the drag costs no more than the others. Drawn live
    // only where the window draws on its own surface.
    // With the whole scene turning, nothing stays under it: every plot is
    // drawn at each frame.
    m_scene = lesson::actsOnEveryPlot(l);
    surface::SurfaceWidget *s = m_window.surface();
    if (s && m_window.drawsOnItsSurface()) {
        const std::vector<lesson::Plot> &plots = l.plots();
        const size_t turning = size_t(m_drag.index());
        const bool scene = m_scene;
        const bool ownLines = drawsOwnLines();
        s->beginTurn([&plots, turning, scene, ownLines](surface::Surface &under) {
            for (size_t i = 0; i < plots.size() && !scene; ++i) {
                if (i != turning)
                    render::drawPlot(under, plots[i], ownLines);
            }
        });
    }
    event->accept();
    return true;
}

bool TurnInteraction::move(QMouseEvent *event)
{
    if (!m_drag.isActive())
        return false;
    const QPoint at = event->position().toPoint();
    const QPoint d = at - m_from;
    if (const std::optional<lesson::Plot> plot = m_drag.move(d.x(), d.y(), event->modifiers() & Qt::ShiftModifier))
        drawFrame(*plot, at);
    else if (m_readout.isVisible())
        m_readout.showAt(m_readout.text(), at);
    event->accept();
    return true;
}

void TurnInteraction::drawFrame(const lesson::Plot &plot, QPoint at)
{
    surface::SurfaceWidget *s = m_window.surface();
    if (s && s->isTurning()) {
        const bool ownLines = drawsOwnLines();
        // The section's plane, when there is one, follows the plot it cuts.
        const std::optional<lesson::SectionPlane> &section = m_editor.lesson().section();
        if (m_scene) {
            const lesson::Angles angles = lesson::anglesOf(plot);
            const std::vector<lesson::Plot> &plots = m_editor.lesson().plots();
            s->drawTurn([&plots, &plot, &section, angles, ownLines](surface::Surface &surface) {
                drawScene(surface, plots, angles, ownLines);
                if (section)
                    render::drawSection(surface, plot, *section);
            });
        } else {
            s->drawTurn([&plot, &section, ownLines](surface::Surface &surface) {
                render::drawPlot(surface, plot, ownLines);
                if (section)
                    render::drawSection(surface, plot, *section);
            });
        }
        m_drawn = true;
    }
    m_overlay.followTurn(plot);
    m_readout.showAt(readoutText(lesson::anglesOf(plot)), at);
}

bool TurnInteraction::release(QMouseEvent *event)
{
    if (!m_drag.isActive() || event->button() != Qt::LeftButton)
        return false;
    event->accept();
    const bool turned = m_drag.hasTurned();
    const lesson::Plot after = m_drag.current();
    m_drag.end();
    m_readout.hide();
    m_overlay.followTurn(std::nullopt);
    if (!turned) {
        // Back where it started: the figure is drawn as it was.
        stop();
        return true;
    }
    // The lesson takes the new angles and the drawing is made again from it.
    m_editor.turnLast(after, QCoreApplication::translate("History", "rotazione"));
    return true;
}

bool TurnInteraction::key(QKeyEvent *event)
{
    // Esc during a drag: the plot goes back to where the drag started.
    if (event->key() != Qt::Key_Escape || !m_drag.isActive())
        return false;
    const bool drawn = m_drawn;
    stop();
    if (drawn)
        m_window.drawAgain();
    event->accept();
    return true;
}

void TurnInteraction::stop()
{
    m_drawn = false;
    m_drag.end();
    m_readout.hide();
    m_overlay.followTurn(std::nullopt);
    if (surface::SurfaceWidget *s = m_window.surface(); s && s->isTurning())
        s->endTurn();
}

} // namespace turning

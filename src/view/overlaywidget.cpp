/*
 * Paints the lesson's overlay anew on each paint event: overlay() gathers the content for the
 * current size, and paintEvent() has it composed and drawn. The lesson's signals only decide when
 * to repaint and, for the options and the section, whether the widget shows at all. The lesson is
 * held by reference and has to outlive the widget.
 */
#include "view/overlaywidget.h"

#include "lesson/lesson.h"
#include "output/composition.h"
#include "output/sectionreadout.h"

#include <QPainter>

namespace view {

// The overlay is laid out by the figure's own composition.
using namespace output;

OverlayWidget::OverlayWidget(const lesson::Lesson &lesson, QWidget *parent)
    : QWidget(parent)
    , m_lesson(lesson)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    const auto repaint = [this] {
        if (isVisible())
            update();
    };
    // Changes to the plots never alter visibility, which followOptions() takes from the options
    // and the section alone.
    connect(&lesson, &lesson::Lesson::plotAdded, this, repaint);
    connect(&lesson, &lesson::Lesson::plotRemoved, this, repaint);
    connect(&lesson, &lesson::Lesson::plotChanged, this, repaint);
    connect(&lesson, &lesson::Lesson::plotsCleared, this, repaint);
    connect(&lesson, &lesson::Lesson::plotsReset, this, repaint);
    connect(&lesson, &lesson::Lesson::optionsChanged, this, &OverlayWidget::followOptions);
    connect(&lesson, &lesson::Lesson::sectionChanged, this, &OverlayWidget::followOptions);
}

Overlay OverlayWidget::overlay() const
{
    const lesson::Options &o = m_lesson.options();
    Overlay overlay = overlayOf(m_lesson.plots(), o, QSizeF(size()));
    // The live plot only replaces axes that the overlay already has; it never adds them.
    if (m_turning && overlay.axes)
        overlay.axes = modelAxesInPixels(*m_turning, QSizeF(size()));
    addSection(overlay, m_lesson.plots(), m_lesson.section());
    return overlay;
}

void OverlayWidget::followTurn(const std::optional<lesson::Plot> &turning)
{
    if (turning == m_turning)
        return;
    m_turning = turning;
    // The turned plot affects nothing but the axes, so without them there is nothing to repaint.
    if (isVisible() && (m_lesson.options().showAxisNames || m_lesson.options().scaledAxes))
        update();
}

void OverlayWidget::followOptions()
{
    const lesson::Options &o = m_lesson.options();
    setVisible(o.showLegend || o.showAxisNames || o.scaledAxes || m_lesson.section());
    update();
}

double OverlayWidget::pixelsPerPoint() const
{
    return logicalDpiY() / 72.0;
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    // The window's composition: the bounded legend in its corner.
    QPainter painter(this);
    const Overlay shown = overlay();
    paintComposition(painter, compose(QSizeF(size()), shown, windowMedium(pixelsPerPoint())), shown, false);
}

} // namespace view

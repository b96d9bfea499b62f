/*
 * Keeps the plot rows, the axes and the two display switches in one overlay, which paintEvent
 * hands whole to paintOverlay. Plots and clears are recorded even while the widget is hidden, so
 * switching the legend on later shows the rows gathered before.
 */
#include "figure/overlaywidget.h"

#include <QPainter>

namespace figure {

OverlayWidget::OverlayWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void OverlayWidget::addPlot(PlotEntry entry, const std::array<QLineF, 3> &axes)
{
    m_overlay.entries.push_back(std::move(entry));
    // Rows add up, but the axes are replaced: the latest plot's count.
    m_overlay.axes = axes;
    if (isVisible())
        update();
}

void OverlayWidget::clearPlots()
{
    m_overlay.entries.clear();
    m_overlay.axes.reset();
    if (isVisible())
        update();
}

void OverlayWidget::setShown(bool legend, bool axisNames)
{
    m_overlay.showLegend = legend;
    m_overlay.showAxisNames = axisNames;
    setVisible(m_overlay.showsAnything());
    update();
}

double OverlayWidget::pixelsPerPoint() const
{
    return logicalDpiY() / 72.0;
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOverlay(painter, QSizeF(size()), m_overlay, pixelsPerPoint());
}

} // namespace figure

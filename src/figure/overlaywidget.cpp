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

void OverlayWidget::setOverlay(Overlay overlay)
{
    m_overlay = std::move(overlay);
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

#include "surface/surfacewidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace surface {

SurfaceWidget::SurfaceWidget(bool persistent, QWidget *parent)
    : QWidget(parent)
    , Surface(persistent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
    m_canvas.setBackground(background());
    if (parent)
        parent->window()->installEventFilter(this);
}

QRgb SurfaceWidget::foreground() const
{
    return palette().color(QPalette::Active, QPalette::ButtonText).rgb();
}

QRgb SurfaceWidget::background() const
{
    return palette().color(QPalette::Active, QPalette::Button).rgb();
}

void SurfaceWidget::ensureCanvas()
{
    const qreal dpr = devicePixelRatioF();
    if (m_canvas.image().isNull() || m_canvas.devicePixelRatio() != dpr
        || !QRect(QPoint(), m_canvas.logicalSize()).contains(QRect(QPoint(), size())))
        m_canvas.resize(size(), dpr, true);
    m_canvasFits = true;
}

void SurfaceWidget::record(const EarlyOp &op)
{
    if (m_painted)
        return;
    if (m_early.size() >= kMaxEarlyOps) {
        // Drawn a lot without ever being shown: stop keeping a copy.
        stopKeepingEarlyOps();
        return;
    }
    m_early.push_back(op);
}

void SurfaceWidget::stopKeepingEarlyOps()
{
    m_painted = true;
    m_early.clear();
    m_early.shrink_to_fit();
}

void SurfaceWidget::dot(float x, float y, QRgb colour)
{
    ensureCanvasForDrawing();
    m_canvas.dot(scale().toPixels(x, y), PenWidth(), colour);
    record({EarlyOp::Kind::Dot, x, y, 0, 0, UserWidth(), UserHeight(), PenWidth(), colour});
    requestUpdate();
}

void SurfaceWidget::PlotPoint(float x, float y)
{
    dot(x, y, foreground());
}

void SurfaceWidget::PlotPoint(float x, float y, QRgb colour)
{
    dot(x, y, colour);
}

void SurfaceWidget::DrawLine(float x1, float y1, float x2, float y2, QRgb colour)
{
    ensureCanvasForDrawing();
    const UserScale s = scale();
    m_canvas.line(s.toPixels(x1, y1), s.toPixels(x2, y2), PenWidth(), colour);
    record({EarlyOp::Kind::Line, x1, y1, x2, y2, UserWidth(), UserHeight(), PenWidth(), colour});
    requestUpdate();
}

void SurfaceWidget::Clear()
{
    ensureCanvasForDrawing();
    m_canvas.clear();
    if (!m_painted)
        m_early.clear();
    requestUpdate();
}

void SurfaceWidget::requestUpdate()
{
    // A plot draws thousands of dots in one handler: the area they cover is
    // handed to the window once, when the handler is done.
    if (m_flushPending)
        return;
    m_flushPending = true;
    QMetaObject::invokeMethod(this, &SurfaceWidget::flushUpdate, Qt::QueuedConnection);
}

void SurfaceWidget::flushUpdate()
{
    m_flushPending = false;
    const QRect dirty = m_canvas.takeDirty();
    if (!dirty.isEmpty())
        update(dirty);
}

void SurfaceWidget::replay()
{
    m_canvas.resize(size(), devicePixelRatioF(), false);
    for (const EarlyOp &op : m_early) {
        const UserScale s{op.userWidth, op.userHeight, QSizeF(size())};
        switch (op.kind) {
        case EarlyOp::Kind::Dot:
            m_canvas.dot(s.toPixels(op.x1, op.y1), op.penWidth, op.colour);
            break;
        case EarlyOp::Kind::Line:
            m_canvas.line(s.toPixels(op.x1, op.y1), s.toPixels(op.x2, op.y2), op.penWidth, op.colour);
            break;
        }
    }
    m_canvas.takeDirty();
    update();
}

void SurfaceWidget::resizeEvent(QResizeEvent *event)
{
    m_canvasFits = false;
    if (!m_painted && !m_early.empty())
        replay();
    else
        ensureCanvas();
    QWidget::resizeEvent(event);
}

void SurfaceWidget::paintEvent(QPaintEvent *event)
{
    ensureCanvas();
    if (!m_painted)
        stopKeepingEarlyOps();
    QPainter painter(this);
    const QRect r = event->rect();
    const qreal dpr = m_canvas.devicePixelRatio();
    const QRectF source(r.left() * dpr, r.top() * dpr, r.width() * dpr, r.height() * dpr);
    painter.drawImage(QRectF(r), m_canvas.image(), source);
}

bool SurfaceWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A surface that does not persist loses its drawing when its window
    // stops being shown: minimised or hidden.
    if (!Persistent() && watched == window() && !m_canvas.image().isNull()) {
        const bool minimised = event->type() == QEvent::WindowStateChange && window()->isMinimized();
        if (minimised || event->type() == QEvent::Hide) {
            m_canvas.clear();
            m_canvas.takeDirty();
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace surface

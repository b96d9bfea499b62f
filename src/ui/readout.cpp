/*
 * Draws a small framed line of text near each point it is given, measuring and repainting only
 * when the text changes and switching sides near the parent's edges.
 */
#include "ui/readout.h"

#include <QPainter>

namespace ui {

namespace {
constexpr int kMargin = 3;
// Clear of the pointer's arrow.
constexpr QPoint kOffset(16, 16);
} // namespace

Readout::Readout(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt then draws no background first, so the paint event must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Readout::showAt(const QString &text, QPoint pointer)
{
    if (text != m_text) {
        m_text = text;
        const QSize size = fontMetrics().size(Qt::TextSingleLine, m_text) + QSize(2 * kMargin, 2 * kMargin);
        if (size != this->size())
            resize(size);
        update();
    }
    QPoint at = pointer + kOffset;
    // In a parent 200 wide, a 60-wide box for a pointer at x 150 would end at 226, so it goes to
    // 74.
    if (QWidget *p = parentWidget()) {
        // Near the right or bottom edge it goes to the other side.
        if (at.x() + width() > p->width())
            at.setX(pointer.x() - kOffset.x() - width());
        if (at.y() + height() > p->height())
            at.setY(pointer.y() - kOffset.y() - height());
    }
    move(at);
    if (!isVisible()) {
        raise();
        show();
    }
}

void Readout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace ui

#include "docs/documentpanel.h"

#include <QPainter>

namespace docs {

DocumentPanel::DocumentPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void DocumentPanel::setDocument(Document document)
{
    m_document = document;
    update();
}

void DocumentPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
}

} // namespace docs

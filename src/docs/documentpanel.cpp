/*
 * Shows a laid-out document inside a framed white widget. Choosing a document fetches its shared
 * picture, prepares it at the panel's scale and asks for a repaint; painting then just draws the
 * prepared copy. Until setDocument() is called the panel holds a default-constructed picture.
 * Input handlers accept events without acting on them.
 */
#include "docs/documentpanel.h"

#include "docs/contents.h"
#include "docs/typesetter.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace docs {

// The font book is shared by both pictures, so families resolved for one serve the other. Each
// picture is laid out when its case is first reached, and the returned references stay valid until
// the program ends.
const Picture &documentPicture(Document document)
{
    static const FontBook fonts;
    switch (document) {
    case Document::Introduction: {
        static const Picture picture = layOut(introductionContent(), fonts);
        return picture;
    }
    case Document::HelpNote: {
        static const Picture picture = layOut(helpNoteContent(), fonts);
        return picture;
    }
    case Document::None:
        break;
    }
    static const Picture empty;
    return empty;
}

namespace {

// A document panel is a picture of a document: assistive technology is told
// so, rather than being shown a bare frame.
QAccessibleInterface *documentPanelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(DocumentPanel::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    // A null result tells Qt that this factory does not handle the object, leaving it to the
    // others.
    return nullptr;
}

} // namespace

DocumentPanel::DocumentPanel(double layoutDpi, QWidget *parent)
    : QFrame(parent)
    , m_layoutDpi(layoutDpi)
{
    // A static initialised by a lambda, so the factory is installed once however many panels are
    // made.
    static const bool accessibleAsPicture = [] {
        QAccessible::installFactory(documentPanelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsPicture);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // The automatic fill uses the palette's Window colour, set to white just below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void DocumentPanel::setDocument(Document document)
{
    m_document = document;
    // The scale is fixed here, from the layout resolution given at construction, so painting needs
    // no rescaling.
    m_prepared = PreparedPicture(documentPicture(m_document), pixelsPerMm());
    update();
}

double DocumentPanel::pixelsPerMm() const
{
    // The docs:: is needed: inside the class the member's name hides the free function. At 96 dpi
    // the result is 96 / 25.4, about 3.78 pixels per mm.
    return docs::pixelsPerMm(m_layoutDpi);
}

void DocumentPanel::paintEvent(QPaintEvent *event)
{
    // The frame is drawn first; the clip below then keeps a picture larger than the panel from
    // covering it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = pictureArea();
    painter.setClipRect(area);
    m_prepared.paint(painter, area.topLeft());
}

// The document is shown, not edited: keys and clicks change nothing. The
// keys that move the focus still move it.
void DocumentPanel::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void DocumentPanel::mousePressEvent(QMouseEvent *event)
{
    QFrame::mousePressEvent(event);
    // Must follow the base call, since QWidget's handler marks the event as ignored and it would
    // travel on to the parent.
    event->accept();
}

void DocumentPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace docs

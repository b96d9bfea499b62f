#include "ui/formbase.h"

#include "surface/surfacewidget.h"
#include "ui/programicon.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>

namespace ui {

FormBase::FormBase(WindowHost &host, const layout::WindowLayout &table)
    : QWidget(nullptr)
    , m_host(host)
    , m_layout(table)
{
    setFont(typefaces::defaultWindowFont());
    static const QIcon icon = programIcon();
    setWindowIcon(icon);
    m_controls = layout::build(this, table);
}

FormBase::~FormBase() = default;

void FormBase::onClick(QAbstractButton *button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { whileRunning(handler); });
}

void FormBase::onChosen(QAbstractButton *option, std::function<void()> handler)
{
    connect(option, &QAbstractButton::toggled, this, [this, handler = std::move(handler)](bool on) {
        if (on)
            whileRunning(handler);
    });
}

void FormBase::onTriggered(QAction *action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { whileRunning(handler); });
}

void FormBase::whileRunning(const std::function<void()> &handler) const
{
    if (!m_host.ended())
        handler();
}

surface::Surface &FormBase::drawingSurface() const
{
    Q_ASSERT(m_replacementSurface || m_surfaceWidget);
    if (m_replacementSurface)
        return *m_replacementSurface;
    return *m_surfaceWidget;
}

void FormBase::setSurfaceWidget(surface::SurfaceWidget *surface)
{
    m_surfaceWidget = surface;
    surface->setParent(this);
    surface->setGeometry(rect());
    surface->lower();
    surface->show();
}

bool FormBase::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        m_host.toolkitActivated(*this);
        break;
    case QEvent::Close:
        // The title-bar close hides the window and keeps its values; the
        // program ends with its last visible window (Qt's default).
        m_host.windowClosed(*this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormBase::resizeEvent(QResizeEvent *event)
{
    if (m_surfaceWidget)
        m_surfaceWidget->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace ui

#include "ui/formbase.h"

#include "ui/dialogguard.h"

#include "surface/surfacewidget.h"
#include "ui/programicon.h"

#include <QAbstractButton>
#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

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

DialogGuard::DialogGuard(QWidget *parent)
    : m_owner(parent ? qobject_cast<FormBase *>(parent->window()) : nullptr)
{
    if (m_owner)
        m_owner->host().dialogOpening(*m_owner);
}

DialogGuard::~DialogGuard()
{
    if (m_owner)
        m_owner->host().dialogClosed(*m_owner);
}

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

namespace {

// Posted to a window to give its store back once the repaints already asked
// for have been done.
const QEvent::Type kGiveStoreBack = QEvent::Type(QEvent::registerEventType());

} // namespace

void FormBase::setCovered()
{
    QWindow *window = windowHandle();
    if (!window)
        return;
    m_covered = true;
    if (m_surfaceWidget)
        m_surfaceWidget->coveredWhole();
    // Qt learns that the window is shown again from its expose events.
    window->installEventFilter(this);
    // The window that was active repaints its controls once the one in
    // front has taken the focus from it, after the program hears of the new
    // window's activation: given back before, the store would be made anew
    // and the whole window painted into it. Qt posts its repaints at low
    // priority; this, one step lower, comes after them.
    QCoreApplication::postEvent(this, new QEvent(kGiveStoreBack), Qt::LowEventPriority - 1);
}

void FormBase::giveStoreBack()
{
    QBackingStore *store = backingStore();
    if (!store || !isVisible() || isMinimized() || store->size().isEmpty())
        return;
    // An empty size, not an invalid one: Qt's X11 store then frees its
    // shared memory and holds no image, and sends nothing to the screen.
    // Qt's next repaint of the window, finding the store not of the
    // window's size, makes it anew and paints every widget in it.
    store->resize(QSize(0, 0));
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        m_covered = false;
        // Qt answers an expose by sending the store to the screen again,
        // painting only what is marked for repaint: with the store given
        // back, that must be the whole window.
        const QBackingStore *store = backingStore();
        if (store && store->size().isEmpty())
            update();
    }
    return QWidget::eventFilter(watched, event);
}

bool FormBase::event(QEvent *event)
{
    if (event->type() == kGiveStoreBack) {
        if (m_covered)
            giveStoreBack();
        return true;
    }
    switch (event->type()) {
    case QEvent::UpdateRequest:
        if (m_covered) {
            // Repainted while covered (Qt makes the store anew for that and
            // paints the whole window), it gives the store back again.
            const bool done = QWidget::event(event);
            giveStoreBack();
            return done;
        }
        break;
    case QEvent::WindowActivate:
        // The active window is in front.
        m_covered = false;
        m_host.toolkitActivated(*this);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        m_host.windowMoved(*this);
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

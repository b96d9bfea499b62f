#pragma once

#include "ui/layout.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QAction;
namespace surface {
class Surface;
class SurfaceWidget;
}

namespace ui {

class FormBase;

// What a window tells the program it belongs to, and asks of it: the
// program decides when a window's activation handler runs and when the
// program has ended.
class WindowHost
{
public:
    // Whether the program has ended: no handler runs any more.
    virtual bool ended() const = 0;
    // The toolkit reports that the window has become the active window.
    virtual void toolkitActivated(FormBase &window) = 0;
    // The user closed the window from its title bar.
    virtual void windowClosed(FormBase &window) = 0;
    // The window has moved or changed its size.
    virtual void windowMoved(FormBase &window) = 0;
    // The window opens a dialog or a message box, and that has closed. In
    // between, and after it until the user acts, the window manager may
    // hand the focus to another of the program's windows: that counts as
    // no activation.
    virtual void dialogOpening(FormBase &window) = 0;
    virtual void dialogClosed(FormBase &window) = 0;

protected:
    ~WindowHost() = default;
};

// What the four windows have in common: built from their layout table,
// told when they become the program's active window, and, for the two that
// draw, a drawing surface under their controls.
class FormBase : public QWidget
{
    Q_OBJECT
public:
    FormBase(WindowHost &host, const layout::WindowLayout &table);
    ~FormBase() override;

    const layout::WindowLayout &windowLayout() const { return m_layout; }
    // The program the window belongs to, as the window kit sees it.
    WindowHost &host() const { return m_host; }
    const layout::Controls &controls() const { return m_controls; }

    // Runs when the window becomes the program's active window. Windows
    // without an activation handler keep this empty one.
    virtual void Form_Activate() {}

    // The surface the window's handlers draw on: its own, or the one a test
    // put in its place (null gives the window's own back).
    surface::Surface &drawingSurface() const;
    void setDrawingSurface(surface::Surface *replacement) { m_replacementSurface = replacement; }
    surface::SurfaceWidget *surfaceWidget() const { return m_surfaceWidget; }

    // Another window covers this one whole: the pixels Qt keeps for it, its
    // backing store (33 MB for a maximised window at 4K), serve nothing, and
    // the window gives them back, now and after any repaint while it stays
    // covered. It stops being covered the first time any of it is exposed
    // or it becomes the active window, and then paints itself whole again
    // into a store made anew, the same pixels as before.
    void setCovered();
    bool isCovered() const { return m_covered; }

protected:
    // Connects a button's click to a handler; nothing runs once the program
    // has ended.
    void onClick(QAbstractButton *button, std::function<void()> handler);
    // The same for an option button becoming chosen, by mouse or by
    // keyboard (one turning off runs nothing), and for a menu item.
    void onChosen(QAbstractButton *option, std::function<void()> handler);
    void onTriggered(QAction *action, std::function<void()> handler);
    // Runs the handler unless the program has ended.
    void whileRunning(const std::function<void()> &handler) const;

    // Gives the window a drawing surface under its controls, filling the
    // whole client area.
    void setSurfaceWidget(surface::SurfaceWidget *surface);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void giveStoreBack();

    WindowHost &m_host;
    const layout::WindowLayout &m_layout;
    layout::Controls m_controls;
    surface::SurfaceWidget *m_surfaceWidget = nullptr;
    surface::Surface *m_replacementSurface = nullptr;
    bool m_covered = false;
};

} // namespace ui

#pragma once

#include "app/layout.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
namespace surface {
class Surface;
class SurfaceWidget;
}

namespace app {

class Program;

// What the four windows have in common: built from their layout table,
// reached through the program, and told when they become the program's
// active window.
class FormBase : public QWidget
{
    Q_OBJECT
public:
    FormBase(Program &program, const layout::WindowLayout &table);
    ~FormBase() override;

    Program &program() const { return m_program; }
    const layout::WindowLayout &windowLayout() const { return m_layout; }
    const layout::Controls &controls() const { return m_controls; }

    // Runs when the window becomes the program's active window. Windows
    // without an activation handler keep this empty one.
    virtual void Form_Activate() {}

    // The surface the window's handlers draw on: its own, or the one a test
    // put in its place (null gives the window's own back).
    surface::Surface &drawingSurface() const;
    void setDrawingSurface(surface::Surface *replacement) { m_replacementSurface = replacement; }
    surface::SurfaceWidget *surfaceWidget() const { return m_surfaceWidget; }

protected:
    // Connects a button's click to a handler; nothing runs once the program
    // has ended.
    void onClick(QAbstractButton *button, std::function<void()> handler);

    // Gives the window a drawing surface under its controls, filling the
    // whole client area.
    void setSurfaceWidget(surface::SurfaceWidget *surface);

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Program &m_program;
    const layout::WindowLayout &m_layout;
    layout::Controls m_controls;
    surface::SurfaceWidget *m_surfaceWidget = nullptr;
    surface::Surface *m_replacementSurface = nullptr;
};

} // namespace app

#pragma once

#include "lesson/turn.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <span>

class QKeyEvent;
class QMouseEvent;
class QWidget;
namespace editing {
class LessonEditor;
}
namespace view {
class OverlayWidget;
}
namespace surface {
class Surface;
class SurfaceWidget;
}
namespace ui {
class Readout;
}

namespace turning {

// The readout beside the pointer, the numbers as the program writes them:
// "α = 37°  β = 52°".
QString readoutText(lesson::Angles angles);

// Every plot drawn at the angles, in order: a frame of the whole scene
// turning ("Gira tutta la scena"), the same drawing as the lesson's once
// the turn is kept.
void drawScene(surface::Surface &surface, std::span<const lesson::Plot> plots, lesson::Angles angles, bool ownLines);

// A drag with the left button over a window's drawing turns the last plot;
// Ctrl and the arrow keys turn it by a degree, with Shift by the snap's 15.
// While dragging, the other plots are drawn once aside and each frame draws
// only the turned plot over them; on release one step of the editor gives
// the lesson the new angles, and the window draws again from the lesson.
// Esc ends a drag and has the window draw the lesson as it was.
class TurnInteraction
{
public:
    struct Window
    {
        // Where the turning keys work and the drag's events arrive.
        QWidget *widget = nullptr;
        // The window's own drawing, if it has one.
        std::function<surface::SurfaceWidget *()> surface;
        // Whether the window draws on that drawing now (a test may have put
        // another surface in its place): only then is the drag drawn live.
        std::function<bool()> drawsOnItsSurface;
        // Draws the lesson again as it is.
        std::function<void()> drawAgain;
    };

    TurnInteraction(Window window, editing::LessonEditor &editor, view::OverlayWidget &overlay, ui::Readout &readout);
    TurnInteraction(const TurnInteraction &) = delete;
    TurnInteraction &operator=(const TurnInteraction &) = delete;

    // The mouse events of the window: true when the drag took the event.
    bool press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    bool release(QMouseEvent *event);
    // A key of the window: true when it was Esc ending a drag.
    bool key(QKeyEvent *event);

    bool isActive() const { return m_drag.isActive(); }
    // Ends a drag without keeping what it turned to.
    void stop();
    // The last plot turned by the angles, as one step; nothing during a drag.
    void turnBy(double alfa, double beta);

private:
    // A frame of the drag: the plot drawn at the drag's angles over the
    // others, the readout at the pointer.
    void drawFrame(const lesson::Plot &plot, QPoint at);
    bool drawsOwnLines() const;

    Window m_window;
    editing::LessonEditor &m_editor;
    view::OverlayWidget &m_overlay;
    ui::Readout &m_readout;
    lesson::Drag m_drag;
    // Where the press was.
    QPoint m_from;
    // Whether the drag has drawn the plot anywhere but where it was.
    bool m_drawn = false;
    // Whether the drag turns every plot ("Gira tutta la scena" at its press).
    bool m_scene = false;
};

} // namespace turning

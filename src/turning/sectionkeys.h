#pragma once

#include "lesson/sectionplane.h"

class QKeyEvent;
class QWidget;

namespace editing {
class LessonEditor;
}

// The keys that move the plane that cuts the last plot's cone, in the plot
// window: Alt and the up and down arrows raise and lower it by a unit of
// the model (with Shift by ten), Alt and the right and left arrows turn it
// by a degree (with Shift by 15). Held down, a key repeats; each change is
// drawn as it comes, and the whole change, until the arrow key is let go,
// is one undo step. Without a section the keys do nothing.
namespace turning {

class SectionKeys
{
public:
    SectionKeys(QWidget *window, editing::LessonEditor &editor);

    // The plane moved by the step: h by dh, theta by dtheta degrees, as
    // part of the change under way.
    void move(double dh, double dtheta);
    // A key let go: an arrow key ends the change. Never takes the event.
    void release(const QKeyEvent *event);

    // The steps, in the model's units and in degrees.
    static constexpr double kHeightStep = 1.0;
    static constexpr double kHeightBigStep = 10.0;
    static constexpr double kAngleStep = 1.0;
    static constexpr double kAngleBigStep = 15.0;

private:
    editing::LessonEditor &m_editor;
};

} // namespace turning

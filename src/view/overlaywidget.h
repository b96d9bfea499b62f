#pragma once

#include "output/overlay.h"

#include <QWidget>

namespace lesson {
class Lesson;
}

namespace view {

// Shows the legend and the axis names of a lesson's plots over a window's
// drawing, above its drawing surface and below its controls, as the
// lesson's options say. Clicks pass through it; it is hidden while it
// shows nothing, so the window is exactly as without it. It keeps nothing
// of its own: every paint reads the lesson.
class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayWidget(const lesson::Lesson &lesson, QWidget *parent = nullptr);

    // What it shows now, placed for its size now.
    output::Overlay overlay() const;

    // While the view of the last plot is turned, its axes follow the plot
    // as drawn live rather than the lesson's; nothing ends that.
    void followTurn(const std::optional<lesson::Plot> &turning);

    // Type sizes in points to this widget's logical pixels.
    double pixelsPerPoint() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followOptions();

    const lesson::Lesson &m_lesson;
    std::optional<lesson::Plot> m_turning;
};

} // namespace view

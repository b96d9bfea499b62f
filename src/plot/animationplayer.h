#pragma once

#include "lesson/plot.h"
#include "lesson/values.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// An animation shown in the plot window: its frames, the lesson's plots at
// each frame's value, drawn one after the other at the plan's pace, looping,
// until it is stopped. The timer only decides when the next frame shows;
// what a frame holds comes from the plan alone.
class AnimationPlayer : public QObject
{
    Q_OBJECT
public:
    struct Drawing
    {
        // The frames start: what does not move is drawn aside.
        std::function<void()> begin;
        // One frame's plots.
        std::function<void(const std::vector<lesson::Plot> &plots)> frame;
        // The frames end: the lesson drawn as it is.
        std::function<void()> end;
    };

    explicit AnimationPlayer(Drawing drawing, QObject *parent = nullptr);

    // Starts the plan over the plots from its first frame.
    void play(const std::vector<lesson::Plot> &plots, const lesson::AnimationPlan &plan);
    // Pauses on the frame shown, or goes on from it.
    void togglePause();
    // Ends it, the lesson drawn as it is; nothing when none runs.
    void stop();

    bool isActive() const { return m_active; }
    bool isPaused() const { return m_active && !m_timer.isActive(); }
    // The frame shown, 0 to frames - 1.
    int frame() const { return m_frame; }
    // Shows the next frame now (the timer's tick).
    void advance();

private:
    void show();

    Drawing m_drawing;
    QTimer m_timer;
    std::vector<lesson::Plot> m_plots;
    lesson::AnimationPlan m_plan;
    int m_frame = 0;
    bool m_active = false;
};

/*
 * Plays a lesson's plots as a looping sequence of frames, with m_active marking a run and the
 * timer telling whether it moves. Starting a run first ends the one before, even if the new plan
 * is then refused, so the end callback comes before the next begin. Each frame is worked out
 * afresh from the kept plots and plan.
 */
#include "plot/animationplayer.h"

#include <algorithm>
#include <cmath>

AnimationPlayer::AnimationPlayer(Drawing drawing, QObject *parent)
    : QObject(parent)
    , m_drawing(std::move(drawing))
{
    connect(&m_timer, &QTimer::timeout, this, &AnimationPlayer::advance);
}

void AnimationPlayer::play(const std::vector<lesson::Plot> &plots, const lesson::AnimationPlan &plan)
{
    stop();
    if (plots.empty() || !lesson::problemOf(plan).isEmpty())
        return;
    m_plots = plots;
    m_plan = plan;
    m_frame = 0;
    m_active = true;
    if (m_drawing.begin)
        m_drawing.begin();
    show();
    // Whole milliseconds, at least 1: 0.04 s gives 40, while 0.0002 s rounds to 0 and becomes 1.
    m_timer.start(std::max(1, int(std::lround(lesson::frameSeconds(plan) * 1000.0))));
}

void AnimationPlayer::togglePause()
{
    if (!m_active)
        return;
    if (m_timer.isActive())
        m_timer.stop();
    else
        m_timer.start();
}

void AnimationPlayer::stop()
{
    if (!m_active)
        return;
    // Cleared before the end callback, so a stop called from there returns at once.
    m_active = false;
    m_timer.stop();
    if (m_drawing.end)
        m_drawing.end();
}

void AnimationPlayer::advance()
{
    if (!m_active)
        return;
    m_frame = (m_frame + 1) % m_plan.frames;
    show();
}

void AnimationPlayer::show()
{
    if (m_drawing.frame)
        m_drawing.frame(lesson::framePlots(m_plots, m_plan, m_frame));
}

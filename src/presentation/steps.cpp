/*
 * Holds the presentation's stepping rules as plain functions without state. A key becomes a Move,
 * stepAfter turns the move into a step within range, and that step gives the plots to draw and the
 * counter's text.
 */
#include "presentation/steps.h"

#include <algorithm>

namespace presentation {

Move moveOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's keys are the same keys.
    if (modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return Move::None;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        return Move::Next;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        return Move::Previous;
    case Qt::Key_Home:
        return Move::First;
    case Qt::Key_End:
        return Move::Last;
    case Qt::Key_Escape:
        return Move::Leave;
    default:
        return Move::None;
    }
}

// Stops at the ends without wrapping: Next from step 6 of 7 stays at 6.
int stepAfter(Move move, int step, int count)
{
    if (count <= 0)
        return -1;
    switch (move) {
    case Move::Next:
        return std::min(step + 1, count - 1);
    case Move::Previous:
        return std::max(step - 1, 0);
    case Move::First:
        return 0;
    case Move::Last:
        return count - 1;
    default:
        // None and Leave land here. The early return for no steps keeps the bounds in order, which
        // std::clamp requires.
        return std::clamp(step, 0, count - 1);
    }
}

// Step 2 gives {0, 1, 2}, or {2} when alone. There is no upper check, so the step must already be
// within the lesson.
std::vector<int> plotsShown(int step, bool alone)
{
    if (step < 0)
        return {};
    if (alone)
        return {step};
    std::vector<int> shown(std::size_t(step) + 1);
    for (int i = 0; i <= step; ++i)
        shown[std::size_t(i)] = i;
    return shown;
}

QString counterText(int step, int count)
{
    return QStringLiteral("%1 / %2").arg(count > 0 ? step + 1 : 0).arg(count);
}

} // namespace presentation

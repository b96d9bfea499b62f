#pragma once

#include <QString>
#include <Qt>

#include <vector>

// "Presenta la lezione", one step at a time: which key goes where, which
// plots a step shows, and the step's counter. No widgets: the window
// (presentationwindow.h) asks these.
namespace presentation {

enum class Move { None, Next, Previous, First, Last, Leave };

// →, PgDn and Space the next step; ←, PgUp and Backspace the one before;
// Home the first, End the last; Esc leaves. Any other key, or one with Ctrl
// or Alt held, does nothing.
Move moveOfKey(int key, Qt::KeyboardModifiers modifiers);

// The step after the move, from 0, kept within the count's steps (-1 when
// there are none).
int stepAfter(Move move, int step, int count);

// The plots a step shows, by their indices: its own alone, or every one up
// to it, as the plot window piles them up.
std::vector<int> plotsShown(int step, bool alone);

// "3 / 7": the step counted from 1, of the count; "0 / 0" without steps.
QString counterText(int step, int count);

} // namespace presentation

#pragma once

#include "lesson/plot.h"

#include <optional>
#include <span>

// Turning the view of the last plot: by dragging over the drawing, by the
// arrow keys, or to one of the standard axonometries. The arithmetic and
// the state of a drag, with no window.
namespace lesson {

// The projection angles in degrees.
struct Angles
{
    double alfa = 0.0;
    double beta = 0.0;
    bool operator==(const Angles &) const = default;
};

// The drag's rule: a whole degree for every kPixelsPerDegree pixels the
// pointer has moved from the press, rightwards adding to alfa and downwards
// to beta. Across that way the end of the x axis, at (-cos alfa, sin alfa),
// moves right, and downwards the end of the y axis, at (cos beta, sin
// beta), moves down: the axes follow the hand. Four pixels to the degree
// give a quarter turn of alfa in 360 pixels, a short move of the hand on
// any screen, while a degree is still easy to hit; the full 90 degrees of
// beta from a horizontal y axis to a vertical one fit in the height of a
// small window.
inline constexpr int kPixelsPerDegree = 4;
// With Shift the angles land on multiples of this.
inline constexpr double kSnapDegrees = 15.0;

// The angles turned by a drag of (dx, dy) pixels from the start, snapped or
// not, each brought into 0 <= angle < 360; the start as it is while the
// drag is less than a degree either way and does not snap.
Angles turned(Angles start, int dx, int dy, bool snap);
// The angles brought into 0 <= angle < 360.
Angles normalised(Angles angles);
// An angle on the nearest multiple of kSnapDegrees.
double snapped(double degrees);

// The plot with other angles.
Plot withAngles(Plot plot, Angles angles);
inline Angles anglesOf(const Plot &plot)
{
    return {plot.alfa, plot.beta};
}

// A drag over the drawing: from the press of the left button to its
// release, or to Esc.
class Drag
{
public:
    // The left button pressed over the drawing, the plot at the index
    // being the one that turns. Nothing changes until the pointer moves.
    void press(int index, const Plot &plot);
    bool isActive() const { return m_active; }
    int index() const { return m_index; }
    const Plot &start() const { return m_start; }
    // The plot as the drag has turned it so far.
    const Plot &current() const { return m_current; }
    // Whether its angles are other than at the press.
    bool hasTurned() const { return anglesOf(m_current) != anglesOf(m_start); }

    // The pointer (dx, dy) pixels from where it was pressed: the plot at
    // the angles that gives, when they differ from the last ones given (or
    // from the start's, at first).
    std::optional<Plot> move(int dx, int dy, bool snap);
    // The drag is over; what it turned to stays in current().
    void end() { m_active = false; }

private:
    bool m_active = false;
    int m_index = -1;
    Plot m_start;
    Plot m_current;
};

// A standard axonometry this projection can show, and the menu item that
// sets it.
struct View
{
    const char *name;    // the menu item's name
    const char *caption; // the menu item's caption, UTF-8
    const char *title;   // what its undo step says, UTF-8
    Angles angles;
};

// Isometric, the two military (planometric) views and the frontal cavalier
// view, as school textbooks draw them: z up, x to the left, y to the
// right.
std::span<const View> standardViews();

} // namespace lesson

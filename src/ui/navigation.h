#pragma once

// What a window asks of the program it belongs to beyond its own controls:
// the next window of the sequence, or the end. The windows do not know one
// another; the program, made on top of them, answers.
namespace ui {

class Navigation
{
public:
    // The window sequence: each shows the next one without knowing its
    // class.
    virtual void showCalibration() = 0;
    virtual void showParameters() = 0;
    virtual void showPlot() = 0;
    // The plot window in front with the lesson as it stands (a lesson just
    // opened), its activation adding no plot.
    virtual void showLesson() = 0;
    // Ends the program: every window closes and no handler runs any more.
    virtual void end() = 0;

protected:
    ~Navigation() = default;
};

} // namespace ui

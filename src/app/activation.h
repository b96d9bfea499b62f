#pragma once

namespace app {

// Decides when a window's Form_Activate runs.
//
// A window's activation handler runs when it becomes the program's active
// window while another of the program's windows was the active one. The
// tracker is told about activations from two sources: the program's own
// show(), and the toolkit's window-activation events. Both report the same
// window when a show is followed by the window manager activating it, and
// the tracker lets the handler run only once for that. Coming back to the
// program from another application reports the window that was active
// before, so nothing runs either.
class ActivationTracker
{
public:
    using WindowId = const void *;

    // The given window has become the active one. Returns true when its
    // activation handler must run.
    bool activated(WindowId window);

    // The window is no longer open (it was closed by the user); a later
    // activation of it counts as a new one.
    void closed(WindowId window);

    // After stop() no activation runs a handler any more (the program ends).
    void stop() { m_stopped = true; }

    WindowId current() const { return m_current; }

private:
    WindowId m_current = nullptr;
    bool m_stopped = false;
};

} // namespace app

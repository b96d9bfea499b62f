/*
 * Remembers the window last reported active, so a repeated report returns false and only a change
 * returns true.
 */
#include "app/activation.h"

namespace app {

bool ActivationTracker::activated(WindowId window)
{
    if (m_stopped || window == nullptr || window == m_current)
        return false;
    m_current = window;
    return true;
}

void ActivationTracker::closed(WindowId window)
{
    if (window == m_current)
        m_current = nullptr;
}

} // namespace app

#pragma once

#include <functional>
#include <utility>

namespace files {

// How far a long export or save has gone, told to whoever shows it, and
// whether it is to stop.
class Progress
{
public:
    // Hands on the fraction done, 0 to 1; false asks the work to stop.
    using Report = std::function<bool(double done)>;
    explicit Progress(Report report)
        : m_report(std::move(report))
    {
    }
    // False once the work is to stop, and from then on.
    bool step(double done) const
    {
        if (!m_stopped && m_report && !m_report(done))
            m_stopped = true;
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    Report m_report;
    mutable bool m_stopped = false;
};

} // namespace files

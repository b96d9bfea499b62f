#pragma once

#include <cassert>
#include <variant>

namespace lesson {

// One of the parameter window's values: without a value before its first
// read, a double after a successful read of its text box, or the empty
// marker (the empty text) after a failed one.
class NumberSlot
{
public:
    struct EmptyMarker
    {
        bool operator==(const EmptyMarker &) const = default;
    };

    NumberSlot() = default;
    static NumberSlot number(double value) { return NumberSlot(value); }
    static NumberSlot emptyMarker() { return NumberSlot(EmptyMarker{}); }

    bool isWithoutValue() const { return std::holds_alternative<std::monostate>(m_value); }
    bool hasNumber() const { return std::holds_alternative<double>(m_value); }
    bool isEmptyMarker() const { return std::holds_alternative<EmptyMarker>(m_value); }

    // The number; only when hasNumber().
    double value() const
    {
        assert(hasNumber());
        return std::get<double>(m_value);
    }

    bool operator==(const NumberSlot &) const = default;

private:
    explicit NumberSlot(double value)
        : m_value(value)
    {
    }
    explicit NumberSlot(EmptyMarker marker)
        : m_value(marker)
    {
    }

    std::variant<std::monostate, double, EmptyMarker> m_value;
};

} // namespace lesson

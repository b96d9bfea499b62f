#pragma once

#include "surface/surface.h"

#include <optional>
#include <vector>

namespace testsupport {

// A surface that keeps every operation in order, for tests: which points,
// lines and clears a handler produced, with their colours and pen widths and
// the scale in force.
class RecordingSurface : public surface::Surface
{
public:
    struct Op
    {
        enum class Kind { Point, Line, Clear } kind;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::optional<QRgb> colour; // no colour: the foreground colour
        int penWidth = 1;
        float userWidth = 0, userHeight = 0;
        surface::ScaleUnit unit = surface::ScaleUnit::User;
    };

    explicit RecordingSurface(bool persistent = true)
        : Surface(persistent)
    {
    }

    void PlotPoint(float x, float y) override { add({Op::Kind::Point, x, y, 0, 0, std::nullopt}); }
    void PlotPoint(float x, float y, QRgb colour) override { add({Op::Kind::Point, x, y, 0, 0, colour}); }
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override
    {
        add({Op::Kind::Line, x1, y1, x2, y2, colour});
    }
    void Clear() override { add({Op::Kind::Clear, 0, 0, 0, 0, std::nullopt}); }

    const std::vector<Op> &ops() const { return m_ops; }
    std::vector<Op> points() const { return ofKind(Op::Kind::Point); }
    std::vector<Op> lines() const { return ofKind(Op::Kind::Line); }
    size_t clears() const { return ofKind(Op::Kind::Clear).size(); }
    void reset() { m_ops.clear(); }

private:
    void add(Op op);
    std::vector<Op> ofKind(Op::Kind kind) const;

    std::vector<Op> m_ops;
};

} // namespace testsupport

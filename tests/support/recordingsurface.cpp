/*
 * Stamps each operation with the pen width, scale and unit in force when it is added, so later
 * setter calls leave earlier entries unchanged.
 */
#include "support/recordingsurface.h"

namespace testsupport {

void RecordingSurface::add(Op op)
{
    op.penWidth = PenWidth();
    op.userWidth = UserWidth();
    op.userHeight = UserHeight();
    op.unit = unit();
    m_ops.push_back(op);
}

std::vector<RecordingSurface::Op> RecordingSurface::ofKind(Op::Kind kind) const
{
    std::vector<Op> result;
    for (const Op &op : m_ops) {
        if (op.kind == kind)
            result.push_back(op);
    }
    return result;
}

} // namespace testsupport

#pragma once

#include "lesson/lesson.h"
#include "lesson/sectionplane.h"

#include <QString>
#include <QUndoCommand>

#include <optional>

namespace history {

// The plane that cuts the last plot's cone set, changed or taken away, as
// one undo step. A live change (a key held, a slider dragged) is made of
// many such commands with the same change number: each one pushed while
// the change lasts is merged into the step before it, so that the whole
// change is one step; number 0 merges with nothing.
class SetSection final : public QUndoCommand
{
public:
    SetSection(lesson::Lesson &lesson, const std::optional<lesson::SectionPlane> &after, const QString &text,
               int change = 0);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    lesson::Lesson &m_lesson;
    std::optional<lesson::SectionPlane> m_before, m_after;
    int m_change;
};

} // namespace history

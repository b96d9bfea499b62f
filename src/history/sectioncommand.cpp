#include "history/sectioncommand.h"

namespace history {

namespace {

// The commands' id on the undo stack, for merging (any number the other
// commands do not take: they take none).
constexpr int kSectionId = 35;

} // namespace

SetSection::SetSection(lesson::Lesson &lesson, const std::optional<lesson::SectionPlane> &after, const QString &text,
                       int change)
    : QUndoCommand(text)
    , m_lesson(lesson)
    , m_before(lesson.section())
    , m_after(after)
    , m_change(change)
{
}

void SetSection::redo()
{
    m_lesson.setSection(m_after);
}

void SetSection::undo()
{
    m_lesson.setSection(m_before);
}

int SetSection::id() const
{
    return m_change != 0 ? kSectionId : -1;
}

bool SetSection::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const SetSection *>(other);
    if (!next || next->m_change != m_change || m_change == 0)
        return false;
    m_after = next->m_after;
    return true;
}

} // namespace history

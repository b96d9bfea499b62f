/*
 * Turns arrow shortcuts into steps of the section plane: each activation goes through move to the
 * editor, and release closes the run of changes.
 */
#include "turning/sectionkeys.h"

#include "editing/lessoneditor.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace turning {

SectionKeys::SectionKeys(QWidget *window, editing::LessonEditor &editor)
    : m_editor(editor)
{
    const struct
    {
        Qt::Key key;
        int h, theta;
    } moves[] = {{Qt::Key_Up, 1, 0}, {Qt::Key_Down, -1, 0}, {Qt::Key_Right, 0, 1}, {Qt::Key_Left, 0, -1}};
    for (const auto &m : moves) {
        for (const bool big : {false, true}) {
            // Alt+Shift+Left gives dh = 0 * 10 = 0 and dtheta = -1 * 15 = -15.
            const double dh = m.h * (big ? kHeightBigStep : kHeightStep);
            const double dtheta = m.theta * (big ? kAngleBigStep : kAngleStep);
            const QKeyCombination combination = big ? (Qt::ALT | Qt::SHIFT | m.key) : (Qt::ALT | m.key);
            auto *key = new QShortcut(QKeySequence(combination), window);
            QObject::connect(key, &QShortcut::activated, window, [this, dh, dtheta] { move(dh, dtheta); });
        }
    }
}

void SectionKeys::move(double dh, double dtheta)
{
    const std::optional<lesson::SectionPlane> &now = m_editor.lesson().section();
    if (!now)
        return;
    lesson::SectionPlane next = *now;
    next.h += dh;
    next.theta += dtheta;
    m_editor.changeSection(next);
}

void SectionKeys::release(const QKeyEvent *event)
{
    // A held key can also send repeated releases; ending the change on those would split one hold
    // into several undo steps.
    if (event->isAutoRepeat())
        return;
    // Modifiers are not looked at, so the change ends even when Alt was let go before the arrow.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_editor.endSectionChange();
        break;
    default:
        break;
    }
}

} // namespace turning

/*
 * Edits a lesson's title and the texts of its steps, passing each change to the lesson editor and
 * reading the result back from the lesson. The list chooses a step, and the two text boxes hold
 * that step's caption and exercise. m_shown ties the boxes to their step and can differ for a
 * moment from the list's current row. For that reason the boxes are committed before another step
 * is shown, moved or removed; loading first would overwrite what was typed.
 */
#include "plot/lessondialog.h"

#include "editing/lessoneditor.h"
#include "output/legend.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The buddy lets the letter marked with & in the label's text move the focus to its box.
QLabel *labelFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A step in the list: its number, its legend row and its caption.
QString rowText(const lesson::Lesson &l, size_t step)
{
    // Steps count from 0 in the lesson and from 1 in the list. simplified() turns line breaks into
    // spaces, so a caption of several lines still makes one row.
    QString row = QStringLiteral("%1. ").arg(step + 1) + output::legendText(l.plots()[step]).simplified();
    const QString caption = l.texts()[step].caption.simplified();
    if (!caption.isEmpty())
        row += QStringLiteral(" — ") + caption;
    return row;
}

} // namespace

// The editor is held by reference and must outlive the dialog. The list is filled last, when the
// widgets and connections it relies on are in place.
LessonDialog::LessonDialog(editing::LessonEditor &editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_title(new QLineEdit(this))
    , m_steps(new QListWidget(this))
    , m_caption(new QPlainTextEdit(this))
    , m_exercise(new QPlainTextEdit(this))
    , m_up(new QPushButton(QCoreApplication::translate("LessonDialog", "&Su"), this))
    , m_down(new QPushButton(QCoreApplication::translate("LessonDialog", "&Giù"), this))
    , m_remove(new QPushButton(QCoreApplication::translate("LessonDialog", "&Rimuovi"), this))
{
    setObjectName(QStringLiteral("lessonDialog"));
    setWindowTitle(QCoreApplication::translate("LessonDialog", "Lezione"));
    m_title->setObjectName(QStringLiteral("title"));
    m_steps->setObjectName(QStringLiteral("steps"));
    m_caption->setObjectName(QStringLiteral("caption"));
    m_exercise->setObjectName(QStringLiteral("exercise"));
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_remove->setObjectName(QStringLiteral("remove"));
    // Tab leaves the box instead of typing a tab character.
    m_caption->setTabChangesFocus(true);
    m_exercise->setTabChangesFocus(true);
    // In a QDialog, Enter can press an auto-default button; without this, Enter in the title could
    // move or remove a step.
    m_up->setAutoDefault(false);
    m_down->setAutoDefault(false);
    m_remove->setAutoDefault(false);
    m_steps->setAccessibleDescription(
        QCoreApplication::translate("LessonDialog", "I disegni della lezione, nell'ordine in cui si mostrano"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    if (QPushButton *b = close->button(QDialogButtonBox::Close))
        b->setText(QCoreApplication::translate("LessonDialog", "Chiudi"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(labelFor(QCoreApplication::translate("LessonDialog", "&Titolo:"), m_title, this), 0, 0);
    grid->addWidget(m_title, 0, 1, 1, 2);
    grid->addWidget(labelFor(QCoreApplication::translate("LessonDialog", "&Passi:"), m_steps, this), 1, 0,
                    Qt::AlignTop);
    grid->addWidget(m_steps, 1, 1);
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(labelFor(QCoreApplication::translate("LessonDialog", "&Didascalia:"), m_caption, this), 2, 0,
                    Qt::AlignTop);
    grid->addWidget(m_caption, 2, 1, 1, 2);
    grid->addWidget(labelFor(QCoreApplication::translate("LessonDialog", "&Esercizio:"), m_exercise, this), 3, 0,
                    Qt::AlignTop);
    grid->addWidget(m_exercise, 3, 1, 1, 2);
    grid->addWidget(close, 4, 0, 1, 3);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(3, 2);
    resize(640, 520);

    m_title->setText(editor.lesson().title());
    connect(m_title, &QLineEdit::editingFinished, this, [this] { commitTitle(); });
    // QPlainTextEdit has no editingFinished signal as QLineEdit has, so eventFilter watches for
    // the focus leaving these boxes.
    m_caption->installEventFilter(this);
    m_exercise->installEventFilter(this);
    // When this signal comes the list is already on the new row, but m_shown still names the old
    // one. commitStep therefore stores the text under the step it was typed for, before showStep
    // replaces it.
    connect(m_steps, &QListWidget::currentRowChanged, this, [this] {
        commitStep();
        showStep();
    });
    connect(m_up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(+1); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeStep(); });
    // reject() ends in done(), which commits, so Close keeps the texts.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showSteps(editor.lesson().plots().empty() ? -1 : 0);
}

void LessonDialog::showSteps(int current)
{
    const lesson::Lesson &l = m_editor.lesson();
    // While the list is rebuilt the boxes may hold text for an index that now means another step;
    // -1 makes commitStep do nothing.
    m_shown = -1;
    const QSignalBlocker quiet(m_steps);
    m_steps->clear();
    for (size_t i = 0; i < l.plots().size(); ++i)
        m_steps->addItem(rowText(l, i));
    // Removing the last of three steps asks for row 2 and gets row 1; with no steps left the
    // result is -1, no row. Signals are blocked, so showStep is called by hand.
    m_steps->setCurrentRow(std::min(current, m_steps->count() - 1));
    showStep();
}

void LessonDialog::showStep()
{
    const lesson::Lesson &l = m_editor.lesson();
    const int row = m_steps->currentRow();
    // A row without a text in the lesson counts as none: the boxes are emptied and disabled
    // together with the buttons.
    m_shown = row >= 0 && row < int(l.texts().size()) ? row : -1;
    const lesson::StepText text = m_shown >= 0 ? l.texts()[size_t(m_shown)] : lesson::StepText{};
    m_caption->setPlainText(text.caption);
    m_exercise->setPlainText(text.exercise);
    m_caption->setEnabled(m_shown >= 0);
    m_exercise->setEnabled(m_shown >= 0);
    m_up->setEnabled(m_shown > 0);
    m_down->setEnabled(m_shown >= 0 && m_shown + 1 < m_steps->count());
    m_remove->setEnabled(m_shown >= 0);
}

// The title is not compared with the lesson's here, so the editor can receive the same one twice,
// from editingFinished and again from done().
void LessonDialog::commitTitle()
{
    m_editor.setTitle(m_title->text());
}

void LessonDialog::commitStep()
{
    // Nothing is written when no step is shown or the lesson now has fewer steps than m_shown
    // expects.
    if (m_shown < 0 || m_shown >= int(m_editor.lesson().texts().size()))
        return;
    const int step = m_shown;
    m_editor.setStepText(step, {m_caption->toPlainText(), m_exercise->toPlainText()});
    // The row names the step by its caption.
    if (QListWidgetItem *item = m_steps->item(step))
        item->setText(rowText(m_editor.lesson(), size_t(step)));
}

void LessonDialog::commit()
{
    commitTitle();
    commitStep();
}

// Commits first, because showSteps reloads the boxes from the lesson. With no step shown, from is
// -1 and moving down gives 0, a valid target, so from needs its own test.
void LessonDialog::move(int by)
{
    commitStep();
    const int from = m_shown;
    const int to = from + by;
    if (from < 0 || to < 0 || to >= int(m_editor.lesson().plots().size()))
        return;
    m_editor.moveStep(from, to);
    showSteps(to);
}

void LessonDialog::removeStep()
{
    commitStep();
    const int step = m_shown;
    if (step < 0)
        return;
    m_editor.removeStep(step);
    // The same index now belongs to the step that followed: after removing 1 of four steps, the
    // former 2 is chosen.
    showSteps(step);
}

// Accepting and rejecting both pass through here, so the texts are stored whichever way the dialog
// ends.
void LessonDialog::done(int result)
{
    commit();
    QDialog::done(result);
}

// Commits when either box loses the focus, which also happens when another window is activated.
// The event is still passed on, so the box handles its own loss of focus.
bool LessonDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_caption || watched == m_exercise))
        commitStep();
    return QDialog::eventFilter(watched, event);
}

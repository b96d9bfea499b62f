#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace editing {
class LessonEditor;
}

// "Lezione...": the lesson's title and each step's caption and exercise,
// with a step moved up or down and a step removed. Every change is asked of
// the lesson editor as one step that can be undone, when it is made: a text
// when the user leaves its box, chooses another step or closes the dialog;
// a move or a removal at the button's click. The plot window draws from the
// lesson as after any change.
class LessonDialog final : public QDialog
{
public:
    LessonDialog(editing::LessonEditor &editor, QWidget *parent);

    // The texts as they stand in the boxes into the lesson, each that
    // changed as one step.
    void commit();

    QLineEdit *title() const { return m_title; }
    QListWidget *steps() const { return m_steps; }
    QPlainTextEdit *caption() const { return m_caption; }
    QPlainTextEdit *exercise() const { return m_exercise; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }
    QPushButton *removeButton() const { return m_remove; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The list of steps from the lesson, the step at the index chosen.
    void showSteps(int current);
    // The chosen step's text in the boxes, the buttons as it allows.
    void showStep();
    void commitTitle();
    void commitStep();
    void move(int by);
    void removeStep();

    editing::LessonEditor &m_editor;
    QLineEdit *m_title;
    QListWidget *m_steps;
    QPlainTextEdit *m_caption;
    QPlainTextEdit *m_exercise;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_remove;
    // The step whose text the boxes show; -1 for none.
    int m_shown = -1;
};

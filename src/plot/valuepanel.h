#pragma once

#include "lesson/plot.h"
#include "lesson/values.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QDoubleSpinBox;
class QLabel;
class QSlider;
namespace editing {
class LessonEditor;
}

// "Regola i valori": beside the plot window's drawing, a slider and a
// number for each of q, m, p, alfa and beta of the last plot. While a
// slider is held the drawing follows it live, a preview the editor gives
// without changing the lesson; letting it go (or a key on the slider, or a
// number typed beside it) changes the lesson as one undo step, and the
// parameter window's entries follow. The panel shows the last plot's
// values whenever the lesson changes.
class ValuePanel : public QWidget
{
    Q_OBJECT
public:
    // How the window draws a slider's frames while it is held.
    struct Drawing
    {
        // The frames start: the plots that do not move are drawn aside.
        std::function<void()> begin;
        // One frame: the plots as the value gives them.
        std::function<void(const std::vector<lesson::Plot> &plots)> frame;
        // The frames end, with nothing changed: the lesson drawn as it is.
        std::function<void()> cancel;
    };

    ValuePanel(editing::LessonEditor &editor, Drawing drawing, QWidget *parent = nullptr);

    QSlider *slider(lesson::Value value) const { return m_rows[index(value)].slider; }
    QDoubleSpinBox *number(lesson::Value value) const { return m_rows[index(value)].number; }

    // The last plot's values in the sliders and numbers.
    void showLesson();

private:
    static size_t index(lesson::Value value) { return size_t(value); }
    void pressed(lesson::Value value);
    void moved(lesson::Value value, int position);
    void released(lesson::Value value);
    // The value as one step, named by it.
    void commit(lesson::Value value, double x);

    struct Row
    {
        QLabel *label = nullptr;
        QSlider *slider = nullptr;
        QDoubleSpinBox *number = nullptr;
    };
    editing::LessonEditor &m_editor;
    Drawing m_drawing;
    std::array<Row, std::size(lesson::kValues)> m_rows;
    // Whether a slider is held and has drawn a frame.
    bool m_holding = false;
    bool m_drawn = false;
};

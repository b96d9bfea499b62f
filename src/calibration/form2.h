#pragma once

#include "ui/formbase.h"
#include "ui/navigation.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
namespace editing {
class LessonEditor;
}
namespace lesson {
class Lesson;
}

// The calibration window: finds the height-to-width ratio Incr that makes a
// drawing on a maximised window come out with equal lengths both ways.
class Form2 : public ui::FormBase
{
    Q_OBJECT
public:
    Form2(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor);

    // The lesson this window reads; its changes are asked of the editor.
    const lesson::Lesson &lesson() const;

    // The lesson's screen ratio, which this window sets and the plot window
    // reads at each of its activations. Every activation of this window sets
    // it before anything reads it.
    double Incr() const;

    QLabel *Label1;
    QScrollBar *HScroll1;
    QPushButton *Command2; // the instruction: pressing it does nothing
    QLineEdit *Text1;      // shows Incr; what is typed in it is never read
    QPushButton *Command1; // "OK - continua"
    QPushButton *Command3; // "ESCI"

    void Form_Activate() override;
    void HScroll1_Change();
    void Command1_Click();
    void Command3_Click();

    // Scale and axes, then the test circle.
    void COORDINATE();
    // The test circle: 3600 points, 0.1 degree apart.
    void TRACCIA();

private:
    ui::Navigation &m_navigation;
    editing::LessonEditor &m_editor;
    float P1 = 0.0f; // degrees-to-radians factor
    // User coordinates of the vertical and the horizontal axis, and of the
    // test circle's centre.
    float CX = 0.0f;
    float CY = 0.0f;
    // Offsets of the current test-circle point from the centre (YR downward).
    double XR = 0.0;
    double YR = 0.0;
};

#pragma once

#include "ui/formbase.h"
#include "ui/navigation.h"
#include "lesson/lesson.h"

#include <cstdint>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace document {
class LessonDocument;
}
namespace editing {
class LessonEditor;
}
namespace lesson {
class Lesson;
}
namespace docs {
class DocumentPanel;
}

// The parameter window: the figure choice, the three figure parameters and
// the two projection angles, checked before the plot window is shown.
class Form3 : public ui::FormBase
{
    Q_OBJECT
public:
    Form3(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor,
          document::LessonDocument &document);

    // The lesson this window reads; its changes are asked of the editor.
    const lesson::Lesson &lesson() const;

    // The lesson's parameters, which this window reads its entries into and
    // the plot window reads at each of its activations.
    const lesson::NumberSlot &PQ() const; // q, along the x axis; the parabola's parameter
    const lesson::NumberSlot &PM() const; // m, along the y axis
    const lesson::NumberSlot &PP() const; // p, along the z axis
    const lesson::NumberSlot &AA() const; // alfa in degrees, the observer's longitude
    const lesson::NumberSlot &AB() const; // beta in degrees, the observer's latitude
    // The lesson's colour sequence: each plot advances it, AVANTI brings it
    // back into range.
    std::int16_t Miocolor() const;

    QLabel *Label1;
    QGroupBox *Frame1;
    QLabel *Label8;
    QLineEdit *Text6;
    QLabel *Label9;
    QLineEdit *Text7;
    QGroupBox *Frame2;
    QRadioButton *Option1; // "Ellisse"
    QRadioButton *Option2; // "Iperbole"
    QRadioButton *Option3; // "Parabola"
    QLabel *Label2;
    QLabel *Label5;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;
    QLabel *Label4;
    QLineEdit *Text3;
    QPushButton *Command1; // "ESCI"
    QPushButton *Command2; // "AVANTI (attendere)"
    docs::DocumentPanel *OLE1;
    // "Apri lezione..." (Ctrl+O) from this window too: the lesson opened is
    // shown in the plot window, with no plot added.
    QAction *openLessonAction;

    // Whitens the five entries' backgrounds; nothing else is reset.
    void Form_Activate() override;
    // Ends the program.
    void Command1_Click();
    // Reads q, m, p, alfa and beta in that order, stopping at the first that
    // is not a number, checks the figure choice, brings Miocolor into range
    // and shows the plot window.
    void Command2_Click();
    // A figure has become chosen: ellipse, hyperbola or parabola.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();

    // Each reads one entry into its slot; a text that is not a number is
    // reported, then emptied and marked red, and the slot gets the empty
    // marker.
    void LeggiText1();
    void LeggiText2();
    void LeggiText3();
    void LeggiText6();
    void LeggiText7();

private:
    ui::Navigation &m_navigation;
    editing::LessonEditor &m_editor;
    document::LessonDocument &m_document;

    // Reads the entry into the lesson's slot.
    void readEntry(QLineEdit *box, lesson::NumberSlot lesson::Parameters::*slot, const char *message);
    // The lesson takes the parameters this window has read: its entries
    // stay as they are, showing what the user typed.
    void putParameters(const lesson::Parameters &parameters);
    void chooseFigure(QRadioButton *chosen);
    // The lesson's parameters were set from elsewhere (a lesson opened, the
    // view turned): the entries and the figure choice show them.
    void showParameters();

    // Set while this window itself puts parameters into the lesson.
    bool m_putting = false;
};

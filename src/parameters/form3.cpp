/*
 * Lays out the parameter window and carries its entries into the lesson. Text is read when AVANTI
 * is pressed, box by box, while a figure goes into the lesson as soon as its option is chosen;
 * both pass through putParameters to the editor. Changes made elsewhere come back through
 * parametersChanged into showParameters. The m_putting flag, shared by the two directions, keeps
 * this window's own writes from being echoed into its boxes.
 */
#include "parameters/form3.h"

#include "geometry/figures.h"

#include "document/lessondocument.h"
#include "editing/lessoneditor.h"
#include "common/colours.h"
#include "docs/documentpanel.h"
#include "numbers/numberreader.h"
#include "numbers/numbertext.h"
#include "ui/controls.h"
#include "ui/messagebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <optional>

using namespace ui::layout;

namespace {

using common::kRed;
using common::kWhite;
constexpr FontSetting kLabelFont{Typeface::MsSansSerif, 12.0, false};

// clang-format off
const ControlLayout kControls[] = {
    {.name = "Label1",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "IMPOSTARE I VALORI DELLE COSTANTI"),
     .left = 6720,  .top = 360,  .width = 6135, .height = 375,
     .font = FontSetting{Typeface::MsSansSerif, 13.5, true}, .textColour = kRed},
    {.name = "Frame1",   .kind = Kind::Frame,        .caption = QT_TRANSLATE_NOOP("Layout", "Valori PROSPETTICI solo ASSONOMETRICI"),
     .left = 360,   .top = 1200, .width = 4455, .height = 2655},
    {.name = "Label8",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "Angolo (alfa) in gradi- longitudine dell'osservatore "),
     .left = 480,   .top = 600,  .width = 2055, .height = 495, .container = "Frame1", .labelFor = "Text6"},
    {.name = "Text6",    .kind = Kind::TextBox,      .caption = "45",
     .left = 3240,  .top = 600,  .width = 615,  .height = 495, .container = "Frame1"},
    {.name = "Label9",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "Angolo (beta) in gradi- latitudine dell'osservatore"),
     .left = 480,   .top = 1440, .width = 2055, .height = 495, .container = "Frame1", .labelFor = "Text7"},
    {.name = "Text7",    .kind = Kind::TextBox,      .caption = "45",
     .left = 3240,  .top = 1440, .width = 615,  .height = 495, .container = "Frame1"},
    {.name = "Frame2",   .kind = Kind::Frame,        .caption = QT_TRANSLATE_NOOP("Layout", "Scelta della Figura"),
     .left = 5160,  .top = 1440, .width = 1575, .height = 2415},
    {.name = "Option1",  .kind = Kind::OptionButton, .caption = geometry::figureCaption(geometry::Figure::Ellipse),
     .left = 120,   .top = 360,  .width = 1095, .height = 495, .container = "Frame2"},
    {.name = "Option2",  .kind = Kind::OptionButton, .caption = geometry::figureCaption(geometry::Figure::Hyperbola),
     .left = 120,   .top = 1080, .width = 1095, .height = 495, .container = "Frame2"},
    {.name = "Option3",  .kind = Kind::OptionButton, .caption = geometry::figureCaption(geometry::Figure::Parabola),
     .left = 120,   .top = 1800, .width = 1095, .height = 375, .container = "Frame2"},
    {.name = "Label2",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "Parametro (q)  asse x"),
     .left = 7440,  .top = 1320, .width = 2895, .height = 375, .font = kLabelFont, .labelFor = "Text1"},
    {.name = "Label5",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "Parametro Parabola"),
     .left = 7440,  .top = 1320, .width = 2895, .height = 495, .font = kLabelFont, .visible = false, .labelFor = "Text1"},
    {.name = "Text1",    .kind = Kind::TextBox,      .caption = "30",
     .left = 10320, .top = 1320, .width = 735,  .height = 495},
    {.name = "Label3",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "Parametro (m)  asse y"),
     .left = 7440,  .top = 2280, .width = 2895, .height = 375, .font = kLabelFont, .labelFor = "Text2"},
    {.name = "Text2",    .kind = Kind::TextBox,      .caption = "15",
     .left = 10320, .top = 2160, .width = 735,  .height = 495},
    {.name = "Label4",   .kind = Kind::Label,        .caption = QT_TRANSLATE_NOOP("Layout", "Parametro (p)  asse z"),
     .left = 7440,  .top = 3120, .width = 2895, .height = 375, .font = kLabelFont, .labelFor = "Text3"},
    {.name = "Text3",    .kind = Kind::TextBox,      .caption = "30",
     .left = 10320, .top = 3000, .width = 735,  .height = 495},
    {.name = "Command1", .kind = Kind::PushButton,   .caption = QT_TRANSLATE_NOOP("Layout", "ESCI"),
     .left = 6120,  .top = 4560, .width = 1935, .height = 735},
    {.name = "Command2", .kind = Kind::PushButton,   .caption = QT_TRANSLATE_NOOP("Layout", "         AVANTI           (attendere)"),
     .left = 9000,  .top = 4560, .width = 1935, .height = 735},
    {.name = "OLE1",     .kind = Kind::DocumentPanel, .caption = "",
     .left = 330,   .top = 5850, .width = 10815, .height = 2175,
     .accessibleName = QT_TRANSLATE_NOOP("Layout", "Nota sui parametri"),
     .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Come usare i valori: gli angoli 45 e 45 si lasciano di norma e si possono variare per migliorare "
                              "la prospettiva; costanti da provare: 30-15-30 e 30-15-0; p è l'altezza Z")},
};
// clang-format on

const char *const kFocusOrder[] = {"Text1", "Text2", "Text3",   "Command2", "Command1", "Text6",
                                   "Text7", "OLE1",  "Option1", "Option2",  "Option3"};

// What AVANTI says when an entry is not a number, and when no figure is
// chosen (with its leading blank).
constexpr const char *kQNotANumber = QT_TRANSLATE_NOOP("Form3", "Parametro q non è un numero");
// QT_TRANSLATE_NOOP only marks these texts; the lookup happens when a message is shown, under the
// context "Form3", which must be the same in both places for a translation to be found.
constexpr const char *kMNotANumber = QT_TRANSLATE_NOOP("Form3", "Parametro m non è un numero");
constexpr const char *kPNotANumber = QT_TRANSLATE_NOOP("Form3", "Parametro p non è un numero");
constexpr const char *kAlfaNotANumber = QT_TRANSLATE_NOOP("Form3", "Angolo alfa non è un numero");
constexpr const char *kBetaNotANumber = QT_TRANSLATE_NOOP("Form3", "Angolo beta non è un numero");
constexpr const char *kNoFigure = QT_TRANSLATE_NOOP("Form3", " Manca la Scelta della Figura");

const WindowLayout kWindow = {
    .caption = "Form3",
    .clientWidth = 13410,
    .clientHeight = 8925,
    .maximised = true,
    .controls = kControls,
    .focusOrder = kFocusOrder,
    .accessibleDescription = QT_TRANSLATE_NOOP("Layout", "Impostazione della figura, dei parametri e degli angoli"),
};

// An entry's background, with a text colour that reads on it.
using ui::setBackground;

} // namespace

// The members are looked up by name among the controls of kWindow, so each string must match a
// name in kControls and each type its kind; renaming a row means changing it here and in
// kFocusOrder too.
Form3::Form3(ui::WindowHost &host, ui::Navigation &navigation, editing::LessonEditor &editor,
             document::LessonDocument &document)
    : FormBase(host, kWindow)
    , Label1(controls().get<QLabel>("Label1"))
    , Frame1(controls().get<QGroupBox>("Frame1"))
    , Label8(controls().get<QLabel>("Label8"))
    , Text6(controls().get<QLineEdit>("Text6"))
    , Label9(controls().get<QLabel>("Label9"))
    , Text7(controls().get<QLineEdit>("Text7"))
    , Frame2(controls().get<QGroupBox>("Frame2"))
    , Option1(controls().get<QRadioButton>("Option1"))
    , Option2(controls().get<QRadioButton>("Option2"))
    , Option3(controls().get<QRadioButton>("Option3"))
    , Label2(controls().get<QLabel>("Label2"))
    , Label5(controls().get<QLabel>("Label5"))
    , Text1(controls().get<QLineEdit>("Text1"))
    , Label3(controls().get<QLabel>("Label3"))
    , Text2(controls().get<QLineEdit>("Text2"))
    , Label4(controls().get<QLabel>("Label4"))
    , Text3(controls().get<QLineEdit>("Text3"))
    , Command1(controls().get<QPushButton>("Command1"))
    , Command2(controls().get<QPushButton>("Command2"))
    , OLE1(controls().get<docs::DocumentPanel>("OLE1"))
    , openLessonAction(new QAction(QCoreApplication::translate("Layout", "Apri lezione..."), this))
    , m_navigation(navigation)
    , m_editor(editor)
    , m_document(document)
{
    openLessonAction->setObjectName(QStringLiteral("openLessonAction"));
    openLessonAction->setShortcuts(QKeySequence::Open);
    openLessonAction->setShortcutContext(Qt::WindowShortcut);
    // A shortcut answers only once its action belongs to a widget; no menu here holds this one, so
    // without this step the open keys would do nothing.
    addAction(openLessonAction);
    onTriggered(openLessonAction, [this] {
        if (m_document.askOpen(this))
            m_navigation.showLesson();
    });
    OLE1->setDocument(docs::Document::HelpNote);
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    // A figure handler runs when its option becomes chosen, by mouse or by
    // keyboard; an option turning off runs nothing.
    onChosen(Option1, [this] { Option1_Click(); });
    onChosen(Option2, [this] { Option2_Click(); });
    onChosen(Option3, [this] { Option3_Click(); });
    // An echo of this window's own write is skipped, as the boxes may hold text not read yet. With
    // 30 in the lesson and 40 just typed in Text1, choosing a figure would otherwise put 30 back
    // over the 40. The flag catches the signal only if it arrives while setParameters is still
    // running.
    connect(&editor.lesson(), &lesson::Lesson::parametersChanged, this, [this] {
        if (!m_putting)
            showParameters();
    });
}

const lesson::Lesson &Form3::lesson() const
{
    return m_editor.lesson();
}

// Looked up at each call and not kept here, so right after LeggiText1 it gives what that read
// stored; Command2_Click relies on this for all five slots.
const lesson::NumberSlot &Form3::PQ() const
{
    return lesson().parameters().PQ;
}

const lesson::NumberSlot &Form3::PM() const
{
    return lesson().parameters().PM;
}

const lesson::NumberSlot &Form3::PP() const
{
    return lesson().parameters().PP;
}

const lesson::NumberSlot &Form3::AA() const
{
    return lesson().parameters().AA;
}

const lesson::NumberSlot &Form3::AB() const
{
    return lesson().parameters().AB;
}

std::int16_t Form3::Miocolor() const
{
    return lesson().colourIndex();
}

// Takes away the red that readEntry leaves. An entry emptied by a failed read stays empty, and its
// slot keeps the marker.
void Form3::Form_Activate()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text6, Text7})
        setBackground(box, kWhite);
}

void Form3::Command1_Click()
{
    m_navigation.end();
}

// Each read stores its result in the lesson and the slot is then tested for the marker, so a click
// reports one bad entry at most. Values before the bad one are already stored: with q 30 and m
// "abc", PQ holds 30, PM the marker, and p, alfa and beta keep what they had.
void Form3::Command2_Click()
{
    LeggiText1();
    if (PQ().isEmptyMarker())
        return;
    // Read for a parabola too, though Text2 is hidden then, so its text must still be a number.
    LeggiText2();
    if (PM().isEmptyMarker())
        return;
    LeggiText3();
    if (PP().isEmptyMarker())
        return;
    LeggiText6();
    if (AA().isEmptyMarker())
        return;
    LeggiText7();
    if (AB().isEmptyMarker())
        return;
    // Only the presence of a choice is tested: chooseFigure has already put the figure into the
    // lesson.
    if (!Option1->isChecked() && !Option2->isChecked() && !Option3->isChecked()) {
        ui::messageBox(QCoreApplication::translate("Form3", kNoFigure), this);
        return;
    }
    // Comes before showPlot because Form4 adds a plot when it is activated, and that plot takes
    // the next colour.
    m_editor.bringColourIntoRange();
    m_navigation.showPlot();
}

void Form3::Option1_Click()
{
    chooseFigure(Option1);
}

void Form3::Option2_Click()
{
    chooseFigure(Option2);
}

void Form3::Option3_Click()
{
    chooseFigure(Option3);
}

// The pointer to member names the slot to fill, which lets the five readers share readEntry; box,
// slot and message must belong to the same value.
void Form3::LeggiText1()
{
    readEntry(Text1, &lesson::Parameters::PQ, kQNotANumber);
}

void Form3::LeggiText2()
{
    readEntry(Text2, &lesson::Parameters::PM, kMNotANumber);
}

void Form3::LeggiText3()
{
    readEntry(Text3, &lesson::Parameters::PP, kPNotANumber);
}

void Form3::LeggiText6()
{
    readEntry(Text6, &lesson::Parameters::AA, kAlfaNotANumber);
}

void Form3::LeggiText7()
{
    readEntry(Text7, &lesson::Parameters::AB, kBetaNotANumber);
}

// Changes one slot in a copy of all the parameters and puts the whole copy back, so the figure and
// the other slots pass through unchanged. Both outcomes write to the lesson. A good number leaves
// the box alone, so one marked red earlier stays red until Form_Activate.
void Form3::readEntry(QLineEdit *box, lesson::NumberSlot lesson::Parameters::*slot, const char *message)
{
    lesson::Parameters read = lesson().parameters();
    if (const std::optional<double> value = numbers::readNumber(box->text())) {
        read.*slot = lesson::NumberSlot::number(*value);
        putParameters(read);
        return;
    }
    // The message comes first, while the box still shows the bad text.
    ui::messageBox(QCoreApplication::translate("Form3", message), this);
    box->setText(QString());
    setBackground(box, kRed);
    // An old number left in the slot would let Command2_Click go on to the plot with a value the
    // box no longer shows.
    read.*slot = lesson::NumberSlot::emptyMarker();
    putParameters(read);
}

// Holds m_putting for the length of the call, marking the change as this window's own. It is a
// plain flag, not a count: a nested call would clear it while the outer one still runs.
void Form3::putParameters(const lesson::Parameters &parameters)
{
    m_putting = true;
    m_editor.setParameters(parameters);
    m_putting = false;
}

void Form3::chooseFigure(QRadioButton *chosen)
{
    // The chosen option on, which turns the other two off; its own handler
    // is already running.
    {
        // Blocked so that setChecked, when the option is still off, does not start the same
        // handler again. The inner braces end the blocking before the lesson is written.
        const QSignalBlocker blocker(chosen);
        chosen->setChecked(true);
    }
    // The parabola's caption stands beside Text1 in place of q's, and the m
    // row goes; the p row stays.
    const bool parabola = chosen == Option3;
    // Starts from the lesson and not from the boxes, so text typed but not read yet is neither
    // stored nor lost.
    lesson::Parameters chosenFigure = lesson().parameters();
    // The hyperbola is what remains when the button is neither Option1 nor Option3; in
    // showParameters the remainder is the parabola. A further figure would need its own case in
    // both.
    chosenFigure.figure = chosen == Option1 ? geometry::Figure::Ellipse
                          : parabola        ? geometry::Figure::Parabola
                                            : geometry::Figure::Hyperbola;
    putParameters(chosenFigure);
    // Label5 and Label2 are laid out at the same place, so just one of them may show. Text2 is
    // hidden, not emptied: m comes back with its text when another figure is chosen.
    Label5->setVisible(parabola);
    Label2->setVisible(!parabola);
    Label3->setVisible(!parabola);
    Text2->setVisible(!parabola);
}

void Form3::showParameters()
{
    const lesson::Parameters &p = lesson().parameters();
    const std::pair<QLineEdit *, const lesson::NumberSlot *> rows[]
        = {{Text1, &p.PQ}, {Text2, &p.PM}, {Text3, &p.PP}, {Text6, &p.AA}, {Text7, &p.AB}};
    for (const auto &[box, slot] : rows) {
        // A slot without a number leaves its box as it is.
        if (slot->hasNumber())
            box->setText(numbers::numberToText(slot->value()));
    }
    // Without a figure the options stay as they are. With Option1 on and a parabola opened,
    // Option3 is turned on and chooseFigure switches the captions; it writes the same figure back
    // under m_putting, so this method is not entered again.
    if (p.figure) {
        QRadioButton *option = *p.figure == geometry::Figure::Ellipse     ? Option1
                               : *p.figure == geometry::Figure::Hyperbola ? Option2
                                                                          : Option3;
        // Turning it on runs its handler, as a click would.
        if (!option->isChecked())
            option->setChecked(true);
    }
}

/*
 * Builds the four windows and asks Qt's accessibility layer for the name, description, role and
 * relations it would hand to a screen reader. A form is found by its caption and a control by its
 * name in the form's control table, and the answers are then compared with Italian texts. One test
 * sweeps whole windows, one is driven by a table of rows, and two look at the document panels and
 * at an entry whose label changes with the chosen figure. Each test function makes its own
 * TestProgram, so a figure chosen in one does not carry over to another.
 */
#include "start/form1.h"
#include "docs/documentpanel.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using testsupport::TestProgram;

namespace {

// The interface belongs to Qt's own cache, so callers must not delete it. The query can return
// null.
QAccessibleInterface *accessible(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// A widget without an interface yields an empty string, so a comparison with an expected text
// fails instead of dereferencing null.
QString accessibleText(QWidget *widget, QAccessible::Text what)
{
    QAccessibleInterface *iface = accessible(widget);
    return iface ? iface->text(what) : QString();
}

// The four windows, created as the program creates them.
QList<ui::FormBase *> allWindows(app::Program &program)
{
    return {&program.form1(), &program.form2(), &program.form3(), &program.form4()};
}

// Takes the first window whose title equals the caption exactly, and returns null when none does.
ui::FormBase *windowByCaption(app::Program &program, const QString &caption)
{
    for (ui::FormBase *w : allWindows(program)) {
        if (w->windowTitle() == caption)
            return w;
    }
    return nullptr;
}

} // namespace

// The windows as a screen reader finds them: every control named, the
// labelled entries named after their labels, the document panels described.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyControlIsNamed();
    // Qt Test pairs this with names() through the _data suffix and runs names() once per row, so
    // renaming one means renaming both.
    void names_data();
    void names();
    void documentPanelsArePicturesWithADescription();
    void entryFollowsTheShownLabel();
};

void TestAccessibility::everyControlIsNamed()
{
    TestProgram program;
    for (ui::FormBase *window : allWindows(*program)) {
        const QString where = window->windowTitle();
        QVERIFY2(!accessibleText(window, QAccessible::Description).isEmpty(), qPrintable(where));
        // The layout table is the list of what to check, so a control added there is covered
        // without touching this test.
        for (const ui::layout::ControlLayout &c : window->windowLayout().controls) {
            QWidget *w = window->controls().widget(QString::fromLatin1(c.name));
            // Checked before the name is read, because accessibleText() would turn a null
            // interface into an empty name and hide which of the two is missing.
            QVERIFY2(accessible(w), qPrintable(where + QLatin1Char(' ') + QLatin1String(c.name)));
            const QString name = accessibleText(w, QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(where + QLatin1Char(' ') + QLatin1String(c.name) + " has no name"));
            // simplified() trims the ends and reduces inner runs of white space to one blank. A
            // name with two blanks, as in "AVANTI  (attendere)", would therefore differ from its
            // simplified form and fail.
            QVERIFY2(name == name.simplified(),
                     qPrintable(where + QLatin1Char(' ') + QLatin1String(c.name) + ": " + name));
        }
        // Whatever the keyboard can reach is one of the table's controls.
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Tests the Tab bit alone: StrongFocus (11) contains it, ClickFocus (2) does not.
            // Looking the object name up must give back this very widget, so an unnamed focusable
            // child inside a composite control fails too.
            if (w->focusPolicy() & Qt::TabFocus)
                QVERIFY2(window->controls().widget(w->objectName()) == w, qPrintable(where + " " + w->objectName()));
        }
    }
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The role travels as a plain int: the rows cast the enum on the way in, and names() casts the
    // actual role before comparing.
    QTest::addColumn<int>("role");

    QTest::newRow("scroll bar: what it calibrates")
        << "Form2"
        << "HScroll1"
        << "Rapporto altezza/larghezza dello schermo" << int(QAccessible::ScrollBar);
    QTest::newRow("ratio box") << "Form2"
                               << "Text1"
                               << "Rapporto altezza/larghezza impostato" << int(QAccessible::EditableText);
    QTest::newRow("instruction button, blanks squeezed")
        << "Form2"
        << "Command2"
        << "KLICCARE sulla barra di scorrimento fino a che la figura risulti una CIRCONFERENZA"
        << int(QAccessible::Button);
    QTest::newRow("q entry after its label") << "Form3"
                                             << "Text1"
                                             << "Parametro (q) asse x" << int(QAccessible::EditableText);
    QTest::newRow("m entry after its label") << "Form3"
                                             << "Text2"
                                             << "Parametro (m) asse y" << int(QAccessible::EditableText);
    QTest::newRow("p entry after its label") << "Form3"
                                             << "Text3"
                                             << "Parametro (p) asse z" << int(QAccessible::EditableText);
    // In a frame, an entry is named after its label, not after the frame.
    QTest::newRow("alfa entry in its frame")
        << "Form3"
        << "Text6" << QString::fromUtf8("Angolo (alfa) in gradi- longitudine dell'osservatore")
        << int(QAccessible::EditableText);
    QTest::newRow("beta entry in its frame")
        << "Form3"
        << "Text7" << QString::fromUtf8("Angolo (beta) in gradi- latitudine dell'osservatore")
        << int(QAccessible::EditableText);
    QTest::newRow("AVANTI, blanks squeezed") << "Form3"
                                             << "Command2"
                                             << "AVANTI (attendere)" << int(QAccessible::Button);
    QTest::newRow("option") << "Form3"
                            << "Option3"
                            << "Parabola" << int(QAccessible::RadioButton);
    QTest::newRow("figure group") << "Form3"
                                  << "Frame2"
                                  << "Scelta della Figura" << int(QAccessible::Grouping);
    QTest::newRow("plot button") << "Form4"
                                 << "Command2"
                                 << "Cancella e riprendi" << int(QAccessible::Button);
}

void TestAccessibility::names()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    TestProgram program;
    // The first column holds a window title, not a class name, so changing a caption breaks its
    // rows here.
    ui::FormBase *form = windowByCaption(*program, window);
    // QVERIFY leaves the function on failure, so the lines below never see a null form.
    QVERIFY(form);
    QWidget *w = form->controls().widget(control);
    QVERIFY(w);
    QCOMPARE(accessibleText(w, QAccessible::Name), name);
    // A null interface cannot reach this line: its name would read as empty, and the comparison
    // above expects a non-empty one in each row.
    QCOMPARE(int(accessible(w)->role()), role);
}

void TestAccessibility::documentPanelsArePicturesWithADescription()
{
    TestProgram program;
    const struct
    {
        docs::DocumentPanel *panel;
        const char *name;
        const char *aWordOfTheDescription;
        // Null means that only the word above is looked for, so the rest of that description may
        // be reworded freely.
        const char *description; // the whole of it, where pinned
    } panels[] = {
        {program->form1().OLE1, "Introduzione", "tronco di cono",
         "Documento introduttivo: il cono in assonometria, le coordinate di un suo punto, la figura base "
         "(ellisse, iperbole o parabola, segnata in nero) e l'intervallo dell'angolo che ne fa un tronco di cono"},
        {program->form3().OLE1, "Nota sui parametri", "30-15-30", nullptr},
    };
    for (const auto &p : panels) {
        QAccessibleInterface *iface = accessible(p.panel);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(p.name));
        QVERIFY2(iface->text(QAccessible::Description).contains(QString::fromUtf8(p.aWordOfTheDescription)),
                 qPrintable(iface->text(QAccessible::Description)));
        if (p.description)
            QCOMPARE(iface->text(QAccessible::Description), QString::fromUtf8(p.description));
        // The panel must report itself focusable, so that a user moving by keyboard can land on it
        // and hear the description.
        QVERIFY(iface->state().focusable);
    }
}

void TestAccessibility::entryFollowsTheShownLabel()
{
    TestProgram program;
    // The window has to be on screen first: isVisible() below is true only when the parents are
    // shown as well.
    program->show(program->form3());
    Form3 &f = program->form3();
    testsupport::settle();

    // The labels beside the q entry are its labels for assistive technology.
    const auto labels = [&] {
        // Queried afresh on each call, since the relations are expected to change once a figure is
        // clicked.
        QList<QObject *> objects;
        // Each relation is a pair of the related interface and the kind of relation; the object
        // behind the interface is what gets compared with the label widgets.
        for (const auto &relation : accessible(f.Text1)->relations(QAccessible::Label))
            objects.append(relation.first->object());
        return objects;
    };
    QVERIFY(labels().contains(f.Label2));

    // Under the parabola the entry is the parabola's parameter; with the
    // ellipse it is q again.
    QTest::mouseClick(f.Option3, Qt::LeftButton);
    QVERIFY(f.Label5->isVisible());
    QCOMPARE(accessibleText(f.Text1, QAccessible::Name), QStringLiteral("Parametro Parabola"));
    QVERIFY(labels().contains(f.Label5));

    // Going back to the ellipse shows that the name follows the current choice in both directions,
    // not just on the first change.
    QTest::mouseClick(f.Option1, Qt::LeftButton);
    QCOMPARE(accessibleText(f.Text1, QAccessible::Name), QStringLiteral("Parametro (q) asse x"));
    // The other entries keep their names throughout.
    QCOMPARE(accessibleText(f.Text2, QAccessible::Name), QStringLiteral("Parametro (m) asse y"));
    QCOMPARE(accessibleText(f.Text3, QAccessible::Name), QStringLiteral("Parametro (p) asse z"));
}

// Generates main() with an application object, which must exist before widgets are made. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

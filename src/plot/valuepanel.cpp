/*
 * Ties a slider and a number box for each value to the last plot of the lesson. A held slider goes
 * through pressed, moved and released: moved only hands preview frames to the window, and released
 * either commits the value or cancels the preview. Other changes go straight to commit, the one
 * place that writes to the lesson. Lesson signals lead back to showLesson, which stands still
 * while m_holding is set.
 */
#include "plot/valuepanel.h"

#include "editing/lessoneditor.h"
#include "numbers/numbertext.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

// A slider moves in tenths of the value.
constexpr double kPositionsPerUnit = 10.0;

int positionOf(double x)
{
    return int(std::lround(x * kPositionsPerUnit));
}

} // namespace

ValuePanel::ValuePanel(editing::LessonEditor &editor, Drawing drawing, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_drawing(std::move(drawing))
{
    setObjectName(QStringLiteral("valuePanel"));
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Regola i valori"));
    auto *grid = new QGridLayout(this);
    int row = 0;
    for (const lesson::Value v : lesson::kValues) {
        // The value's enumerator is the array index, so the enumerators must stay below the number
        // of entries in kValues.
        Row &r = m_rows[index(v)];
        const QString name = lesson::valueName(v);
        r.label = new QLabel(name, this);
        r.slider = new QSlider(Qt::Horizontal, this);
        r.slider->setObjectName(QStringLiteral("slider_") + name);
        r.slider->setAccessibleName(name);
        const lesson::ValueRange range = lesson::rangeOf(v);
        r.slider->setRange(positionOf(range.minimum), positionOf(range.maximum));
        // Steps are in positions: 10 for one unit, 100 for a page of ten units.
        r.slider->setSingleStep(positionOf(1.0));
        r.slider->setPageStep(positionOf(10.0));
        r.number = new QDoubleSpinBox(this);
        r.number->setObjectName(QStringLiteral("number_") + name);
        r.number->setAccessibleName(name);
        r.number->setDecimals(1);
        r.number->setRange(-1e6, 1e6);
        // A number counts once it is entered, not at each digit.
        r.number->setKeyboardTracking(false);
        r.label->setBuddy(r.number);
        grid->addWidget(r.label, row, 0);
        grid->addWidget(r.slider, row, 1);
        grid->addWidget(r.number, row, 2);
        ++row;
        // Connected after the ranges are set, so that a value moved by setRange does not reach the
        // handlers during construction.
        connect(r.slider, &QSlider::sliderPressed, this, [this, v] { pressed(v); });
        connect(r.slider, &QSlider::valueChanged, this, [this, v](int position) { moved(v, position); });
        connect(r.slider, &QSlider::sliderReleased, this, [this, v] { released(v); });
        connect(r.number, &QDoubleSpinBox::valueChanged, this, [this, v](double x) { commit(v, x); });
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // The panel follows the lesson, whoever changed it.
    const lesson::Lesson *l = &editor.lesson();
    // The loop needs the three signals to have one signature; the lambda drops their arguments.
    for (auto signal : {&lesson::Lesson::plotRemoved, &lesson::Lesson::plotChanged, &lesson::Lesson::plotAdded})
        connect(l, signal, this, [this] { showLesson(); });
    connect(l, &lesson::Lesson::plotsReset, this, &ValuePanel::showLesson);
    connect(l, &lesson::Lesson::plotsCleared, this, &ValuePanel::showLesson);
    showLesson();
}

void ValuePanel::showLesson()
{
    if (m_holding)
        return;
    const lesson::Lesson &l = m_editor.lesson();
    for (const lesson::Value v : lesson::kValues) {
        Row &r = m_rows[index(v)];
        // Without the blockers, showing a value would write it back: 1.23 puts the slider at 12,
        // and its signal would commit 1.2.
        const QSignalBlocker a(r.slider), b(r.number);
        r.slider->setEnabled(!l.isEmpty());
        r.number->setEnabled(!l.isEmpty());
        // With no plot there is no last one to read; the disabled controls keep their old figures.
        if (l.isEmpty())
            continue;
        const double x = lesson::valueOf(l.plots().back(), v);
        r.slider->setValue(positionOf(x));
        r.number->setValue(x);
    }
}

void ValuePanel::pressed(lesson::Value)
{
    if (m_editor.lesson().isEmpty())
        return;
    m_holding = true;
    m_drawn = false;
    if (m_drawing.begin)
        m_drawing.begin();
}

void ValuePanel::moved(lesson::Value value, int position)
{
    const double x = position / kPositionsPerUnit;
    Row &r = m_rows[index(value)];
    {
        // Blocked because the number's own signal would commit the same value a second time when
        // no slider is held.
        const QSignalBlocker b(r.number);
        r.number->setValue(x);
    }
    if (!m_holding) {
        // A key or a click beside the handle: a step of its own.
        commit(value, x);
        return;
    }
    if (m_drawing.frame) {
        m_drawing.frame(m_editor.preview(value, x));
        m_drawn = true;
    }
}

void ValuePanel::released(lesson::Value value)
{
    if (!m_holding)
        return;
    // Cleared first, since both commit and showLesson return at once while it is set.
    m_holding = false;
    const double x = m_rows[index(value)].slider->value() / kPositionsPerUnit;
    const lesson::Lesson &l = m_editor.lesson();
    // The empty test guards back(). The exact comparison works for values set by this slider, as
    // they come from the same division: position 15 gives 1.5 each time.
    const bool same = l.isEmpty() || lesson::valueOf(l.plots().back(), value) == x;
    if (same) {
        if (m_drawn && m_drawing.cancel)
            m_drawing.cancel();
        showLesson();
        return;
    }
    commit(value, x);
}

void ValuePanel::commit(lesson::Value value, double x)
{
    if (m_holding)
        return;
    // The text names the step with its value, in the form "q = 1.5".
    m_editor.setValue(value, x, QStringLiteral("%1 = %2").arg(lesson::valueName(value), numbers::numberToText(x)));
    showLesson();
}

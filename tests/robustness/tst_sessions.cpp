// Random user sessions: the four real windows, driven offscreen through
// their controls the way a user drives them, in an order drawn from a seeded
// random source, with the program's rules checked after every step.
//
// A step is one user action: a click on a button (by mouse, Space or Enter),
// an option choice, a move of the calibration bar (arrows, track, keys,
// wheel, a drag of the thumb), typing or pasting into a text box (digits,
// separators, letters, signs, digits of other scripts, blanks of several
// kinds, texts of up to 100 000 characters), the user bringing one of the
// open windows to the front, or ESCI. Message boxes are answered at once
// through the message seam. After ESCI the ended program is poked a few
// times, then started again.
//
// A small model of the program says what each step must do; after it the
// test checks, among others:
//  - Incr is 0.51 right after an activation of the calibration window and
//    otherwise 0.51 + 0.02 x the bar value, and the calibration window draws
//    exactly once for each activation and each change of the bar, clearing
//    only on a move to the left;
//  - the plot window plots on each of its activations when every parameter
//    is a number, and never while a slot holds the empty marker or no value;
//  - every coordinate handed to a surface is finite, every colour is a
//    palette colour or the foreground colour, every plotted dot lies in the
//    box around the origin's image;
//  - the colour index follows the model, past the palette too, and every
//    plot is drawn in a palette colour;
//  - what the user typed stands in the boxes unchanged, except that a
//    failed read empties its box; a text is read whole, however long;
//  - the messages are the expected ones, each shown while its box still
//    holds the bad text;
//  - no window is created twice and no other window appears; the program
//    ends at ESCI and nothing runs after it; the toolkit says nothing.
//
// Environment: CONO_SESSION_SEED (default 20240521) and CONO_SESSION_STEPS
// (default 20000) choose the run; a failure names both, so that the same
// two values replay it up to the failing step. CONO_SESSION_TRACE=1 prints
// every step.
#include "start/form1.h"
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "numbers/numbertext.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "numbers/numberreader.h"
#include "plot/form4.h"
#include "robustness/checkingsurface.h"
#include "robustness/crashnote.h"
#include "robustness/usertexts.h"
#include "support/testsupport.h"
#include "surface/surface.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <array>
#include <cinttypes>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using lesson::NumberSlot;
using namespace robustness;
using Op = testsupport::RecordingSurface::Op;

// QFETCH and addColumn carry each table column in a QVariant, so the expected value of the paste
// test must be a type the meta-type system knows. The macro specialises a Qt template and
// therefore stands outside every namespace.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// With nothing set in the environment the same seed is used on each run, so a failure seen once
// can be had again by running the test unchanged.
constexpr std::uint64_t kDefaultSeed = 20240521;
constexpr long long kDefaultSteps = 20000;

// Whatever the toolkit warns about while a session runs is a fault, but for
// the offscreen platform saying what it cannot do (raise a window, for one)
// and the font database noting that an installed font lacks the tables for
// a script the user typed digits of (it falls back to another font).
QStringList g_toolkitMessages;
// Set by randomSessions() to the handler it displaced; the collector passes messages on to it, and
// it is put back after the run.
QtMessageHandler g_previousHandler = nullptr;

// Warnings and worse are held in g_toolkitMessages until check() takes them, so each is charged to
// the step in which it came. Plain info and debug text, the session's own progress lines among
// them, is passed on without being collected. The list is capped at 8, so a flood of one warning
// cannot bury the report.
void collectToolkitMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // These two texts are neither collected nor passed on, whatever their type. The second is
    // compared after trimming because leading white space must not hide it; the first has to begin
    // the message exactly.
    const bool platformLimit = text.startsWith(QLatin1String("This plugin does not support "))
                               || text.trimmed().startsWith(QLatin1String("OpenType support missing for "));
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !platformLimit) {
        if (g_toolkitMessages.size() < 8)
            g_toolkitMessages.append(text);
    }
    if (g_previousHandler && !platformLimit)
        g_previousHandler(type, context, text);
}

// ---------------------------------------------------------------------------
// What the program must be doing: the model the checks compare with.

enum Window { F1, F2, F3, F4, NoWindow };
// Indexed by Window, so the order must follow the enum, NoWindow included.
const char *const kWindowNames[] = {"Form1", "Form2", "Form3", "Form4", "none"};

// AtCreation is the zero value, which is what backgrounds{} gives every row. checkParameters()
// compares colours for White and Red and leaves a row alone while it is still AtCreation.
enum class Background { AtCreation, White, Red };

// Row 0 to 4 stands for q, m, p, alfa, beta everywhere: here, in kRowNames, in the model's arrays
// and in Run::boxes() and Run::numberSlots(). Changing the order in one of them pairs a box with
// another row's slot or message. The texts hold UTF-8 and are turned into QString with fromUtf8().
const char *const kRowMessages[] = {"Parametro q non è un numero", "Parametro m non è un numero",
                                    "Parametro p non è un numero", "Angolo alfa non è un numero",
                                    "Angolo beta non è un numero"};
const char *const kRowNames[] = {"Text1", "Text2", "Text3", "Text6", "Text7"};

// One more in 16-bit signed arithmetic: kept as it is past the palette.
std::int16_t nextColour(std::int16_t index)
{
    return index == 32767 ? std::int16_t(-32768) : std::int16_t(index + 1);
}

// The palette colour a plot taking the index is drawn in: past the palette
// the colours 1 to 15 again, in turn.
int drawnColour(std::int16_t index)
{
    if (index >= 0 && index <= 15)
        return index;
    return 1 + ((int(index) - 1) % 15 + 15) % 15;
}

// The bar at 1 gives 0.53 and at 30 gives 1.11. checkCalibration() compares Incr for exact
// equality, so this sum has to give the same double, to the last bit, as the calibration window's
// own.
double ratioOfBar(int value)
{
    return double(value) * 0.02 + 0.51;
}

struct Model
{
    bool ended = false;
    Window active = NoWindow;
    std::array<bool, 4> visible{};

    // The calibration window.
    double incr = 0.51;
    // While true, Incr must be 0.51 wherever the bar stands, because an activation resets Incr
    // without moving the bar. The first bar change clears it, and from then on Incr follows the
    // bar.
    bool calibrationJustActivated = true;
    int bar = 1;
    // Typing into this box changes the text and nothing else in the model. The next activation or
    // bar change writes the current Incr over whatever was typed.
    QString calibrationText = QStringLiteral("Text1");

    // The parameter window.
    std::array<QString, 5> texts{QStringLiteral("30"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"),
                                 QStringLiteral("45")};
    std::array<std::optional<Known>, 5> known{exactly(30), exactly(15), exactly(30), exactly(45), exactly(45)};
    std::array<Background, 5> backgrounds{};
    std::array<NumberSlot, 5> entrySlots{};
    int figure = 0; // 1 ellipse, 2 hyperbola, 3 parabola
    std::int16_t colour = 0;
    std::int16_t plotColour = 0;

    // What the current step must draw and say.
    struct CalibrationDrawing
    {
        double incr;
        bool clear;
    };
    struct PlotDrawing
    {
        bool clear;
        double incr;
        int colour;
    };
    struct Message
    {
        QString text;
        // Messages about the resolution or the missing figure belong to no box and carry -1, which
        // makes messageShown() skip the look at a box.
        int row; // the box still showing the bad text, or -1
        QString badText;
    };
    // These are lists because one step can cause several drawings: switching to and fro may
    // activate the calibration or the plot window up to 15 times before check() runs. Their order
    // is the order in which the operations must reach the surface.
    std::vector<CalibrationDrawing> calibrationDrawings;
    std::vector<PlotDrawing> plotDrawings;
    std::vector<Message> messages;

    // One slot with the empty marker or no value is enough to make this false. activate() then
    // expects neither a plot nor a change of colour from the plot window.
    bool allNumbers() const
    {
        for (const NumberSlot &slot : entrySlots) {
            if (!slot.hasNumber())
                return false;
        }
        return true;
    }

    // A window becomes the active one: shown by a handler or brought to the
    // front by the user.
    void activate(Window w)
    {
        if (ended)
            return;
        visible[w] = true;
        if (active == w)
            return;
        active = w;
        switch (w) {
        case F2:
            incr = 0.51;
            calibrationJustActivated = true;
            calibrationText = numbers::numberToText(incr);
            calibrationDrawings.push_back({incr, false});
            break;
        case F3:
            backgrounds.fill(Background::White);
            break;
        case F4:
            if (allNumbers()) {
                colour = nextColour(colour);
                plotColour = std::int16_t(drawnColour(colour));
                plotDrawings.push_back({false, incr, plotColour});
            }
            break;
        default:
            break;
        }
    }

    void barChanged(int value)
    {
        const double ratio = ratioOfBar(value);
        // Whether a clear is due depends on Incr in force, not on where the bar was, so it must be
        // worked out before incr is overwritten. Bar 10 to 5 goes from 0.71 to 0.61 and clears;
        // the same move right after an activation goes from 0.51 to 0.61 and does not.
        calibrationDrawings.push_back({ratio, incr > ratio});
        incr = ratio;
        bar = value;
        calibrationJustActivated = false;
        calibrationText = numbers::numberToText(incr);
    }

    // Incr, the texts and the slots stay as they were: check() still compares them after ESCI,
    // which is how a change made by an ended program is noticed.
    void end()
    {
        ended = true;
        visible.fill(false);
        active = NoWindow;
    }
};

// ---------------------------------------------------------------------------
// One run of the program, from start-up to ESCI.

struct Run
{
    Run()
    {
        program->start();
        testsupport::settle();
        // Every window is created before its first drawing so that the
        // checking surface sees all of it; showing them stays the program's
        // business.
        form1 = &program->form1();
        form2 = &program->form2();
        form3 = &program->form3();
        form4 = &program->form4();
        calibrationSurface = std::make_unique<robustness::CheckingSurface>(*form2->surfaceWidget());
        plotSurface = std::make_unique<robustness::CheckingSurface>(*form4->surfaceWidget());
        form2->setDrawingSurface(calibrationSurface.get());
        form4->setDrawingSurface(plotSurface.get());
    }
    // This body runs before any member is destroyed, so the windows are told to drop the checking
    // surfaces while both sides still exist.
    ~Run()
    {
        form2->setDrawingSurface(nullptr);
        form4->setDrawingSurface(nullptr);
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    QWidget *window(Window w) const
    {
        switch (w) {
        case F1:
            return form1;
        case F2:
            return form2;
        case F3:
            return form3;
        case F4:
            return form4;
        default:
            return nullptr;
        }
    }
    std::array<QLineEdit *, 5> boxes() const
    {
        return {form3->Text1, form3->Text2, form3->Text3, form3->Text6, form3->Text7};
    }
    std::array<const NumberSlot *, 5> numberSlots() const
    {
        return {&form3->PQ(), &form3->PM(), &form3->PP(), &form3->AA(), &form3->AB()};
    }

    // Declared first, so the recorder is there before the program is built and outlives it; a
    // message box raised at start-up or shutdown finds it in place.
    testsupport::MessageRecorder messages;
    std::unique_ptr<robustness::CheckingSurface> calibrationSurface;
    std::unique_ptr<robustness::CheckingSurface> plotSurface;
    // Declared last, so that the windows go before the surfaces they use.
    testsupport::TestProgram program;
    Form1 *form1 = nullptr;
    Form2 *form2 = nullptr;
    Form3 *form3 = nullptr;
    Form4 *form4 = nullptr;
};

// ---------------------------------------------------------------------------
// The session: draws the steps, performs them, checks after each.

class Session
{
public:
    Session(std::uint64_t seed, bool trace)
        : m_seed(seed)
        , m_random(seed)
        , m_trace(trace)
    {
    }

    // Runs the steps; gives the first failure, or nothing.
    std::optional<QString> run(long long steps)
    {
        // The run stops at the first step with a fault, because from there on the model and the
        // program may differ for good and later faults would only be echoes. m_step keeps the
        // failing step's number for failure().
        for (m_step = 0; m_step < steps; ++m_step) {
            m_faults.clear();
            // An exception out of a handler becomes a fault, so that the report still names the
            // seed, the step and the last actions.
            try {
                step();
            } catch (const std::exception &e) {
                fault(QStringLiteral("an exception: %1").arg(QString::fromUtf8(e.what())));
            } catch (...) {
                fault(QStringLiteral("an exception"));
            }
            if (!m_faults.isEmpty())
                return failure();
            if ((m_step + 1) % 5000 == 0)
                qInfo("random session: seed %" PRIu64 ", %lld steps passed", m_seed, m_step + 1);
        }
        return std::nullopt;
    }

    QString statistics() const
    {
        QStringList parts;
        for (const auto &[name, count] : m_counts)
            parts << QStringLiteral("%1 %2").arg(name).arg(count);
        return parts.join(QStringLiteral(", "));
    }

private:
    // --- drawing and performing a step

    void step()
    {
        if (!m_run) {
            startProgram();
            return;
        }
        if (m_model.ended) {
            if (m_afterEnd-- > 0) {
                pokeEndedProgram();
                testsupport::settle();
            } else {
                // The next step starts the program again.
                note(QStringLiteral("the ended program goes"));
                m_run.reset();
            }
            check();
            return;
        }

        std::vector<std::pair<int, std::function<void()>>> actions;
        const auto add = [&](int weight, std::function<void()> action) {
            actions.emplace_back(weight, std::move(action));
        };
        Run &r = *m_run;
        if (m_model.visible[F1])
            add(30, [&] { clickButton(F1, r.form1->Command1, "AVANTI", [&] { m_model.activate(F2); }); });
        if (m_model.visible[F2]) {
            add(100, [&] { moveBar(); });
            add(50, [&] {
                clickButton(F2, r.form2->Command1, "OK - continua", [&] {
                    if (m_model.incr > 0.52)
                        m_model.activate(F3);
                    else
                        m_model.messages.push_back({QStringLiteral("Impostare la risoluzione SCHERMO"), -1, {}});
                });
            });
            add(10, [&] { clickButton(F2, r.form2->Command2, "KLICCARE", [] {}); });
            add(20, [&] { typeInto(F2, -1, false); });
            add(3, [&] { clickButton(F2, r.form2->Command3, "ESCI", [&] { endProgram(); }); });
        }
        if (m_model.visible[F3]) {
            add(120, [&] { clickButton(F3, r.form3->Command2, "AVANTI", [&] { avanti(); }); });
            add(260, [&] {
                const auto [row, correcting] = entryToTypeInto();
                typeInto(F3, row, correcting);
            });
            add(70, [&] { chooseFigure(); });
            add(3, [&] { clickButton(F3, r.form3->Command1, "ESCI", [&] { endProgram(); }); });
        }
        if (m_model.visible[F4]) {
            add(50, [&] { clickButton(F4, r.form4->Command1, "RIPRENDI", [&] { m_model.activate(F3); }); });
            add(30, [&] {
                clickButton(F4, r.form4->Command2, "Cancella e riprendi", [&] {
                    m_model.plotDrawings.push_back({true, 0.0, 0});
                    m_model.activate(F3);
                });
            });
            add(3, [&] { clickButton(F4, r.form4->Command3, "ESCI", [&] { endProgram(); }); });
        }
        add(80, [&] { bringToFront(); });
        add(8, [&] { switchBackAndForth(); });

        int total = 0;
        for (const auto &a : actions)
            total += a.first;
        int draw = m_random.below(total);
        for (const auto &a : actions) {
            if (draw < a.first) {
                a.second();
                break;
            }
            draw -= a.first;
        }
        testsupport::settle();
        check();
    }

    // Has to be called before the action is performed: the crash note and the list of recent steps
    // must already name the action if the program dies in it.
    void note(const QString &action)
    {
        m_recent.push_back(QStringLiteral("step %1: %2").arg(m_step).arg(action));
        if (m_recent.size() > 12)
            m_recent.pop_front();
        CrashNote::set(m_seed, m_step, action);
        if (m_trace)
            qInfo("step %lld: %s", m_step, qUtf8Printable(action));
    }

    void count(const QString &what) { ++m_counts[what]; }

    void startProgram()
    {
        note(QStringLiteral("start the program"));
        count(QStringLiteral("program runs"));
        m_model = Model{};
        m_run = std::make_unique<Run>();
        // messageShown() is called while the message box counts as open, which lets it look at the
        // box that caused the message before the handler goes on and empties it.
        m_run->messages.whileShown = [this](const QString &text) { messageShown(text); };
        m_model.activate(F1);
        check();
    }

    // The user works in a window: a click there brings it to the front
    // first when it is not the active one.
    void userAt(Window w)
    {
        if (m_model.active == w)
            return;
        userBrings(m_run->window(w));
        m_model.activate(w);
    }

    // The user brings a window to the front: a press of the mouse on it (a
    // button no window acts on), and the window manager's activation.
    static void userBrings(QWidget *window)
    {
        QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
        window->raise();
        window->activateWindow();
    }

    void bringToFront()
    {
        std::vector<Window> open;
        for (Window w : {F1, F2, F3, F4})
            if (m_model.visible[w])
                open.push_back(w);
        const Window w = open[size_t(m_random.below(int(open.size())))];
        auto *form = static_cast<ui::FormBase *>(m_run->window(w));
        if (m_random.percent(75)) {
            note(QStringLiteral("the user brings %1 to the front").arg(QLatin1String(kWindowNames[w])));
            userBrings(form);
        } else {
            note(QStringLiteral("the program shows %1").arg(QLatin1String(kWindowNames[w])));
            m_run->program->show(*form);
        }
        count(QStringLiteral("windows brought to the front"));
        m_model.activate(w);
    }

    // The user goes to and fro between two open windows, as with the
    // system's window switching: without AVANTI in between, every visit to
    // the plot window takes the next colour, past the end of the palette.
    void switchBackAndForth()
    {
        std::vector<Window> open;
        for (Window w : {F1, F2, F3, F4})
            if (m_model.visible[w])
                open.push_back(w);
        if (open.size() < 2)
            return bringToFront();
        Window a = open[size_t(m_random.below(int(open.size())))];
        Window b = open[size_t(m_random.below(int(open.size())))];
        if (m_model.visible[F3] && m_model.visible[F4] && m_random.percent(60)) {
            a = F3;
            b = F4;
        }
        if (a == b)
            b = a == open.front() ? open.back() : open.front();
        const int times = m_random.between(2, 30);
        note(QStringLiteral("the user switches %1 times between %2 and %3")
                 .arg(times)
                 .arg(QLatin1String(kWindowNames[a]), QLatin1String(kWindowNames[b])));
        count(QStringLiteral("switches to and fro"));
        for (int i = 0; i < times; ++i) {
            const Window w = i % 2 == 0 ? a : b;
            userBrings(m_run->window(w));
            m_model.activate(w);
        }
    }

    void clickButton(Window w, QPushButton *button, const char *name, const std::function<void()> &effect)
    {
        const int how = m_random.below(100);
        const char *by = how < 70 ? "mouse" : how < 99 ? "Space" : "Enter";
        note(QStringLiteral("%1: %2 by %3")
                 .arg(QLatin1String(kWindowNames[w]), QString::fromUtf8(name), QLatin1String(by)));
        count(QStringLiteral("clicks"));
        userAt(w);
        prepareMessages(effect);
        if (how < 70) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how < 99) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            // Enter presses the focused button after a short animation.
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Return);
            QDeadlineTimer deadline(5000);
            while (button->isDown() && !deadline.hasExpired())
                QTest::qWait(5);
            if (button->isDown())
                fault(QStringLiteral("the button stayed down after Enter"));
        }
    }

    // The model's effect runs first, so that the messages it expects, with
    // the texts their boxes must still show, are known when they come.
    void prepareMessages(const std::function<void()> &effect)
    {
        effect();
        m_messageIndex = 0;
    }

    void endProgram()
    {
        m_model.end();
        m_afterEnd = m_random.between(1, 3);
        count(QStringLiteral("ESCI"));
    }

    // Rows are read in order and the first bad one ends the attempt. With q "31", m "abc" and p
    // "40", the q slot becomes 31, the m slot gets the empty marker and its box turns red and
    // empty, while the p slot keeps its earlier content. Neither the colour nor the active window
    // changes.
    void avanti()
    {
        count(QStringLiteral("AVANTI"));
        for (int row = 0; row < 5; ++row) {
            const QString &text = m_model.texts[size_t(row)];
            const std::optional<double> value = numbers::readNumber(text);
            if (const std::optional<Known> &known = m_model.known[size_t(row)])
                checkKnown(row, text, *known, value);
            if (value) {
                m_model.entrySlots[size_t(row)] = NumberSlot::number(*value);
                if (text.size() > 1000)
                    count(QStringLiteral("long texts read"));
                continue;
            }
            if (text.size() > 1000)
                count(QStringLiteral("long texts refused"));
            count(QStringLiteral("failed reads"));
            // The message must be stored before the next line: text is a reference to the very
            // entry cleared there, and badText would otherwise be empty.
            m_model.messages.push_back({QString::fromUtf8(kRowMessages[row]), row, text});
            m_model.texts[size_t(row)].clear();
            // The emptied box is known to hold no number, so another AVANTI without typing must
            // fail on the same row again.
            m_model.known[size_t(row)] = kRefused;
            m_model.backgrounds[size_t(row)] = Background::Red;
            m_model.entrySlots[size_t(row)] = NumberSlot::emptyMarker();
            return;
        }
        // Asked after all five reads, so the slots already hold the new numbers when this message
        // comes. The leading blank belongs to the text, which is compared exactly.
        if (m_model.figure == 0) {
            m_model.messages.push_back({QStringLiteral(" Manca la Scelta della Figura"), -1, {}});
            return;
        }
        // AVANTI brings 7 and above back to 0, and the activation below then makes it 1; an index
        // of 3 stays and becomes 4. Plots by AVANTI thus use colours 1 to 7, and only direct
        // visits to the plot window reach 8 to 15.
        if (m_model.colour < 0 || m_model.colour > 6)
            m_model.colour = 0;
        count(QStringLiteral("plots by AVANTI"));
        m_model.activate(F4);
    }

    // Compares the reader with what is known of the text. A text known to be no number must be
    // refused, and a number must be read. Tolerance 0 asks for the exact double; otherwise the
    // tolerance is relative, so 1e-15 on 30 allows a difference of 3e-14.
    void checkKnown(int row, const QString &text, const Known &known, std::optional<double> value)
    {
        if (!known.number) {
            if (value)
                fault(QStringLiteral("%1 %2 read as %3, though it is no number")
                          .arg(QLatin1String(kRowNames[row]), shortened(text))
                          .arg(*value));
            return;
        }
        if (!value) {
            fault(QStringLiteral("%1 %2 refused, though it is %3")
                      .arg(QLatin1String(kRowNames[row]), shortened(text))
                      .arg(known.value, 0, 'g', 17));
            return;
        }
        const bool close = known.tolerance == 0.0
                               ? *value == known.value
                               : std::abs(*value - known.value) <= known.tolerance * std::abs(known.value);
        if (!close)
            fault(QStringLiteral("%1 %2 read as %3, not %4")
                      .arg(QLatin1String(kRowNames[row]), shortened(text))
                      .arg(*value, 0, 'g', 17)
                      .arg(known.value, 0, 'g', 17));
    }

    void messageShown(const QString &text)
    {
        // Counts unexpected messages too. Afterwards check() sees an index below the number
        // expected when some did not come, while surplus ones have been reported here.
        const size_t i = m_messageIndex++;
        if (i >= m_model.messages.size()) {
            fault(QStringLiteral("an unexpected message %1").arg(shortened(text)));
            return;
        }
        const Model::Message &expected = m_model.messages[i];
        if (text != expected.text) {
            fault(QStringLiteral("the message %1 where %2 was due").arg(shortened(text), shortened(expected.text)));
            return;
        }
        // The model's text is already cleared at this point, so the real box is compared with the
        // copy kept in badText.
        if (expected.row >= 0 && m_run->boxes()[size_t(expected.row)]->text() != expected.badText)
            fault(QStringLiteral("%1 no longer showed %2 while its message was open")
                      .arg(QLatin1String(kRowNames[expected.row]), shortened(expected.badText)));
    }

    // The entry typed into: any entry that can be seen, or, as a user
    // would after a message, more often one that does not hold a number.
    std::pair<int, bool> entryToTypeInto()
    {
        std::vector<int> rows{0, 2, 3, 4};
        // Row 1, Text2, is hidden while the parabola is chosen and cannot be typed into then.
        // AVANTI reads it all the same, so a bad text there stays until another figure brings the
        // box back.
        if (m_model.figure != 3)
            rows.push_back(1);
        std::vector<int> bad;
        for (int row : rows) {
            if (!numbers::readNumber(m_model.texts[size_t(row)]))
                bad.push_back(row);
        }
        // The second value tells typeInto() to type a number over the whole box. Without such
        // repairs bad rows would pile up and few AVANTI clicks would get as far as a plot.
        if (!bad.empty() && m_random.percent(60))
            return {bad[size_t(m_random.below(int(bad.size())))], true};
        return {rows[size_t(m_random.below(int(rows.size())))], false};
    }

    void chooseFigure()
    {
        const int option = m_random.between(1, 3);
        QRadioButton *buttons[] = {m_run->form3->Option1, m_run->form3->Option2, m_run->form3->Option3};
        QRadioButton *button = buttons[option - 1];
        const bool byMouse = m_random.percent(70);
        note(QStringLiteral("Form3: choose %1 by %2")
                 .arg(button->text(), byMouse ? QStringLiteral("mouse") : QStringLiteral("Space")));
        count(QStringLiteral("figure choices"));
        userAt(F3);
        if (byMouse) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        }
        // Set by the option clicked, also when it was chosen already; a choice causes no message
        // and no drawing in the model.
        m_model.figure = option;
    }

    void moveBar()
    {
        QScrollBar *bar = m_run->form2->HScroll1;
        QString what;
        std::function<void()> perform;
        switch (m_random.below(6)) {
        case 0: {
            const QAbstractSlider::SliderAction action = m_random.pick(
                {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                 QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                 QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum});
            what = QStringLiteral("action %1").arg(int(action));
            perform = [bar, action] { bar->triggerAction(action); };
            break;
        }
        case 1: {
            const Qt::Key key = m_random.pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                               Qt::Key_PageUp, Qt::Key_PageDown});
            what = QStringLiteral("key %1").arg(QKeySequence(int(key)).toString());
            perform = [bar, key] {
                bar->setFocus(Qt::TabFocusReason);
                QTest::keyClick(bar, key);
            };
            break;
        }
        case 2:
        case 3: {
            // The arrows at either end, or anywhere on the track.
            const int x = m_random.pick({2, bar->width() - 3, m_random.between(0, bar->width() - 1)});
            what = QStringLiteral("click at x %1").arg(x);
            perform = [bar, x] { QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2)); };
            break;
        }
        case 4: {
            const int delta = m_random.pick({120, -120, 240, -360});
            what = QStringLiteral("wheel %1").arg(delta);
            perform = [bar, delta] {
                const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
                QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(bar, &wheel);
            };
            break;
        }
        default: {
            // A drag of the thumb: nothing may happen until it is let go.
            const int through = m_random.between(1, 30);
            const int to = m_random.between(1, 30);
            what = QStringLiteral("drag of the thumb through %1 to %2").arg(through).arg(to);
            perform = [this, bar, through, to] {
                const double incr = m_run->form2->Incr();
                const size_t drawn = m_run->calibrationSurface->ops().size();
                bar->setSliderDown(true);
                bar->setSliderPosition(through);
                testsupport::settle();
                if (m_run->form2->Incr() != incr || m_run->calibrationSurface->ops().size() != drawn)
                    fault(QStringLiteral("the calibration window changed while the thumb was being dragged"));
                bar->setSliderPosition(to);
                bar->setSliderDown(false);
            };
            break;
        }
        }
        note(QStringLiteral("Form2: bar %1").arg(what));
        count(QStringLiteral("bar moves"));
        userAt(F2);
        const int before = bar->value();
        perform();
        const int after = bar->value();
        if (after != before) {
            count(QStringLiteral("bar changes"));
            m_model.barChanged(after);
        }
    }

    // --- typing

    void typeText(QLineEdit *box, const QString &text)
    {
        // Goes by code points, not by UTF-16 units, so a digit from beyond the basic plane reaches
        // the box as one character and not as two halves of a surrogate pair. Printable ASCII goes
        // in as key presses.
        const QList<uint> codePoints = text.toUcs4();
        for (uint cp : codePoints) {
            if (cp >= 0x20 && cp < 0x7f) {
                QTest::keyClick(box, char(cp));
            } else {
                // Anything else arrives the way an input method delivers it.
                const char32_t ch = cp;
                QInputMethodEvent event;
                event.setCommitString(QString::fromUcs4(&ch, 1));
                QApplication::sendEvent(box, &event);
            }
        }
    }

    void typeInto(Window w, int row, bool correcting)
    {
        QLineEdit *box = row < 0 ? m_run->form2->Text1 : m_run->boxes()[size_t(row)];
        QString &modelText = row < 0 ? m_model.calibrationText : m_model.texts[size_t(row)];
        std::optional<Known> unused;
        std::optional<Known> &known = row < 0 ? unused : m_model.known[size_t(row)];
        const QString boxName = row < 0 ? QStringLiteral("Text1") : QLatin1String(kRowNames[row]);

        // What goes in, and how.
        enum Mode { ReplaceTyping, InsertTyping, AppendTyping, ReplacePaste, InsertPaste, Clear, Backspaces };
        const int draw = m_random.below(100);
        const Mode mode = correcting  ? ReplaceTyping
                          : draw < 30 ? ReplaceTyping
                          : draw < 38 ? InsertTyping
                          : draw < 48 ? AppendTyping
                          : draw < 73 ? ReplacePaste
                          : draw < 80 ? InsertPaste
                          : draw < 90 ? Clear
                                      : Backspaces;
        Text input;
        if (mode == ReplaceTyping || mode == ReplacePaste) {
            const int kind = m_random.below(100);
            if (mode == ReplacePaste && kind < 4)
                input = longText(m_random);
            else if (correcting || kind < 55)
                input = numberText(m_random);
            else if (kind < 70)
                input = refusedText(m_random);
            else
                input = {randomText(m_random, m_random.between(1, 14), mode == ReplacePaste), std::nullopt};
        } else if (mode == InsertTyping || mode == AppendTyping || mode == InsertPaste) {
            input.text = randomText(m_random, m_random.between(1, 6), mode == InsertPaste);
        }
        const int backspaces = m_random.between(1, 8);
        const int clickX = m_random.between(1, qMax(1, box->width() - 2));
        const bool clearByDelete = m_random.percent(50);
        // Enter typed in a box presses no button.
        const bool enter = m_random.percent(5);

        const char *const modeNames[] = {"type over all",  "type at the click",  "type at the end",
                                         "paste over all", "paste at the click", "clear",
                                         "backspaces"};
        note(QStringLiteral("%1: %2 %3 in %4%5")
                 .arg(QLatin1String(kWindowNames[w]), QLatin1String(modeNames[mode]),
                      mode == Backspaces ? QString::number(backspaces) : shortened(input.text), boxName,
                      enter ? QStringLiteral(", then Enter") : QString()));
        count(QStringLiteral("typing and pasting"));
        if (input.text.size() > 1000)
            count(QStringLiteral("long pastes"));

        userAt(w);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(clickX, box->height() / 2));
        switch (mode) {
        case ReplaceTyping:
        case ReplacePaste:
        case Clear:
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            break;
        case AppendTyping:
        case Backspaces:
            QTest::keyClick(box, Qt::Key_End);
            break;
        default:
            break;
        }
        if (box->text() != modelText) {
            fault(QStringLiteral("%1 holds %2, not %3 before typing")
                      .arg(boxName, shortened(box->text()), shortened(modelText)));
            return;
        }
        const int from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const int to = box->hasSelectedText() ? from + box->selectionLength() : from;
        const bool all = from == 0 && to == modelText.size();

        switch (mode) {
        case ReplaceTyping:
        case InsertTyping:
        case AppendTyping:
            typeText(box, input.text);
            modelText = modelText.left(from) + input.text + modelText.mid(to);
            break;
        case ReplacePaste:
        case InsertPaste:
            QGuiApplication::clipboard()->setText(input.text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            modelText = modelText.left(from) + input.text + modelText.mid(to);
            break;
        case Clear:
            QTest::keyClick(box, clearByDelete ? Qt::Key_Delete : Qt::Key_Backspace);
            modelText = modelText.left(from) + modelText.mid(to);
            break;
        case Backspaces:
            for (int i = 0; i < backspaces; ++i) {
                QTest::keyClick(box, Qt::Key_Backspace);
                qsizetype end = modelText.size();
                if (end == 0)
                    break;
                const bool pair = end >= 2 && modelText[end - 1].isLowSurrogate()
                                  && modelText[end - 2].isHighSurrogate();
                modelText.chop(pair ? 2 : 1);
            }
            break;
        }
        known = (all && (mode == ReplaceTyping || mode == ReplacePaste)) ? input.known
                : (mode == Clear && all)                                 ? std::optional<Known>(kRefused)
                                                                         : std::nullopt;
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
    }

    // --- after ESCI

    void pokeEndedProgram()
    {
        // None of these actions touches the model, so the check that follows expects no message,
        // no drawing, no window and no second quit.
        Run &r = *m_run;
        switch (m_random.below(4)) {
        case 0: {
            QPushButton *buttons[] = {r.form1->Command1, r.form2->Command1, r.form2->Command3, r.form3->Command1,
                                      r.form3->Command2, r.form4->Command1, r.form4->Command2, r.form4->Command3};
            QPushButton *button = buttons[m_random.below(int(std::size(buttons)))];
            note(QStringLiteral("ended: click %1 of %2").arg(button->objectName(), button->window()->windowTitle()));
            // click() runs the button's handler directly and does not need the window to be on the
            // screen, which after ESCI it is not.
            button->click();
            break;
        }
        case 1: {
            const int value = m_random.between(1, 30);
            note(QStringLiteral("ended: bar to %1").arg(value));
            // The bar itself may take the new value; Incr and the text beside it must not follow.
            r.form2->HScroll1->setValue(value);
            break;
        }
        case 2: {
            const Window w = Window(m_random.below(4));
            note(QStringLiteral("ended: the program shows %1").arg(QLatin1String(kWindowNames[w])));
            r.program->show(*static_cast<ui::FormBase *>(r.window(w)));
            break;
        }
        default: {
            const Window w = Window(m_random.below(4));
            note(QStringLiteral("ended: activate %1").arg(QLatin1String(kWindowNames[w])));
            r.window(w)->activateWindow();
            break;
        }
        }
        count(QStringLiteral("pokes after ESCI"));
    }

    // --- the checks

    void fault(const QString &what)
    {
        // A step that goes wrong can raise thousands of faults, one for each dot; the first dozen
        // are kept.
        if (m_faults.size() < 12)
            m_faults.append(what);
    }

    QString failure() const
    {
        QString s = QStringLiteral("random session failed at seed %1 step %2:\n").arg(m_seed).arg(m_step);
        for (const QString &f : m_faults)
            s += QStringLiteral("  - %1\n").arg(f);
        s += QStringLiteral("last steps:\n");
        for (const QString &r : m_recent)
            s += QStringLiteral("  %1\n").arg(r);
        s += QStringLiteral(
                 "replay: CONO_SESSION_SEED=%1 CONO_SESSION_STEPS=%2 (CONO_SESSION_TRACE=1 prints every step)")
                 .arg(m_seed)
                 .arg(m_step + 1);
        return s;
    }

    // Takes everything recorded during the step, compares it with the work the model expected and
    // empties both sides, so that the next step starts from nothing. Then the lasting state of the
    // windows is compared, which does not depend on what the step did.
    void check()
    {
        // The exchange empties the list while reading it; otherwise one warning would be reported
        // again after the next step.
        for (const QString &m : std::exchange(g_toolkitMessages, {}))
            fault(QStringLiteral("the toolkit said: %1").arg(m));
        if (!m_run) {
            if (m_model.messages.size() || m_model.plotDrawings.size() || m_model.calibrationDrawings.size())
                fault(QStringLiteral("the model expected work from a program that is gone"));
            return;
        }
        Run &r = *m_run;
        // messageShown() moved the index on for each message that came; what lies beyond it was
        // expected and never shown.
        if (m_messageIndex < m_model.messages.size())
            fault(QStringLiteral("%1 expected message(s) did not come, first %2")
                      .arg(m_model.messages.size() - m_messageIndex)
                      .arg(shortened(m_model.messages[m_messageIndex].text)));
        m_model.messages.clear();
        m_messageIndex = 0;
        r.messages.clear();

        for (const QString &f : r.calibrationSurface->takeFaults())
            fault(QStringLiteral("calibration surface: %1").arg(f));
        for (const QString &f : r.plotSurface->takeFaults())
            fault(QStringLiteral("plot surface: %1").arg(f));
        checkCalibrationDrawing(r.calibrationSurface->ops());
        checkPlotDrawing(r.plotSurface->ops(), r);
        // The operations are compared from index 0 each time, so they must not carry over into the
        // next step.
        r.calibrationSurface->reset();
        r.plotSurface->reset();
        m_model.calibrationDrawings.clear();
        m_model.plotDrawings.clear();

        checkWindows(r);
        checkCalibration(r);
        checkParameters(r);
    }

    void checkCalibrationDrawing(const std::vector<Op> &ops)
    {
        constexpr float width = 146367.359375f;
        size_t i = 0;
        for (const Model::CalibrationDrawing &d : m_model.calibrationDrawings) {
            const float height = float(d.incr * double(width));
            const auto scaleIs = [&](const Op &op) {
                return op.unit == surface::ScaleUnit::User && op.userWidth == width && op.userHeight == height
                       && op.penWidth == 1;
            };
            if (d.clear) {
                if (i >= ops.size() || ops[i].kind != Op::Kind::Clear) {
                    fault(QStringLiteral("the calibration window did not clear on a move to the left"));
                    return;
                }
                ++i;
            }
            if (i < ops.size() && ops[i].kind == Op::Kind::Clear) {
                fault(QStringLiteral("the calibration window cleared %1")
                          .arg(d.clear ? QStringLiteral("twice")
                                       : QStringLiteral("on an activation or a move to the right")));
                return;
            }
            for (int line = 0; line < 2; ++line, ++i) {
                if (i >= ops.size() || ops[i].kind != Op::Kind::Line || ops[i].colour != surface::kBlack
                    || !scaleIs(ops[i])) {
                    fault(QStringLiteral("the calibration window did not draw its axes for Incr %1").arg(d.incr));
                    return;
                }
            }
            const QRgb circle = *surface::PaletteColour(4);
            for (int point = 0; point < 3600; ++point, ++i) {
                if (i >= ops.size() || ops[i].kind != Op::Kind::Point || ops[i].colour != circle || !scaleIs(ops[i])) {
                    fault(
                        QStringLiteral("the test circle for Incr %1 broke off after %2 points").arg(d.incr).arg(point));
                    return;
                }
            }
        }
        if (i != ops.size())
            fault(QStringLiteral("the calibration window drew %1 operations more than due (%2 drawings due)")
                      .arg(ops.size() - i)
                      .arg(m_model.calibrationDrawings.size()));
    }

    void checkPlotDrawing(const std::vector<Op> &ops, const Run &r)
    {
        // This first part does not rely on the model's list: it looks at the real slots, so a plot
        // made while one of them holds no number is reported by that cause as well.
        bool drew = false;
        for (const Op &op : ops)
            drew = drew || op.kind != Op::Kind::Clear;
        if (drew) {
            for (const NumberSlot *slot : r.numberSlots()) {
                if (!slot->hasNumber()) {
                    fault(QStringLiteral("the plot window plotted while a parameter held %1")
                              .arg(slot->isEmptyMarker() ? QStringLiteral("the empty marker")
                                                         : QStringLiteral("no value")));
                    break;
                }
            }
        }

        size_t i = 0;
        for (const Model::PlotDrawing &d : m_model.plotDrawings) {
            if (d.clear) {
                if (i >= ops.size() || ops[i].kind != Op::Kind::Clear) {
                    fault(QStringLiteral("Cancella e riprendi did not clear the plot"));
                    return;
                }
                ++i;
                continue;
            }
            // The width in force is 200 and the height is Incr times 200: 102 for Incr 0.51, 222
            // for the bar at 30.
            const float height = float(d.incr * 200.0);
            const auto scaleIs = [&](const Op &op, int pen) {
                return op.unit == surface::ScaleUnit::Centimetre && op.userWidth == 200.0f && op.userHeight == height
                       && op.penWidth == pen;
            };
            for (int line = 0; line < 3; ++line, ++i) {
                if (i >= ops.size() || ops[i].kind != Op::Kind::Line || ops[i].colour != surface::kBlack
                    || !scaleIs(ops[i], 2)) {
                    fault(QStringLiteral("the plot window did not draw its three axes (colour %1)").arg(d.colour));
                    return;
                }
            }
            const QRgb level = *surface::PaletteColour(d.colour);
            // The number of dots is not fixed; the run of points ends at the next clear or at the
            // axes of the next plot. A plot without any dot passes here.
            for (; i < ops.size() && ops[i].kind == Op::Kind::Point; ++i) {
                const Op &op = ops[i];
                // A dot is of one of two kinds: without a colour and at pen width 4, or in this
                // plot's colour and at pen width 2. Any mix of the two is a fault.
                const bool base = !op.colour && scaleIs(op, 4);
                const bool upper = op.colour == level && scaleIs(op, 2);
                if (!base && !upper) {
                    fault(QStringLiteral("a plotted dot in colour %1 at pen width %2, the plot's colour being %3")
                              .arg(op.colour ? QString::number(*op.colour, 16) : QStringLiteral("foreground"))
                              .arg(op.penWidth)
                              .arg(d.colour));
                    return;
                }
                // Written as the negation of being inside, so that a coordinate that is not a
                // number fails too; testing for being outside would let it pass.
                if (!(op.x1 >= 0.0f && op.x1 <= 220.0f && op.y1 >= 0.0f && op.y1 <= height)) {
                    fault(QStringLiteral("a dot at (%1, %2) outside the box around the origin").arg(op.x1).arg(op.y1));
                    return;
                }
            }
        }
        if (i != ops.size())
            fault(QStringLiteral("the plot window drew %1 operations more than due").arg(ops.size() - i));
    }

    void checkWindows(const Run &r)
    {
        const QWidget *forms[] = {r.form1, r.form2, r.form3, r.form4};
        const QWidget *existing[] = {r.program.program->existingForm1(), r.program.program->existingForm2(),
                                     r.program.program->existingForm3(), r.program.program->existingForm4()};
        int instances[4] = {};
        for (QWidget *top : QApplication::topLevelWidgets()) {
            const int kind = qobject_cast<Form1 *>(top)   ? 0
                             : qobject_cast<Form2 *>(top) ? 1
                             : qobject_cast<Form3 *>(top) ? 2
                             : qobject_cast<Form4 *>(top) ? 3
                                                          : -1;
            if (kind >= 0)
                ++instances[kind];
            else if (top->isVisible())
                fault(QStringLiteral("a window of its own appeared: %1 \"%2\"")
                          .arg(QLatin1String(top->metaObject()->className()), top->windowTitle()));
        }
        for (int w = 0; w < 4; ++w) {
            if (instances[w] != 1 || existing[w] != forms[w])
                fault(QStringLiteral("%1 exists %2 times").arg(QLatin1String(kWindowNames[w])).arg(instances[w]));
            if (forms[w]->isVisible() != m_model.visible[size_t(w)])
                fault(QStringLiteral("%1 is %2")
                          .arg(QLatin1String(kWindowNames[w]),
                               forms[w]->isVisible() ? QStringLiteral("open") : QStringLiteral("not open")));
        }
        if (!m_model.ended && m_model.active != NoWindow && QApplication::activeWindow() != forms[m_model.active])
            fault(QStringLiteral("%1 is not the active window").arg(QLatin1String(kWindowNames[m_model.active])));
        if (r.program.quits != (m_model.ended ? 1 : 0) || r.program.program->ended() != m_model.ended)
            fault(QStringLiteral("the program ended %1 times").arg(r.program.quits));
    }

    void checkCalibration(const Run &r)
    {
        const Form2 &f2 = *r.form2;
        if (f2.Incr() != m_model.incr)
            fault(QStringLiteral("Incr is %1, not %2").arg(f2.Incr(), 0, 'g', 17).arg(m_model.incr, 0, 'g', 17));
        if (!m_model.ended) {
            const double due = m_model.calibrationJustActivated ? 0.51 : ratioOfBar(f2.HScroll1->value());
            if (f2.Incr() != due)
                fault(QStringLiteral("Incr is %1 with the bar at %2%3")
                          .arg(f2.Incr(), 0, 'g', 17)
                          .arg(f2.HScroll1->value())
                          .arg(m_model.calibrationJustActivated ? QStringLiteral(" right after an activation")
                                                                : QString()));
            if (f2.HScroll1->value() != m_model.bar)
                fault(QStringLiteral("the bar stands at %1, not %2").arg(f2.HScroll1->value()).arg(m_model.bar));
        }
        if (f2.Text1->text() != m_model.calibrationText)
            fault(QStringLiteral("Form2's Text1 shows %1, not %2")
                      .arg(shortened(f2.Text1->text()), shortened(m_model.calibrationText)));
    }

    void checkParameters(const Run &r)
    {
        const Form3 &f3 = *r.form3;
        const auto boxes = r.boxes();
        const auto entrySlots = r.numberSlots();
        for (size_t row = 0; row < 5; ++row) {
            const QString name = QLatin1String(kRowNames[row]);
            if (boxes[row]->text() != m_model.texts[row])
                fault(QStringLiteral("%1 holds %2, not %3")
                          .arg(name, shortened(boxes[row]->text()), shortened(m_model.texts[row])));
            if (*entrySlots[row] != m_model.entrySlots[row])
                fault(QStringLiteral("the slot of %1 is not what its text read as").arg(name));
            const QColor base = boxes[row]->palette().color(QPalette::Base);
            if (m_model.backgrounds[row] == Background::White && base != QColor(255, 255, 255))
                fault(QStringLiteral("%1 is not white").arg(name));
            if (m_model.backgrounds[row] == Background::Red && base != QColor(255, 0, 0))
                fault(QStringLiteral("%1 is not red").arg(name));
        }
        const bool options[] = {f3.Option1->isChecked(), f3.Option2->isChecked(), f3.Option3->isChecked()};
        for (int i = 0; i < 3; ++i) {
            if (options[i] != (m_model.figure == i + 1))
                fault(QStringLiteral("Option%1 is %2").arg(i + 1).arg(options[i] ? "on" : "off"));
        }
        const bool parabola = m_model.figure == 3;
        if (f3.Label5->isHidden() == parabola || f3.Label2->isHidden() != parabola || f3.Label3->isHidden() != parabola
            || f3.Text2->isHidden() != parabola)
            fault(QStringLiteral("the rows beside the figure choice are not those of %1")
                      .arg(parabola ? QStringLiteral("the parabola") : QStringLiteral("the parameters")));

        if (f3.Miocolor() != m_model.colour)
            fault(QStringLiteral("the colour index is %1, not %2").arg(f3.Miocolor()).arg(m_model.colour));
    }

    std::uint64_t m_seed;
    // The single source of chance for the whole session. An extra draw anywhere shifts all later
    // ones, so seeds noted before such a change no longer replay the same steps.
    Random m_random;
    bool m_trace;
    long long m_step = 0;
    Model m_model;
    // Null before the first start and again once an ended program has been taken down; step()
    // starts a program whenever it finds it so.
    std::unique_ptr<Run> m_run;
    // The pokes still to come after ESCI, drawn from 1 to 3 by endProgram().
    int m_afterEnd = 0;
    // Position in the model's messages of the next one due; set back to 0 for each step.
    size_t m_messageIndex = 0;
    QStringList m_faults;
    std::deque<QString> m_recent;
    std::map<QString, long long> m_counts;
};

std::uint64_t seedFromEnvironment()
{
    const QByteArray text = qgetenv("CONO_SESSION_SEED");
    if (text.isEmpty())
        return kDefaultSeed;
    bool ok = false;
    // Base 0 goes by the prefix: "0x10" is 16 and "010", being octal, is 8. A text that is no
    // number gives the default seed, not 0.
    const std::uint64_t seed = text.toULongLong(&ok, 0);
    return ok ? seed : kDefaultSeed;
}

long long stepsFromEnvironment()
{
    bool ok = false;
    // The value is read as an int, so a count beyond its range is not ok and falls back to the
    // default, as do zero and negative counts.
    const long long steps = qEnvironmentVariableIntValue("CONO_SESSION_STEPS", &ok);
    return ok && steps > 0 ? steps : kDefaultSteps;
}

} // namespace

// One long random run, and a table of pastes that each get a program of their own, so that a
// failure there needs no replay of a session.
class TestSessions : public QObject
{
    Q_OBJECT

private slots:
    void randomSessions();
    void pastedTextsAreReadWholeOrRefused_data();
    void pastedTextsAreReadWholeOrRefused();
};

void TestSessions::randomSessions()
{
    const std::uint64_t seed = seedFromEnvironment();
    const long long steps = stepsFromEnvironment();
    // The locale is printed because it decides the decimal separator, and so which typed texts are
    // numbers.
    qInfo("random session: seed %" PRIu64 ", %lld steps, %s settings", seed, steps,
          qUtf8Printable(QLocale::system().name()));

    // A named object, so that the signal handlers stay in place to the end of the function and are
    // restored on every way out, QFAIL's return included.
    const CrashNote crashNote;
    g_toolkitMessages.clear();
    g_previousHandler = qInstallMessageHandler(collectToolkitMessages);
    // A variable that is unset or not a number counts as 0, so a word such as "yes" does not turn
    // the trace on.
    Session session(seed, qEnvironmentVariableIntValue("CONO_SESSION_TRACE") != 0);
    const std::optional<QString> failure = session.run(steps);
    // Put back before the result is reported, since QFAIL returns from the function. What the
    // windows say while the session is being destroyed is no longer collected.
    qInstallMessageHandler(g_previousHandler);
    qInfo("random session: %s", qUtf8Printable(session.statistics()));
    if (failure)
        QFAIL(qUtf8Printable(*failure));
}

// A paste of any length into any of the five entries stands in the box as
// pasted, and AVANTI reads it whole: a number the whole text is, or the
// row's message when the text as a whole is not one.
void TestSessions::pastedTextsAreReadWholeOrRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");

    const QString decimal = QLocale::system().decimalPoint();
    const QString zeros(100000, QLatin1Char('0'));
    const QString spaces(100000, QLatin1Char(' '));
    for (int row = 0; row < 5; ++row) {
        QTest::addRow("%s: zeros, then 30", kRowNames[row])
            << row << zeros + QStringLiteral("30") << std::optional<double>(30.0);
        QTest::addRow("%s: 30, blanks, x", kRowNames[row])
            << row << QStringLiteral("30") + spaces + QStringLiteral("x") << std::optional<double>();
    }
    QTest::newRow("Text1: 1.5, zeros, e2")
        << 0 << QStringLiteral("1") + decimal + QStringLiteral("5") + zeros + QStringLiteral("e2")
        << std::optional<double>(150.0);
    QTest::newRow("Text3: blanks, 7, blanks")
        << 2 << spaces + QStringLiteral("7") + spaces << std::optional<double>(7.0);
    QTest::newRow("Text6: 1, zeros") << 3 << QStringLiteral("1") + zeros << std::optional<double>();
    QTest::newRow("Text7: 0.0...01") << 4 << QStringLiteral("0") + decimal + zeros + QStringLiteral("1")
                                     << std::optional<double>();
}

void TestSessions::pastedTextsAreReadWholeOrRefused()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);

    testsupport::TestProgram program;
    testsupport::MessageRecorder messages;
    Form3 &f3 = program->form3();
    program->show(f3);
    testsupport::settle();
    QLineEdit *boxes[] = {f3.Text1, f3.Text2, f3.Text3, f3.Text6, f3.Text7};
    const NumberSlot *entrySlots[] = {&f3.PQ(), &f3.PM(), &f3.PP(), &f3.AA(), &f3.AB()};
    QLineEdit *box = boxes[row];

    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text().size(), text.size());
    QVERIFY(box->text() == text);

    QString shownWhileOpen;
    messages.whileShown = [&](const QString &) { shownWhileOpen = box->text(); };
    QTest::mouseClick(f3.Command2, Qt::LeftButton);
    testsupport::settle();
    if (value) {
        QVERIFY(entrySlots[row]->hasNumber());
        QCOMPARE(entrySlots[row]->value(), *value);
        QVERIFY(box->text() == text);
        QCOMPARE(messages.messages(), QStringList{QStringLiteral(" Manca la Scelta della Figura")});
    } else {
        QVERIFY(entrySlots[row]->isEmptyMarker());
        QCOMPARE(messages.messages(), QStringList{QString::fromUtf8(kRowMessages[row])});
        QVERIFY(shownWhileOpen == text);
        QVERIFY(box->text().isEmpty());
    }
}

QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"

#include "lesson/lesson.h"
#include "lesson/turn.h"

#include <QSignalSpy>
#include <QTest>

using lesson::Lesson;
using lesson::NumberSlot;
using lesson::Plot;

namespace {

void setParameters(Lesson &l, double q, double m, double p, double alfa, double beta)
{
    lesson::Parameters s = l.parameters();
    s.PQ = NumberSlot::number(q);
    s.PM = NumberSlot::number(m);
    s.PP = NumberSlot::number(p);
    s.AA = NumberSlot::number(alfa);
    s.AB = NumberSlot::number(beta);
    l.setParameters(s);
}

} // namespace

class TestLesson : public QObject
{
    Q_OBJECT
private slots:
    void plotTakesParametersRatioAndNextColour();
    void noPlotWithoutNumbers_data();
    void noPlotWithoutNumbers();
    void colourSequence_data();
    void colourSequence();
    void observersHearEveryChange();
    void textsGoWithTheirPlots();
    void dragTurnsInWholeDegrees_data();
    void dragTurnsInWholeDegrees();
};

// A plot is the parameters as they stand, the ratio, and the colour index
// advanced by one; with no figure chosen it is the ellipse.
void TestLesson::plotTakesParametersRatioAndNextColour()
{
    Lesson l;
    setParameters(l, 30, 15, 30, 45, 60);
    l.setRatio(0.55);
    std::optional<Plot> first = l.takePlot();
    QVERIFY(first);
    QCOMPARE(*first, (Plot{geometry::Figure::Ellipse, 30, 15, 30, 45, 60, 1, 0.55}));
    QCOMPARE(l.colourIndex(), std::int16_t(1));

    lesson::Parameters parabola = l.parameters();
    parabola.figure = geometry::Figure::Parabola;
    parabola.PQ = NumberSlot::number(2.5);
    l.setParameters(parabola);
    QCOMPARE(l.peekPlot()->paletteIndex, std::int16_t(2));
    QCOMPARE(l.colourIndex(), std::int16_t(1)); // peeking leaves the colour
    const Plot second = *l.takePlot();
    QCOMPARE(second.figure, geometry::Figure::Parabola);
    QCOMPARE(second.q, 2.5);
    QCOMPARE(second.paletteIndex, std::int16_t(2));
    QVERIFY(l.plots().empty()); // taken, not yet added
}

void TestLesson::noPlotWithoutNumbers_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("emptyMarker");
    // Ten rows: each of the five slots fails once for having no value and once for holding the
    // empty marker.
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("slot %d without a value", i) << i << false;
        QTest::addRow("slot %d empty marker", i) << i << true;
    }
}

// Brought to the front right after a failed read: no plot, and the colour
// stays for the next one.
void TestLesson::noPlotWithoutNumbers()
{
    QFETCH(int, slot);
    QFETCH(bool, emptyMarker);
    Lesson l;
    setParameters(l, 30, 15, 30, 45, 45);
    NumberSlot lesson::Parameters::*const entries[] = {&lesson::Parameters::PQ, &lesson::Parameters::PM,
                                                       &lesson::Parameters::PP, &lesson::Parameters::AA,
                                                       &lesson::Parameters::AB};
    lesson::Parameters read = l.parameters();
    read.*entries[slot] = emptyMarker ? NumberSlot::emptyMarker() : NumberSlot();
    l.setParameters(read);
    l.setColourIndex(4);
    QVERIFY(!l.takePlot());
    QCOMPARE(l.colourIndex(), std::int16_t(4));
}

void TestLesson::colourSequence_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("drawn");
    QTest::newRow("first plot") << 0 << 1 << 1;
    QTest::newRow("seventh") << 6 << 7 << 7;
    QTest::newRow("past AVANTI's range") << 7 << 8 << 8;
    QTest::newRow("last of the palette") << 14 << 15 << 15;
    QTest::newRow("past the palette") << 15 << 16 << 1;
    QTest::newRow("16-bit top") << 32767 << -32768 << 7;
    QTest::newRow("negative") << -5 << -4 << 11;
}

// Each plot takes the index after the last, kept as it is past the palette;
// the plot is drawn in a palette colour, past the palette 1 to 15 again.
void TestLesson::colourSequence()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, drawn);
    Lesson l;
    setParameters(l, 30, 15, 30, 45, 45);
    l.setColourIndex(std::int16_t(before));
    QCOMPARE(int(l.peekPlot()->paletteIndex), drawn);
    QCOMPARE(int(l.takePlot()->paletteIndex), drawn);
    QCOMPARE(int(l.colourIndex()), after);
}

void TestLesson::observersHearEveryChange()
{
    Lesson l;
    QSignalSpy added(&l, &Lesson::plotAdded);
    QSignalSpy removed(&l, &Lesson::plotRemoved);
    QSignalSpy changed(&l, &Lesson::plotChanged);
    QSignalSpy cleared(&l, &Lesson::plotsCleared);
    QSignalSpy reset(&l, &Lesson::plotsReset);
    QSignalSpy options(&l, &Lesson::optionsChanged);
    QVERIFY(added.isValid() && removed.isValid() && changed.isValid() && cleared.isValid() && reset.isValid());

    const Plot a{geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0.55};
    const Plot b{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60, 2, 0.55};
    l.addPlot(a);
    l.addPlot(b);
    QCOMPARE(added.count(), 2);
    QCOMPARE(added.at(1).at(0).toInt(), 1);
    QCOMPARE(l.plots(), (std::vector<Plot>{a, b}));

    Plot turned = b;
    turned.alfa = 10;
    l.replacePlot(1, turned);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(l.plots().back().alfa, 10.0);
    l.replacePlot(2, turned); // no such plot
    QCOMPARE(changed.count(), 1);

    l.removeLastPlot();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 1);
    QCOMPARE(l.plots(), std::vector<Plot>{a});

    l.clearPlots();
    QCOMPARE(cleared.count(), 1);
    QVERIFY(l.isEmpty());
    l.removeLastPlot(); // nothing to remove: nothing announced
    QCOMPARE(removed.count(), 1);

    l.setPlots({b, a});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(l.plots(), (std::vector<Plot>{b, a}));

    l.setOptions({true, false});
    l.setOptions({true, false}); // unchanged: nothing announced
    QCOMPARE(options.count(), 1);

    // The values the windows read are announced as they change, whoever
    // changes them.
    QSignalSpy parameters(&l, &Lesson::parametersChanged);
    QSignalSpy ratio(&l, &Lesson::ratioChanged);
    QSignalSpy colour(&l, &Lesson::colourIndexChanged);
    setParameters(l, 30, 15, 30, 45, 45);
    QCOMPARE(parameters.count(), 1);
    QCOMPARE(l.parameters().PQ, NumberSlot::number(30));
    l.setRatio(0.57);
    QCOMPARE(ratio.count(), 1);
    QCOMPARE(l.ratio(), 0.57);
    l.setColourIndex(5);
    QCOMPARE(colour.count(), 1);
    QVERIFY(l.takePlot());
    QCOMPARE(colour.count(), 2);
    QCOMPARE(l.colourIndex(), std::int16_t(6));
}


// Each plot's text stays beside its plot whatever is done to the plots,
// and no text passes its limit.
void TestLesson::textsGoWithTheirPlots()
{
    using lesson::StepText;
    Lesson l;
    const Plot a{geometry::Figure::Ellipse, 30, 15, 30, 45, 45, 1, 0.55};
    const Plot b{geometry::Figure::Hyperbola, 25, 20, 40, 30, 60, 2, 0.55};
    const StepText first{"Il primo.", "Perché?"};
    l.setPlots({a, b}, {first});
    QCOMPARE(l.texts(), (std::vector<StepText>{first, {}}));
    l.addPlot(a);
    QCOMPARE(l.texts(), (std::vector<StepText>{first, {}, {}}));
    l.removeLastPlot();
    l.removeLastPlot();
    QCOMPARE(l.texts(), std::vector<StepText>{first});
    Plot turned = a;
    turned.alfa = 10;
    l.replacePlot(0, turned);
    QCOMPARE(l.texts(), std::vector<StepText>{first});
    l.clearPlots();
    QVERIFY(l.texts().empty());

    // Cut at the limit by characters: a character outside the BMP counts
    // as one and is never split.
    const QString clef = QString::fromUtf8("\U0001D11E");
    const QString longCaption = QString(lesson::limits::kCaptionCharacters - 1, QLatin1Char('a')) + clef + clef;
    l.setPlots({a}, {{longCaption, QString(lesson::limits::kExerciseCharacters + 5, QLatin1Char('e'))}});
    QCOMPARE(l.texts().front().caption, longCaption.chopped(2));
    QCOMPARE(l.texts().front().exercise.size(), lesson::limits::kExerciseCharacters);

    QSignalSpy text(&l, &Lesson::textChanged);
    l.setTitle(QString(lesson::limits::kTitleCharacters + 1, QLatin1Char('t')));
    QCOMPARE(l.title().size(), lesson::limits::kTitleCharacters);
    l.setTitle(l.title()); // unchanged: nothing announced
    QCOMPARE(text.count(), 1);
}

void TestLesson::dragTurnsInWholeDegrees_data()
{
    // A degree for every kPixelsPerDegree pixels of the drag, toward zero, in
    // each direction and on each axis: one pixel short of a degree leaves the
    // angle, the degree's own pixels turn it by one.
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    const int k = lesson::kPixelsPerDegree;
    QTest::newRow("right, short") << k - 1 << 0 << 45.0 << 45.0;
    QTest::newRow("right, a degree") << k << 0 << 46.0 << 45.0;
    QTest::newRow("left, short") << -(k - 1) << 0 << 45.0 << 45.0;
    QTest::newRow("left, a degree") << -k << 0 << 44.0 << 45.0;
    QTest::newRow("down, short") << 0 << k - 1 << 45.0 << 45.0;
    QTest::newRow("down, a degree") << 0 << k << 45.0 << 46.0;
    QTest::newRow("up, short") << 0 << -(k - 1) << 45.0 << 45.0;
    QTest::newRow("up, a degree") << 0 << -k << 45.0 << 44.0;
    QTest::newRow("both, a degree each") << k << -k << 46.0 << 44.0;
    QTest::newRow("right a degree, down short") << k << k - 1 << 46.0 << 45.0;
    QTest::newRow("down two degrees") << 0 << 2 * k + 1 << 45.0 << 47.0;
}

void TestLesson::dragTurnsInWholeDegrees()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    const lesson::Angles a = lesson::turned({45, 45}, dx, dy, false);
    QCOMPARE(a.alfa, alfa);
    QCOMPARE(a.beta, beta);
}

QTEST_GUILESS_MAIN(TestLesson)
#include "tst_lesson.moc"

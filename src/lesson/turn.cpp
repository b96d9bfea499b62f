#include "lesson/turn.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>

namespace lesson {

namespace {

double normalisedAngle(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // -0 and a value a hair under 360 that fmod and the addition round to
    // 360 are both 0.
    if (a == 0.0 || a >= 360.0)
        a = 0.0;
    return a;
}

// The projection: x along (-cos alfa, sin alfa), y along (cos beta, sin
// beta), z straight up, each axis at full length, y downward on the
// surface. Each view below is found from the directions it asks for.
//
// Isometric: the three axes 120 degrees apart, at equal scale. With z up,
// x and y lie 30 degrees below the horizontal on either side: x along
// (-cos 30, sin 30) gives alfa = 30, y along (cos 30, sin 30) beta = 30.
//
// Military (planometric, the plan xy in true shape): x and y at right
// angles, z upright. The dot product of the two directions is
// -cos alfa cos beta + sin alfa sin beta = -cos(alfa + beta), zero when
// alfa + beta = 90. The textbooks' "monometrica" puts both at 45 degrees
// below the horizontal (alfa = beta = 45); the "cavaliera militare" at 30
// and 60 (alfa = 30, beta = 60).
//
// Frontal cavalier (the front plane xz in true shape): x horizontal, z
// upright, y slanting at 45 degrees: x along (-1, 0) gives alfa = 0, y
// along (cos 45, sin 45) beta = 45. Every axis of this projection keeps
// its full length, so this is the cavalier view without the halving of y
// that some textbooks add ("cavaliera rapida").
// clang-format off
constexpr View kViews[] = {
    {.name = "Vista1", .caption = "Isometrica (alfa 30°, beta 30°)",
     .title = QT_TRANSLATE_NOOP("History", "vista isometrica"), .angles = {30.0, 30.0}},
    {.name = "Vista2", .caption = "Monometrica (alfa 45°, beta 45°)",
     .title = QT_TRANSLATE_NOOP("History", "vista monometrica"), .angles = {45.0, 45.0}},
    {.name = "Vista3", .caption = "Cavaliera militare (alfa 30°, beta 60°)",
     .title = QT_TRANSLATE_NOOP("History", "vista cavaliera militare"), .angles = {30.0, 60.0}},
    {.name = "Vista4", .caption = "Cavaliera frontale (alfa 0°, beta 45°)",
     .title = QT_TRANSLATE_NOOP("History", "vista cavaliera frontale"), .angles = {0.0, 45.0}},
};
// clang-format on

} // namespace

double snapped(double degrees)
{
    return std::round(degrees / kSnapDegrees) * kSnapDegrees;
}

Angles normalised(Angles angles)
{
    return {normalisedAngle(angles.alfa), normalisedAngle(angles.beta)};
}

Angles turned(Angles start, int dx, int dy, bool snap)
{
    // Whole degrees, toward zero: a move back to the press gives the start,
    // as it was.
    if (!snap && dx / kPixelsPerDegree == 0 && dy / kPixelsPerDegree == 0)
        return start;
    Angles a{start.alfa + double(dx / kPixelsPerDegree), start.beta + double(dy / kPixelsPerDegree)};
    if (snap)
        a = {snapped(start.alfa + double(dx) / kPixelsPerDegree), snapped(start.beta + double(dy) / kPixelsPerDegree)};
    return normalised(a);
}

Plot withAngles(Plot plot, Angles angles)
{
    plot.alfa = angles.alfa;
    plot.beta = angles.beta;
    return plot;
}

void Drag::press(int index, const Plot &plot)
{
    m_active = true;
    m_index = index;
    m_start = plot;
    m_current = plot;
}

std::optional<Plot> Drag::move(int dx, int dy, bool snap)
{
    if (!m_active)
        return std::nullopt;
    const Angles a = turned(anglesOf(m_start), dx, dy, snap);
    if (a == anglesOf(m_current))
        return std::nullopt;
    m_current = withAngles(m_start, a);
    return m_current;
}

std::span<const View> standardViews()
{
    return kViews;
}

} // namespace lesson

#pragma once

#include "lesson/plot.h"
#include "lesson/sectionplane.h"

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class QPainter;

// What the plane that cuts the last plot's cone is said to cut, in every
// figure that shows the section: a small box at the drawing's top right
// corner with the plane, the section's kind and eccentricity, and its
// equation in the plane's own coordinates u (along the tilt) and v (along
// the tilt's axis).
namespace output {

// The readout's lines for the plane over the last of the plots, numbers by
// the regional settings:
//   "Sezione  h = 10  θ = 30°  asse y"
//   "ellisse  e = 0,5"
//   "0,75u² + v² − 20u = 300"
// the eccentricity and the equation's coefficients to 4 significant digits.
// Only the first line where the plot makes no cone; no lines without a
// plane or a plot.
QStringList sectionReadout(std::span<const lesson::Plot> plots, const std::optional<lesson::SectionPlane> &plane,
                           const QLocale &locale = QLocale::system());

// A number rounded to 4 significant digits, as the readout writes it.
QString readoutNumber(double value, const QLocale &locale = QLocale::system());

// The readout's box on an area, in the painter's units: at the area's top
// right corner inside its margin (the window's buttons stand at its top
// left); null without lines.
QRectF sectionReadoutBox(const QStringList &lines, const QRectF &area, double pixelsPerPoint);

// Paints the box and its lines, in the legend's type.
void paintSectionReadout(QPainter &painter, const QRectF &box, const QStringList &lines, double pixelsPerPoint);

} // namespace output

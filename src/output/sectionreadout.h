#pragma once

#include "lesson/plot.h"
#include "lesson/sectionplane.h"

#include <QLocale>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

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

// The section's true shape: the polylines where the plane meets the drawn
// surface (conics::sectionOnSurface) in the plane's own coordinates (u, v),
// in the model's units, v upward. Empty where the readout has no section or
// the plane meets the surface in no curve.
std::vector<QPolygonF> sectionShape(std::span<const lesson::Plot> plots,
                                    const std::optional<lesson::SectionPlane> &plane);

struct Overlay;
// The readout's lines and the true shape put into the overlay, for every
// figure that shows it.
void addSection(Overlay &overlay, std::span<const lesson::Plot> plots,
                const std::optional<lesson::SectionPlane> &plane);

// A number rounded to 4 significant digits, as the readout writes it.
QString readoutNumber(double value, const QLocale &locale = QLocale::system());

// The readout's box on an area, in the painter's units: at the area's top
// right corner inside its margin (the window's buttons stand at its top
// left), the true shape's view under the lines where there is one; null
// without lines.
QRectF sectionReadoutBox(const QStringList &lines, const std::vector<QPolygonF> &shape, const QRectF &area,
                         double pixelsPerPoint);

// Paints the box, its lines in the legend's type and, under them, the true
// shape scaled to fit its view with the plane's axes u and v through its
// origin where they cross the view.
void paintSectionReadout(QPainter &painter, const QRectF &box, const QStringList &lines,
                         const std::vector<QPolygonF> &shape, double pixelsPerPoint);

} // namespace output

/*
 * Works out what a cutting plane adds to a drawn cone and paints it. sectionShapes takes the
 * origin and coefficients afresh from the plot's value, so it needs no result from an earlier
 * drawing. The outline is built in model space by drawnBox and outlineInBox and projected at the
 * end, while the dots come from the conics arithmetic and are projected one by one. drawSection
 * paints both, and withSection stands apart, folding the plane into a drawing's key.
 */
#include "render/sectiondrawing.h"

#include "geometry/angles.h"
#include "geometry/sampling.h"
#include "render/plotdrawing.h"
#include "surface/surface.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace render {

namespace {

double dot(const geometry::ModelPoint &a, const geometry::ModelPoint &b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

geometry::ModelPoint minus(const geometry::ModelPoint &a, const geometry::ModelPoint &b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

// The plot's coefficients, as its drawing takes them.
geometry::Coefficients coefficientsOf(const lesson::Plot &plot)
{
    return geometry::coefficients(geometry::degreesToRadiansFactor(), plot.alfa, plot.beta);
}

} // namespace

conics::Cone coneOf(const lesson::Plot &plot)
{
    return {plot.figure, plot.q, plot.m, plot.p};
}

conics::Plane planeOf(const lesson::SectionPlane &plane)
{
    return {plane.h, plane.theta, plane.aboutX ? conics::Tilt::AboutX : conics::Tilt::AboutY};
}

std::optional<ModelBox> drawnBox(const lesson::Plot &plot)
{
    const Drawn drawn = layoutOf(plot);
    geometry::ConeRun run;
    run.figure = plot.figure;
    run.PQ = plot.q;
    run.PM = plot.m;
    run.PP = plot.p;
    run.coefficients = coefficientsOf(plot);
    run.origin = drawn.origin;
    run.P1 = geometry::degreesToRadiansFactor();
    std::optional<ModelBox> box;
    const auto take = [&](const geometry::ModelPoint &p) {
        // An infinite coordinate would stretch the box for good, and a NaN in the first point
        // would stay in it, so both are dropped.
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return;
        if (!box) {
            box = ModelBox{p, p};
            return;
        }
        // Z is held at 0 while x and y grow; the z range is set after the walk.
        box->low = {std::min(box->low.X, p.X), std::min(box->low.Y, p.Y), 0.0};
        box->high = {std::max(box->high.X, p.X), std::max(box->high.Y, p.Y), 0.0};
    };
    geometry::walkCone(run, [&](const geometry::Sample &sample) {
        if (sample.I != 0 || sample.first.fate == geometry::Fate::NotTaken)
            return;
        take(sample.first.model);
        // The parabola's samples are mirrored in y: one at (2, 3) also takes (2, -3), so the box
        // reaches both halves.
        if (plot.figure == geometry::Figure::Parabola)
            take({sample.first.model.X, -sample.first.model.Y, 0.0});
    });
    // p is tested here because the min and max below would turn a NaN into 0 and yield a flat box.
    if (!box || !std::isfinite(plot.p))
        return std::nullopt;
    const double top = conics::topLevel() * plot.p;
    // A top below the base still gives an ordered box: a top of -3 makes z run from -3 to 0.
    box->low.Z = std::min(0.0, top);
    box->high.Z = std::max(0.0, top);
    return box;
}

std::vector<geometry::ModelPoint> outlineInBox(const ModelBox &box, const conics::Plane &plane)
{
    const conics::Frame frame = conics::frameOf(plane);
    const double corner[2][3] = {{box.low.X, box.low.Y, box.low.Z}, {box.high.X, box.high.Y, box.high.Z}};
    // Where the plane crosses each of the box's twelve edges: the edge along
    // one axis, at the low or high side of each other axis.
    std::vector<geometry::ModelPoint> points;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 4; ++side) {
            double a[3], b[3];
            for (int k = 0, o = 0; k < 3; ++k) {
                if (k == axis) {
                    a[k] = corner[0][k];
                    b[k] = corner[1][k];
                } else {
                    // The two bits of side pick low or high for the two other axes, and o counts
                    // those axes. For axis 1 and side 2, X takes bit 0 (low) and Z takes bit 1
                    // (high).
                    a[k] = b[k] = corner[(side >> o++) & 1][k];
                }
            }
            const geometry::ModelPoint pa{a[0], a[1], a[2]}, pb{b[0], b[1], b[2]};
            const double da = dot(frame.normal, minus(pa, frame.origin));
            const double db = dot(frame.normal, minus(pb, frame.origin));
            // Skips an edge whose ends lie strictly on the same side, and one parallel to the
            // plane, where the division below would be by zero. An end exactly on the plane
            // counts, so a corner can be found by more than one edge.
            if ((da > 0.0 && db > 0.0) || (da < 0.0 && db < 0.0) || da == db)
                continue;
            // The signed distances give the crossing by proportion: with da = 3 and db = -1, t is
            // 3 / 4, three quarters of the way from pa to pb.
            const double t = da / (da - db);
            points.push_back({pa.X + t * (pb.X - pa.X), pa.Y + t * (pb.Y - pa.Y), pa.Z + t * (pb.Z - pa.Z)});
        }
    }
    if (points.size() < 3)
        return {};
    // In order around their centre, in the plane's own coordinates.
    geometry::ModelPoint centre;
    for (const geometry::ModelPoint &p : points)
        centre = {centre.X + p.X / double(points.size()), centre.Y + p.Y / double(points.size()),
                  centre.Z + p.Z / double(points.size())};
    // A plane cuts a box in a convex polygon, so sorting by angle around an inner point puts the
    // corners in order along its border.
    const auto angleOf = [&](const geometry::ModelPoint &p) {
        const geometry::ModelPoint d = minus(p, centre);
        return std::atan2(dot(d, frame.v), dot(d, frame.u));
    };
    std::sort(points.begin(), points.end(),
              [&](const geometry::ModelPoint &a, const geometry::ModelPoint &b) { return angleOf(a) < angleOf(b); });
    points.push_back(points.front());
    return points;
}

SectionShapes sectionShapes(const lesson::Plot &plot, const lesson::SectionPlane &section)
{
    SectionShapes shapes;
    const conics::Plane plane = planeOf(section);
    const geometry::Coefficients c = coefficientsOf(plot);
    const geometry::Origin origin = layoutOf(plot).origin;
    const auto at = [&](const geometry::ModelPoint &p) {
        const geometry::Image image = geometry::project(p, c);
        return geometry::surfacePoint(origin, image.M, image.N);
    };
    if (const std::optional<ModelBox> box = drawnBox(plot)) {
        const std::vector<geometry::ModelPoint> outline = outlineInBox(*box, plane);
        // Starting at 1 pairs each point with the one before it; the repeated first point supplies
        // the closing segment, and an empty outline gives none.
        for (std::size_t i = 1; i < outline.size(); ++i)
            shapes.outline.push_back({at(outline[i - 1]), at(outline[i])});
    }
    for (const conics::Polyline &line : conics::sectionOnSurface(coneOf(plot), plane)) {
        for (const geometry::ModelPoint &p : line) {
            const geometry::Image image = geometry::project(p, c);
            if (!geometry::insideBox(image, origin))
                continue;
            // Both lists grow together, so the same index in each names the same point.
            shapes.dotsInModel.push_back(p);
            shapes.dots.push_back(geometry::surfacePoint(origin, image.M, image.N));
        }
    }
    return shapes;
}

void drawSection(surface::Surface &surface, const lesson::Plot &plot, const lesson::SectionPlane &plane)
{
    const SectionShapes shapes = sectionShapes(plot, plane);
    const int pen = surface.PenWidth();
    surface.setPenWidth(kSectionOutlinePenWidth);
    for (const geometry::Segment &s : shapes.outline) {
        // Segments with an end that is not finite are left out rather than handed to the surface.
        if (geometry::isFinite(s))
            surface.DrawLine(s.from.x, s.from.y, s.to.x, s.to.y, kSectionOutlineColour);
    }
    surface.setPenWidth(kSectionDotPenWidth);
    for (const geometry::SurfacePoint &p : shapes.dots)
        surface.PlotPoint(p.x, p.y, kSectionDotColour);
    surface.setPenWidth(pen);
}

std::uint64_t withSection(std::uint64_t key, const std::optional<lesson::SectionPlane> &plane)
{
    if (!plane)
        return key;
    // FNV-1a over the plane's numbers, from the plots' key.
    const auto mix = [&key](std::uint64_t bits) {
        // Takes the eight bytes lowest first; the product wraps modulo 2 to the 64, as unsigned
        // arithmetic does.
        for (int i = 0; i < 8; ++i) {
            key ^= (bits >> (8 * i)) & 0xffu;
            key *= 0x100000001b3ull;
        }
    };
    mix(std::bit_cast<std::uint64_t>(plane->h));
    mix(std::bit_cast<std::uint64_t>(plane->theta));
    // The tilt axis goes in as well, since planes with equal h and theta still differ when they
    // tilt about different axes.
    mix(plane->aboutX ? 2u : 1u);
    return key;
}

} // namespace render

#include "output/tikz.h"

#include <QCoreApplication>

#include "common/programinfo.h"
#include "output/export.h"
#include "output/composition.h"
#include "output/legend.h"
#include "output/overlay.h"
#include "output/sectionreadout.h"
#include "render/sectiondrawing.h"
#include "output/paper.h"
#include "output/scaledaxes.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace output {

namespace {

// A number as TeX reads it: a decimal point, at most `decimals` places,
// no trailing zeros, no exponent.
QByteArray number(double value, int decimals = 2)
{
    if (!std::isfinite(value))
        value = 0.0;
    QByteArray text = QByteArray::number(value, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == "-0")
        text = "0";
    return text;
}


// Text for a node: TeX's special characters escaped, and the legend's Greek
// letters and degree sign as mathematics (pdfLaTeX's text fonts have none).
QByteArray latexText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\textbackslash{}");
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            out += QLatin1Char('\\') + c;
            break;
        case '^':
            out += QStringLiteral("\\textasciicircum{}");
            break;
        case '~':
            out += QStringLiteral("\\textasciitilde{}");
            break;
        case 0x03b1:
            out += QStringLiteral("\\ensuremath{\\alpha}");
            break;
        case 0x03b2:
            out += QStringLiteral("\\ensuremath{\\beta}");
            break;
        case 0x00b0:
            out += QStringLiteral("\\ensuremath{^\\circ}");
            break;
        // The section's readout: its angle, its squares and its minus.
        case 0x03b8:
            out += QStringLiteral("\\ensuremath{\\theta}");
            break;
        case 0x00b2:
            out += QStringLiteral("\\ensuremath{^2}");
            break;
        case 0x2212:
            out += QStringLiteral("\\ensuremath{-}");
            break;
        case 0x2026:
            out += QStringLiteral("\\ldots{}");
            break;
        // Spaces kept as written: the legend sets its values apart by two.
        case ' ':
            out += QStringLiteral("\\ ");
            break;
        default:
            out += c;
        }
    }
    return out.toUtf8();
}

// The picture's colours, each defined once and named in order of use.
class Colours
{
public:
    QByteArray nameOf(QRgb rgb)
    {
        rgb |= 0xff000000;
        auto it = m_names.find(rgb);
        if (it == m_names.end()) {
            const QByteArray name = "cono" + QByteArray(1, char('A' + m_names.size() % 26))
                                    + (m_names.size() >= 26 ? QByteArray::number(m_names.size() / 26) : QByteArray());
            it = m_names.emplace(rgb, name).first;
            m_definitions += "\\definecolor{" + name + "}{RGB}{" + QByteArray::number(qRed(rgb)) + ','
                             + QByteArray::number(qGreen(rgb)) + ',' + QByteArray::number(qBlue(rgb)) + "}\n";
        }
        return it->second;
    }
    const QByteArray &definitions() const { return m_definitions; }

private:
    std::map<QRgb, QByteArray> m_names;
    QByteArray m_definitions;
};

// TeX reads a path whole before it draws it, and a long one slows it
// quadratically: a path of one colour and size is written in runs of this
// many shapes, one after another.
//
// A dot is a stroke of length nought with round ends, which PDF fills as a
// disc one line width across: TeX keeps a whole picture in its memory
// before it writes it, and there a circle path takes eight times as much
// (Debian's TeX holds some 12 000 circles in a picture, fewer than twenty
// overlaid plots have dots).
constexpr std::size_t kShapesPerPath = 400;

// The legend and the axis names are laid out as the window lays them out,
// their type a quarter smaller than the window's (9 points for the legend's
// rows there, 14 for the names) so that a worksheet's figure keeps room
// for its drawing; the type does not shrink with the figure.
constexpr double kTypeScale = 0.75;
constexpr double kLegendPoints = 9.0 * kTypeScale;
constexpr double kNotePoints = 8.0 * kTypeScale;
constexpr double kNamePoints = 14.0 * kTypeScale;
constexpr double kSwatchPoints = 8.0 * kTypeScale;
constexpr double kSwatchGapPoints = 4.5 * kTypeScale;
// The least the legend's type shrinks to where the drawing is too narrow.
constexpr double kLegendFloorPoints = 6.0;

// Dots of a colour and size closer than this share of their diameter are
// one dot at the figure's resolution: an eighth of a dot at most moves.
constexpr double kMergedShare = 0.25;

// The most shapes written as TikZ's paths: some 86 words of TeX's memory
// each.
constexpr std::size_t kTikzPathShapes = 30000;

// PDF's points, tenths of them, in a centimetre.
constexpr double kTenthsPerCentimetre = 72.0 / 2.54 * 10.0;

QByteArray rgb(QRgb colour)
{
    return number(qRed(colour) / 255.0, 3) + ' ' + number(qGreen(colour) / 255.0, 3) + ' '
           + number(qBlue(colour) / 255.0, 3);
}

std::size_t tikzShapes(const std::vector<VectorLayer> &layers)
{
    std::size_t n = 0;
    for (const VectorLayer &l : layers)
        n += l.kind == VectorLayer::Kind::Dots ? l.points.size() : l.points.size() / 2;
    return n;
}

QByteArray fontSize(double points, double line)
{
    return "\\fontsize{" + number(points) + "}{" + number(line) + "}\\selectfont";
}

} // namespace

namespace {

std::vector<VectorLayer> mergedDots(std::vector<VectorLayer> layers)
{
    for (VectorLayer &layer : layers) {
        if (layer.kind != VectorLayer::Kind::Dots)
            continue;
        const double cell = std::max(0.25, layer.penWidth * kMergedShare);
        std::unordered_set<std::uint64_t> seen;
        std::vector<QPointF> kept;
        kept.reserve(layer.points.size());
        for (const QPointF &p : layer.points) {
            const auto x = std::uint64_t(std::uint32_t(std::int32_t(std::lround(p.x() / cell))));
            const auto y = std::uint64_t(std::uint32_t(std::int32_t(std::lround(p.y() / cell))));
            if (seen.insert(x << 32 | y).second)
                kept.push_back(p);
        }
        layer.points = std::move(kept);
    }
    return layers;
}

} // namespace

QString tikzRefusal(std::size_t shapes)
{
    return QCoreApplication::translate(
               "Export",
               "la figura ha troppi punti per TikZ (%1, più dei %2 che LaTeX tiene in una figura): "
               "salvarla come PDF o SVG, o con meno disegni.")
        .arg(shapes)
        .arg(kTikzMostShapes);
}

// A row's equations as TeX's mathematics after its values: fractions as
// \frac, powers as ^.
static QByteArray equationsOf(const lesson::Plot &entry, const LegendContent &content)
{
    QByteArray out;
    for (const RowEquation &e : rowEquations(entry, content))
        out += "\\quad $" + e.latex.toUtf8() + "$";
    return out;
}

QByteArray tikzPicture(const Source &source, double widthCentimetres, QString *refusal)
{
    const std::optional<std::vector<VectorLayer>> drawn = figureLayers(source);
    if (!drawn)
        return {};
    const QSizeF area = source.size;
    if (area.isEmpty() || !(widthCentimetres > 0.0))
        return {};
    // Dots that coincide at the figure's resolution written once; a figure
    // that still has more shapes than TeX holds refused.
    const std::vector<VectorLayer> merged = mergedDots(*drawn);
    const std::vector<VectorLayer> *layers = &merged;
    if (const std::size_t shapes = tikzShapes(merged); shapes > kTikzMostShapes) {
        if (refusal)
            *refusal = tikzRefusal(shapes);
        return {};
    }
    // Centimetres from the top left corner, y running down as on the
    // drawing area: the figure's logical pixels scaled. Four places are a
    // micrometre, well within what TeX keeps of a length.
    const double unit = widthCentimetres / area.width();
    const auto cm = [&](double pixels, int decimals = 4) { return number(pixels * unit, decimals); };
    const auto point = [&](const QPointF &p) { return '(' + cm(p.x()) + ',' + cm(p.y()) + ')'; };

    // The overlay laid out for type of the worksheet's size: TeX's points
    // in the area's logical pixels. The picture grows where the legend
    // goes below the drawing.
    const Overlay &overlay = source.overlay;
    const double pixelsPerPoint = 2.54 / 72.27 / unit * kTypeScale;
    Medium medium = paperMedium(pixelsPerPoint);
    medium.smallestType = kLegendFloorPoints / kLegendPoints;
    const Composition layout = compose(area, overlay, medium, Ink{source.picture, source.background});
    const double heightCentimetres = layout.size.height() * unit;

    Colours colours;
    QByteArray body;
    body += "\\useasboundingbox (0,0) rectangle " + point(QPointF(layout.size.width(), layout.size.height())) + ";\n";
    body += "\\begin{scope}\n\\clip (0,0) rectangle " + point(QPointF(area.width(), area.height())) + ";\n";
    // A figure past what TikZ's own paths hold in TeX's memory has its dots
    // written as PDF's path, which holds some three times as many.
    const bool asLiteral = tikzShapes(*layers) > kTikzPathShapes;
    std::size_t shapes = 0;
    const std::size_t total = std::max<std::size_t>(1, [&] {
        std::size_t n = 0;
        for (const VectorLayer &l : *layers)
            n += l.points.size();
        return n;
    }());
    for (const VectorLayer &layer : *layers) {
        const QByteArray colour = colours.nameOf(layer.colour);
        const bool dots = layer.kind == VectorLayer::Kind::Dots;
        const std::size_t step = dots ? 1 : 2;
        for (std::size_t first = 0; first < layer.points.size(); first += kShapesPerPath * step) {
            if (source.progress && !source.progress->step(0.5 + 0.4 * double(shapes) / double(total)))
                return {};
            const std::size_t end = std::min(layer.points.size(), first + kShapesPerPath * step);
            if (dots && asLiteral) {
                // The dots as PDF's own path, handed to the driver as it
                // is: zero-length strokes with round caps, in whole tenths
                // of a point from the picture's origin. A dot then takes
                // TeX a fourth of the memory a path of TikZ's takes.
                const auto tenths = [&](double pixels) {
                    return QByteArray::number(std::lround(pixels * unit * kTenthsPerCentimetre));
                };
                body += "\\csname pgfsys@invoke\\endcsname{q 0.1 0 0 0.1 0 0 cm " + rgb(layer.colour) + " RG "
                        + number(layer.penWidth * unit * kTenthsPerCentimetre, 2) + " w 1 J";
                for (std::size_t i = first; i < end; ++i) {
                    const QByteArray at = tenths(layer.points[i].x()) + ' ' + tenths(-layer.points[i].y());
                    body += ' ' + at + " m " + at + " l";
                }
                body += " S Q}\n";
                shapes += end - first;
                continue;
            }
            body += "\\draw[" + colour + ",line width=" + cm(layer.penWidth, 5) + "cm,line cap=round]";
            for (std::size_t i = first; i < end; i += step) {
                body += ' ' + point(layer.points[i]);
                body += dots ? QByteArray(" -- ++(0.0001,0)") : " -- " + point(layer.points[i + 1]);
            }
            body += ";\n";
            shapes += end - first;
        }
    }
    body += "\\end{scope}\n";


    // The scene's axes with their scale: lines, ticks, the numbers beside
    // them and the names at the ends.
    if (layout.scaledAxes) {
        const QByteArray colour = colours.nameOf(kScaleColour);
        for (const ScaledAxis &axis : layout.scaledAxes->axes) {
            if (axis.line.length() <= 0.0)
                continue;
            body += "\\draw[" + colour + ",line width=0.4pt] " + point(axis.line.p1()) + " -- " + point(axis.line.p2())
                    + ";\n";
            for (const ScaleTick &tick : axis.ticks) {
                body += "\\node[font=" + fontSize(kNotePoints, kNotePoints * 1.2) + "\\sffamily,inner sep=0pt] at "
                        + point(tick.textBox.center()) + " {" + latexText(tick.text) + "};\n";
                body += "\\fill[" + colour + "] " + point(tick.at) + " circle (0.6pt);\n";
            }
        }
        if (!layout.axes) {
            for (const ScaledAxis &axis : layout.scaledAxes->axes) {
                body += "\\node[fill=white,inner sep=1pt,rounded corners=1pt,font="
                        + fontSize(kNamePoints, kNamePoints * 1.2) + "\\itshape] at " + point(axis.nameBox.center())
                        + " {" + latexText(axis.name) + "};\n";
            }
        }
    }

    // The model's axes as thin arrows from the origin's image, their names
    // beyond the tips.
    if (layout.axes) {
        const QByteArray colour = colours.nameOf(kArrowColour);
        for (const AxisMark &mark : *layout.axes) {
            if (mark.arrow.length() <= 0.0)
                continue;
            body += "\\draw[" + colour + ",line width=0.4pt,-latex] " + point(mark.arrow.p1()) + " -- "
                    + point(mark.arrow.p2()) + ";\n";
        }
        for (const AxisMark &mark : *layout.axes) {
            body += "\\node[fill=white,inner sep=1pt,rounded corners=1pt,font="
                    + fontSize(kNamePoints, kNamePoints * 1.2) + "\\itshape] at " + point(mark.nameBox.center()) + " {"
                    + latexText(mark.name) + "};\n";
        }
    }

    // The legend in its box where the composition puts it: every row, and
    // the line about the base figures; its type smaller where it is too
    // wide for the drawing.
    if (!layout.legendBox.isNull()) {
        const QRectF box = layout.legendBox;
        const LegendRows &rows = layout.legendRows;
        const double type = layout.legendPixelsPerPoint / pixelsPerPoint;
        const double legendPpp = layout.legendPixelsPerPoint;
        // One line a row, as far apart as the window's rows.
        const double line = legendRowHeight(legendPpp) / legendPpp * kTypeScale * type;
        const QByteArray note = "{" + fontSize(kNotePoints * type, line) + "\\itshape ";
        QByteArrayList lines;
        // A note and a row on their lines where the rows break, the row's
        // further lines beside no swatch.
        const auto noteOf = [&](const QString &text) {
            for (const QString &l : legendNoteLines(text, rows, legendPpp))
                lines << note + latexText(l) + "}";
        };
        if (rows.saysEarlier())
            noteOf(earlierRowsText(rows.first));
        for (std::size_t i = rows.first; i < rows.first + rows.count && i < overlay.entries.size(); ++i) {
            const lesson::Plot &entry = overlay.entries[i];
            const std::optional<QRgb> swatch = swatchColour(entry);
            const QByteArray side = number(kSwatchPoints * type);
            const QByteArray square = "\\rule{" + side + "pt}{" + side + "pt}";
            const QByteArray gap = "\\hspace*{" + number(kSwatchGapPoints * type) + "pt}";
            // The values as text, the equations as TeX's mathematics after
            // them.
            LegendRows values = rows;
            values.content.equations = false;
            QStringList parts = legendRowLines(entry, values, legendPpp);
            for (qsizetype k = 0; k < parts.size(); ++k) {
                const QByteArray lead = swatch && k == 0 ? "\\textcolor{" + colours.nameOf(paperColour(*swatch)) + "}{"
                                                               + square + "}"
                                                         : "\\hspace*{" + side + "pt}";
                lines << lead + gap + latexText(parts[k])
                             + (k + 1 == parts.size() ? equationsOf(entry, rows.content) : QByteArray());
            }
        }
        if (rows.note)
            noteOf(legendNoteText(rows.content));
        // Its box drawn by TeX round TeX's text, in the window's corner.
        const QByteArray padding = number(4.5 * kTypeScale * type) + "pt";
        body += "\\node[anchor=south east,draw=gray,fill=white,inner sep=" + padding
                + ",align=left,font=" + fontSize(kLegendPoints * type, line) + "\\sffamily] at "
                + point(box.bottomRight()) + " {" + lines.join("\\\\\n") + "};\n";
    }

    // The section's readout in the drawing's top right corner, as every
    // figure shows it.
    if (!overlay.section.isEmpty()) {
        const QRectF box = sectionReadoutBox(overlay.section, {}, QRectF(QPointF(), area), pixelsPerPoint);
        const double line = legendRowHeight(pixelsPerPoint) / pixelsPerPoint * kTypeScale;
        QByteArrayList lines;
        for (const QString &text : overlay.section)
            lines << latexText(text);
        body += "\\node[anchor=north east,draw=" + colours.nameOf(paperColour(render::kSectionOutlineColour))
                + ",fill=white,inner sep=" + number(4.5 * kTypeScale)
                + "pt,align=left,font=" + fontSize(kLegendPoints, line) + "\\sffamily] at " + point(box.topRight())
                + " {" + lines.join("\\\\\n") + "};\n";
    }

    QByteArray tex;
    tex += QByteArray("% ") + common::kProgramTitle + ": figura TikZ di " + number(widthCentimetres) + " cm x "
           + number(heightCentimetres) + " cm.\n";
    tex += "% Si include in un documento LaTeX che carica tikz (\\usepackage{tikz}) con \\input{nome del file}.\n";
    tex += "\\begin{tikzpicture}[x=1cm,y=-1cm]\n";
    tex += colours.definitions();
    tex += body;
    // No space after the picture where the worksheet puts it.
    tex += "\\end{tikzpicture}%\n";
    return tex;
}

} // namespace output

#include "output/export.h"

#include <QCoreApplication>

#include "numbers/numbertext.h"
#include "output/composition.h"
#include "output/pageunits.h"
#include "output/paper.h"
#include "output/sectionreadout.h"
#include "typefaces/typefaces.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The figure on an A4 page: the plan of its pages (title, frame, legend
// rows continued on pages of their own, the ratio line), painting a page,
// and printing.
namespace output {

namespace {

// The ratios the plots were scaled with, in order, each once.
QString ratioLine(Entries entries)
{
    QStringList ratios;
    for (const lesson::Plot &e : entries) {
        const QString text = numbers::numberToText(e.ratio);
        if (!ratios.contains(text))
            ratios << text;
    }
    if (ratios.isEmpty())
        return {};
    return QCoreApplication::translate("Export", "Rapporto altezza/larghezza dello schermo (Incr): %1")
        .arg(ratios.join(QStringLiteral("; ")));
}

const double kPageGap = 10.0;

// The figure's scale on a page: the frame over the drawing area.
double figureScale(const PagePlan &plan, const Source &source)
{
    return source.size.isEmpty() ? 1.0 : plan.figure.width() / source.size.width();
}

// The scaled axes moved by the offset.
ScaledAxes moved(ScaledAxes axes, const QPointF &by)
{
    for (ScaledAxis &a : axes.axes) {
        a.line.translate(by);
        a.nameBox.translate(by);
        for (ScaleTick &t : a.ticks) {
            t.at += by;
            t.textBox.translate(by);
        }
    }
    return axes;
}

// The marks moved by the offset.
std::array<AxisMark, 3> moved(std::array<AxisMark, 3> marks, const QPointF &by)
{
    for (AxisMark &m : marks) {
        m.arrow.translate(by);
        m.nameBox.translate(by);
    }
    return marks;
}

} // namespace

Composition composePage(const Source &source, const QSizeF &frame, double pageWidth)
{
    Overlay overlay = source.overlay;
    overlay.showLegend = true;
    // The axes as they stand on the drawing area, scaled with it.
    if (overlay.axes && !source.size.isEmpty()) {
        const double scale = frame.width() / source.size.width();
        overlay.axes->origin *= scale;
        for (QPointF &end : overlay.axes->ends)
            end *= scale;
    }
    Medium medium = paperMedium(kPagePixelsPerPoint);
    // The names at their page size, whatever the figure's scale.
    medium.namesPixelsPerPoint = kPageNamePoints / 14.0 * kPagePixelsPerPoint;
    medium.legendBelow = true;
    medium.legendRoom = pageWidth;
    return compose(frame, overlay, medium);
}

std::vector<PagePlan> pagesOf(const QRectF &page, const Source &source)
{
    const QFontMetricsF titleMetrics(sized(typefaces::Typeface::MsSansSerif, 16.0, kPagePixelsPerPoint, true));
    const QFontMetricsF textMetrics(sized(typefaces::Typeface::MsSansSerif, 9.0, kPagePixelsPerPoint));
    const Entries entries = source.overlay.entries;

    std::vector<PagePlan> pages(1);
    PagePlan &first = pages.front();
    first.title = QRectF(page.left(), page.top(), page.width(), titleMetrics.lineSpacing());
    double top = first.title.bottom() + kPageGap;

    // The figure, fitted into its share of the page: one scale both ways
    // keeps the user scale's proportions.
    const QRectF room(page.left(), top, page.width(), std::max(1.0, kFigureShare * (page.bottom() - top)));
    if (!source.size.isEmpty()) {
        double scale = std::min(room.width() / source.size.width(), room.height() / source.size.height());
        // Narrower where the user asked for it.
        if (source.figureWidth > 0)
            scale = std::min(scale, source.figureWidth / source.size.width());
        const QSizeF fitted = source.size * scale;
        first.figure = QRectF(QPointF(room.left() + (room.width() - fitted.width()) / 2.0, room.top()), fitted);
        top = first.figure.bottom() + kPageGap;
    }

    // The names over the frame and the legend's rows, as every way out
    // composes them.
    const Composition c = composePage(source, first.figure.size(), page.width());
    if (c.axes && !first.figure.isNull()) {
        first.axes = moved(*c.axes, first.figure.topLeft());
        first.namesPixelsPerPoint = c.pixelsPerPoint;
    }
    if (c.scaledAxes && !first.figure.isNull()) {
        first.scaledAxes = moved(*c.scaledAxes, first.figure.topLeft());
        first.namesPixelsPerPoint = c.pixelsPerPoint;
    }

    // Under it the legend's rows, as many as the page takes, then on pages
    // of their own; the ratio line after the last row.
    const QString ratios = ratioLine(entries);
    const double ratioHeight = ratios.isEmpty() ? 0.0 : textMetrics.lineSpacing();
    // The rows whole: their type smaller where one is wider than the page,
    // then broken onto further lines.
    const double ppp = c.legendPixelsPerPoint;
    const double wrap = c.legendRows.wrap;
    const LegendContent content = c.legendRows.content;
    const double legendWide = c.legendBox.width();
    std::size_t next = 0;
    PagePlan *current = &first;
    while (next < entries.size()) {
        const double room = page.bottom() - top;
        // The rows that fit with the note, and the ratio line if they are
        // the last.
        std::size_t n = 0;
        const auto height = [&](std::size_t count, bool last) {
            return legendHeight(entries, {next, count, last, false, wrap, content}, ppp)
                   + (last ? kPageGap + ratioHeight : 0.0);
        };
        while (next + n < entries.size()) {
            const bool last = next + n + 1 == entries.size();
            if (height(n + 1, last) > room)
                break;
            ++n;
        }
        if (n == 0 && current == &first && top > page.top()) {
            // Not even one row under the figure: the legend starts on the
            // next page.
        } else {
            n = std::max<std::size_t>(n, 1); // a page too short for a row still takes one
            const bool last = next + n == entries.size();
            current->rows = {next, n, last, false, wrap, content};
            current->legendPixelsPerPoint = ppp;
            current->legend = QRectF(page.left(), top, legendWide, legendHeight(entries, current->rows, ppp));
            top = current->legend.bottom() + kPageGap;
            next += n;
        }
        if (next < entries.size()) {
            pages.emplace_back();
            current = &pages.back();
            top = page.top();
        }
    }
    if (!ratios.isEmpty()) {
        current->ratioText = ratios;
        current->ratio = QRectF(page.left(), top, page.width(), ratioHeight);
    }
    return pages;
}

void paintPage(QPainter &painter, const QRectF &, const Source &source, const PagePlan &plan)
{
    painter.save();
    const QFont titleFont = sized(typefaces::Typeface::MsSansSerif, 16.0, kPagePixelsPerPoint, true);
    const QFont textFont = sized(typefaces::Typeface::MsSansSerif, 9.0, kPagePixelsPerPoint);

    if (!plan.title.isNull()) {
        painter.setPen(Qt::black);
        painter.setFont(titleFont);
        painter.drawText(QPointF(plan.title.left(), plan.title.top() + QFontMetricsF(titleFont).ascent()), title());
    }
    if (!plan.figure.isNull()) {
        const double scale = figureScale(plan, source);
        painter.save();
        painter.translate(plan.figure.topLeft());
        painter.scale(scale, scale);
        // The names come with the page's composition, over it.
        Source drawing = source;
        drawing.overlay.showAxisNames = false;
        drawing.overlay.showScaledAxes = false;
        paintFigure(painter, drawing);
        painter.restore();
        if (plan.scaledAxes)
            paintScaledAxes(painter, *plan.scaledAxes, plan.namesPixelsPerPoint);
        if (plan.axes)
            paintAxes(painter, *plan.axes, plan.namesPixelsPerPoint);
        paintSectionReadout(painter,
                            sectionReadoutBox(source.overlay.section, source.overlay.sectionShape, plan.figure,
                                              kPagePixelsPerPoint),
                            source.overlay.section, source.overlay.sectionShape, kPagePixelsPerPoint);
        painter.setPen(QPen(QColor(128, 128, 128), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(plan.figure);
    }
    if (!plan.legend.isNull())
        paintLegend(painter, plan.legend, source.overlay.entries, plan.rows,
                    plan.legendPixelsPerPoint > 0.0 ? plan.legendPixelsPerPoint : kPagePixelsPerPoint,
                    /*onPaper=*/true);
    if (!plan.ratio.isNull()) {
        painter.setFont(textFont);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(plan.ratio.left(), plan.ratio.top() + QFontMetricsF(textFont).ascent()),
                         plan.ratioText);
    }
    painter.restore();
}

double figureWidthOnPage(const Source &source)
{
    if (source.size.isEmpty())
        return 0.0;
    const QRectF page(QPointF(), pageLayout().paintRect(QPageLayout::Inch).size() * kPageUnitsPerInch);
    Source fitted = source;
    fitted.figureWidth = 0.0;
    return pagesOf(page, fitted).front().figure.width() / kPageUnitsPerInch * 2.54;
}

QPageLayout pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

bool printPage(QPagedPaintDevice &device, const Source &source)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Laid out at 96 units an inch, whatever the device's resolution; the
    // painter starts at the top left corner inside the margins.
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double scale = device.logicalDpiX() / kPageUnitsPerInch;
    const QRectF page(QPointF(), QSizeF(paint.size()) / scale);
    const std::vector<PagePlan> pages = pagesOf(page, source);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page, source, pages[i]);
        painter.restore();
    }
    return painter.end();
}

} // namespace output

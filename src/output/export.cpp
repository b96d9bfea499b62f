#include "output/export.h"

#include "common/programinfo.h"
#include "files/checkeddevice.h"
#include "files/savefile.h"
#include "numbers/numbertext.h"
#include "output/composition.h"
#include "output/tikz.h"
#include "output/vectordrawing.h"
#include "render/plotdrawing.h"
#include "output/paper.h"
#include "typefaces/typefaces.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace output {

namespace {

// A page is laid out in units of 1/96 inch, the type in points.
constexpr double kPageUnitsPerInch = 96.0;
constexpr double kPagePixelsPerPoint = kPageUnitsPerInch / 72.0;

QString title()
{
    return QString::fromUtf8(common::kProgramTitle);
}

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
    return QStringLiteral("Rapporto altezza/larghezza dello schermo (Incr): %1").arg(ratios.join(QStringLiteral("; ")));
}

// Paints the figure's shapes. False when the progress said to stop.
bool paintPlots(QPainter &painter, const Source &source)
{
    const std::optional<std::vector<VectorLayer>> layers = figureLayers(source);
    if (!layers)
        return false;
    paintLayers(painter, *layers);
    return !source.progress || source.progress->step(0.9);
}

} // namespace

std::optional<std::vector<VectorLayer>> figureLayers(const Source &source)
{
    const auto step = [&](double done) { return !source.progress || source.progress->step(done); };
    VectorDrawing drawing(source.size, source.foreground);
    const std::size_t count = source.plots.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Drawing the plots takes about half of the time, writing the rest.
        if (i % 16 == 0 && !step(0.5 * double(i) / double(count)))
            return std::nullopt;
        render::drawPlot(drawing, source.plots[i]);
    }
    std::vector<VectorLayer> layers = drawing.layers();
    for (VectorLayer &layer : layers)
        layer.colour = paperColour(layer.colour);
    if (!step(0.5))
        return std::nullopt;
    return layers;
}

bool hasVectors(const Source &)
{
    return true;
}

Composition composeFigure(const Source &source, const Medium &medium)
{
    return compose(source.size, source.overlay, medium, Ink{source.picture, source.background});
}

Composition composeImage(const Source &source, int width)
{
    // The type as many image pixels high as the window's, whatever the
    // image's width.
    Medium medium = paperMedium(source.pixelsPerPoint, /*screenImage=*/true);
    const double dpr = source.picture.isNull() ? 1.0 : source.picture.devicePixelRatio();
    if (width > 0 && !source.size.isEmpty())
        medium.pixelsPerPoint *= dpr / (width / source.size.width());
    return composeFigure(source, medium);
}

Composition composeOnPaper(const Source &source, double widthCentimetres)
{
    // Type of its size in points on paper, the drawing that wide.
    Medium medium = paperMedium(source.pixelsPerPoint);
    if (widthCentimetres > 0 && !source.size.isEmpty())
        medium.pixelsPerPoint = 2.54 / 72.0 / (widthCentimetres / source.size.width());
    return composeFigure(source, medium);
}

QImage image(const Source &source)
{
    QImage drawing = onPaper(source.picture, source.background);
    if (!source.overlay.showsAnything())
        return drawing;
    const Composition c = composeImage(source, 0);
    const qreal dpr = drawing.devicePixelRatio();
    QImage result = drawing;
    if (c.size != source.size) {
        // Grown to hold the legend: the drawing at its top left corner.
        result = QImage(int(std::ceil(c.size.width() * dpr)), int(std::ceil(c.size.height() * dpr)),
                        QImage::Format_RGB32);
        result.setDevicePixelRatio(dpr);
        result.fill(QColor::fromRgb(kPaper));
        QPainter copy(&result);
        copy.drawImage(QPointF(), drawing);
    }
    QPainter painter(&result);
    paintComposition(painter, c, source.overlay, /*onPaper=*/true);
    return result;
}

void paintFigure(QPainter &painter, const Source &source, double namesPixelsPerPoint)
{
    const QRectF area(QPointF(), source.size);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(kPaper));
    if (!paintPlots(painter, source)) {
        painter.restore();
        return;
    }
    if (source.overlay.showAxisNames && source.overlay.axes) {
        const double ppp = namesPixelsPerPoint > 0.0 ? namesPixelsPerPoint : source.pixelsPerPoint;
        if (const auto marks = layoutAxes(source.size, *source.overlay.axes, ppp))
            paintAxes(painter, *marks, ppp);
    }
    painter.restore();
}

namespace {

const double kPageGap = 10.0;

// The figure's scale on a page: the frame over the drawing area.
double figureScale(const PagePlan &plan, const Source &source)
{
    return source.size.isEmpty() ? 1.0 : plan.figure.width() / source.size.width();
}

} // namespace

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

    // Under it the legend's rows, as many as the page takes, then on pages
    // of their own; the ratio line after the last row.
    const QString ratios = ratioLine(entries);
    const double ratioHeight = ratios.isEmpty() ? 0.0 : textMetrics.lineSpacing();
    // The rows whole: their type smaller where one is wider than the page.
    const double ppp = entries.empty() ? kPagePixelsPerPoint
                                       : fittedLegendType(entries, kPagePixelsPerPoint, page.width(),
                                                          paperMedium(kPagePixelsPerPoint).smallestType);
    const double legendWide = entries.empty() ? 0.0 : std::min(page.width(), legendWidth(entries, ppp));
    std::size_t next = 0;
    PagePlan *current = &first;
    while (next < entries.size()) {
        const double room = page.bottom() - top;
        // The rows that fit with the note, and the ratio line if they are
        // the last.
        std::size_t n = 0;
        const auto height = [&](std::size_t count, bool last) {
            return legendHeight(entries, {next, count, last, false}, ppp) + (last ? kPageGap + ratioHeight : 0.0);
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
            current->rows = {next, n, last, false};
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
        // The names at their page size, whatever the figure's scale.
        paintFigure(painter, source, kPageNamePoints / 14.0 * kPagePixelsPerPoint / scale);
        painter.restore();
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

namespace {

constexpr int kHundredthsOfMillimetrePerInch = 2540;

// The figure on its own, in its logical pixels: the drawing, the axis names
// and the legend in its corner where they are shown.
void paintAlone(QPainter &painter, const Source &source, const Composition &c)
{
    painter.fillRect(QRectF(QPointF(), c.size), QColor::fromRgb(kPaper));
    Source drawing = source;
    drawing.overlay.showAxisNames = false;
    paintFigure(painter, drawing);
    paintComposition(painter, c, source.overlay, /*onPaper=*/true);
}

QString failed(const QString &reason)
{
    return QStringLiteral("L'immagine non è stata salvata: %1").arg(reason);
}

QString cannotDraw()
{
    return QStringLiteral("il file non si può aprire per disegnarvi la figura.");
}

// The image at the width asked for, in device pixels: the figure drawn
// again at the ratio that gives that width, so that dots and lines keep
// their proportions; at the window's width, the window's pixels.
QImage imageAtWidth(const Source &source, int width)
{
    if (width <= 0 || width == source.picture.width() || source.size.isEmpty())
        return image(source);
    // The drawing that wide; the figure grown where the legend needs it.
    const double ratio = width / source.size.width();
    const Composition c = composeImage(source, width);
    QImage result(std::max(1, int(std::lround(c.size.width() * ratio))),
                  std::max(1, int(std::lround(c.size.height() * ratio))), QImage::Format_RGB32);
    result.fill(QColor::fromRgb(kPaper));
    {
        // Scaled by the painter, not by the image's ratio: below one device
        // pixel a logical pixel Qt's raster painter draws nothing.
        QPainter painter(&result);
        painter.scale(ratio, ratio);
        // Drawn on paper already; the axis names come with the legend, over it.
        Source drawing = source;
        drawing.overlay.showAxisNames = false;
        paintFigure(painter, drawing);
        paintComposition(painter, c, source.overlay, /*onPaper=*/true);
    }
    // The ratio the image states, for its resolution.
    result.setDevicePixelRatio(ratio);
    return result;
}

bool writeImage(QIODevice &device, const Source &source, const SaveOptions &options)
{
    QImage picture = imageAtWidth(source, options.widthPixels);
    const int dpm = dotsPerMetre(picture.devicePixelRatio(), source.logicalDpi);
    picture.setDotsPerMeterX(dpm);
    picture.setDotsPerMeterY(dpm);
    QImageWriter writer(&device, options.imageFormat.isEmpty() ? QByteArray("png") : options.imageFormat);
    return writer.write(picture);
}

bool writeSvg(QIODevice &device, const Source &source, const SaveOptions &options)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setTitle(title());
    const double widthCentimetres = source.paperSize               ? source.paperSize->width() / 10.0
                                    : options.widthCentimetres > 0 ? options.widthCentimetres
                                                                   : source.size.width() / kPageUnitsPerInch * 2.54;
    const Composition c = composeOnPaper(source, widthCentimetres);
    // The picture's size in pixels of 1/96 inch, the width asked for giving
    // the scale; the drawing itself in the window's logical pixels.
    if (source.paperSize) {
        // Its width and height in hundredths of a millimetre, the drawing
        // as wide as the paper size says.
        svg.setResolution(kHundredthsOfMillimetrePerInch);
        const double scale = source.paperSize->width() / source.size.width();
        svg.setSize(c.size.width() == source.size.width() && c.size.height() == source.size.height()
                        ? (*source.paperSize * 100.0).toSize()
                        : (c.size * scale * 100.0).toSize());
    } else {
        QSizeF size = c.size;
        if (options.widthCentimetres > 0 && source.size.width() > 0)
            size *= options.widthCentimetres / 2.54 * kPageUnitsPerInch / source.size.width();
        svg.setSize(size.toSize());
        svg.setResolution(int(kPageUnitsPerInch));
    }
    svg.setViewBox(QRectF(QPointF(), c.size));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paintAlone(painter, source, c);
    return painter.end();
}

bool writePdf(QIODevice &device, const Source &source, const SaveOptions &options, const QPageLayout &layout,
              int resolution)
{
    QPdfWriter pdf(&device);
    pdf.setTitle(title());
    pdf.setCreator(title());
    if (source.paperSize) {
        // A page of the figure's own size, holding it as the SVG picture does.
        const Composition c = composeOnPaper(source, source.paperSize->width() / 10.0);
        const QSizeF paper = c.size == source.size ? *source.paperSize
                                                   : c.size * (source.paperSize->width() / source.size.width());
        pdf.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        const double scale = pdf.width() / c.size.width();
        painter.scale(scale, scale);
        paintAlone(painter, source, c);
        return painter.end();
    }
    pdf.setPageLayout(layout);
    if (resolution > 0)
        pdf.setResolution(resolution);
    Source onPage = source;
    onPage.figureWidth = options.widthCentimetres / 2.54 * kPageUnitsPerInch;
    return printPage(pdf, onPage);
}

QString writeTo(QIODevice &device, Format format, const Source &source, const SaveOptions &options,
                const QPageLayout &layout, int resolution)
{
    files::CheckedDevice checked(device);
    if (!checked.isOpen())
        return cannotDraw();
    bool drawn = false;
    switch (format) {
    case Format::Png:
        drawn = writeImage(checked, source, options);
        break;
    case Format::Svg:
        drawn = writeSvg(checked, source, options);
        break;
    case Format::Pdf:
        drawn = writePdf(checked, source, options, layout, resolution);
        break;
    case Format::Tikz: {
        double width = source.paperSize ? source.paperSize->width() / 10.0 : kTikzDefaultWidthCentimetres;
        if (options.widthCentimetres > 0)
            width = options.widthCentimetres;
        QString refusal;
        const QByteArray text = tikzPicture(source, width, &refusal);
        if (!refusal.isEmpty())
            return refusal;
        drawn = !text.isEmpty() && checked.write(text) == text.size();
        break;
    }
    }
    if (checked.failed())
        return files::writeFailedReason();
    if (!drawn)
        return checked.pos() == 0 ? cannotDraw() : files::writeFailedReason();
    return {};
}

QString saveTo(const QString &path, Format format, const Source &source, const SaveOptions &options,
               const QPageLayout &layout, int resolution)
{
    if (source.progress && !source.progress->step(0.0))
        return {};
    const files::Outcome saved = files::saveFile(path, [&](QIODevice &device) {
        const QString error = writeTo(device, format, source, options, layout, resolution);
        // Stopped: the old file stays as it was.
        if (source.progress && !source.progress->step(1.0))
            return files::Outcome::stopped();
        return error.isEmpty() ? files::Outcome::done() : files::Outcome::failed(error);
    });
    return saved.isFailed() ? failed(saved.reason) : QString();
}

} // namespace

QStringList otherImageSuffixes()
{
    QStringList suffixes;
    for (const QByteArray &f : QImageWriter::supportedImageFormats()) {
        const QString s = QString::fromLatin1(f).toLower();
        if (s != QLatin1String("png") && s != QLatin1String("svg") && s != QLatin1String("svgz")
            && s != QLatin1String("pdf") && !suffixes.contains(s))
            suffixes << s;
    }
    return suffixes;
}

int dotsPerMetre(double devicePixelRatio, double logicalDpi)
{
    return int(std::lround(devicePixelRatio * logicalDpi / 0.0254));
}

QString write(QIODevice &device, Format format, const Source &source, const SaveOptions &options)
{
    return writeTo(device, format, source, options, pageLayout(), 0);
}

QString save(const QString &path, Format format, const Source &source, const SaveOptions &options)
{
    return saveTo(path, format, source, options, pageLayout(), 0);
}

QString savePage(const QString &path, const QPageLayout &layout, int resolution, const Source &source)
{
    return saveTo(path, Format::Pdf, source, {}, layout, resolution);
}

} // namespace output

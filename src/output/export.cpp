#include "output/export.h"

#include "common/programinfo.h"
#include "numbers/numbertext.h"
#include "output/vectordrawing.h"
#include "render/plotdrawing.h"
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
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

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

// Draws the plots again, as the window drew them, onto a surface that keeps
// them as shapes, and paints those. False when the progress said to stop.
bool paintPlots(QPainter &painter, const Source &source)
{
    const auto step = [&](double done) { return !source.progress || source.progress->step(done); };
    VectorDrawing drawing(source.size, source.foreground);
    const std::size_t count = source.plots.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Drawing the plots takes about half of the time, painting the rest.
        if (i % 16 == 0 && !step(0.5 * double(i) / double(count)))
            return false;
        render::drawPlot(drawing, source.plots[i]);
    }
    const std::vector<VectorLayer> layers = drawing.layers();
    if (!step(0.5))
        return false;
    paintLayers(painter, layers);
    return step(0.9);
}

} // namespace

bool hasVectors(const Source &)
{
    return true;
}

QString suffix(Format format)
{
    switch (format) {
    case Format::Png:
        return QStringLiteral("png");
    case Format::Svg:
        return QStringLiteral("svg");
    case Format::Pdf:
        return QStringLiteral("pdf");
    }
    return {};
}

Format formatOfSuffix(const QString &text)
{
    const QString s = text.toLower();
    if (s == QLatin1String("svg"))
        return Format::Svg;
    if (s == QLatin1String("pdf"))
        return Format::Pdf;
    return Format::Png;
}

QImage image(const Source &source)
{
    QImage result = source.picture.convertToFormat(QImage::Format_RGB32);
    result.setDevicePixelRatio(source.picture.devicePixelRatio());
    if (source.overlay.showsAnything()) {
        QPainter painter(&result);
        paintOverlay(painter, source.size, source.overlay, source.pixelsPerPoint);
    }
    return result;
}

void paintFigure(QPainter &painter, const Source &source)
{
    const QRectF area(QPointF(), source.size);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(source.background));
    if (!paintPlots(painter, source)) {
        painter.restore();
        return;
    }
    if (source.overlay.showAxisNames && source.overlay.axes)
        paintAxisNames(painter, source.size, *source.overlay.axes, source.pixelsPerPoint);
    painter.restore();
}

void paintPage(QPainter &painter, const QRectF &page, const Source &source)
{
    painter.save();
    const QFont titleFont = sized(typefaces::Typeface::MsSansSerif, 16.0, kPagePixelsPerPoint, true);
    const QFont textFont = sized(typefaces::Typeface::MsSansSerif, 9.0, kPagePixelsPerPoint);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF textMetrics(textFont);
    const double gap = 10.0;

    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QPointF(page.left(), page.top() + titleMetrics.ascent()), title());
    double top = page.top() + titleMetrics.lineSpacing() + gap;

    // Beneath the figure: the legend, then the ratio line.
    const QSizeF legend = legendSize(source.overlay.entries, kPagePixelsPerPoint);
    const QString ratios = ratioLine(source.overlay.entries);
    const double below = (legend.isEmpty() ? 0.0 : legend.height() + gap)
        + (ratios.isEmpty() ? 0.0 : textMetrics.lineSpacing() + gap);
    const QRectF room(page.left(), top, page.width(), std::max(1.0, page.bottom() - top - below));

    // The figure, fitted: one scale both ways keeps the user scale's
    // proportions.
    if (!source.size.isEmpty()) {
        const double scale = std::min(room.width() / source.size.width(), room.height() / source.size.height());
        const QSizeF fitted = source.size * scale;
        painter.save();
        painter.translate(room.left() + (room.width() - fitted.width()) / 2.0, room.top());
        painter.scale(scale, scale);
        paintFigure(painter, source);
        painter.restore();
        painter.setPen(QPen(QColor(128, 128, 128), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(room.left() + (room.width() - fitted.width()) / 2.0, room.top()), fitted));
        top = room.top() + fitted.height() + gap;
    }

    if (!legend.isEmpty()) {
        paintLegend(painter, QRectF(QPointF(page.left(), top), legend), source.overlay.entries, kPagePixelsPerPoint);
        top += legend.height() + gap;
    }
    if (!ratios.isEmpty()) {
        painter.setFont(textFont);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(page.left(), top + textMetrics.ascent()), ratios);
    }
    painter.restore();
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
    painter.scale(scale, scale);
    paintPage(painter, QRectF(QPointF(), QSizeF(paint.size()) / scale), source);
    return painter.end();
}

namespace {

QString cannotOpen(const QString &path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (info.isDir())
        return QStringLiteral("«%1» è una cartella: scegliere il nome di un file.").arg(QDir::toNativeSeparators(path));
    if (!folder.exists())
        return QStringLiteral("la cartella «%1» non esiste.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir() || !folder.isWritable())
        return QStringLiteral("non si può scrivere nella cartella «%1».").arg(QDir::toNativeSeparators(folder.filePath()));
    return QStringLiteral("non si può creare il file «%1».").arg(QDir::toNativeSeparators(path));
}

constexpr int kHundredthsOfMillimetrePerInch = 2540;

// The figure on its own, in its logical pixels: the drawing, the axis names
// and the legend in its corner where they are shown.
void paintAlone(QPainter &painter, const Source &source)
{
    paintFigure(painter, source);
    if (source.overlay.showLegend) {
        const QRectF box = legendRect(source.size, source.overlay.entries, source.pixelsPerPoint);
        if (!box.isNull())
            paintLegend(painter, box, source.overlay.entries, source.pixelsPerPoint);
    }
}

QString failed(const QString &reason)
{
    return QStringLiteral("L'immagine non è stata salvata: %1").arg(reason);
}

} // namespace

QString save(const QString &path, Format format, const Source &source)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(cannotOpen(path));

    bool written = false;
    switch (format) {
    case Format::Png: {
        QImageWriter writer(&file, "png");
        written = writer.write(image(source));
        break;
    }
    case Format::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setTitle(title());
        if (source.paperSize) {
            // Its width and height in hundredths of a millimetre.
            svg.setResolution(kHundredthsOfMillimetrePerInch);
            svg.setSize((*source.paperSize * 100.0).toSize());
        } else {
            svg.setSize(source.size.toSize());
            svg.setResolution(96);
        }
        svg.setViewBox(QRectF(QPointF(), source.size));
        QPainter painter;
        written = painter.begin(&svg);
        if (written) {
            paintAlone(painter, source);
            written = painter.end();
        }
        break;
    }
    case Format::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setTitle(title());
        pdf.setCreator(title());
        if (source.paperSize) {
            pdf.setPageLayout(QPageLayout(QPageSize(*source.paperSize, QPageSize::Millimeter, QString(),
                                                    QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF()));
            QPainter painter;
            written = painter.begin(&pdf);
            if (written) {
                const double scale = pdf.width() / source.size.width();
                painter.scale(scale, scale);
                paintAlone(painter, source);
                written = painter.end();
            }
        } else {
            pdf.setPageLayout(pageLayout());
            written = printPage(pdf, source);
        }
        break;
    }
    }
    if (source.progress && !source.progress->step(1.0)) {
        // Stopped: the old file stays as it was.
        file.cancelWriting();
        return {};
    }
    if (!written || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return failed(QStringLiteral("errore di scrittura (il disco potrebbe essere pieno)."));
    }
    if (!file.commit())
        return failed(QStringLiteral("errore di scrittura (il disco potrebbe essere pieno)."));
    return {};
}

} // namespace output

#include "output/export.h"

#include <QCoreApplication>

#include "files/checkeddevice.h"
#include "files/savefile.h"
#include "output/composition.h"
#include "output/pageunits.h"
#include "output/paper.h"
#include "output/tikz.h"
#include "output/vectordrawing.h"

#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

// The figure written: an image, an SVG picture, a PDF figure or page, a
// TikZ picture, to a device or saved to a file through the one save
// routine.
namespace output {

namespace {

constexpr int kHundredthsOfMillimetrePerInch = 2540;

// The figure on its own, in its logical pixels: the drawing, the axis names
// and the legend in its corner where they are shown.
void paintAlone(QPainter &painter, const Source &source, const Composition &c)
{
    painter.fillRect(QRectF(QPointF(), c.size), QColor::fromRgb(kPaper));
    Source drawing = source;
    drawing.overlay.showAxisNames = false;
    drawing.overlay.showScaledAxes = false;
    paintFigure(painter, drawing);
    paintComposition(painter, c, source.overlay, /*onPaper=*/true);
}

QString failed(const QString &reason)
{
    return QCoreApplication::translate("Export", "L'immagine non è stata salvata: %1").arg(reason);
}

QString cannotDraw()
{
    return QCoreApplication::translate("Export", "il file non si può aprire per disegnarvi la figura.");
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
        drawing.overlay.showScaledAxes = false;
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

/*
 * Turns a set of plots and an animation plan into a saved file. save checks the plan, then takes
 * one of three paths by format: imageFrames followed by the animation layer's encoder, writePdf,
 * or texDocument. Each path goes through the frames in order, asks lesson::framePlots for the
 * plots of that frame and draws them on one reused FrameDrawing, whose Source the output layer
 * turns into pixels, a page or TikZ. Progress is told before each frame and once after the last; a
 * step that says to stop ends the work, and save then returns an empty text.
 */
#include "motion/motion.h"

#include "common/programinfo.h"
#include "files/savefile.h"
#include "output/composition.h"
#include "output/paper.h"
#include "output/tikz.h"
#include "render/plotdrawing.h"
#include "surface/surfacewidget.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace motion {

namespace {

// Vector frames are laid out as the window would be at 96 dpi, as the
// command line's vector figures are.
constexpr double kLayoutPixelsPerCentimetre = 96.0 / 2.54;

QString failed(const QString &reason)
{
    return QStringLiteral("L'animazione non è stata salvata: %1").arg(reason);
}

// The progress from a to b of the whole for a part that goes 0 to 1.
animation::Progress part(const animation::Progress *whole, double a, double b)
{
    // The lambda keeps the pointer, not a copy of the Progress, so whole must outlive the part.
    // With a = 0.4 and b = 1.0, a part that is half done reports 0.7 of the whole.
    return animation::Progress([whole, a, b](double done) { return animation::step(whole, a + (b - a) * done); });
}

QSize vectorSize(const Look &look)
{
    // 12 cm is 453.5 pixels, rounded to 454; the default ratio then gives a height of 290. The
    // height comes from the rounded width, and neither side falls below 1.
    const int width = std::max(1, int(std::lround(look.centimetres * kLayoutPixelsPerCentimetre)));
    return {width, std::max(1, int(std::lround(look.ratio * width)))};
}

QSize imageSize(const Look &look)
{
    // The default 707 pixels give a height of 452.
    return {std::max(1, look.widthPixels), std::max(1, int(std::lround(look.ratio * look.widthPixels)))};
}

// A vector frame's figure with its size on paper.
output::Source onPaper(output::Source source, const Look &look)
{
    // The height follows the pixel size rather than look.ratio, so both directions share one
    // scale: 454 by 290 pixels at 12 cm become 120 by 76.7 mm.
    const double millimetres = look.centimetres * 10.0;
    source.paperSize = QSizeF(millimetres, millimetres * source.size.height() / source.size.width());
    return source;
}

// One page a frame, each the figure alone as a PDF figure of the command
// line is: the drawing, the axis names and the legend where shown.
files::Outcome writePdf(QIODevice &device, std::span<const lesson::Plot> plots, const lesson::AnimationPlan &plan,
                        const Look &look, const animation::Progress *progress)
{
    FrameDrawing drawing(vectorSize(look), look.options);
    QPdfWriter pdf(&device);
    pdf.setTitle(QString::fromUtf8(common::kProgramTitle));
    pdf.setCreator(QString::fromUtf8(common::kProgramTitle));
    QPainter painter;
    for (int i = 0; i < plan.frames; ++i) {
        // i / frames never reaches 1 inside the loop; the full 1.0 is told only after the painter
        // has ended.
        if (!animation::step(progress, double(i) / plan.frames))
            return files::Outcome::stopped();
        // The Source made from these plots only refers to them, so they are kept in a local that
        // lasts until the frame is painted.
        const std::vector<lesson::Plot> framed = lesson::framePlots(plots, plan, i);
        const output::Source source = onPaper(drawing.draw(framed), look);
        const output::Composition c = output::composeOnPaper(source, look.centimetres);
        // The composition may be taller than the drawing when the legend stands below it, so each
        // page has its own size. At 120 mm for 454 pixels, a composition of 454 by 330 gives a
        // page of 120 by 87.2 mm.
        const QSizeF paper = c.size * (source.paperSize->width() / source.size.width());
        const QPageLayout layout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait, QMarginsF());
        // QPdfWriter takes a layout for the page about to start: the first must be set before the
        // painter begins, later ones before newPage. The other way round, a page would get the
        // size of the frame before it.
        if (i == 0) {
            pdf.setPageLayout(layout);
            if (!painter.begin(&pdf))
                return files::Outcome::failed(QStringLiteral("il file non si può aprire per disegnarvi la figura."));
        } else {
            pdf.setPageLayout(layout);
            pdf.newPage();
        }
        // One painter serves all the pages, so without the reset each frame's scale would multiply
        // the last one's.
        painter.resetTransform();
        // The page has no margins, so the writer's width is the whole page and this maps the
        // composition's units onto it.
        const double scale = pdf.width() / c.size.width();
        painter.scale(scale, scale);
        painter.fillRect(QRectF(QPointF(), c.size), QColor::fromRgb(output::kPaper));
        // The copy asks for no axis names because paintComposition paints the composition's axes
        // just after; it still gets the unchanged overlay.
        output::Source figure = source;
        figure.overlay.showAxisNames = false;
        output::paintFigure(painter, figure);
        output::paintComposition(painter, c, source.overlay, /*onPaper=*/true);
    }
    painter.end();
    if (!animation::step(progress, 1.0))
        return files::Outcome::stopped();
    return files::Outcome::done();
}

// The formats the animation layer encodes, as it names them; nothing for
// the vector ones written here.
std::optional<animation::Format> encodedFormat(Format format)
{
    // There is no default case, so a compiler that checks enum switches can point here when a
    // format is added.
    switch (format) {
    case Format::Gif:
        return animation::Format::Gif;
    case Format::WebM:
        return animation::Format::WebM;
    case Format::Mp4:
        return animation::Format::Mp4;
    case Format::Pdf:
    case Format::Tex:
        break;
    }
    return std::nullopt;
}

} // namespace

QString suffix(Format format)
{
    if (const std::optional<animation::Format> encoded = encodedFormat(format))
        return animation::suffix(*encoded);
    return format == Format::Pdf ? QStringLiteral("pdf") : QStringLiteral("tex");
}

std::optional<Format> formatOfSuffix(const QString &text)
{
    // Comparing with suffix itself keeps the two directions in step. "PDF" matches, but ".pdf"
    // does not: the caller removes the dot.
    for (const Format f : {Format::Gif, Format::WebM, Format::Mp4, Format::Pdf, Format::Tex}) {
        if (text.compare(suffix(f), Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

QString suffixList()
{
    // Written by hand, so a new format has to be added here as well as to the loop in
    // formatOfSuffix.
    return QStringLiteral(".gif, .webm, .mp4, .pdf o .tex");
}

bool isVector(Format format)
{
    return format == Format::Pdf || format == Format::Tex;
}

FrameDrawing::FrameDrawing(QSize size, const lesson::Options &options)
    : m_drawing(std::make_unique<surface::SurfaceWidget>(/*persistent=*/true))
    , m_options(options)
{
    m_drawing->resize(size);
    m_drawing->Clear();
}

// Defined here because the header only declares SurfaceWidget, and unique_ptr needs the complete
// type to delete it.
FrameDrawing::~FrameDrawing() = default;

output::Source FrameDrawing::draw(std::span<const lesson::Plot> plots)
{
    surface::SurfaceWidget &s = *m_drawing;
    // The widget is kept from frame to frame, so the previous frame's drawing has to go first.
    s.Clear();
    for (const lesson::Plot &plot : plots)
        render::drawPlot(s, plot);
    output::Source source;
    source.plots = plots;
    source.picture = s.picture();
    source.size = QSizeF(s.size());
    source.background = s.background();
    source.foreground = s.foreground();
    // The overlay is worked out for source.size, which must therefore be set before this.
    source.overlay = output::overlayOf(plots, m_options.showLegend, m_options.showAxisNames, source.size);
    source.pixelsPerPoint = 96.0 / 72.0;
    return source;
}

QImage FrameDrawing::image(std::span<const lesson::Plot> plots)
{
    return output::image(draw(plots));
}

std::optional<std::vector<animation::Frame>> imageFrames(std::span<const lesson::Plot> plots,
                                                         const lesson::AnimationPlan &plan, QSize size,
                                                         const lesson::Options &options,
                                                         const animation::Progress *progress)
{
    FrameDrawing drawing(size, options);
    std::vector<animation::Frame> frames;
    // A negative count cast to size_t would ask for an enormous reserve.
    frames.reserve(size_t(std::max(0, plan.frames)));
    for (int i = 0; i < plan.frames; ++i) {
        if (!animation::step(progress, double(i) / plan.frames))
            return std::nullopt;
        const std::vector<lesson::Plot> framed = lesson::framePlots(plots, plan, i);
        frames.push_back({drawing.image(framed), lesson::frameSeconds(plan)});
    }
    if (!animation::step(progress, 1.0))
        return std::nullopt;
    // The legend's rows may grow with the value: every frame takes the
    // largest's size, on paper, its figure where it stands.
    QSize largest;
    // Width and height are taken separately, so the result may match no single frame: 707 by 470
    // and 720 by 452 give 720 by 470.
    for (const animation::Frame &f : frames)
        largest = largest.expandedTo(f.image.size());
    for (animation::Frame &f : frames) {
        if (f.image.size() == largest)
            continue;
        QImage grown(largest, QImage::Format_RGB32);
        grown.fill(QColor::fromRgb(output::kPaper));
        QPainter painter(&grown);
        QImage own = f.image;
        // At a ratio of 1 on both images the pixels are copied one for one; at 2 the frame would
        // be drawn at half its size. f.image keeps its own ratio, which is given to the grown
        // image only after painting.
        own.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(), own);
        painter.end();
        grown.setDevicePixelRatio(f.image.devicePixelRatio());
        f.image = grown;
    }
    return frames;
}

QByteArray texDocument(std::span<const lesson::Plot> plots, const lesson::AnimationPlan &plan, const Look &look,
                       const animation::Progress *progress, QString *refusal)
{
    FrameDrawing drawing(vectorSize(look), look.options);
    // 50 frames in 2 seconds give 25. The plan is not checked here; save does that before calling.
    const double fps = plan.frames / plan.seconds;
    QByteArray tex;
    tex += QByteArray("% ") + common::kProgramTitle + ": animazione di " + QByteArray::number(plan.frames)
           + " fotogrammi in " + QByteArray::number(plan.seconds, 'g', 6) + " s per il pacchetto animate.\n";
    tex += "% Si compila con pdflatex; il PDF si guarda in un lettore che esegue JavaScript.\n";
    tex += "\\documentclass{standalone}\n\\usepackage{tikz}\n\\usepackage{animate}\n\\begin{document}\n";
    tex += "\\begin{animateinline}[controls,loop]{" + QByteArray::number(fps, 'g', 6) + "}\n";
    for (int i = 0; i < plan.frames; ++i) {
        if (!animation::step(progress, double(i) / plan.frames))
            return {};
        // \newframe separates frames, so three frames have two of them.
        if (i > 0)
            tex += "\\newframe\n";
        const std::vector<lesson::Plot> framed = lesson::framePlots(plots, plan, i);
        // An empty picture drops the whole document, and the reason, if given, reaches the caller
        // through refusal. That is how save tells a refusal from a stop, which leaves refusal
        // untouched.
        const QByteArray picture = output::tikzPicture(onPaper(drawing.draw(framed), look), look.centimetres, refusal);
        if (picture.isEmpty())
            return {};
        tex += picture;
    }
    tex += "\\end{animateinline}\n\\end{document}\n";
    if (!animation::step(progress, 1.0))
        return {};
    return tex;
}

QString save(const QString &path, Format format, std::span<const lesson::Plot> plots, const lesson::AnimationPlan &plan,
             const Look &look, const animation::Progress *progress)
{
    // Checked before any drawing or opening of a file, since the functions below divide by the
    // plan's numbers.
    if (const QString problem = lesson::problemOf(plan); !problem.isEmpty())
        return failed(problem + QLatin1Char('.'));
    switch (format) {
    case Format::Gif:
    case Format::WebM:
    case Format::Mp4: {
        // Drawing the frames, then encoding them.
        const animation::Progress drawingPart = part(progress, 0.0, 0.4);
        const std::optional<std::vector<animation::Frame>> frames = imageFrames(plots, plan, imageSize(look),
                                                                                look.options, &drawingPart);
        if (!frames)
            return {};
        // Encoding takes over at 0.4, where drawing ended, so the caller sees one continuous run
        // from 0 to 1. Both parts are locals that outlive the calls using them.
        const animation::Progress encoding = part(progress, 0.4, 1.0);
        // encodedFormat has a value for each of the three formats that lead here.
        return animation::save(path, *encodedFormat(format), *frames, &encoding);
    }
    case Format::Pdf: {
        const files::Outcome saved = files::saveFile(path, [&](QIODevice &device) {
            return writePdf(device, plots, plan, look, progress);
        });
        // A stopped outcome is not a failed one, so it gives the same empty text as success.
        return saved.isFailed() ? failed(saved.reason) : QString();
    }
    case Format::Tex: {
        QString refusal;
        // The whole document is built in memory before saveFile is called, so a stop or a refusal
        // comes before the path is touched.
        const QByteArray tex = texDocument(plots, plan, look, progress, &refusal);
        if (tex.isEmpty())
            return refusal.isEmpty() ? QString() : failed(refusal);
        const files::Outcome saved = files::saveFile(path, [&](QIODevice &device) {
            device.write(tex);
            return files::Outcome::done();
        });
        return saved.isFailed() ? failed(saved.reason) : QString();
    }
    }
    // Reached only by a value outside the enumerators, as each case returns.
    return {};
}

} // namespace motion

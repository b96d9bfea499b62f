#pragma once

#include "animation/animation.h"
#include "lesson/lesson.h"
#include "lesson/plot.h"
#include "lesson/values.h"
#include "output/export.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace surface {
class SurfaceWidget;
}

// An animation of the lesson as it leaves the program, from the plot window
// and from the command line alike: each frame is the lesson's plots at the
// frame's value (lesson::framePlots), drawn by render::drawPlot on a
// drawing that is never shown and composed by the output layer as the
// window's own exports are, then saved as an animated GIF, a video, a PDF
// of one page a frame, or a LaTeX document of TikZ frames for the animate
// package.
namespace motion {

enum class Format { Gif, WebM, Mp4, Pdf, Tex };

// "gif", "webm", "mp4", "pdf", "tex", and the format of a suffix in any
// case (none for another); the list for a message: ".gif, .webm, .mp4,
// .pdf o .tex".
QString suffix(Format format);
std::optional<Format> formatOfSuffix(const QString &suffix);
QString suffixList();
// Whether the frames are vectors (PDF, TeX) rather than pixels.
bool isVector(Format format);

// How the frames look.
struct Look
{
    // An image frame's drawing area in pixels (GIF, video); a vector frame
    // is laid out at 96 logical pixels an inch, `centimetres` across, as
    // high as the ratio makes it.
    int widthPixels = 707;
    double centimetres = 12.0;
    // The drawing's height to its width.
    double ratio = 6780.0 / 10605.0;
    lesson::Options options;
};

// A drawing that is never shown, at one size, where each frame's plots
// are drawn in turn.
class FrameDrawing
{
public:
    // size: the drawing area in logical pixels.
    explicit FrameDrawing(QSize size, const lesson::Options &options = {});
    ~FrameDrawing();
    FrameDrawing(const FrameDrawing &) = delete;
    FrameDrawing &operator=(const FrameDrawing &) = delete;

    // The plots drawn afresh, and the figure they make, as an export takes
    // it; it refers to the plots, which must outlive it.
    output::Source draw(std::span<const lesson::Plot> plots);
    // The figure as an image, on paper, as "Copia immagine" makes it.
    QImage image(std::span<const lesson::Plot> plots);

private:
    std::unique_ptr<surface::SurfaceWidget> m_drawing;
    lesson::Options m_options;
};

// The image frames of the plan over the plots, each with its time. None
// when the progress said to stop (it is told 0 to 1 over the frames).
std::optional<std::vector<animation::Frame>> imageFrames(std::span<const lesson::Plot> plots,
                                                         const lesson::AnimationPlan &plan, QSize size,
                                                         const lesson::Options &options,
                                                         const animation::Progress *progress = nullptr);

// The LaTeX document of the frames: the tikz and animate packages, one
// tikzpicture a frame in an animateinline at the plan's frame rate, with
// its controls, looping. Empty when the progress said to stop; refusal
// says why a frame cannot be written as TikZ.
QByteArray texDocument(std::span<const lesson::Plot> plots, const lesson::AnimationPlan &plan, const Look &look,
                       const animation::Progress *progress = nullptr, QString *refusal = nullptr);

// Saves the animation at the path through files::saveFile: the file is
// replaced whole, or left exactly as it was when the save fails or the
// progress stops it. An empty text when saved or stopped, else the message
// for the user, "L'animazione non è stata salvata: " and the reason.
QString save(const QString &path, Format format, std::span<const lesson::Plot> plots, const lesson::AnimationPlan &plan,
             const Look &look, const animation::Progress *progress = nullptr);

} // namespace motion

#pragma once

#include "lesson/lessonfile.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QScreen;
namespace lesson {
class Lesson;
}
namespace surface {
class SurfaceWidget;
}

// "Presenta la lezione": the lesson full screen, one step at a time, as the
// class sees it on a projector. Each step adds its plot over the steps
// before it, as the plot window piles them up, or shows it alone, as the
// lesson says; over the drawing the lesson's title, under it the step's
// caption and "3 / 7", in type of at least a thirtieth of the screen's
// height, the legend at that scale. Every plot is drawn with the screen
// ratio the calibration set, in a drawing area of the plot window's
// proportions, so a circle is as round as there. It reads the lesson as it
// was when opened and changes nothing in it.
namespace presentation {

class PresentationWindow : public QWidget
{
    Q_OBJECT
public:
    // drawingAspect: the height to width of the drawing area (the plot
    // window's); 0 for the lesson's screen ratio.
    PresentationWindow(const lesson::Lesson &lesson, double drawingAspect = 0.0, QWidget *parent = nullptr);
    ~PresentationWindow() override;

    // Full screen on the screen, at the first step.
    void showOn(QScreen *screen);

    // The step shown, from 0; -1 for a lesson without plots.
    int step() const { return m_step; }
    int stepCount() const { return int(m_lesson.plots.size()); }
    void showStep(int step);

    // The texts shown: the title, the step's caption and "3 / 7".
    QString titleText() const { return m_lesson.title; }
    QString captionText() const;
    QString counterText() const;
    // The plots drawn for the step, in the order drawn.
    const std::vector<lesson::Plot> &shownPlots() const { return m_shown; }

    // The type's height in pixels: a thirtieth of the window's height or
    // more.
    int typePixels() const;
    // Where the drawing stands in the window.
    QRectF drawingArea() const;

    // The dots drawn thicker, for a large room (+, and - back; the context
    // menu's "Punti più spessi").
    bool thickerDots() const { return m_thicker; }
    void setThickerDots(bool thicker);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Bands
    {
        QRectF title;
        QRectF caption;
        QRectF counter;
        QRectF drawing;
    };
    Bands bands() const;
    void draw();

    lesson::LessonFile m_lesson;
    double m_ratio;
    double m_aspect;
    int m_step = -1;
    bool m_thicker = false;
    std::vector<lesson::Plot> m_shown;
    std::unique_ptr<surface::SurfaceWidget> m_drawing;
};

} // namespace presentation

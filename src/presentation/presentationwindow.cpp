/*
 * Shows a copy of the lesson step by step, in two stages. A new step, a resize or a change of dot
 * thickness runs draw(), which fills m_shown and renders those plots into m_drawing, a surface
 * used only for its picture. paintEvent then copies that picture and adds title, legend, caption
 * and counter. Both stages take their layout from bands(), which depends on the window size and
 * the current caption, so draw() must run again whenever either changes.
 */
#include "presentation/presentationwindow.h"

#include "lesson/lesson.h"
#include "output/composition.h"
#include "output/overlay.h"
#include "presentation/steps.h"
#include "presentation/thickerdots.h"
#include "render/plotdrawing.h"
#include "surface/surfacewidget.h"
#include "typefaces/typefaces.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace presentation {

namespace {

// The legend's type in points (output/overlay.cpp): the presentation's
// type is that size on the screen.
constexpr double kLegendPoints = 9.0;
// How much thicker the thicker dots are.
constexpr int kThickerFactor = 2;

// The 12 points only serve to obtain the font; setPixelSize replaces them.
QFont typeOf(int pixels, bool bold = false)
{
    QFont font = typefaces::font(typefaces::Typeface::MsSansSerif, 12.0, bold, false);
    font.setPixelSize(pixels);
    return font;
}

// Shared by the measuring in bands() and the painting in paintEvent: with different flags a text
// could wrap to more lines than the room kept for it.
constexpr int kWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;

} // namespace

PresentationWindow::PresentationWindow(const lesson::Lesson &lesson, double drawingAspect, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_lesson(lesson::lessonFileOf(lesson))
    , m_ratio(lesson.ratio())
    , m_aspect(drawingAspect > 0.0 ? drawingAspect : lesson.ratio())
    , m_drawing(std::make_unique<surface::SurfaceWidget>(/*persistent=*/true))
{
    // Closing deletes the window, so it must be created with new and not be used through a kept
    // pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Presenta la lezione"));
    setFocusPolicy(Qt::StrongFocus);
    // Drawn with the ratio of this screen's calibration, whatever the file
    // was made with.
    for (lesson::Plot &plot : m_lesson.plots)
        plot.ratio = m_ratio;
    m_step = m_lesson.plots.empty() ? -1 : 0;
    // The window takes the drawing's own background, so no edge shows between the picture and the
    // bands around it.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(m_drawing->background()));
    setPalette(p);
    setAutoFillBackground(true);
}

// Defined here, where SurfaceWidget is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
PresentationWindow::~PresentationWindow() = default;

void PresentationWindow::showOn(QScreen *screen)
{
    if (screen) {
        setScreen(screen);
        // Set before showStep, so that the first drawing is already laid out for the screen's
        // size.
        setGeometry(screen->geometry());
    }
    showStep(stepAfter(Move::First, 0, stepCount()));
    showFullScreen();
    activateWindow();
    setFocus();
}

void PresentationWindow::showStep(int step)
{
    // Move::None just brings the step into range: with 7 plots, 9 becomes 6 and -3 becomes 0;
    // without plots the result is -1. The indexing in captionText and draw relies on this.
    m_step = stepAfter(Move::None, step, stepCount());
    draw();
    update();
}

QString PresentationWindow::captionText() const
{
    return m_step < 0 ? QString() : m_lesson.textOf(std::size_t(m_step)).caption;
}

QString PresentationWindow::counterText() const
{
    return presentation::counterText(m_step, stepCount());
}

int PresentationWindow::typePixels() const
{
    // A height of 1080 gives 36 pixels and 768 gives 26, rounded up from 25.6. The floor of 12
    // applies to windows lower than 360.
    return std::max(12, int(std::ceil(height() / 30.0)));
}

void PresentationWindow::setThickerDots(bool thicker)
{
    if (m_thicker == thicker)
        return;
    m_thicker = thicker;
    draw();
    update();
}

// Lays out from the outside in: title from the top, caption and counter from the bottom, and the
// drawing in what is left between them.
PresentationWindow::Bands PresentationWindow::bands() const
{
    Bands b;
    const int t = typePixels();
    const double margin = t * 0.6;
    const QRectF inner = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    double top = inner.top();
    if (!m_lesson.title.isEmpty()) {
        const QFontMetricsF title(typeOf(int(std::lround(t * 1.25)), true));
        const QRectF r = title.boundingRect(QRectF(inner.left(), top, inner.width(), inner.height() / 4), kWrap,
                                            m_lesson.title);
        // Only the measured height is kept; the full width lets paintEvent centre the title.
        b.title = QRectF(inner.left(), top, inner.width(), r.height());
        top = b.title.bottom() + margin;
    }
    const QFontMetricsF text(typeOf(t));
    // Measured on the last step's counter, not the current one, so the caption's width does not
    // shift from step to step.
    const QString counter = presentation::counterText(stepCount() - 1, stepCount());
    const double counterWidth = text.horizontalAdvance(counter + QStringLiteral("  "));
    const QRectF captionRoom(inner.left(), 0.0, inner.width() - counterWidth - margin, inner.height() / 3);
    // At least one line is kept, so the drawing has the same size for steps with an empty caption
    // and with a one-line one.
    const double captionHeight = std::max(text.height(),
                                          captionText().isEmpty()
                                              ? 0.0
                                              : text.boundingRect(captionRoom, kWrap, captionText()).height());
    // Placed from the bottom, so a longer caption grows upwards and makes the drawing's room
    // lower.
    b.caption = QRectF(inner.left(), inner.bottom() - captionHeight, captionRoom.width(), captionHeight);
    b.counter = QRectF(inner.right() - counterWidth, inner.bottom() - text.height(), counterWidth, text.height());
    // The minimum of 1 keeps the height positive when the texts fill a very small window.
    const QRectF room(inner.left(), top, inner.width(), std::max(1.0, b.caption.top() - margin - top));
    // The drawing as large as the room takes it, in the plot window's
    // proportions.
    double w = room.width();
    // Full width is tried first. In a room of 1600 by 800 with aspect 0.75 the height would be
    // 1200, so it becomes 800 and the width about 1067, centred with some 267 left on each side.
    double h = w * m_aspect;
    if (h > room.height()) {
        h = room.height();
        w = h / m_aspect;
    }
    b.drawing = QRectF(room.left() + (room.width() - w) / 2.0, room.top() + (room.height() - h) / 2.0, w, h);
    return b;
}

QRectF PresentationWindow::drawingArea() const
{
    return bands().drawing;
}

void PresentationWindow::draw()
{
    // Rebuilt from m_step each time, in step order, so later plots are drawn over earlier ones.
    // The overlay in paintEvent reads the same list.
    m_shown.clear();
    for (const int i : plotsShown(m_step, m_lesson.options.presentStepsAlone))
        m_shown.push_back(m_lesson.plots[std::size_t(i)]);
    const QRectF area = drawingArea();
    // The surface needs whole pixels, and at least one each way.
    m_drawing->resize(std::max(1, int(std::lround(area.width()))), std::max(1, int(std::lround(area.height()))));
    m_drawing->Clear();
    ThickerDots thicker(*m_drawing, kThickerFactor);
    // Both branches are references to the base type, so nothing is copied; the wrapper draws into
    // m_drawing as well.
    surface::Surface &on = m_thicker ? static_cast<surface::Surface &>(thicker) : *m_drawing;
    for (const lesson::Plot &plot : m_shown)
        render::drawPlot(on, plot);
}

void PresentationWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Bands b = bands();
    const int t = typePixels();
    painter.setPen(Qt::black);
    if (!b.title.isNull()) {
        painter.setFont(typeOf(int(std::lround(t * 1.25)), true));
        painter.drawText(b.title, kWrap | Qt::AlignHCenter | Qt::AlignTop, m_lesson.title);
    }
    const QImage picture = m_drawing->picture();
    // The target has the surface's whole-pixel size, not the band's fractional one, to match the
    // area the overlay is composed for below.
    painter.drawImage(QRectF(b.drawing.topLeft(), QSizeF(m_drawing->size())), picture);
    // The legend and the axis names over the drawing as the plot window
    // shows them, the legend's type the presentation's.
    const QSizeF area(m_drawing->size());
    const output::Overlay overlay = output::overlayOf(m_shown, m_lesson.options.showLegend,
                                                      m_lesson.options.showAxisNames, area);
    if (overlay.showsAnything()) {
        // Pixels per point: with type of 36 pixels this is 4, which brings the legend's 9 points
        // to 36 pixels.
        const double ppp = t / kLegendPoints;
        painter.save();
        painter.translate(b.drawing.topLeft());
        painter.setClipRect(QRectF(QPointF(), area));
        const output::Composition c = output::compose(area, overlay, output::windowMedium(ppp),
                                                      output::Ink{picture, m_drawing->background()});
        output::paintComposition(painter, c, overlay, false);
        // Undoes the shift and the clip, as the caption and counter are placed in window
        // coordinates.
        painter.restore();
    }
    painter.setPen(Qt::black);
    painter.setFont(typeOf(t));
    painter.drawText(b.caption, kWrap | Qt::AlignLeft | Qt::AlignBottom, captionText());
    painter.drawText(b.counter, Qt::AlignRight | Qt::AlignBottom, counterText());
}

void PresentationWindow::keyPressEvent(QKeyEvent *event)
{
    // + and - the thicker dots and the usual ones, as a room asks.
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) {
        // Checked before moveOfKey and whatever the modifiers, since + needs Shift on many
        // keyboards.
        setThickerDots(event->key() == Qt::Key_Plus);
        return;
    }
    const Move move = moveOfKey(event->key(), event->modifiers());
    if (move == Move::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Must be handled here: stepAfter would treat Leave as staying on the step.
    if (move == Move::Leave) {
        close();
        return;
    }
    showStep(stepAfter(move, m_step, stepCount()));
}

void PresentationWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        showStep(stepAfter(Move::Next, m_step, stepCount()));
        return;
    }
    QWidget::mousePressEvent(event);
}

void PresentationWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *thicker = menu.addAction(tr("Punti più spessi"));
    thicker->setCheckable(true);
    thicker->setChecked(m_thicker);
    // Shows the key that would switch the present state; once the menu is gone, keyPressEvent does
    // the work.
    thicker->setShortcut(m_thicker ? Qt::Key_Minus : Qt::Key_Plus);
    QAction *leave = menu.addAction(tr("Esci dalla presentazione"));
    leave->setShortcut(Qt::Key_Escape);
    QAction *chosen = menu.exec(event->globalPos());
    // The action has already toggled when exec returns, so isChecked is the new state. A dismissed
    // menu returns null and matches neither action.
    if (chosen == thicker)
        setThickerDots(thicker->isChecked());
    else if (chosen == leave)
        close();
}

void PresentationWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No update() is needed, as Qt repaints a widget after resizing it.
    draw();
}

} // namespace presentation

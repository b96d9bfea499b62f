#include "surface/surfacewidget.h"

#include "common/colours.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace surface {

namespace {

// The part of the window an expose shows again. Qt keeps the region for its
// own widgets' use; it reads it through a class of its own.
struct ExposedRegion : QExposeEvent
{
    static const QRegion &of(const QExposeEvent &event) { return event.*(&ExposedRegion::m_region); }
};

} // namespace

SurfaceWidget::SurfaceWidget(bool persistent, QWidget *parent)
    : QWidget(parent)
    , Surface(persistent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
    m_canvas.setBackground(background());
    if (parent)
        parent->window()->installEventFilter(this);
}

namespace {

// The usual scheme's button face.
constexpr QRgb kUsualButtonFace = 0xffefefef;

} // namespace

// The base figure is black, as the legend and the documents say, and the
// axes are black too: the foreground is black whatever the palette (the
// usual scheme's button text). The background is the palette's button face
// while black shows on it; a dark or inverse palette's face, where black
// would not, gives way to the usual scheme's light grey.
QRgb SurfaceWidget::foreground() const
{
    return common::kBlack;
}

QRgb SurfaceWidget::background() const
{
    const QRgb face = palette().color(QPalette::Active, QPalette::Button).rgb();
    // WCAG's least contrast for text, 4.5 to 1.
    return common::contrast(face, common::kBlack) >= 4.5 ? face : kUsualButtonFace;
}

void SurfaceWidget::ensureCanvas()
{
    if (m_redrawPending) {
        m_redrawPending = false;
        redraw(true);
        return;
    }
    m_givenBack = false;
    const qreal dpr = devicePixelRatioF();
    if (m_canvas.isNull() || !QRect(QPoint(), m_canvas.logicalSize()).contains(QRect(QPoint(), size()))) {
        m_canvas.resize(size(), dpr, true);
        m_afresh = false;
    } else if (m_canvas.devicePixelRatio() != dpr) {
        // Another screen: drawn again at its ratio by the window or where
        // the record holds the whole drawing, else the pixels scaled.
        if (m_redraw || (m_record.isComplete() && !m_record.isEmpty())) {
            redraw(false);
        } else {
            m_canvas.resize(size(), dpr, true);
            m_afresh = false;
        }
    }
    m_canvasFits = true;
}

bool SurfaceWidget::drawLater()
{
    if (m_painted || !m_redraw)
        return false;
    m_redrawPending = true;
    return true;
}

void SurfaceWidget::drawAnew()
{
    if (drawLater() || !m_redraw)
        return;
    Clear();
    m_redraw(*this);
}

KeptPictures::Geometry SurfaceWidget::geometryNow() const
{
    return {size(), m_canvas.deviceSize(), m_canvas.devicePixelRatio(), m_canvas.background()};
}

void SurfaceWidget::keepPicture(std::uint64_t key)
{
    // A drawing not made yet is kept once it is (drawnAnew).
    if (m_redrawPending || !m_afresh || m_turning || m_canvas.isNull() || !m_canvasFits
        || m_canvas.devicePixelRatio() != devicePixelRatioF())
        return;
    const KeptPictures::Geometry geometry = geometryNow();
    if (!m_kept.contains(key, geometry))
        m_kept.keep(key, geometry, m_canvas, m_drawnSize);
}

bool SurfaceWidget::showKeptPicture(std::uint64_t key)
{
    if (!m_painted || m_redrawPending || m_turning || m_canvas.isNull() || !m_canvasFits
        || m_canvas.devicePixelRatio() != devicePixelRatioF())
        return false;
    const KeptPictures::Picture kept = m_kept.find(key, geometryNow());
    if (!kept.pixels)
        return false;
    // What was drawn before and not yet handed on is repainted with the
    // tiles the picture changes.
    // Copied from this canvas's pixels: only the tiles written in since
    // can differ. Else every tile is compared.
    RasterCanvas::Tiles tiles = kept.generation == m_canvas.generation() ? m_canvas.writtenSince(kept.serial)
                                                                         : m_canvas.differingTiles(*kept.pixels);
    m_canvas.copyTiles(*kept.pixels, tiles);
    const RasterCanvas::Tiles before = m_canvas.takeDirtyTiles();
    if (before.size() == tiles.size()) {
        for (size_t i = 0; i < tiles.size(); ++i)
            tiles[i] |= before[i];
    }
    m_drawnSize = kept.drawnSize;
    m_afresh = true;
    const QRegion changed = m_canvas.regionOf(tiles);
    if (!changed.isEmpty())
        update(changed);
    return true;
}

void SurfaceWidget::setRedraw(std::function<void(Surface &)> redraw)
{
    m_redraw = std::move(redraw);
    if (m_redraw)
        m_record.clear();
}

void SurfaceWidget::redraw(bool atNewSize, bool repaint)
{
    QSize logical = size();
    if (atNewSize)
        m_record.setClientSize(QSizeF(logical));
    else
        logical = logical.expandedTo(m_canvas.logicalSize());
    m_canvas.resize(logical, devicePixelRatioF(), false);
    m_canvasFits = true;
    m_drawnSize = QSize();
    if (m_redraw)
        m_redraw(*this);
    else
        m_record.replay(m_canvas);
    m_afresh = true;
    m_canvas.takeDirty();
    if (repaint)
        update();
}

QImage SurfaceWidget::picture() const
{
    settle();
    const qreal dpr = m_canvas.devicePixelRatio();
    const QSize device(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    QImage image = m_canvas.image().copy(QRect(QPoint(), device));
    image.setDevicePixelRatio(dpr);
    return image;
}

QSize SurfaceWidget::drawingSize() const
{
    settle();
    return m_drawnSize.expandedTo(size()).boundedTo(m_canvas.isNull() ? size()
                                                                      : m_canvas.logicalSize().expandedTo(size()));
}

QImage SurfaceWidget::drawingPicture() const
{
    const QSize logical = drawingSize();
    if (logical == size())
        return picture();
    const qreal dpr = m_canvas.devicePixelRatio();
    const QSize device(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)));
    QImage image = m_canvas.image().copy(QRect(QPoint(), device));
    image.setDevicePixelRatio(dpr);
    return image;
}

void SurfaceWidget::dot(float x, float y, QRgb colour)
{
    ensureCanvasForDrawing();
    noteDrawing();
    m_canvas.dot(scale().toPixels(x, y), PenWidth(), colour);
    if (keepsRecord())
        m_record.dot(style(colour), x, y);
    requestUpdate();
}

void SurfaceWidget::PlotPoints(const DotAt *dots, std::size_t count, std::optional<QRgb> colour)
{
    if (count == 0)
        return;
    ensureCanvasForDrawing();
    noteDrawing();
    const QRgb c = colour.value_or(foreground());
    m_canvas.dots(dots, count, scale(), PenWidth(), c);
    if (keepsRecord())
        m_record.dots(style(c), dots, count);
    requestUpdate();
}

void SurfaceWidget::PlotPoint(float x, float y)
{
    dot(x, y, foreground());
}

void SurfaceWidget::PlotPoint(float x, float y, QRgb colour)
{
    dot(x, y, colour);
}

void SurfaceWidget::DrawLine(float x1, float y1, float x2, float y2, QRgb colour)
{
    ensureCanvasForDrawing();
    noteDrawing();
    const UserScale s = scale();
    m_canvas.line(s.toPixels(x1, y1), s.toPixels(x2, y2), PenWidth(), colour);
    if (keepsRecord())
        m_record.line(style(colour), x1, y1, x2, y2);
    requestUpdate();
}

void SurfaceWidget::Clear()
{
    ensureCanvasForDrawing();
    m_drawnSize = QSize();
    m_canvas.clear();
    m_afresh = true;
    if (keepsRecord())
        m_record.clear();
    requestUpdate();
}

void SurfaceWidget::requestUpdate()
{
    // A plot draws thousands of dots in one handler: the area they cover is
    // handed to the window once, when the handler is done.
    if (m_flushPending)
        return;
    m_flushPending = true;
    QMetaObject::invokeMethod(this, &SurfaceWidget::flushUpdate, Qt::QueuedConnection);
}

void SurfaceWidget::flushUpdate()
{
    m_flushPending = false;
    const QRegion dirty = m_canvas.takeDirty();
    if (!dirty.isEmpty())
        update(dirty);
}

void SurfaceWidget::beginTurn(std::function<void(Surface &)> drawUnder)
{
    ensureCanvas();
    m_afresh = false;
    // What was drawn before is shown as it stands.
    const QRegion dirty = m_canvas.takeDirty();
    if (!dirty.isEmpty())
        update(dirty);
    m_turning = true;
    m_drawUnder = std::move(drawUnder);
    holdUnder();
}

void SurfaceWidget::holdUnder()
{
    m_under = m_canvas.blankCopy();
    std::swap(m_canvas, m_under);
    m_drawUnder(*this);
    std::swap(m_canvas, m_under);
    m_under.takeDirtyTiles();
    // What the first frame must put back is found by comparing the two: the
    // figure where it was, and whatever else the window shows that a
    // drawing made now would not (a drawing from before a resize).
    m_turned = m_canvas.differingTiles(m_under);
}

void SurfaceWidget::drawTurn(const std::function<void(Surface &)> &drawFigure)
{
    if (!m_turning)
        return;
    ensureCanvasForDrawing();
    if (m_under.deviceSize() != m_canvas.deviceSize() || m_under.devicePixelRatio() != m_canvas.devicePixelRatio())
        holdUnder();
    RasterCanvas::Tiles before = m_turned;
    m_canvas.copyTiles(m_under, before);
    m_canvas.takeDirtyTiles();
    drawFigure(*this);
    m_turned = m_canvas.takeDirtyTiles();
    if (before.size() == m_turned.size()) {
        for (size_t i = 0; i < before.size(); ++i)
            before[i] |= m_turned[i];
    }
    update(m_canvas.regionOf(before));
}

void SurfaceWidget::endTurn()
{
    m_turning = false;
    m_drawUnder = nullptr;
    m_under = RasterCanvas();
    m_turned.clear();
}

void SurfaceWidget::resizeEvent(QResizeEvent *event)
{
    m_canvasFits = false;
    m_afresh = false;
    // Before the window is first shown it may be resized more than once
    // (shown, then maximised): a window that draws everything itself draws
    // once, at the size it is painted at.
    if (!m_painted && m_redraw)
        m_redrawPending = true;
    else if (!m_painted && !m_record.isEmpty() && m_record.isComplete())
        redraw(true);
    else
        ensureCanvas();
    QWidget::resizeEvent(event);
}

void SurfaceWidget::paintEvent(QPaintEvent *event)
{
    if (m_redrawPending) {
        // Painted now whole, not once more after this paint.
        m_redrawPending = false;
        redraw(true, false);
        if (!event->region().contains(rect()))
            update();
        QMetaObject::invokeMethod(this, &SurfaceWidget::drawnAnew, Qt::QueuedConnection);
    }
    ensureCanvas();
    if (!m_painted) {
        m_painted = true;
        // A surface that does not persist keeps nothing once shown, and
        // loses what a covering window hid: the window system tells which
        // part that was when it shows it again.
        if (!Persistent()) {
            m_record.stopKeeping();
            m_exposedGeometry = window()->geometry();
            if (QWindow *handle = window()->windowHandle())
                handle->installEventFilter(this);
        }
    }
    QPainter painter(this);
    m_canvas.paint(painter, event->region());
}

void SurfaceWidget::coveredWhole()
{
    if (Persistent() || m_canvas.isNull() || m_turning)
        return;
    m_afresh = false;
    // Nothing is left to show: the canvas's memory (a byte a device pixel,
    // 8 MiB on a window of 3840 x 2160) is given back, and the canvas made
    // anew, all background, when the window shows or draws again.
    m_canvas = RasterCanvas(background());
    m_canvasFits = false;
    m_givenBack = true;
    // Painted again when the window is shown again: its store is given
    // back too (FormBase::setCovered), and painting it now would only make
    // the canvas anew.
}

void SurfaceWidget::eraseExposed(const QRegion &windowRegion)
{
    const QRegion part = windowRegion.translated(-mapTo(window(), QPoint())) & rect();
    if (part.isEmpty() || m_canvas.isNull())
        return;
    m_afresh = false;
    m_canvas.clear(part);
    m_canvas.takeDirty();
    // Painted at once, before the window's store, which still holds the
    // drawing, is sent to the screen for the expose.
    repaint(part);
}

bool SurfaceWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == window()->windowHandle() && !Persistent() && m_painted
        && !m_turning) {
        const auto *expose = static_cast<const QExposeEvent *>(event);
        // Only a window that has been in front and is no longer the active
        // one can have been covered: the exposes that come while it first
        // opens, or while it is active, hide nothing. Nor does the expose
        // that answers a move or a resize of the window, or its coming to a
        // screen of another ratio.
        const QRect geometry = window()->geometry();
        const bool moved = geometry != m_exposedGeometry;
        m_exposedGeometry = geometry;
        if (window()->windowHandle()->isExposed() && m_wasActive && !window()->isActiveWindow() && !moved
            && m_canvas.devicePixelRatio() == devicePixelRatioF())
            eraseExposed(ExposedRegion::of(*expose));
        return false;
    }
    if (watched == window() && event->type() == QEvent::WindowActivate)
        m_wasActive = true;
    // A surface that does not persist loses its drawing when its window
    // stops being shown: minimised or hidden.
    if (!Persistent() && watched == window() && !m_canvas.isNull()) {
        const bool minimised = event->type() == QEvent::WindowStateChange && window()->isMinimized();
        if (minimised || event->type() == QEvent::Hide) {
            // Shown again, it opens anew: not in front until it is active.
            m_wasActive = false;
            m_afresh = false;
            m_canvas.clear();
            m_canvas.takeDirty();
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace surface

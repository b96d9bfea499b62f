#pragma once

#include "surface/drawingrecord.h"
#include "surface/keptpictures.h"
#include "surface/raster.h"
#include "surface/surface.h"
#include "surface/userscale.h"

#include <QWidget>

#include <cstdint>
#include <functional>

namespace surface {

// The drawing surface of a window: the whole client area, under the
// window's controls. Drawing goes into a backing image at the screen's
// device pixel ratio; painting only copies the exposed part of it.
class SurfaceWidget : public QWidget, public Surface
{
    Q_OBJECT
public:
    explicit SurfaceWidget(bool persistent, QWidget *parent = nullptr);

    void PlotPoint(float x, float y) override;
    void PlotPoint(float x, float y, QRgb colour) override;
    void PlotPoints(const DotAt *dots, std::size_t count, std::optional<QRgb> colour) override;
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override;
    void Clear() override;

    QRgb foreground() const;
    QRgb background() const;

    UserScale scale() const { return UserScale{UserWidth(), UserHeight(), QSizeF(size())}; }
    const RasterCanvas &canvas() const
    {
        settle();
        return m_canvas;
    }

    // What was drawn since the last clear, as operations: kept for as long
    // as the surface lives when it is persistent, else only until it is
    // first painted. The canvas holds the same picture as pixels.
    const DrawingRecord &record() const { return m_record; }

    // The drawing as the window shows it: the canvas cut to the surface's
    // size, at the screen's device pixel ratio.
    QImage picture() const;

    // The size the drawing spans in logical pixels: the surface's, or more
    // where it was drawn while the surface was larger (the window restored
    // after plotting maximised), and the drawing at that size.
    QSize drawingSize() const;
    QImage drawingPicture() const;

    // Where the window can draw everything again from what it keeps itself
    // (the plot window, from the lesson's plots), the surface keeps no
    // record of its own: whenever the drawing must be made anew, at the
    // size the window opens with or at another screen's ratio, it calls
    // this with itself, all background.
    void setRedraw(std::function<void(Surface &)> redraw);

    // One figure turned over the others, frame by frame. beginTurn holds
    // the picture the others make: drawUnder draws them on this surface,
    // its pixels going to a canvas kept aside; what the window shows does
    // not change. Each frame then puts back
    // what the figure covered in the frame before, draws it anew with
    // drawFigure, and repaints only those two areas. Nothing drawn while
    // turning is recorded: a turn ends with the drawing made again from
    // its values, or with the figure drawn where it was.
    void beginTurn(std::function<void(Surface &)> drawUnder);
    void drawTurn(const std::function<void(Surface &)> &drawFigure);
    void endTurn();
    bool isTurning() const { return m_turning; }

    // Another window covers the surface's window whole: a surface that does
    // not persist loses its drawing, which comes back only when the window
    // draws again.
    void coveredWhole();

    // A window that draws through setRedraw, asking for its whole drawing
    // before the surface was ever shown: nothing is drawn now, and the
    // drawing is made once, at the size the window is shown at, when it is
    // first painted or read. False, and nothing changes, once the surface
    // has been shown: the window draws now.
    bool drawLater();
    // The window's whole drawing made anew by its redraw function: cleared
    // and drawn now, or put off as drawLater does.
    void drawAnew();

    // Pictures of the window's whole drawing, kept to be put back in place
    // of drawing it again. The key names what the drawing was made from
    // (the window's plots); a picture is kept only where the canvas holds
    // the whole drawing made afresh at the surface's present size and ratio
    // since the last clear, and given back only at the same.
    void keepPicture(std::uint64_t key);
    // The picture kept under the key put back, only the tiles that differ
    // from what the canvas shows repainted: the same pixels as the window's
    // drawing made again. False, and nothing changed, where none is kept at
    // this size and ratio.
    bool showKeptPicture(std::uint64_t key);
    const KeptPictures &keptPictures() const { return m_kept; }

signals:
    // The drawing drawLater put off was made, at the first paint.
    void drawnAnew();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the canvas fit the widget; the drawing operations only look
    // again after a resize or a paint.
    void ensureCanvas();
    void ensureCanvasForDrawing()
    {
        if (!m_canvasFits || m_redrawPending)
            ensureCanvas();
    }
    // The drawing drawLater put off, made now.
    void settle() const
    {
        if (m_redrawPending || m_givenBack)
            const_cast<SurfaceWidget *>(this)->ensureCanvas();
    }
    KeptPictures::Geometry geometryNow() const;
    // Something is drawn at the surface's size now.
    void noteDrawing() { m_drawnSize = m_drawnSize.expandedTo(size()); }
    // Draws the record again (or has the window draw everything again) into
    // a canvas made anew, at the widget's size and ratio: what was drawn before the window first opened (a window
    // shown maximised gets its size from the window manager only after it
    // is shown), or after a move to a screen of another ratio.
    void redraw(bool atNewSize, bool repaint = true);
    // Whether the record is kept from now on.
    bool keepsRecord() const { return !m_redraw && (Persistent() || !m_painted) && !m_turning; }
    // Draws the picture under the turning figure into m_under.
    void holdUnder();
    DrawingRecord::Style style(QRgb colour) const { return {scale(), PenWidth(), colour}; }
    void flushUpdate();
    void dot(float x, float y, QRgb colour);
    void requestUpdate();
    // What a covering window hid on a surface that does not persist, shown
    // again: erased to the background.
    void eraseExposed(const QRegion &windowRegion);

    RasterCanvas m_canvas;
    DrawingRecord m_record;
    std::function<void(Surface &)> m_redraw;
    bool m_painted = false;
    QSize m_drawnSize; // the largest size drawn at since the last clear
    bool m_canvasFits = false;
    // The whole drawing is to be made when the surface is first painted.
    bool m_redrawPending = false;
    // The canvas holds only what was drawn since it was last cleared at the
    // surface's present size and ratio (or made anew, or a kept picture).
    bool m_afresh = false;
    // The canvas's memory was given back while the window was covered.
    bool m_givenBack = false;
    KeptPictures m_kept;
    bool m_flushPending = false;
    // The window's place and size when it was last shown again, and
    // whether it has been the active window.
    QRect m_exposedGeometry;
    bool m_wasActive = false;

    // While a figure turns: the picture under it, how to draw it, and the
    // tiles the figure covered in the last frame.
    bool m_turning = false;
    std::function<void(Surface &)> m_drawUnder;
    RasterCanvas m_under;
    RasterCanvas::Tiles m_turned;
};

} // namespace surface

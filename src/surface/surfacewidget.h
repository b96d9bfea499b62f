#pragma once

#include "surface/raster.h"
#include "surface/surface.h"
#include "surface/userscale.h"

#include <QWidget>

#include <vector>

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
    void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) override;
    void Clear() override;

    QRgb foreground() const;
    QRgb background() const;

    UserScale scale() const { return UserScale{UserWidth(), UserHeight(), QSizeF(size())}; }
    const RasterCanvas &canvas() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What was drawn before the surface was first painted, kept so that it
    // can be drawn again when the window opens at another size than the one
    // it had while drawing (a window shown maximised gets its size from the
    // window manager only after it is shown).
    struct EarlyOp
    {
        enum class Kind { Dot, Line } kind;
        float x1, y1, x2, y2;
        float userWidth, userHeight;
        int penWidth;
        QRgb colour;
    };
    static constexpr size_t kMaxEarlyOps = 200000;

    // Makes the canvas fit the widget; the drawing operations only look
    // again after a resize or a paint.
    void ensureCanvas();
    void ensureCanvasForDrawing()
    {
        if (!m_canvasFits)
            ensureCanvas();
    }
    void flushUpdate();
    void dot(float x, float y, QRgb colour);
    void record(const EarlyOp &op);
    void stopKeepingEarlyOps();
    void replay();
    void requestUpdate();

    RasterCanvas m_canvas;
    bool m_painted = false;
    std::vector<EarlyOp> m_early;
    bool m_canvasFits = false;
    bool m_flushPending = false;
};

} // namespace surface

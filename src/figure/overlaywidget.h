#pragma once

#include "figure/overlay.h"

#include <QWidget>

namespace figure {

// Shows the legend and the axis names over a window's drawing, above its
// drawing surface and below its controls. Clicks pass through it; it is
// hidden while it shows nothing, so the window is exactly as without it.
class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayWidget(QWidget *parent = nullptr);

    const Overlay &overlay() const { return m_overlay; }

    // A row for one more plot, and the axes it was drawn with.
    void addPlot(PlotEntry entry, const std::array<QLineF, 3> &axes);
    // No rows and no axes: the drawing was cleared.
    void clearPlots();
    // What is shown; the widget hides while it shows nothing.
    void setShown(bool legend, bool axisNames);

    // Type sizes in points to this widget's logical pixels.
    double pixelsPerPoint() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Overlay m_overlay;
};

} // namespace figure

#include "ui/programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Dots along an ellipse, in the icon's 128-unit square.
void dottedEllipse(QPainter &p, QPointF centre, qreal rx, qreal ry, int dots, qreal size, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < dots; ++i) {
        const qreal a = 2 * M_PI * i / dots;
        p.drawEllipse(QPointF(centre.x() + rx * std::cos(a), centre.y() + ry * std::sin(a)), size / 2, size / 2);
    }
}

QPixmap paintIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 128.0, side / 128.0);

    // One pixel of the icon in drawing units. Strokes never get thinner
    // than about a pixel, and at the small sizes of title bars and task
    // lists the dotted levels, which would blur into a faint grey, are drawn
    // as solid rings.
    const qreal pixel = 128.0 / side;
    const bool small = side <= 32;
    const auto width = [pixel](qreal units, qreal minimumPixels) { return std::max(units, minimumPixels * pixel); };

    p.setPen(QPen(QColor(0x80, 0x80, 0x80), width(2, 1)));
    p.setBrush(QColor(0xef, 0xef, 0xef));
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 14, 14);

    QPen axis(Qt::black, width(2.5, 1.2));
    axis.setCapStyle(Qt::RoundCap);
    p.setPen(axis);
    p.drawLine(QPointF(70, 14), QPointF(70, 84));
    p.drawLine(QPointF(70, 84), QPointF(30, 112));
    p.drawLine(QPointF(70, 84), QPointF(116, 102));

    const QColor navy(0, 0, 128);
    QPen sides(navy, width(2, 1.2), small ? Qt::SolidLine : Qt::DashLine);
    p.setPen(sides);
    p.drawLine(QPointF(30, 84), QPointF(55, 42));
    p.drawLine(QPointF(110, 84), QPointF(85, 42));

    if (small) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(navy, width(2, 1.2)));
        p.drawEllipse(QPointF(70, 42), 15, 6);
        p.setPen(QPen(Qt::black, width(4.5, 1.6)));
        p.drawEllipse(QPointF(70, 84), 40, 15);
        return pixmap;
    }
    dottedEllipse(p, QPointF(70, 42), 15, 6, 14, 2.5, navy);
    dottedEllipse(p, QPointF(70, 56), 23, 9, 20, 2.5, navy);
    dottedEllipse(p, QPointF(70, 70), 32, 12, 26, 2.5, navy);
    dottedEllipse(p, QPointF(70, 84), 40, 15, 28, 4.5, Qt::black);
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(paintIcon(side));
    return icon;
}

} // namespace ui

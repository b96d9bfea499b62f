#include "ui/programicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <map>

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

namespace {

constexpr int kSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Paints each size the first time it is asked for: a window system that
// wants only a few of them (or none) pays for no more.
class ProgramIconEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(size.width(), size.height());
        // The smallest painted size that covers the request, scaled down
        // where it is not one of them.
        int best = kSides[std::size(kSides) - 1];
        for (const int s : kSides) {
            if (s >= side) {
                best = s;
                break;
            }
        }
        QPixmap &painted = m_painted[best];
        if (painted.isNull())
            painted = paintIcon(best);
        QPixmap result = best == side ? painted
                                      : painted.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            result = QApplication::style()->generatedIconPixmap(QIcon::Disabled, result, &option);
        }
        Q_UNUSED(state);
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int s : kSides)
            sizes << QSize(s, s);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("cono-assonometria"); }

private:
    std::map<int, QPixmap> m_painted;
};

} // namespace

QIcon programIcon()
{
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

} // namespace ui

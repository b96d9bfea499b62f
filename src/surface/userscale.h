#pragma once

#include <QPointF>
#include <QSizeF>

namespace surface {

// The one place where user units become pixels: a user point (x, y) lies at
// x / userWidth of the client width and y / userHeight of the client height.
struct UserScale
{
    float userWidth = 1.0f;
    float userHeight = 1.0f;
    QSizeF client; // in pixels

    QPointF toPixels(float x, float y) const
    {
        return QPointF(double(x) / double(userWidth) * client.width(),
                       double(y) / double(userHeight) * client.height());
    }

    bool operator==(const UserScale &) const = default;
};

} // namespace surface

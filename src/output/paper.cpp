/*
 * Finds a colour's luminance in linear light and scales down what is too light for white paper;
 * onPaper puts each pixel of a picture through that, or turns it white where it matches the
 * background.
 */
#include "output/paper.h"


#include <QHash>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of toLinear, rounded to the nearest of 256 levels.
int toChannel(double linear)
{
    const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::clamp(int(std::lround(c * 255.0)), 0, 255);
}

// Contrast with white of 3: (1 + 0.05) / (L + 0.05) = 3.
constexpr double kMostLuminance = 1.05 / 3.0 - 0.05;

} // namespace

QRgb paperColour(QRgb colour)
{
    const double r = toLinear(qRed(colour)), g = toLinear(qGreen(colour)), b = toLinear(qBlue(colour));
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance <= kMostLuminance)
        return colour;
    // Every linear channel scaled by one factor keeps the hue; rounding to
    // 8 bits may leave it a hair too light, so the last step is taken down.
    const double k = kMostLuminance / luminance;
    int R = toChannel(r * k), G = toChannel(g * k), B = toChannel(b * k);
    // White shows why: its channels scale to 0.3 and round to 149, whose luminance is 0.3005, so
    // one step takes them to 148. The loop ends at black at the latest.
    while (0.2126 * toLinear(R) + 0.7152 * toLinear(G) + 0.0722 * toLinear(B) > kMostLuminance) {
        R = std::max(0, R - 1);
        G = std::max(0, G - 1);
        B = std::max(0, B - 1);
    }
    return qRgba(R, G, B, qAlpha(colour));
}

QImage onPaper(const QImage &picture, QRgb background)
{
    QImage result = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb from = background;
    result.setDevicePixelRatio(picture.devicePixelRatio());
    QHash<QRgb, QRgb> paper;
    // The top byte is forced to opaque here and in each pixel, so that only red, green and blue
    // are compared.
    const QRgb fromOpaque = from | 0xff000000u;
    for (int y = 0; y < result.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb c = row[x] | 0xff000000u;
            if (c == fromOpaque) {
                row[x] = kPaper;
                continue;
            }
            // Each colour is worked out once and then looked up, which spares the powers for every
            // further pixel.
            auto it = paper.constFind(c);
            if (it == paper.constEnd())
                it = paper.insert(c, paperColour(c));
            row[x] = *it;
        }
    }
    return result;
}

} // namespace output

#pragma once

// Comparing a figure's picture with the window's drawing of the same plots,
// colour by colour: the figure's smooth edges are read as the colours they
// blend, and the window's whole-pixel dot centres are allowed a pixel.
#include <QHash>
#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace testsupport {

// The colour of the drawing the pixel shows: the one that, blended with
// the background, comes nearest to it (smooth edges are such blends); the
// background where it would take less than half of the colour.
inline QRgb nearestOf(QRgb pixel, QRgb background, const std::vector<QRgb> &colours)
{
    QRgb best = background;
    double bestDistance = 1e300;
    const double p[3] = {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
    const double b[3] = {double(qRed(background)), double(qGreen(background)), double(qBlue(background))};
    for (const QRgb c : colours) {
        const double k[3] = {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
        // The share of the colour that fits best, by least squares.
        double num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            num += (p[i] - b[i]) * (k[i] - b[i]);
            den += (k[i] - b[i]) * (k[i] - b[i]);
        }
        const double share = den > 0 ? std::clamp(num / den, 0.0, 1.0) : 0.0;
        double d = 0;
        for (int i = 0; i < 3; ++i)
            d += std::pow(p[i] - (b[i] + share * (k[i] - b[i])), 2);
        if (d < bestDistance - 1e-9) {
            bestDistance = d;
            best = share < 0.5 ? background : c;
        }
    }
    return best;
}

// The same for every pixel of a picture.
inline QImage classified(const QImage &picture, QRgb background, const std::vector<QRgb> &colours)
{
    QHash<QRgb, QRgb> known;
    QImage classes(picture.size(), QImage::Format_RGB32);
    QRgb last = 0, lastClass = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(classes.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = in[x] | 0xff000000;
            if (pixel != last || x == 0) {
                auto at = known.find(pixel);
                if (at == known.end())
                    at = known.insert(pixel, nearestOf(pixel, background, colours));
                last = pixel;
                lastClass = *at;
            }
            out[x] = lastClass;
        }
    }
    return classes;
}

struct Comparison
{
    int drawn = 0;  // pixels the window drew in
    int missed = 0; // of those, pixels whose colour the figure shows nowhere within a pixel
    // Colour: the window's pixels, and the area the figure covers, in pixels.
    std::map<QRgb, std::pair<int, double>> counts;
};

// Pixel by pixel, the window's drawing against the figure's, each figure
// pixel taken as the nearest colour of the drawing (its edges are smooth),
// and within a pixel (the window puts a dot's centre on whole pixels).
inline Comparison compare(const QImage &window, const QImage &figure, const QImage &fine, QRgb background,
                          const std::vector<QRgb> &colours, int fineScale = 4)
{
    Comparison c;
    // The area of each colour from a picture fineScale times as fine.
    const QImage fineClasses = classified(fine, background, colours);
    QHash<QRgb, int> fineCounts;
    for (int y = 0; y < fine.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(fineClasses.constScanLine(y));
        for (int x = 0; x < fine.width(); ++x)
            ++fineCounts[row[x]];
    }
    for (auto it = fineCounts.cbegin(); it != fineCounts.cend(); ++it)
        c.counts[it.key()].second = it.value() / double(fineScale * fineScale);
    const QImage classes = classified(figure, background, colours);
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const QRgb w = window.pixel(x, y) | 0xff000000;
            ++c.counts[w].first;
            if (w == background)
                continue;
            ++c.drawn;
            bool found = false;
            for (int j = std::max(0, y - 1); j <= std::min(window.height() - 1, y + 1) && !found; ++j)
                for (int i = std::max(0, x - 1); i <= std::min(window.width() - 1, x + 1) && !found; ++i)
                    found = classes.pixel(i, j) == w;
            c.missed += !found;
        }
    }
    return c;
}

} // namespace testsupport

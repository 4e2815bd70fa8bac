/*
 * Pixel operations built on mapPixels, which converts an image to RGB32 and rewrites each pixel
 * through a function of its value and position. toned maps luma to grey, sepia or blue; withEffect
 * either passes the image through, raises saturation and contrast, or screen-blends a softened
 * copy and then tones it down; blendThroughMask mixes two images by a mask.
 */
#include "tone.h"

#include <algorithm>
#include <cmath>

namespace tintwell::tools::tone {

namespace {

// Rounds, then clamps: 263.4 becomes 255 and -4.2 becomes 0.
int clampByte(double value) { return std::clamp(int(std::lround(value)), 0, 255); }

// The Rec. 709 weights sum to 1, so white stays 255 and grey pixels keep their value.
double luma(QRgb p) { return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p); }

template <typename PixelFunction>
QImage mapPixels(const QImage& source, PixelFunction function) {
    // Pixels are written through scanLine on this converted image, so the source is left as it
    // was.
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = function(row[x], x, y);
    }
    return image;
}

QRgb saturateAndContrast(QRgb p, double saturation, double contrast, double lift) {
    const double l = luma(p);
    auto channel = [&](int c) {
        // Saturation moves each channel away from luma or towards it, then contrast stretches
        // around 128 and lift shifts the result. Channel 200 with luma 150 under Highlight gives
        // 150 + 50 * 1.35 = 217.5, then 89.5 * 1.3 + 128 = 244.35, so 244.
        const double saturated = l + (c - l) * saturation;
        return clampByte((saturated - 128) * contrast + 128 + lift);
    };
    return qRgb(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)));
}

}  // namespace

QImage toned(const QImage& image, Mode mode) {
    return mapPixels(image, [mode](QRgb p, int, int) {
        const double l = luma(p);
        switch (mode) {
            case Mode::Sepia:
                // Luma 100 becomes (127, 101, 74): a warm brown that keeps the brightness order.
                return qRgb(clampByte(l * 1.07 + 20), clampByte(l * 0.95 + 6), clampByte(l * 0.74));
            case Mode::BlueTone:
                return qRgb(clampByte(l * 0.78), clampByte(l * 0.88 + 6), clampByte(l * 0.9 + 40));
            // Grayscale leaves the switch and takes the shared grey return below.
            case Mode::Grayscale:
                break;
        }
        return qRgb(clampByte(l), clampByte(l), clampByte(l));
    });
}

QImage softened(const QImage& image, int factor) {
    // The max(1, …) keeps a side from reaching zero when the image is smaller than the factor.
    const QSize small(std::max(1, image.width() / factor), std::max(1, image.height() / factor));
    return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage withEffect(const QImage& image, Effect effect) {
    // None only converts, so all four presets return RGB32.
    if (effect == Effect::None) return image.convertToFormat(QImage::Format_RGB32);
    if (effect == Effect::Highlight) {
        return mapPixels(image,
                         [](QRgb p, int, int) { return saturateAndContrast(p, 1.35, 1.3, 0); });
    }
    // Soft blurs less (factor 3) and glows less (0.35) than Dreamy (factor 5, 0.6).
    const QImage blurred = softened(image, effect == Effect::Soft ? 3 : 5);
    const double glow = effect == Effect::Soft ? 0.35 : 0.6;
    return mapPixels(image, [&](QRgb p, int x, int y) {
        const QRgb b = blurred.pixel(x, y);
        // A screen blend of the soft copy: bright parts bloom, as through a diffusion filter.
        auto channel = [glow](int a, int s) {
            // Screen of 100 with 200 is 255 - 155 * 55 / 255 ≈ 221.6; at Soft's glow of 0.35 the
            // channel becomes 100 + 121.6 * 0.35 ≈ 143.
            const double screen = 255 - (255 - a) * (255 - s) / 255.0;
            return clampByte(a + (screen - a) * glow);
        };
        const QRgb bloomed = qRgb(channel(qRed(p), qRed(b)), channel(qGreen(p), qGreen(b)),
                                  channel(qBlue(p), qBlue(b)));
        return effect == Effect::Soft ? saturateAndContrast(bloomed, 0.95, 0.88, -4)
                                      : saturateAndContrast(bloomed, 0.8, 0.9, -10);
    });
}

QImage blendThroughMask(const QImage& a, const QImage& b, const QImage& mask) {
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    return mapPixels(a, [&](QRgb p, int x, int y) {
        // The mask is read at the same x, y as a, so it must cover a's size; splash builds it from
        // photo.size().
        const double t = qGray(mask.pixel(x, y)) / 255.0;
        const QRgb q = second.pixel(x, y);
        return qRgb(clampByte(qRed(p) + (qRed(q) - qRed(p)) * t),
                    clampByte(qGreen(p) + (qGreen(q) - qGreen(p)) * t),
                    clampByte(qBlue(p) + (qBlue(q) - qBlue(p)) * t));
    });
}

}  // namespace tintwell::tools::tone

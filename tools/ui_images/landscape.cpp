// A procedural landscape that stands in for a photograph: evening sky with sun and clouds,
// two mountain ridges in haze, a lake mirroring them with a red sailing boat, and a meadow of
// flowers. It is coloured where a colour splash is interesting (boat, flowers, sky) and
// textured everywhere, so that encoders and filters work on it as on a photo.
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "families.h"

namespace tintwell::tools {

namespace {

// Both are fractions of the image height, with v 0 at the top and 1 at the bottom. The water
// starts at 0.62 and the meadow at 0.78.
constexpr double kHorizon = 0.62;
constexpr double kMeadowTop = 0.78;

// Channels are doubles on a 0..255 scale and may stray outside it until landscape clamps them on
// writing.
struct Rgb {
    double r, g, b;
    Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
};

Rgb mix(const Rgb& a, const Rgb& b, double t) { return a * (1 - t) + b * t; }

// Smoothstep 3t² − 2t³: 0.5 maps to 0.5, and the slope is zero at 0 and 1.
double smooth(double t) { return t * t * (3 - 2 * t); }

double hash(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967295.0;
}

// Value noise blends the hashed values at the four corners of the lattice cell with smoothed
// weights, so cell borders show no kinks. Taking the floor keeps negative coordinates in the
// correct cell.
double valueNoise(double x, double y) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = smooth(x - x0), fy = smooth(y - y0);
    const double top = hash(x0, y0) * (1 - fx) + hash(x0 + 1, y0) * fx;
    const double bottom = hash(x0, y0 + 1) * (1 - fx) + hash(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Fractal noise in 0..1.
double fbm(double x, double y, int octaves = 5) {
    // With five octaves the amplitudes 0.5, 0.25, ... add up to 0.96875, and dividing by that sum
    // keeps the result within 0..1. Each octave is 2.03 times finer, so its cell corners do not
    // land on those of the octave before.
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y);
        norm += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / norm;
}

// Its crest height lies between 0.43 and 0.52 of the image height.
double farRidge(double u) { return 0.43 + 0.09 * fbm(u * 3.0, 1.5); }
double nearRidge(double u) {
    // ridged is 1 where the noise is 0.5 and falls off linearly on both sides, so 1 − ridged makes
    // sharp minima: the highest, pointed peaks at v 0.47. With the fine detail added, the crest
    // stays within 0.47..0.62, never below the horizon.
    const double ridged = 1 - std::abs(2 * fbm(u * 2.4, 7.7) - 1);
    return 0.47 + 0.13 * (1 - ridged) + 0.02 * fbm(u * 18, 3.3, 3);
}
double treeLine(double u) {
    // Conifer tips: a saw tooth whose teeth vary in height.
    const double t = u * 160;
    // A triangle wave from 0 to 1 gives 160 teeth across the width. Each tooth's height is scaled
    // by its own hash to 0.4..1, so the tips lie between 0.042 and 0.012 above the horizon.
    const double tooth = 1 - std::abs(2 * (t - std::floor(t)) - 1);
    return kHorizon - 0.012 - 0.03 * tooth * (0.4 + 0.6 * hash(int(t), 9));
}

Rgb sky(double u, double v, double aspect) {
    const Rgb zenith{40, 78, 142}, middle{118, 148, 196}, glow{250, 196, 150};
    Rgb colour = v < 0.35 ? mix(zenith, middle, v / 0.35)
                          : mix(middle, glow, std::min(1.0, (v - 0.35) / (kHorizon - 0.35)));
    // The sun is at (0.7, 0.4). Scaling du by the aspect ratio measures distance in units of image
    // height, so the glow and disc stay round on wide images. The disc has radius 0.035 and a soft
    // edge 1/400 wide.
    const double du = (u - 0.7) * aspect, dv = v - 0.4;
    const double d = std::sqrt(du * du + dv * dv);
    colour = colour + Rgb{255, 190, 120} * (0.55 * std::exp(-d * 9));
    if (d < 0.035)
        colour = mix(colour, Rgb{255, 246, 222}, std::clamp((0.035 - d) * 400, 0.0, 1.0));
    const double cloud = fbm(u * 3.5, v * 11, 6);
    // Clouds appear where the noise exceeds 0.52, cover at most 0.85, and thin out to nothing by v
    // ≈ 0.55. The higher v frequency stretches them horizontally.
    const double cover =
        std::clamp((cloud - 0.52) * 4, 0.0, 0.85) * std::clamp(1.2 - v * 2.2, 0.0, 1.0);
    const Rgb cloudColour = mix(Rgb{236, 226, 232}, Rgb{252, 204, 170}, v * 1.6);
    return mix(colour, cloudColour, cover);
}

// The scene above the water line: sky, ridges and the trees on the far shore.
Rgb upperScene(double u, double v, double aspect) {
    Rgb colour = sky(u, v, aspect);
    // The layers are painted back to front, each replacing the last where it reaches: far ridge,
    // near ridge, then trees.
    if (v > farRidge(u)) {
        const double shade = 0.85 + 0.3 * fbm(u * 30, v * 30, 4);
        colour = mix(Rgb{118, 116, 156} * shade, sky(u, v, aspect), 0.35);
    }
    const double near = nearRidge(u);
    if (v > near) {
        // Depth runs from 0 at the crest to 1 at the horizon. The 1e-6 avoids a zero divisor where
        // the crest reaches the horizon.
        const double depth = (v - near) / (kHorizon - near + 1e-6);
        // Gullies run down the slopes: noise stretched along the fall line.
        const double rock = 0.65 + 0.45 * fbm(u * 70, v * 9, 5) + 0.2 * fbm(u * 20, v * 20, 3);
        colour = mix(Rgb{70, 80, 104}, Rgb{36, 50, 56}, depth) * rock;
        // The evening light grazes the crests.
        colour = colour + Rgb{60, 40, 20} * std::exp(-(v - near) * 90);
    }
    if (v > treeLine(u)) colour = Rgb{26, 50, 36} * (0.8 + 0.4 * fbm(u * 200, v * 80, 2));
    return colour;
}

Rgb meadow(double u, double v) {
    // Depth runs from 0 at the meadow's top to 1 at the bottom edge; the grass noise is much finer
    // across than down.
    const double depth = (v - kMeadowTop) / (1 - kMeadowTop);
    const double grass = fbm(u * 260, v * 40, 4);
    Rgb colour = mix(Rgb{112, 150, 62}, Rgb{40, 78, 30}, depth) * (0.7 + 0.6 * grass);
    return colour;
}

Rgb scene(double u, double v, double aspect) {
    // The shore wanders between 0.78 and 0.805, and everything from the horizon down to it is
    // water.
    const double shore = kMeadowTop + 0.025 * fbm(u * 6, 4.4);
    if (v > shore) return meadow(u, v);
    if (v < kHorizon) return upperScene(u, v, aspect);
    // Water: the scene above mirrored at the horizon, darkened, rippled.
    const double ripple = 0.006 * std::sin(v * 900 + 6 * fbm(u * 20, v * 60, 3));
    // The mirror reads the scene as far above the horizon as the pixel lies below it: v 0.7 reads
    // 0.54. The ripple shifts u by at most 0.006 and is clamped to stay inside the image.
    const Rgb mirrored = upperScene(std::clamp(u + ripple, 0.0, 1.0), 2 * kHorizon - v, aspect);
    const double sparkle = fbm(u * 120, v * 500, 3);
    return mix(mirrored * 0.72, Rgb{40, 70, 110}, 0.25) * (0.9 + 0.2 * sparkle);
}

void drawBoat(QPainter& painter, QSizeF size) {
    const double w = size.width(), h = size.height();
    // The boat sits at 30% of the width on the water, between 0.62 and 0.78. s makes the shape's
    // units scale with the width, 1 for a 1000-pixel image.
    const QPointF base(w * 0.3, h * 0.695);
    const double s = w / 1000.0;
    QPainterPath hull(base + QPointF(-34 * s, 0));
    hull.lineTo(base + QPointF(34 * s, 0));
    hull.lineTo(base + QPointF(24 * s, 11 * s));
    hull.lineTo(base + QPointF(-26 * s, 11 * s));
    hull.closeSubpath();
    QPainterPath sail(base + QPointF(-2 * s, -4 * s));
    sail.lineTo(base + QPointF(-2 * s, -70 * s));
    sail.lineTo(base + QPointF(28 * s, -6 * s));
    sail.closeSubpath();
    // Reflection first, faint and squashed, under the hull.
    painter.save();
    const double waterLine = base.y() + 11 * s;
    // Together these three steps mirror about the water line and squash to 55%, so a point 70
    // units above the line lands 38.5 below it.
    painter.translate(0, waterLine);
    painter.scale(1, -0.55);
    painter.translate(0, -waterLine);
    painter.setOpacity(0.35);
    painter.fillPath(hull, QColor(150, 40, 36));
    painter.fillPath(sail, QColor(170, 170, 175));
    painter.restore();
    painter.fillPath(hull, QColor(198, 38, 34));
    painter.fillPath(sail, QColor(246, 244, 236));
    painter.setPen(QPen(QColor(60, 40, 30), 1.6 * s));
    painter.drawLine(base + QPointF(-2 * s, 0), base + QPointF(-2 * s, -74 * s));
}

void drawFlowers(QPainter& painter, QSizeF size) {
    // A fixed seed gives the same flowers every run, and because positions are fractions of the
    // size, the layout scales with the image.
    QRandomGenerator random(20240611);
    const QColor colours[] = {{226, 42, 38}, {244, 200, 52}, {236, 236, 240}, {168, 86, 196}};
    const double w = size.width(), h = size.height();
    for (int i = 0; i < 900; ++i) {
        // More and larger flowers toward the bottom, as a meadow seen in perspective.
        const double depth = std::pow(random.generateDouble(), 0.6);
        // v spans from just below the meadow's top (0.81) down to the bottom edge.
        const double v = kMeadowTop + 0.03 + depth * (1 - kMeadowTop - 0.03);
        const double u = random.generateDouble();
        const double radius =
            (0.6 + 3.4 * depth * depth) * w / 1000.0 * (0.7 + random.generateDouble());
        QColor colour = colours[random.bounded(4)];
        // Each flower is darkened by a random 0 to 29 percent.
        colour = colour.darker(100 + int(random.bounded(30)));
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(u * w, v * h), radius, radius * 0.8);
    }
}

}  // namespace

QImage landscape(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const double aspect = double(size.width()) / size.height();
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / size.height();
        for (int x = 0; x < size.width(); ++x) {
            const double u = (x + 0.5) / size.width();
            Rgb c = scene(u, v, aspect);
            const double du = u - 0.5, dv = v - 0.5;
            // A vignette: the factor is 1 − 0.7 × (du² + dv²), 1 at the centre and 0.65 at a
            // corner, where du = dv = 0.5.
            c = c * (1 - 0.35 * (du * du + dv * dv) * 2);
            // The grain spans ±4.5 and is the same for all three channels, so it adds brightness
            // noise without tinting; seed 7 repeats it exactly.
            const double noise = (grain.generateDouble() - 0.5) * 9;
            auto channel = [noise](double value) {
                return std::clamp(int(std::lround(value + noise)), 0, 255);
            };
            row[x] = qRgb(channel(c.r), channel(c.g), channel(c.b));
        }
    }
    QPainter painter(&image);
    preparePainter(painter);
    painter.setPen(Qt::NoPen);
    drawBoat(painter, size);
    // drawBoat leaves a pen set for the mast, so it is cleared again to keep the flowers
    // unoutlined.
    painter.setPen(Qt::NoPen);
    drawFlowers(painter, size);
    return image;
}

}  // namespace tintwell::tools

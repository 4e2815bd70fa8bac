// The grey-mode circles (the scene in each tone, framed round) and the colour slider's knob.
#include "families.h"
#include "tone.h"

namespace tintwell::tools {

namespace {

QImage toneCircle(const QImage& scene, tone::Mode mode) {
    constexpr int kSize = 36;
    QImage image = blankImage(kSize, kSize);
    QPainter painter(&image);
    preparePainter(painter);
    const QRectF circle(1, 1, kSize - 2, kSize - 2);
    // The square middle of the scene, where sky, ridge and lake meet, filled into the circle
    // as a brush so that its edge is antialiased.
    const QImage toned = tone::toned(scene, mode);
    const int side = toned.height();
    const QImage square =
        toned.copy((toned.width() - side) / 2, 0, side, side)
            .scaled(circle.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.setPen(Qt::NoPen);
    painter.setBrushOrigin(circle.topLeft());
    painter.setBrush(square);
    painter.drawEllipse(circle);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(Qt::white, 60), 1));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(withAlpha(Qt::black, 150), 1));
    painter.drawEllipse(circle.adjusted(-0.5, -0.5, 0.5, 0.5));
    return image;
}

QImage sliderKnob() {
    // 10 wide like the knob's frame; the slider stretches it to its own height.
    QImage image = blankImage(10, 20);
    QPainter painter(&image);
    preparePainter(painter);
    const QRectF body(0.5, 0.5, 9, 19);
    painter.setPen(QPen(QColor(28, 28, 32), 1));
    painter.setBrush(verticalGradient(body, QColor(255, 255, 255), QColor(214, 216, 220)));
    painter.drawRoundedRect(body, 3, 3);
    painter.setPen(QPen(palette::accent, 1.5));
    painter.drawLine(QPointF(5, 6), QPointF(5, 14));
    return image;
}

}  // namespace

void addSmallParts(ImageList& out) {
    const QImage scene = landscape(QSize(192, 144));
    out.push_back({"grayscale_1.png", toneCircle(scene, tone::Mode::Grayscale)});
    out.push_back({"grayscale_2.png", toneCircle(scene, tone::Mode::Sepia)});
    out.push_back({"grayscale_3.png", toneCircle(scene, tone::Mode::BlueTone)});
    out.push_back({"slider_knob.png", sliderKnob()});
}

}  // namespace tintwell::tools

// The loading spinner: 55 frames of an accent arc with a fading tail turning once around a
// faint track. The frames are shown every 0.01 s, so one turn takes a little over half a
// second; each frame advances the arc by 360/55 degrees, clockwise.
#include <QConicalGradient>

#include "families.h"

namespace tintwell::tools {

void addLoaderFrames(ImageList& out) {
    constexpr int kSize = 64, kFrames = 55;
    constexpr qreal kRadius = 24, kWidth = 5, kSweep = 280;
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    const QRectF ring(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    for (int frame = 1; frame <= kFrames; ++frame) {
        QImage image = blankImage(kSize, kSize);
        QPainter painter(&image);
        preparePainter(painter);
        painter.setPen(QPen(QColor(20, 24, 30, 28), kWidth));
        painter.drawEllipse(ring);
        // Angles count counter-clockwise in Qt; the head moves clockwise and the tail trails
        // counter-clockwise behind it.
        const qreal head = 90 - 360.0 * (frame - 1) / kFrames;
        QConicalGradient tail(centre, head);
        tail.setColorAt(0, palette::accent);
        tail.setColorAt(kSweep / 360.0, withAlpha(palette::accent, 0));
        tail.setColorAt(1, withAlpha(palette::accent, 0));
        QPen pen(QBrush(tail), kWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawArc(ring, int(head * 16), int(kSweep * 16));
        const qreal radians = qDegreesToRadians(head);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::accent);
        painter.drawEllipse(centre + QPointF(std::cos(radians), -std::sin(radians)) * kRadius,
                            kWidth / 2, kWidth / 2);
        painter.end();
        out.push_back({"loader" + std::to_string(frame) + ".png", image});
    }
}

}  // namespace tintwell::tools

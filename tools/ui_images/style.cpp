/*
 * Drawing helpers that every image family goes through: a transparent premultiplied canvas, a
 * painter with smooth rendering, colour and gradient shortcuts, a round-capped pen, and
 * sliceThreeParts, which cuts a stretchable picture into named pieces appended to the shared list.
 */
#include "style.h"

namespace tintwell::tools {

QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A newly constructed QImage holds uninitialised data, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    return image;
}

void preparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    // The endpoints follow the rect's top and bottom edges, so the colours change only with y.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QPen glyphPen(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void sliceThreeParts(const QImage& whole, int capWidth, const std::string& baseName,
                     const std::string& suffixStart, const std::string& suffixMiddle,
                     const std::string& suffixEnd, ImageList& out) {
    // The middle is what remains after two caps: an 18-wide pill with 8-pixel caps gives a 2-pixel
    // middle. The end piece is pushed last, which addFamily relies on with hover.back().
    const int middleWidth = whole.width() - 2 * capWidth;
    out.push_back({baseName + suffixStart, whole.copy(0, 0, capWidth, whole.height())});
    out.push_back({baseName + suffixMiddle, whole.copy(capWidth, 0, middleWidth, whole.height())});
    out.push_back(
        {baseName + suffixEnd, whole.copy(capWidth + middleWidth, 0, capWidth, whole.height())});
}

}  // namespace tintwell::tools

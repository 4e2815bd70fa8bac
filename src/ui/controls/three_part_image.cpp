/*
 * Draws a horizontal three-part image: each cap at its logical width at its end, and the middle
 * stretched between them, all at the full height of the bounds.
 */
#include "ui/controls/three_part_image.h"

#include <QPainter>

namespace tintwell::ui {

namespace {

// Logical width: a pixmap of device pixel ratio 2 covers half its pixel width.
qreal widthOf(const QPixmap& pixmap) {
    return pixmap.isNull() ? 0 : pixmap.width() / pixmap.devicePixelRatio();
}

}  // namespace

void drawThreePartImage(QPainter& painter, const QRectF& bounds, const QPixmap& start,
                        const QPixmap& middle, const QPixmap& end) {
    qreal startWidth = widthOf(start), endWidth = widthOf(end);
    const qreal caps = startWidth + endWidth;
    // Example: caps of 30 and 20 in bounds 40 wide are scaled by 40/50 to 24 and 16, so they meet
    // and leave no middle; caps > 0 guards the division.
    if (caps > bounds.width() && caps > 0) {
        startWidth *= bounds.width() / caps;
        endWidth *= bounds.width() / caps;
    }
    const QRectF startRect(bounds.left(), bounds.top(), startWidth, bounds.height());
    const QRectF endRect(bounds.right() - endWidth, bounds.top(), endWidth, bounds.height());
    // The middle runs from the right edge of the start cap to the left edge of the end cap.
    const QRectF middleRect(startRect.right(), bounds.top(), endRect.left() - startRect.right(),
                            bounds.height());
    if (!start.isNull()) painter.drawPixmap(startRect, start, start.rect());
    // The middle is skipped when the caps leave no room.
    if (!middle.isNull() && middleRect.width() > 0) {
        painter.drawPixmap(middleRect, middle, middle.rect());
    }
    if (!end.isNull()) painter.drawPixmap(endRect, end, end.rect());
}

}  // namespace tintwell::ui

#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tintwell::ui {

// Draws a horizontal three-part image across bounds: the start cap at the left end and the
// end cap at the right end, each at its own width and the bounds' height, and the middle
// stretched over the space between. Any part may be null. Caps wider together than the
// bounds are narrowed in proportion, so they meet rather than overlap.
void drawThreePartImage(QPainter& painter, const QRectF& bounds, const QPixmap& start,
                        const QPixmap& middle, const QPixmap& end);

}  // namespace tintwell::ui

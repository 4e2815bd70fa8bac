#pragma once

// Line and shape glyphs of the buttons, drawn into a square box so one drawing serves every
// size and state; the caller picks pen and fill colours.

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace tintwell::tools::glyphs {

void cross(QPainter& painter, const QRectF& box);
void minus(QPainter& painter, const QRectF& box);
void plus(QPainter& painter, const QRectF& box);
void maximise(QPainter& painter, const QRectF& box);
// A lens with an optional sign inside: +1 plus, -1 minus, 0 none.
void magnifier(QPainter& painter, const QRectF& box, int sign);
void fitCorners(QPainter& painter, const QRectF& box);
// A hooked arrow turning back to the left (undo) or, mirrored, to the right (redo).
void hookArrow(QPainter& painter, const QRectF& box, bool mirrored);
void circularArrow(QPainter& painter, const QRectF& box);
void shareBox(QPainter& painter, const QRectF& box);
void moveArrows(QPainter& painter, const QRectF& box);
// A drop of paint standing on its round end, point upward.
QPainterPath drop(const QRectF& box);
// A brush laid diagonally, bristles at the lower left: handle in the pen's colour.
void brush(QPainter& painter, const QRectF& box, const QBrush& bristles);
// Two hills under a sun: the sign of a picture.
void landscapeSign(QPainter& painter, const QRectF& box);

}  // namespace tintwell::tools::glyphs

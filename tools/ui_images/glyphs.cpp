/*
 * Draws button glyphs as strokes and paths inside a box the caller gives, placing every point as a
 * fraction of that box through the local helper at, so one drawing scales to any size. Arrow heads
 * come from arrowHead, which draws two short strokes back from a tip. The glyphs use the painter's
 * current pen and, for closed shapes, its brush. Only hookArrow and brush change painter state,
 * and both save and restore it. drop returns a path instead of drawing, so the caller chooses how
 * to fill and stroke it.
 */
#include "glyphs.h"

#include <QtMath>

namespace tintwell::tools::glyphs {

namespace {

// fx 0 is the left edge and 1 the right; fy 0 is the top and 1 the bottom, so (0.5, 0.5) is the
// centre.
QPointF at(const QRectF& box, qreal fx, qreal fy) {
    return {box.left() + fx * box.width(), box.top() + fy * box.height()};
}

// Each stroke leaves the tip 40 degrees to either side of the direction opposite angleDegrees.
// Angles run counter-clockwise from the positive x axis, which is why the sine is negated against
// Qt's downward y. For angle 0 (pointing right) the strokes head toward 140 and 220 degrees, back
// to the left.
void arrowHead(QPainter& painter, QPointF tip, qreal angleDegrees, qreal length) {
    const qreal spread = 40;
    for (qreal side : {-spread, spread}) {
        const qreal radians = qDegreesToRadians(angleDegrees + 180 + side);
        painter.drawLine(tip, tip + QPointF(std::cos(radians), -std::sin(radians)) * length);
    }
}

}  // namespace

void cross(QPainter& painter, const QRectF& box) {
    painter.drawLine(at(box, 0.2, 0.2), at(box, 0.8, 0.8));
    painter.drawLine(at(box, 0.8, 0.2), at(box, 0.2, 0.8));
}

void minus(QPainter& painter, const QRectF& box) {
    painter.drawLine(at(box, 0.18, 0.5), at(box, 0.82, 0.5));
}

void plus(QPainter& painter, const QRectF& box) {
    minus(painter, box);
    painter.drawLine(at(box, 0.5, 0.18), at(box, 0.5, 0.82));
}

void maximise(QPainter& painter, const QRectF& box) {
    painter.drawRoundedRect(QRectF(at(box, 0.16, 0.16), at(box, 0.84, 0.84)), 1, 1);
}

// The lens spans 0.1 to 0.68 of the box and the sign box is the lens inset by 22% on each side.
// Any nonzero sign draws the bar, and any positive sign adds the upright.
void magnifier(QPainter& painter, const QRectF& box, int sign) {
    const QRectF lens(at(box, 0.1, 0.1), at(box, 0.68, 0.68));
    painter.drawEllipse(lens);
    painter.drawLine(at(box, 0.66, 0.66), at(box, 0.9, 0.9));
    const QRectF inner = lens.adjusted(lens.width() * 0.22, lens.height() * 0.22,
                                       -lens.width() * 0.22, -lens.height() * 0.22);
    if (sign != 0) minus(painter, inner);
    if (sign > 0) painter.drawLine(at(inner, 0.5, 0.18), at(inner, 0.5, 0.82));
}

void fitCorners(QPainter& painter, const QRectF& box) {
    // Each corner gets an L whose two arms, 0.24 of the box long, point toward the centre: the
    // near corner at 0.14 reaches 0.38, and the far corner at 0.86 reaches 0.62.
    const qreal near = 0.14, far = 0.86, arm = 0.24;
    for (qreal x : {near, far}) {
        for (qreal y : {near, far}) {
            const qreal dx = x < 0.5 ? arm : -arm;
            const qreal dy = y < 0.5 ? arm : -arm;
            QPainterPath corner(at(box, x + dx, y));
            corner.lineTo(at(box, x, y));
            corner.lineTo(at(box, x, y + dy));
            painter.drawPath(corner);
        }
    }
}

void hookArrow(QPainter& painter, const QRectF& box, bool mirrored) {
    painter.save();
    // The flip is about the vertical line through the box centre; the save and restore keep it
    // from reaching later drawing.
    if (mirrored) {
        painter.translate(box.center());
        painter.scale(-1, 1);
        painter.translate(-box.center());
    }
    QPainterPath path(at(box, 0.2, 0.42));
    path.lineTo(at(box, 0.6, 0.42));
    // The curve turns the upper run at 0.42 back into the lower run at 0.85, forming the hook.
    path.cubicTo(at(box, 0.95, 0.42), at(box, 0.95, 0.85), at(box, 0.6, 0.85));
    path.lineTo(at(box, 0.42, 0.85));
    painter.drawPath(path);
    // The head at 0.16 points left (180) just ahead of the shaft's start at 0.2.
    arrowHead(painter, at(box, 0.16, 0.42), 180, box.width() * 0.22);
    painter.restore();
}

void circularArrow(QPainter& painter, const QRectF& box) {
    const QRectF ring = box.adjusted(box.width() * 0.16, box.height() * 0.16, -box.width() * 0.16,
                                     -box.height() * 0.16);
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at 70 and sweeping 290 degrees leaves the gap between 0 and 70 degrees at the upper right.
    painter.drawArc(ring, 70 * 16, 290 * 16);
    // The head sits where the arc starts, pointing along the circle.
    const qreal radians = qDegreesToRadians(70.0);
    const QPointF tip(ring.center().x() + ring.width() / 2 * std::cos(radians),
                      ring.center().y() - ring.height() / 2 * std::sin(radians));
    // 340 is 70 minus 90: the clockwise tangent at the arc's start, so the head points away from
    // the drawn arc into the gap.
    arrowHead(painter, tip, 340, box.width() * 0.22);
}

void shareBox(QPainter& painter, const QRectF& box) {
    // The tray's top stays open between 0.34 and 0.66 so the upward shaft rises through it.
    QPainterPath tray(at(box, 0.34, 0.42));
    tray.lineTo(at(box, 0.2, 0.42));
    tray.lineTo(at(box, 0.2, 0.88));
    tray.lineTo(at(box, 0.8, 0.88));
    tray.lineTo(at(box, 0.8, 0.42));
    tray.lineTo(at(box, 0.66, 0.42));
    painter.drawPath(tray);
    painter.drawLine(at(box, 0.5, 0.1), at(box, 0.5, 0.62));
    arrowHead(painter, at(box, 0.5, 0.1), 90, box.width() * 0.2);
}

void moveArrows(QPainter& painter, const QRectF& box) {
    painter.drawLine(at(box, 0.5, 0.1), at(box, 0.5, 0.9));
    painter.drawLine(at(box, 0.1, 0.5), at(box, 0.9, 0.5));
    const qreal head = box.width() * 0.17;
    arrowHead(painter, at(box, 0.5, 0.1), 90, head);
    arrowHead(painter, at(box, 0.5, 0.9), 270, head);
    arrowHead(painter, at(box, 0.1, 0.5), 180, head);
    arrowHead(painter, at(box, 0.9, 0.5), 0, head);
}

QPainterPath drop(const QRectF& box) {
    // The bulb's centre sits at 0.66 of the height, so the right flank ends exactly on its right
    // edge. The negative sweep then runs clockwise on screen under the bottom to the left edge,
    // where the left flank climbs back to the point.
    const QRectF bulb(at(box, 0.2, 0.36), at(box, 0.8, 0.96));
    QPainterPath path(at(box, 0.5, 0.04));
    path.cubicTo(at(box, 0.56, 0.2), at(box, 0.8, 0.42), at(box, 0.8, 0.66));
    path.arcTo(bulb, 0, -180);
    path.cubicTo(at(box, 0.2, 0.42), at(box, 0.44, 0.2), at(box, 0.5, 0.04));
    path.closeSubpath();
    return path;
}

void brush(QPainter& painter, const QRectF& box, const QBrush& bristles) {
    painter.save();
    painter.translate(box.center());
    // Around the box centre, a 45 degree turn is clockwise on screen, so local negative y (the
    // handle) points to the upper right and positive y (the tip) to the lower left.
    painter.rotate(45);
    const qreal w = box.width();
    // Handle and ferrule along the diagonal, the tip pointing down-left.
    const QRectF handle(-w * 0.09, -w * 0.5, w * 0.18, w * 0.42);
    const QRectF ferrule(-w * 0.13, -w * 0.08, w * 0.26, w * 0.16);
    // The handle and ferrule are filled in the pen's colour. The bristles then take the given
    // brush, and restore returns the caller's brush and transform.
    painter.setBrush(painter.pen().color());
    painter.drawRoundedRect(handle, w * 0.08, w * 0.08);
    painter.drawRect(ferrule);
    QPainterPath tip(QPointF(-w * 0.13, w * 0.08));
    tip.lineTo(w * 0.13, w * 0.08);
    tip.cubicTo(QPointF(w * 0.14, w * 0.3), QPointF(w * 0.05, w * 0.42), QPointF(0, w * 0.5));
    tip.cubicTo(QPointF(-w * 0.05, w * 0.42), QPointF(-w * 0.14, w * 0.3),
                QPointF(-w * 0.13, w * 0.08));
    painter.setBrush(bristles);
    painter.drawPath(tip);
    painter.restore();
}

void landscapeSign(QPainter& painter, const QRectF& box) {
    // The outline runs from the bottom-left corner over peaks at 0.32 and 0.68 to the bottom-right
    // corner and closes along the bottom edge. It is filled with whatever brush is current.
    QPainterPath hills(at(box, 0.0, 1.0));
    hills.lineTo(at(box, 0.32, 0.45));
    hills.lineTo(at(box, 0.52, 0.72));
    hills.lineTo(at(box, 0.68, 0.55));
    hills.lineTo(at(box, 1.0, 1.0));
    hills.closeSubpath();
    painter.drawPath(hills);
    painter.drawEllipse(QRectF(at(box, 0.68, 0.08), at(box, 0.88, 0.28)));
}

}  // namespace tintwell::tools::glyphs

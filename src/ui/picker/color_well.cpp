/*
 * Draws a rounded dark frame, lighter while pressed, with the colour in an inner rounded rectangle
 * inset by 4 pixels. The frame is inset by half a pixel so its 1-pixel outlines land on whole
 * pixels.
 */
#include "ui/picker/color_well.h"

#include <QPainter>

namespace tintwell::ui {

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColorWell::setColor(const QColor& colour) {
    color_ = colour;
    update();
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(14, 15, 16), 1));
    painter.setBrush(isDown() ? QColor(70, 72, 77) : QColor(52, 54, 59));
    painter.drawRoundedRect(frame, 4, 4);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    painter.setBrush(color_);
    painter.drawRoundedRect(frame.adjusted(4, 4, -4, -4), 2, 2);
}

}  // namespace tintwell::ui

/*
 * A flat knob that takes no focus and draws its picture stretched over its rect. It reports a
 * left-button press, the drags that follow and the matching release to its delegate.
 */
#include "ui/picker/slider_knob_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace tintwell::ui {

SliderKnobButton::SliderKnobButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

void SliderKnobButton::setImage(const QPixmap& image) {
    image_ = image;
    update();
}

void SliderKnobButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!image_.isNull()) {
        // Smooth scaling, because the picture is stretched to whatever size the slider gives the
        // knob.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), image_);
        return;
    }
    // Without its picture the knob is a light bar with a dark edge, visible on any shade.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(14, 23, 47), 1));
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 0.5, -1.5, -0.5), 2, 2);
}

void SliderKnobButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // isPressed_ ties moves and the release to a press the delegate saw; moves or a release
    // without it are dropped.
    isPressed_ = true;
    if (delegate_) delegate_->mouseDownOnPointWithEvent(event, this);
}

void SliderKnobButton::mouseMoveEvent(QMouseEvent* event) {
    if (isPressed_ && delegate_) delegate_->mouseDragOnPointWithEvent(event, this);
}

void SliderKnobButton::mouseReleaseEvent(QMouseEvent* event) {
    // Releases of other buttons do not end the drag.
    if (!isPressed_ || event->button() != Qt::LeftButton) return;
    isPressed_ = false;
    if (delegate_) delegate_->mouseUpOnPointWithEvent(event, this);
}

}  // namespace tintwell::ui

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
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), image_);
}

void SliderKnobButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    isPressed_ = true;
    if (delegate_) delegate_->mouseDownOnPointWithEvent(event, this);
}

void SliderKnobButton::mouseMoveEvent(QMouseEvent* event) {
    if (isPressed_ && delegate_) delegate_->mouseDragOnPointWithEvent(event, this);
}

void SliderKnobButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isPressed_ || event->button() != Qt::LeftButton) return;
    isPressed_ = false;
    if (delegate_) delegate_->mouseUpOnPointWithEvent(event, this);
}

}  // namespace tintwell::ui

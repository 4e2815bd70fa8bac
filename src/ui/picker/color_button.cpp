#include "ui/picker/color_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/picker/picker_color.h"

namespace tintwell::ui {

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

void ColorButton::setBgColorNormal(const platform::Color& colour) {
    bgColorNormal_ = colour;
    update();
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(bgColorNormal_));
}

void ColorButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (delegate_) delegate_->mouseDownOnPointWithEvent(event, this);
}

// The second press of a double click is not a click of its own.
void ColorButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace tintwell::ui

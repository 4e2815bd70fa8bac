/*
 * Keeps a floating value next to QSlider's integer position and paints the slider itself through
 * GradientSliderCell. setDoubleValue writes the float and then the rounded integer under a guard
 * flag, while sliderChange copies the integer into the float for every other change. Painting
 * places the knob from the float. Presses and drags turn a pointer x into an integer position
 * through the cell's geometry.
 */
#include "ui/controls/gradient_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/controls/gradient_slider_cell.h"

namespace tintwell::ui {

GradientSlider::GradientSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // Starts the float at QSlider's initial position so the first paint agrees with it.
    value_ = value();
}

void GradientSlider::setTag(int tag) {
    tag_ = tag;
    update();
}

void GradientSlider::setDoubleValue(double value) {
    const double clamped = std::clamp(value, double(minimum()), double(maximum()));
    // Set first: those told of the new position read the exact value.
    value_ = clamped;
    // The flag stops sliderChange, which setValue reaches, from replacing 12.7 with the rounded
    // 13.
    isSettingDoubleValue_ = true;
    setValue(int(std::lround(clamped)));
    isSettingDoubleValue_ = false;
    // Repaints even when the rounded integer did not change (12.2 and 12.4 both give 12), since
    // the knob is drawn from the float.
    update();
}

void GradientSlider::sliderChange(SliderChange change) {
    // Any other way the integer position changes (a drag, a range that excludes the value,
    // setValue) makes it the value.
    if (!isSettingDoubleValue_ && (change == SliderValueChange || change == SliderRangeChange)) {
        value_ = value();
    }
    QSlider::sliderChange(change);
}

double GradientSlider::fraction() const {
    const double span = double(maximum()) - double(minimum());
    // A range of -100 to 100 with a value of 50 gives 150 / 200 = 0.75; an empty range gives 0.
    return span > 0 ? (value_ - minimum()) / span : 0;
}

void GradientSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds = rect();
    GradientSliderCell::drawBarInside(painter, bounds, tag_);
    GradientSliderCell::drawKnob(painter, GradientSliderCell::knobRect(bounds.size(), fraction()));
}

void GradientSlider::moveKnobTo(double x) {
    const double at = GradientSliderCell::fractionAt(QSizeF(size()), x);
    // A fraction of 0.5 on a range of 0 to 100 gives position 50; setSliderPosition while the
    // slider is down reports sliderMoved.
    setSliderPosition(minimum() + int(std::lround(at * (double(maximum()) - minimum()))));
}

void GradientSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Down before moving, so the first move already counts as a user drag.
    setSliderDown(true);
    moveKnobTo(event->position().x());
    event->accept();
}

void GradientSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    moveKnobTo(event->position().x());
    event->accept();
}

void GradientSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    setSliderDown(false);
    event->accept();
}

// Ignored, so the wheel event goes on to the parent.
void GradientSlider::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace tintwell::ui

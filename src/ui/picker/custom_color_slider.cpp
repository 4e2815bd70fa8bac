#include "ui/picker/custom_color_slider.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/controls/image_named.h"
#include "ui/picker/custom_color_picker.h"
#include "ui/picker/picker_color.h"

namespace tintwell::ui {

namespace {

constexpr int kKnobTag = 101;

}  // namespace

CustomColorSlider::CustomColorSlider(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

platform::Color CustomColorSlider::bgColorNormal() const {
    return bgColorNormal_.value_or(CustomColorPicker::palette().front());
}

void CustomColorSlider::drawTrack(QPainter& painter) const {
    const QRectF bounds = rect();
    QLinearGradient gradient(bounds.topLeft(), bounds.topRight());
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(0.5, toQColor(bgColorNormal()));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(bounds, gradient);
    painter.setPen(QPen(QColor(14, 23, 47), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}

void CustomColorSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawTrack(painter);
}

void CustomColorSlider::changecolor(const platform::Color& colour) {
    delete btn_;
    isKnobAdded_ = false;
    bgColorNormal_ = colour;
    gradientColorImage_ = {};
    update();
    setGradientColorImage();
    addKnobButton();
}

void CustomColorSlider::setGradientColorImage() {
    if (!gradientColorImage_.isNull() || width() <= 0 || height() <= 0) return;
    // One pixel a point, like the knob's coordinates that read it.
    QImage picture(size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawTrack(painter);
    painter.end();
    gradientColorImage_ = picture;
}

void CustomColorSlider::addKnobButton() {
    if (isKnobAdded_) return;
    btn_ = new SliderKnobButton(this);
    // Centred, so that the knob left alone reads the base colour.
    btn_->setGeometry((width() - kKnobWidth) / 2, 0, kKnobWidth, height());
    btn_->setTag(kKnobTag);
    btn_->setImage(imageNamed(QStringLiteral("slider_knob.png")));
    btn_->setDelegate(this);
    btn_->show();
    isKnobAdded_ = true;
}

QPointF CustomColorSlider::locationInSlider(const QMouseEvent* event) const {
    return mapFromGlobal(event->globalPosition());
}

void CustomColorSlider::mouseDownOnPointWithEvent(QMouseEvent* event, SliderKnobButton*) {
    lastDragPointOnBtn_ = locationInSlider(event);
}

void CustomColorSlider::mouseDragOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) {
    const QPointF pointer = locationInSlider(event);
    const float step = float(lastDragPointOnBtn_.x() - pointer.x());
    const int newX = button->x() - int(std::lround(step));
    // A move that would leave the track is refused; the knob stays where it was.
    if (newX >= 0 && newX + button->width() < width()) {
        button->move(newX, button->y());
        lastDragPointOnBtn_ = pointer;
    }
}

void CustomColorSlider::mouseUpOnPointWithEvent(QMouseEvent*, SliderKnobButton*) {
    updateColorOnsliderMove();
}

void CustomColorSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !btn_) return;
    const QPointF click = event->position();
    if (click.x() >= 0 && click.x() + btn_->width() < width()) {
        btn_->move(int(click.x()), btn_->y());
        updateColorOnsliderMove();
    }
}

// The second press of a double click is not a click of its own.
void CustomColorSlider::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CustomColorSlider::updateColorOnsliderMove() {
    if (gradientColorImage_.isNull() || !btn_) return;
    // The picture has one pixel a point, as the knob's position is measured.
    const int column = btn_->x() + btn_->width() / 2;
    const int row = height() / 2;
    if (!gradientColorImage_.valid(column, row)) {
        if (delegate_) delegate_->colorSliderChanged(std::nullopt);
        return;
    }
    if (delegate_)
        delegate_->colorSliderChanged(fromQColor(gradientColorImage_.pixelColor(column, row)));
}

void CustomColorSlider::resizeEvent(QResizeEvent*) {
    // The picture and the knob's place belong to a size.
    changecolor(bgColorNormal());
}

}  // namespace tintwell::ui

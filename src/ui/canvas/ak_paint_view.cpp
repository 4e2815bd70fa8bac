#include "ui/canvas/ak_paint_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace tintwell::ui {
namespace {

platform::Point location(const QMouseEvent* event) {
    return {event->position().x(), event->position().y()};
}

}  // namespace

AKPaintView::AKPaintView(QWidget* parent) : QWidget(parent), recorder_(*this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameSize({double(width()), double(height())});
}

void AKPaintView::setAlphaValue(double alpha) {
    alphaValue_ = alpha;
    update();
}

void AKPaintView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setFrameSize({double(width()), double(height())});
}

void AKPaintView::paintEvent(QPaintEvent*) {
    drawRect();
    QPainter painter(this);
    painter.setOpacity(alphaValue_);
    painter.drawImage(QPoint(0, 0), framebufferImage());
}

QImage AKPaintView::framebufferImage() const {
    const auto& gl = glContext();
    QImage image(gl.width(), gl.height(), QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < gl.height(); ++y) {
        // GL rows run bottom-up.
        const platform::softgl::Rgba* source =
            gl.pixels().data() + std::size_t(gl.height() - 1 - y) * gl.width();
        uchar* target = image.scanLine(y);
        for (int x = 0; x < gl.width(); ++x) {
            const auto& p = source[x];
            target[4 * x] = uchar(p.r * 255.0f + 0.5f);
            target[4 * x + 1] = uchar(p.g * 255.0f + 0.5f);
            target[4 * x + 2] = uchar(p.b * 255.0f + 0.5f);
            target[4 * x + 3] = uchar(p.a * 255.0f + 0.5f);
        }
    }
    return image;
}

void AKPaintView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    recorder_.mouseDown(location(event));
}

void AKPaintView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    recorder_.mouseDragged(location(event));
}

void AKPaintView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    recorder_.mouseUp();
}

}  // namespace tintwell::ui

/*
 * Paints a frameless, translucent widget as an antialiased rounded rectangle in its background
 * colour, and lets a left-button drag move it. A press first asks the platform for a system move.
 * Only when that fails do press, move and release track by hand the offset between the pointer and
 * the window position.
 */
#include "ui/controls/rounded_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace tintwell::ui {

RoundedWindow::RoundedWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::FramelessWindowHint) {
    // The translucent background keeps the area outside the rounded corners see-through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void RoundedWindow::setBackgroundColor(const QColor& colour) {
    backgroundColor_ = colour;
    update();
}

void RoundedWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, backgroundColor_);
}

void RoundedWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The window manager moves the window where it can (it keeps it on screen, snaps it);
    // elsewhere the window follows the pointer itself.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    isDragging_ = true;
    // Example: a press at global (500, 300) with the window at (400, 250) keeps the offset (100,
    // 50), so a pointer at (520, 310) moves the window to (420, 260).
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void RoundedWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves outside a manual drag go to the base class, including those during a system move.
    if (!isDragging_) return QWidget::mouseMoveEvent(event);
    move(event->globalPosition().toPoint() - dragOffset_);
}

void RoundedWindow::mouseReleaseEvent(QMouseEvent* event) {
    isDragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tintwell::ui

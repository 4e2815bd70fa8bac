/*
 * Forwards the view's mouse and wheel events to its delegate, if one is set, and accepts key
 * presses so they go no further. A right-button press goes to rightMouseDown instead of mouseDown,
 * and a move reaches mouseDragged only while some button is held.
 */
#include "ui/shell/mouse_down_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace tintwell::ui {

MouseDownView::MouseDownView(QWidget* parent) : QWidget(parent) {
    // A plain QWidget subclass paints no style-sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
}

void MouseDownView::mousePressEvent(QMouseEvent* event) {
    if (!delegate) return;
    if (event->button() == Qt::RightButton) {
        delegate->rightMouseDown(event);
    } else {
        delegate->mouseDown(event, this);
    }
}

void MouseDownView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (delegate) delegate->mouseDoubbleClicked(event, this);
}

void MouseDownView::mouseMoveEvent(QMouseEvent* event) {
    // Without mouse tracking Qt only sends moves while a button is held: these are drags.
    if (delegate && event->buttons() != Qt::NoButton) delegate->mouseDragged(event, this);
}

void MouseDownView::mouseReleaseEvent(QMouseEvent* event) {
    if (delegate) delegate->mouseUp(event, this);
}

void MouseDownView::leaveEvent(QEvent* event) {
    if (delegate) delegate->mouseExited(event, this);
}

void MouseDownView::wheelEvent(QWheelEvent* event) {
    if (delegate) delegate->scrollWheel(event, this);
}

// Accepting the event keeps the key press from propagating to the parent widget.
void MouseDownView::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace tintwell::ui

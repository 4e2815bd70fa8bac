/*
 * Delivers a synthetic mouse event synchronously; a move reports no triggering button but the left
 * one held, and a release reports the left button with none still held.
 */
#include "ui/platform/pointer_events.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tintwell::ui {

void sendPointer(QWidget* view, QEvent::Type type, QPointF local) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, view->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

}  // namespace tintwell::ui

#pragma once

#include <QEvent>
#include <QPointF>

class QWidget;

namespace tintwell::ui {

// Sends view the left-button press, drag or release a user's pointer would make at local, so
// that scripted strokes and presses go through the same handlers as real ones.
void sendPointer(QWidget* view, QEvent::Type type, QPointF local);

}  // namespace tintwell::ui

/*
 * Thin wrappers over Qt: a pool thread for dispatchGlobal, a queued call on the application
 * object, and a single-shot timer whose delay is cut to whole milliseconds (0.0025 s gives 2 ms).
 */
#include "ui/platform/dispatch.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

namespace tintwell::ui {

void dispatchGlobal(std::function<void()> block) {
    QThreadPool::globalInstance()->start(std::move(block));
}

void dispatchMain(std::function<void()> block) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(block), Qt::QueuedConnection);
}

void dispatchAfter(double seconds, std::function<void()> block) {
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), QCoreApplication::instance(),
                       std::move(block));
}

}  // namespace tintwell::ui

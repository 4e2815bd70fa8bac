/*
 * Runs the frameless main window's chrome: the header stands in for the title bar, with moving by
 * drag, zooming by double click and the close, minimize and zoom buttons. A window handed over in
 * a notification is adopted once: it loses its frame and gains the menu bar and resize grips. Zoom
 * switches between the user's frame and the screen's available area and remembers the frame in
 * between. Dragging uses the window manager's own move when it offers one, and otherwise moves the
 * window itself, keeping it within the available area.
 */
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "ui/compare/compare_window.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/main_window_controller.h"
#include "ui/shell/notification_names.h"
#include "ui/shell/window_resize_grips.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

QRect availableGeometry(const QWidget* window) {
    const QScreen* screen = window->screen();
    // Without a screen the area is an empty rectangle.
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

void MainScreenViewController::setupTitleBarViewForWindow(
    const platform::Notification& notification) {
    const auto entry = notification.userInfo.find(std::string(notifications::WindowObjectKey));
    if (entry == notification.userInfo.end()) return;
    // The entry must hold exactly a QWidget pointer; any other type gives null and the
    // notification is ignored.
    const auto* window = std::any_cast<QWidget*>(&entry->second);
    // The same window again is ignored, so the menu bar and the grips are added only once per
    // window.
    if (!window || !*window || windowMain_ == *window) return;
    windowMain_ = *window;
    // The screen's header is the title bar: no frame from the window manager.
    const bool shown = windowMain_->isVisible();
    windowMain_->setWindowFlag(Qt::FramelessWindowHint, true);
    // Changing window flags hides a visible widget, so a window that was showing is shown again.
    if (shown) windowMain_->show();
    ui_->topContainerLayout->insertWidget(0, app_.installMenuBar(ui_->vwTopContainer));
    ui_->vwTopContainer->setCursor(Qt::ArrowCursor);
    grips_ = new WindowResizeGrips(windowMain_);
}

void MainScreenViewController::btnCloseWindowTapped() {
    if (windowMain_) windowMain_->close();
}

void MainScreenViewController::btnMinimizeWindowTapped() {
    if (windowMain_) windowMain_->showMinimized();
}

void MainScreenViewController::btnZoomWindowTapped() {
    if (isRunningAlgorithm_ || !windowMain_) return;
    // The compare window is closed before the main window changes size.
    compareWindow_->btnCloseCompareTapped();
    // Between the user's frame and the whole available screen; done here rather than by the
    // window manager, which a frameless window cannot always ask.
    if (isFullscreenEnable_) {
        windowMain_->setGeometry(frameBeforeZoom_);
    } else {
        frameBeforeZoom_ = windowMain_->geometry();
        windowMain_->setGeometry(availableGeometry(windowMain_));
    }
    isFullscreenEnable_ = !isFullscreenEnable_;
    // Minimizing stays off while the window fills the screen.
    ui_->btnMinimizeWindow->setEnabled(!isFullscreenEnable_);
}

void MainScreenViewController::headerMouseEvent(QEvent* event) {
    if (!windowMain_) return;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) return;
            // The window manager moves the window where it can (keeping its snapping);
            // without one the header moves it itself.
            QWindow* handle = windowMain_->windowHandle();
            if (handle && handle->startSystemMove()) return;
            // Keeps the cursor's offset from the window's origin, so the window keeps the same
            // point under the cursor while it is dragged.
            headerPressedAt_ = press->globalPosition().toPoint() - windowMain_->pos();
            return;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // A move without a recorded press, such as after a system move or a release, is
            // ignored.
            if (!headerPressedAt_ || !(move->buttons() & Qt::LeftButton)) return;
            windowMain_->move(MainWindowController::clampedWindowOrigin(
                move->globalPosition().toPoint() - *headerPressedAt_,
                availableGeometry(windowMain_)));
            return;
        }
        case QEvent::MouseButtonRelease:
            headerPressedAt_.reset();
            return;
        case QEvent::MouseButtonDblClick:
            btnZoomWindowTapped();
            return;
        default:
            return;
    }
}

}  // namespace tintwell::ui

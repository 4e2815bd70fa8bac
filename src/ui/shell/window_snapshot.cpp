/*
 * Drives the running app to a scripted picture. start waits for the event loop, hands the optional
 * photo to the window controller as a drop would, and starts a 100 ms poll and a one-minute
 * timeout. Each check first connects, once the editing screen exists, to its previewImageShown
 * signal. Once the chosen window is visible, and with a photo once the preview has shown, check
 * writes the window to OUT as PNG. finish stops both timers, prints any message and exits the
 * event loop with its code.
 */
#include "ui/shell/window_snapshot.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPixmap>
#include <cstdio>

#include "ui/platform/dispatch.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/main_window_controller.h"

namespace tintwell::ui {

namespace {

// Paint events of the last changes reach the window before it is pictured.
constexpr int kPollMilliseconds = 100;

}  // namespace

WindowSnapshot::WindowSnapshot(AppDelegate& app, std::string out, std::optional<std::string> photo)
    : app_(app), out_(std::move(out)), photo_(std::move(photo)) {
    // Any alert raised through the presenter ends the run with code 1 and names the alert's
    // message key.
    app_.alertPresenter().setInterceptor(
        [this](const Alert& alert) { finish(1, "refused: " + alert.messageKey); });
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &WindowSnapshot::check);
    timeout_.setSingleShot(true);
    timeout_.setInterval(kTimeoutMilliseconds);
    connect(&timeout_, &QTimer::timeout, this,
            [this] { finish(1, "the editor did not show the photo in time"); });
}

void WindowSnapshot::start() {
    dispatchMain([this] {
        // photoDraggedWithPath is the same entry point a drop on the welcome window calls.
        if (photo_) app_.myWindowController()->photoDraggedWithPath(*photo_);
        poll_.start();
        timeout_.start();
    });
}

QWidget* WindowSnapshot::windowToPicture() const {
    MainWindowController* controller = app_.myWindowController();
    if (!photo_) return controller->winLoadImage();
    return controller->windowMain();
}

void WindowSnapshot::check() {
    MainWindowController* controller = app_.myWindowController();
    if (photo_ && !connected_) {
        MainScreenViewController* screen = controller->mainScreenViewController();
        // The editing screen is created only after the photo has been accepted, so earlier ticks
        // just wait.
        if (!screen) return;
        connect(screen, &MainScreenViewController::previewImageShown, this,
                [this] { pictureShown_ = true; });
        connected_ = true;
        // Returning here puts the earliest grab at least one tick after the connection.
        return;
    }
    QWidget* window = windowToPicture();
    // Without a photo, a visible welcome window is enough.
    if ((photo_ && !pictureShown_) || !window->isVisible()) return;
    if (!window->grab().save(QString::fromStdString(out_), "PNG")) {
        finish(1, "cannot write " + out_);
        return;
    }
    finish(0);
}

void WindowSnapshot::finish(int exitCode, const std::string& message) {
    poll_.stop();
    timeout_.stop();
    if (!message.empty()) std::fprintf(stderr, "tintwell: %s\n", message.c_str());
    QCoreApplication::exit(exitCode);
}

}  // namespace tintwell::ui

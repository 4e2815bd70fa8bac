#pragma once

#include <QObject>
#include <QTimer>
#include <optional>
#include <string>

class QWidget;

namespace tintwell::ui {

class AppDelegate;

// A scripted picture of the editor (tintwell --snapshot OUT [PHOTO]): hands PHOTO over as a
// drop on the welcome window would, waits until the editing screen shows its first picture in
// the main window, writes a PNG of that window to OUT and quits with 0. Without a photo it
// pictures the welcome window. An alert, an unwritable OUT or a wait of more than a minute
// quits with 1 and a message on standard error.
class WindowSnapshot : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTimeoutMilliseconds = 60000;

    WindowSnapshot(AppDelegate& app, std::string out, std::optional<std::string> photo);

    // Starts once the event loop runs.
    void start();

  private:
    void check();
    QWidget* windowToPicture() const;
    void finish(int exitCode, const std::string& message = {});

    AppDelegate& app_;
    std::string out_;
    std::optional<std::string> photo_;
    bool pictureShown_ = false;
    bool connected_ = false;
    QTimer poll_;
    QTimer timeout_;
};

}  // namespace tintwell::ui

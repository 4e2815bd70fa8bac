#pragma once

#include <QObject>
#include <QTimer>
#include <optional>
#include <string>

class QWidget;

namespace tintwell::ui {

class AppDelegate;

// A scripted picture of the editor (tintwell --snapshot OUT [PHOTO] [--strokes FILE]): hands
// PHOTO over as a drop on the welcome window would, waits until the editing screen shows its
// first picture in the main window, paints the strokes of FILE (the stroke file format) as a
// user would, waits for the composite, writes a PNG of that window to OUT and quits with 0.
// Without a photo it pictures the welcome window. An alert, an unreadable stroke file, an
// unwritable OUT or a wait of more than a minute quits with 1 and a message on standard error.
class WindowSnapshot : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTimeoutMilliseconds = 60000;

    WindowSnapshot(AppDelegate& app, std::string out, std::optional<std::string> photo,
                   std::optional<std::string> strokes = std::nullopt);

    // Starts once the event loop runs.
    void start();

  private:
    void check();
    // Paints the stroke file's strokes on the screen, or finishes with the file's error.
    void paintStrokes();
    QWidget* windowToPicture() const;
    void finish(int exitCode, const std::string& message = {});

    AppDelegate& app_;
    std::string out_;
    std::optional<std::string> photo_;
    std::optional<std::string> strokes_;
    bool strokesPainted_ = false;
    bool pictureShown_ = false;
    bool connected_ = false;
    QTimer poll_;
    QTimer timeout_;
};

}  // namespace tintwell::ui

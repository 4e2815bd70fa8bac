#pragma once

#include <QObject>
#include <QTimer>
#include <optional>
#include <string>

#include "adjust/core_filter_object.h"

class QWidget;

namespace tintwell::ui {

class AppDelegate;
class MainScreenViewController;

// A scripted picture of the editor (tintwell --snapshot OUT [PHOTO]): hands PHOTO over as a
// drop on the welcome window would, waits until the editing screen shows its first picture in
// the main window, writes a PNG of that window to OUT and quits with 0. Without a photo it
// pictures the welcome window. An alert, an unwritable OUT or a wait of more than a minute
// quits with 1 and a message on standard error.
//
// With a script, once the first picture is shown the settings are typed into the panels'
// fields and the effect's button is pressed, and the picture is taken when the preview of
// those settings is shown.
struct SnapshotScript {
    std::optional<adjust::CoreFilterObject> settings;
    std::optional<std::string> effect;
    bool empty() const { return !settings && !effect; }
};

class WindowSnapshot : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTimeoutMilliseconds = 60000;

    WindowSnapshot(AppDelegate& app, std::string out, std::optional<std::string> photo,
                   SnapshotScript script = {});

    // Starts once the event loop runs.
    void start();

  private:
    void check();
    QWidget* windowToPicture() const;
    void finish(int exitCode, const std::string& message = {});
    // Plays the script on the screen; false (after finishing) when it cannot be played.
    bool playScript(MainScreenViewController& screen);

    AppDelegate& app_;
    std::string out_;
    std::optional<std::string> photo_;
    SnapshotScript script_;
    bool pictureShown_ = false;
    bool connected_ = false;
    QTimer poll_;
    QTimer timeout_;
};

}  // namespace tintwell::ui

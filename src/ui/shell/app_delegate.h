#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "export/photo_file.h"
#include "platform/notification_center.h"
#include "platform/string_table.h"
#include "ui/platform/alert_presenter.h"
#include "ui/platform/user_defaults.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tintwell::ui {

class MainWindowController;
using platform::StringTable;

// The application delegate: starts the editor, owns the menus, the string table, the
// notification centre, the user defaults and the alert presenter, and hands them to the
// controllers. One per process in the editor; tests make their own.
class AppDelegate : public QObject {
    Q_OBJECT

  public:
    struct MenuOutlets {
        QMenu* menuFile = nullptr;
        QMenu* menuHelp = nullptr;
        QMenu* menuView = nullptr;
        QAction* btnOpenOnMenu = nullptr;
        QAction* btnCloseOnMenu = nullptr;
        QAction* btnSaveOnMenu = nullptr;
        QAction* btnSaveAsOnMenu = nullptr;
        QAction* btnDeleteOnMenu = nullptr;
        QAction* btnQuitApp = nullptr;
        QAction* btnZoomInOnMenu = nullptr;
        QAction* btnZoomOutOnMenu = nullptr;
        QAction* btnFitScreenOnMenu = nullptr;
        QAction* btnHelpApp = nullptr;
        QAction* btnRecommendedApps = nullptr;
        QAction* btnAboutApp = nullptr;
    };

    // The user's defaults and the string table of the resource folder in the user's language.
    AppDelegate();
    AppDelegate(std::unique_ptr<UserDefaults> defaults, StringTable strings);
    ~AppDelegate() override;

    // Opens the load window, then warns when the brush tips are missing.
    void applicationDidFinishLaunching();
    void openMainWindow();
    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    void applicationDidBecomeActive();
    void applicationWillResignActive();

    // File, View and Help menus together; Quit stays available so the editor can always be left.
    void enableTopMenuButtons(bool enable);
    // A menu bar for window showing the shared menus.
    QMenuBar* installMenuBar(QWidget* window);
    void setLocalizedStrings();

    void openTapped();
    void closeTapped();
    void saveTapped();
    void saveAsTapped();
    void zoomInTapped();
    void zoomOutTapped();
    void fitScreenTapped();
    void btnQuitApp();
    void showAboutPanel();

    std::string getLocalizedStringForKey(std::string_view key);

    platform::NotificationCenter& notificationCenter() { return notificationCenter_; }
    UserDefaults& userDefaults() { return *defaults_; }
    AlertPresenter& alertPresenter() { return alertPresenter_; }
    const MenuOutlets& menus() const { return menus_; }
    MainWindowController* myWindowController() const { return myWindowController_.get(); }

    // Facts of the photo now open; nothing until the editing screen accepts its first photo.
    const std::optional<exporting::PhotoFile>& selectedImageFile() const {
        return selectedImageFile_;
    }
    void setSelectedImageFile(exporting::PhotoFile file) { selectedImageFile_ = std::move(file); }

    bool isAppActive() const { return isAppActive_; }
    void setIsAppActive(bool active) { isAppActive_ = active; }
    bool isUiDisabled() const { return isUiDisabled_; }
    void setIsUiDisabled(bool disabled) { isUiDisabled_ = disabled; }
    bool isSubWindowOpened() const { return isSubWindowOpened_; }
    void setIsSubWindowOpened(bool opened) { isSubWindowOpened_ = opened; }
    bool isCompareWinOpen() const { return isCompareWinOpen_; }
    void setIsCompareWinOpen(bool open) { isCompareWinOpen_ = open; }
    std::int64_t pixelsProcessRate() const { return pixelsProcessRate_; }
    void setPixelsProcessRate(std::int64_t rate) { pixelsProcessRate_ = rate; }

  private:
    void buildMenus();

    // Declared first so that it outlives every controller that observes it.
    platform::NotificationCenter notificationCenter_;
    std::unique_ptr<UserDefaults> defaults_;
    StringTable strings_;
    AlertPresenter alertPresenter_;
    std::unique_ptr<QMenu> menuFile_;
    std::unique_ptr<QMenu> menuHelp_;
    std::unique_ptr<QMenu> menuView_;
    MenuOutlets menus_;
    std::unique_ptr<MainWindowController> myWindowController_;
    std::optional<exporting::PhotoFile> selectedImageFile_;

    bool isAppActive_ = false;
    bool isUiDisabled_ = false;
    bool isSubWindowOpened_ = false;
    bool isCompareWinOpen_ = false;
    std::int64_t pixelsProcessRate_ = 0;
};

}  // namespace tintwell::ui

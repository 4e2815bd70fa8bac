#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>

#include "adjust/effects_object.h"
#include "platform/imageio/image_probe.h"
#include "platform/notification_center.h"
#include "ui/shell/file_dragging_view.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace Ui {
class MainScreenViewController;
}

namespace tintwell::ui {

class AppDelegate;

// The editing screen: the one controller of an editing session, created once with the first
// accepted photo and kept until the editor ends. Every photo enters the session through
// updateSelectedImageToBeFilteredWithPath.
class MainScreenViewController : public QObject, public FileDraggingViewDelegate {
    Q_OBJECT

  public:
    explicit MainScreenViewController(AppDelegate& app);
    ~MainScreenViewController() override;

    QWidget* view() const { return view_.get(); }

    void setLocalizedStrings();

    // Observers of the menu and window notifications.
    void setupTitleBarViewForWindow(const platform::Notification& notification);
    void loadedInitialImageNotification(const platform::Notification& notification);
    void btnOpenFileFromMenuTapped();
    void btncloseFileFromMenuTapped();

    void btnAddPhotoTapped();
    void addPhotoPanelDidEnd(bool accepted, const QStringList& files);
    void photoDraggedWithPath(const std::string& path) override;

    // Probes the file, then takes it in as the next overload does.
    void updateSelectedImageToBeFilteredWithPath(const std::string& path);
    // Takes in a file already probed by the caller's check of the same intake.
    void updateSelectedImageToBeFilteredWithPath(const platform::imageio::ProbedFile& file);
    bool checkForCorruptFileAtPath(const std::string& path) const;
    void showAlertWithTitle(const std::string& titleKey, const std::string& messageKey);

    const std::string& imageUrl() const { return imageUrl_; }
    QWidget* windowMain() const { return windowMain_; }
    FileDraggingView* vwMainContainer() const;
    QPushButton* btnAddPhoto() const;
    QLabel* lblImagePath() const;
    QFileDialog* openPanel() const { return openPanel_; }

    // The four effect presets, stored archived in the user defaults on every start; None is
    // selected (adjust/main_screen_effects.cpp).
    void addObjectsInEffectsArray();
    const std::vector<adjust::EffectsObject>& arrayEffects() const { return arrayEffects_; }
    const adjust::EffectsObject& selectedEffectObj() const {
        return arrayEffects_.at(selectedEffectIndex_);
    }

  private:
    void loadView();
    void initialSetupView();

    AppDelegate& app_;
    platform::ObserverToken observers_;
    std::unique_ptr<Ui::MainScreenViewController> ui_;
    std::unique_ptr<QWidget> view_;
    QPointer<QWidget> windowMain_;
    QFileDialog* openPanel_ = nullptr;
    std::string imageUrl_;
    std::vector<adjust::EffectsObject> arrayEffects_;
    std::size_t selectedEffectIndex_ = 0;
};

}  // namespace tintwell::ui

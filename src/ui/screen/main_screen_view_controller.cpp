#include "ui/screen/main_screen_view_controller.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "filters/decoding.h"
#include "filters/intake.h"
#include "ui/platform/workspace.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/image_open_panel.h"
#include "ui/shell/notification_names.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

MainScreenViewController::MainScreenViewController(AppDelegate& app)
    : app_(app), ui_(std::make_unique<Ui::MainScreenViewController>()) {
    loadView();
}

MainScreenViewController::~MainScreenViewController() = default;

void MainScreenViewController::loadView() {
    view_ = std::make_unique<QWidget>();
    ui_->setupUi(view_.get());
    initialSetupView();

    auto& centre = app_.notificationCenter();
    auto observe = [&](std::string_view name, auto handler) {
        centre.addObserver(observers_, name, handler);
    };
    observe(notifications::OpenPhotoFromMenuTapped,
            [this](const platform::Notification&) { btnOpenFileFromMenuTapped(); });
    observe(notifications::ClosePhotoFromMenuTapped,
            [this](const platform::Notification&) { btncloseFileFromMenuTapped(); });
    observe(notifications::SetupHeader, [this](const platform::Notification& notification) {
        setupTitleBarViewForWindow(notification);
    });
    observe(notifications::LoadInitialImage, [this](const platform::Notification& notification) {
        loadedInitialImageNotification(notification);
    });
    setLocalizedStrings();
}

void MainScreenViewController::initialSetupView() {
    ui_->vwMainContainer->delegate = this;
    connect(ui_->btnAddPhoto, &QPushButton::clicked, this,
            &MainScreenViewController::btnAddPhotoTapped);
    addObjectsInEffectsArray();
}

void MainScreenViewController::setLocalizedStrings() {
    auto localize = [this](std::string_view key) {
        return QString::fromStdString(app_.getLocalizedStringForKey(key));
    };
    ui_->btnAddPhoto->setText(localize("ADD_IMAGE"));
    if (imageUrl_.empty()) ui_->lblImagePath->setText(localize("LOAD_TO_GET_START"));
}

void MainScreenViewController::setupTitleBarViewForWindow(
    const platform::Notification& notification) {
    const auto window = notification.userInfo.find(std::string(notifications::WindowObjectKey));
    if (window == notification.userInfo.end()) return;
    if (const auto* widget = std::any_cast<QWidget*>(&window->second)) windowMain_ = *widget;
}

void MainScreenViewController::loadedInitialImageNotification(
    const platform::Notification& notification) {
    const auto probed = notification.userInfo.find(std::string(notifications::ProbedFileKey));
    if (probed != notification.userInfo.end()) {
        if (const auto* file = std::any_cast<platform::imageio::ProbedFile>(&probed->second)) {
            updateSelectedImageToBeFilteredWithPath(*file);
            return;
        }
    }
    if (const auto* path = std::any_cast<std::string>(&notification.object)) {
        updateSelectedImageToBeFilteredWithPath(*path);
    }
}

void MainScreenViewController::btnOpenFileFromMenuTapped() { btnAddPhotoTapped(); }

void MainScreenViewController::btncloseFileFromMenuTapped() {
    if (windowMain_) windowMain_->close();
}

void MainScreenViewController::btnAddPhotoTapped() {
    if (openPanel_) {
        openPanel_->raise();
        return;
    }
    app_.setIsUiDisabled(true);
    QWidget* window = windowMain_ ? windowMain_.data() : view_->window();
    openPanel_ = beginImageOpenPanel(
        window, this, QString::fromStdString(app_.getLocalizedStringForKey("IMAGE_FILES")),
        [this](bool accepted, const QStringList& files) { addPhotoPanelDidEnd(accepted, files); });
}

void MainScreenViewController::addPhotoPanelDidEnd(bool accepted, const QStringList& files) {
    openPanel_ = nullptr;
    app_.setIsUiDisabled(false);
    if (!accepted || files.isEmpty()) return;
    const std::string path = files.last().toStdString();
    if (isInTrash(path)) {
        app_.alertPresenter().runModal(windowMain_, "", "ERROR_CANT_PROCESS");
        return;
    }
    updateSelectedImageToBeFilteredWithPath(path);
}

void MainScreenViewController::photoDraggedWithPath(const std::string& path) {
    updateSelectedImageToBeFilteredWithPath(path);
}

void MainScreenViewController::updateSelectedImageToBeFilteredWithPath(const std::string& path) {
    updateSelectedImageToBeFilteredWithPath(platform::imageio::probeFile(path));
}

void MainScreenViewController::updateSelectedImageToBeFilteredWithPath(
    const platform::imageio::ProbedFile& file) {
    if (const auto refusal = filters::refusalForPhotoAtPath(file)) {
        showAlertWithTitle(refusal->titleKey, refusal->messageKey);
        return;
    }
    imageUrl_ = file.path;
    ui_->lblImagePath->setText(QString::fromStdString(file.path));
}

bool MainScreenViewController::checkForCorruptFileAtPath(const std::string& path) const {
    return filters::checkForCorruptFileAtPath(platform::imageio::probeFile(path));
}

void MainScreenViewController::showAlertWithTitle(const std::string& titleKey,
                                                  const std::string& messageKey) {
    app_.alertPresenter().beginSheet(windowMain_ ? windowMain_.data() : view_->window(), titleKey,
                                     messageKey);
}

FileDraggingView* MainScreenViewController::vwMainContainer() const { return ui_->vwMainContainer; }
QPushButton* MainScreenViewController::btnAddPhoto() const { return ui_->btnAddPhoto; }
QLabel* MainScreenViewController::lblImagePath() const { return ui_->lblImagePath; }

}  // namespace tintwell::ui

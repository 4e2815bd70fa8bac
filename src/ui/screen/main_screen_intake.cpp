/*
 * Brings a photo into the editor, either from the open panel or from a drag. If unsaved edits
 * would be lost, it first asks through the save sheet. Otherwise it probes and decodes the file on
 * a background queue and applies the result back on the main thread. A generation counter drops
 * results from intakes that a newer one has replaced. The loading overlay is shown once per run of
 * overlapping intakes and is closed here when the photo is refused.
 */
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "filters/decoding.h"
#include "platform/diagnostics.h"
#include "platform/imageio/decode_result.h"
#include "ui/platform/dispatch.h"
#include "ui/platform/workspace.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/image_open_panel.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

void MainScreenViewController::btnAddPhotoTapped() {
    // A second tap while the panel is open brings that panel forward instead of opening another.
    if (openPanel_) {
        openPanel_->raise();
        return;
    }
    // The UI stays disabled for as long as the panel is open, and addPhotoPanelDidEnd enables it
    // again.
    app_.setIsUiDisabled(true);
    QWidget* window = windowMain_ ? windowMain_.data() : view_->window();
    openPanel_ = beginImageOpenPanel(
        window, this, localized("IMAGE_FILES"),
        [this](bool accepted, const QStringList& files) { addPhotoPanelDidEnd(accepted, files); });
}

void MainScreenViewController::addPhotoPanelDidEnd(bool accepted, const QStringList& files) {
    // Cleared first, so the next tap on the button opens a fresh panel even when this one was
    // cancelled.
    openPanel_ = nullptr;
    app_.setIsUiDisabled(false);
    ui_->btnAddPhoto->setChecked(false);
    if (!accepted || files.isEmpty()) return;
    // When several files come back, only the last one is opened.
    const std::string path = files.last().toStdString();
    if (isInTrash(path)) {
        app_.alertPresenter().runModal(windowMain_, "", "ERROR_CANT_PROCESS");
        return;
    }
    openPhotoAfterSaveQuestion(path);
}

void MainScreenViewController::photoDraggedWithPath(const std::string& path) {
    openPhotoAfterSaveQuestion(path);
}

void MainScreenViewController::photoDraggedWithPath(const std::filesystem::path& path) {
    openPhotoAfterSaveQuestion(path.string());
}

void MainScreenViewController::openPhotoAfterSaveQuestion(const std::string& path) {
    // The save question is asked only when a photo is selected, changes have been made and nothing
    // has been exported since; in every other case the new photo opens straight away.
    if (lastExportedImage_.empty() && app_.selectedImageFile() && isChangesMade_) {
        // The sheet's answers open the waiting photo, or forget it.
        imgPathToImportAfterExportWorkingImg_ = path;
        isExportingWithAddingNewImage_ = true;
        ui_->lblSaveChangeHeader->setText(localized("DO_YOU_WANT_TO_SAVE_CHANGES"));
        ui_->windowSaveChanges->show();
        ui_->windowSaveChanges->raise();
        layoutOverlays();
        return;
    }
    updateSelectedImageToBeFilteredWithPath(path);
}

// Works only from the probed file and touches no widget, so beginPhotoIntake can run it on a
// background queue. It returns either a refusal or the image, the photo file and the summary.
MainScreenViewController::PhotoIntake MainScreenViewController::readPhotoForIntake(
    const platform::imageio::ProbedFile& file) {
    PhotoIntake intake;
    intake.path = file.path;
    intake.refusal = filters::refusalForPhotoAtPath(file);
    // A refused file returns before any decoding is tried.
    if (intake.refusal) return intake;
    intake.photoFile = exporting::PhotoFile::initWithFileUrl(file);
    platform::Diagnostics diagnostics;
    intake.image = filters::getImageWithFixedOrientionFromUrl(file, &diagnostics);
    if (intake.image.empty()) {
        // The header promised a picture that the decoder could not deliver (a truncated file,
        // one changed meanwhile): refused like any damaged file.
        const std::string& key = diagnostics.errorKey;
        // If the decoder leaves errorKey empty, the message falls back to kErrorDamagedFile;
        // otherwise the decoder's own key is shown under the "ERROR_CANT_OPEN" title.
        intake.refusal = filters::IntakeRefusal{
            "ERROR_CANT_OPEN", key.empty() ? platform::imageio::kErrorDamagedFile : key};
        return intake;
    }
    intake.summary = exporting::setupBottomSummary(file);
    return intake;
}

void MainScreenViewController::updateSelectedImageToBeFilteredWithPath(const std::string& path) {
    beginPhotoIntake(path, std::nullopt);
}

void MainScreenViewController::updateSelectedImageToBeFilteredWithPath(
    const platform::imageio::ProbedFile& file) {
    beginPhotoIntake(file.path, file);
}

void MainScreenViewController::beginPhotoIntake(
    const std::string& path, std::optional<platform::imageio::ProbedFile> probed) {
    // Each intake takes a new number. For example, two quick drags get 5 and 6. When result 5
    // arrives, intakeGeneration_ is already 6, so photoIntakeDidFinish drops it.
    const std::uint64_t generation = ++intakeGeneration_;
    // A second intake that starts while one is still running does not show the loader again.
    if (!isOpeningPhoto_) {
        isOpeningPhoto_ = true;
        showLoading(true, localized("OPENING_PHOTO"));
    }
    // The QPointer becomes null if the controller is destroyed while the worker runs, and the
    // main-thread step then does nothing.
    QPointer<MainScreenViewController> self(this);
    dispatchGlobal([self, path, probed = std::move(probed), generation] {
        // Callers that give only a path have the file probed here, off the main thread.
        const auto file = probed ? *probed : platform::imageio::probeFile(path);
        // The result is held in a shared_ptr so the copyable main-thread lambda can carry it and
        // move it out exactly once.
        auto intake = std::make_shared<PhotoIntake>(readPhotoForIntake(file));
        dispatchMain([self, intake, generation] {
            if (self) self->photoIntakeDidFinish(std::move(*intake), generation);
        });
    });
}

void MainScreenViewController::photoIntakeDidFinish(PhotoIntake intake, std::uint64_t generation) {
    if (generation != intakeGeneration_) return;
    // On refusal the alert has already been shown by isValidImage, and the loader is closed here.
    if (!isValidImage(intake)) {
        finishOpeningPhoto();
        return;
    }
    bottomSummary_ = std::move(intake.summary);
    selectedImageChanged();
}

// Moves the image and the photo file out of the intake, so after it returns true the intake's
// image is empty.
bool MainScreenViewController::isValidImage(PhotoIntake& intake) {
    if (intake.refusal) {
        showAlertWithTitle(intake.refusal->titleKey, intake.refusal->messageKey);
        return false;
    }
    imageUrl_ = intake.path;
    inputImage_ = std::move(intake.image);
    app_.setSelectedImageFile(std::move(intake.photoFile));
    ui_->leftBox->hide();
    return true;
}

void MainScreenViewController::finishOpeningPhoto() {
    // Safe to call repeatedly, since only the first call after an intake hides the loader.
    if (!isOpeningPhoto_) return;
    isOpeningPhoto_ = false;
    showLoading(false, {});
}

void MainScreenViewController::showAlertWithTitle(const std::string& titleKey,
                                                  const std::string& messageKey) {
    app_.alertPresenter().beginSheet(windowMain_ ? windowMain_.data() : view_->window(), titleKey,
                                     messageKey);
}

}  // namespace tintwell::ui

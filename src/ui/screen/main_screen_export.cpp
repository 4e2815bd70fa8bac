/*
 * Exports the edited photo. A save dialog with a format menu and a quality slider collects the
 * path, and checks turn away a bad source or a path that is the open photo. The export then runs
 * on a background thread while a timed progress bar or a loading overlay is shown. Back on the
 * main thread the result is reported as an error, handed to sharing, or recorded as the last
 * export, which may open a photo that was waiting for it. The progress bar's length is estimated
 * from a pixel rate measured once by timing the pipelines on a small test picture.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <opencv2/core.hpp>

#include "adjust/effect_step.h"
#include "adjust/settings_fields.h"
#include "compose/layer_pipelines.h"
#include "export/destination_checks.h"
#include "export/export_formats.h"
#include "filters/decoding.h"
#include "platform/imageio/decode_result.h"
#include "platform/path_text.h"
#include "ui/canvas/image_view.h"
#include "ui/help/rate_app.h"
#include "ui/platform/dispatch.h"
#include "ui/platform/workspace.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

// Photos with a side above this show the loading overlay instead of the timed bar.
constexpr double kLargestSideForProgressBar = 10000;
// The bar moves in this many ticks over the estimated time.
constexpr int kProgressSteps = 50;
constexpr const char* kErrorSaveOverPhoto = "ERROR_SAVE_OVER_PHOTO";

bool isSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // With the error_code overload, a path that does not exist or cannot be compared gives false
    // rather than an exception.
    return std::filesystem::equivalent(a, b, error);
}

// A photo-like picture for timing the pipelines: smooth gradients with fine texture.
platform::Image rateTestImage() {
    // Red follows x, green follows y and blue falls with x, each plus noise of 0 to 39, clamped to
    // 255.
    constexpr int side = 256;
    cv::Mat pixels(side, side, CV_8UC4);
    cv::Mat noise(side, side, CV_8UC1);
    cv::randu(noise, 0, 40);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int n = noise.at<uchar>(y, x);
            pixels.at<cv::Vec4b>(y, x) =
                cv::Vec4b(cv::saturate_cast<uchar>(x + n), cv::saturate_cast<uchar>(y + n),
                          cv::saturate_cast<uchar>(255 - x + n), 255);
        }
    }
    return platform::Image(pixels, platform::Size{side, side});
}

}  // namespace

QFileDialog* MainScreenViewController::savePanel() const { return savePanel_; }
QProgressDialog* MainScreenViewController::exportProgress() const { return exportProgress_; }
QComboBox* MainScreenViewController::btnPopupFileFormat() const { return btnPopupFileFormat_; }
QWidget* MainScreenViewController::viewExportQuality() const { return viewExportQuality_; }
QSlider* MainScreenViewController::sliderExportQuality() const { return sliderExportQuality_; }

void MainScreenViewController::setupExportFollowUps() {
    RateApp::Hooks hooks;
    // The rating prompt can stop the progress display, open the output folder, and ask its
    // questions as sheets on the main window, or on the view while no window is known.
    hooks.stopProgress = [this] { endProgressDisplay(); };
    hooks.openOutputFolder = [this] { openOutputFolder(); };
    hooks.ask = [this](std::string_view key, RateApp::Answer answer) {
        RateApp::sheetQuestion(windowMain_ ? windowMain_.data() : view_.get(),
                               [this](std::string_view k) {
                                   return app_.getLocalizedStringForKey(k);
                               })(key, std::move(answer));
    };
    rateApp_ = std::make_unique<RateApp>(app_.userDefaults(), app_.helpLinks(), std::move(hooks));
    // A precise timer keeps the ticks close to the interval worked out from the estimate.
    progressTimer_.setTimerType(Qt::PreciseTimer);
    connect(&progressTimer_, &QTimer::timeout, this, &MainScreenViewController::updateProgress);
}

void MainScreenViewController::btnExportDenoisedImageTapped() {
    ui_->btnExport->setChecked(false);
    // Does nothing while a run or an export is in progress, while a save dialog is open, or while
    // no photo is loaded.
    if (isRunningAlgorithm_ || isExportRunning() || savePanel_ || !app_.selectedImageFile() ||
        inputImage_.empty()) {
        return;
    }
    const exporting::PhotoFile& photo = *app_.selectedImageFile();
    arrformatsSupportedByIM_ = exporting::exportFormatList(photo.fileExtension);

    auto* panel = new QFileDialog(windowMain_ ? windowMain_.data() : view_.get());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // The platform's own dialog cannot carry the format menu and the quality row.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setWindowTitle(localized("SAVE_IMAGE"));
    panel->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // The open photo's name without its extension is offered as the file name.
    panel->selectFile(QString::fromStdString(std::filesystem::path(imageUrl_).stem().string()));
    // Set before the options are added, so selectFormat can set the name filter for the first
    // entry.
    savePanel_ = panel;
    addExportOptions(*panel);
    selectFormat(0);
    connect(panel, &QFileDialog::finished, this,
            [this](int result) { savePanelDidEnd(result == QDialog::Accepted); });
    panel->open();
}

// The options row is a child of the dialog and goes away with it; the pointers to the menu and the
// quality row are kept for selectFormat.
void MainScreenViewController::addExportOptions(QFileDialog& panel) {
    auto* options = new QWidget(&panel);
    options->setObjectName(QStringLiteral("viewExportOptions"));
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    btnPopupFileFormat_ = new QComboBox(options);
    btnPopupFileFormat_->setObjectName(QStringLiteral("btnPopupFileFormat"));
    for (const std::string& extension : arrformatsSupportedByIM_) {
        btnPopupFileFormat_->addItem(
            QString::fromStdString(exporting::exportFormatTitle(extension)));
    }
    row->addWidget(btnPopupFileFormat_);

    viewExportQuality_ = new QWidget(options);
    viewExportQuality_->setObjectName(QStringLiteral("viewExportQuality"));
    auto* quality = new QHBoxLayout(viewExportQuality_);
    quality->setContentsMargins(12, 0, 0, 0);
    quality->addWidget(new QLabel(localized("QUALITY"), viewExportQuality_));
    quality->addWidget(new QLabel(localized("LOW"), viewExportQuality_));
    sliderExportQuality_ = new QSlider(Qt::Horizontal, viewExportQuality_);
    sliderExportQuality_->setObjectName(QStringLiteral("sliderExportQuality"));
    sliderExportQuality_->setRange(1, 100);
    // The slider starts from the last quality used, and each move stores it again for the next
    // export.
    sliderExportQuality_->setValue(exportQualityPercent_);
    sliderExportQuality_->setMinimumWidth(160);
    connect(sliderExportQuality_, &QSlider::valueChanged, this,
            [this](int value) { exportQualityPercent_ = value; });
    quality->addWidget(sliderExportQuality_);
    quality->addWidget(new QLabel(localized("HIGH"), viewExportQuality_));
    row->addWidget(viewExportQuality_);
    row->addStretch();
    // Only JPEG has a quality, and it is JPEG that the menu starts with when it is first.
    viewExportQuality_->setVisible(!arrformatsSupportedByIM_.empty() &&
                                   exporting::exportFormatHasQuality(arrformatsSupportedByIM_[0]));

    connect(btnPopupFileFormat_, &QComboBox::currentIndexChanged, this,
            &MainScreenViewController::selectFormat);
    // The non-native dialog lays itself out in a grid, so the row is added below its last row,
    // across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(panel.layout())) {
        grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void MainScreenViewController::selectFormat(int index) {
    // A negative index, such as from a cleared menu, is ignored.
    if (index < 0 || std::size_t(index) >= arrformatsSupportedByIM_.size()) return;
    const std::string& extension = arrformatsSupportedByIM_[std::size_t(index)];
    if (viewExportQuality_) {
        viewExportQuality_->setVisible(exporting::exportFormatHasQuality(extension));
    }
    if (!savePanel_) return;
    const QString suffix = QString::fromStdString(extension);
    savePanel_->setNameFilter(
        QStringLiteral("%1 (*.%2)")
            .arg(
                QString::fromStdString(exporting::exportFormatTitle(extension)).section(u' ', 0, 0),
                suffix));
    savePanel_->setDefaultSuffix(suffix);
}

void MainScreenViewController::savePanelDidEnd(bool accepted) {
    // The dialog deletes itself on close, so its files are read first and the pointer is cleared
    // before anything else.
    const QStringList files = savePanel_ ? savePanel_->selectedFiles() : QStringList();
    savePanel_ = nullptr;
    if (!accepted || files.isEmpty()) return;
    pathToExportImage_ = files.first().toStdString();
    fileTypeToExportImage_ = platform::pathExtension(pathToExportImage_);

    // A non-empty result is the error key to show, and stops the export.
    const std::string problem = exporting::checkSourceBeforeRun(imageUrl_);
    if (!problem.empty()) {
        app_.alertPresenter().beginSheet(windowMain_, exporting::kErrorCantSaveImage, problem);
        return;
    }
    // The run writes through a temporary file renamed into place: over the open photo that
    // would replace the original.
    if (isSameFile(pathToExportImage_, imageUrl_)) {
        app_.alertPresenter().beginSheet(windowMain_, exporting::kErrorCantSaveImage,
                                         kErrorSaveOverPhoto);
        return;
    }
    isExportingPhoto_ = true;
    saveOutPutImage(pathToExportImage_);
    isExportingPhoto_ = false;
}

void MainScreenViewController::saveOutPutImage(const std::string& path) {
    if (isExportRunning()) return;
    exporting::ExportRequest request;
    request.photo = platform::imageio::probeFile(imageUrl_);
    request.settings = currentSettings();
    request.selectedEffectObj = selectedEffectObj();
    request.pathToExportImage = path;
    request.writing =
        exporting::writingSnapshot(request.photo, path, exportQualityPercent_ / 100.0);
    request.writing.arrformatsSupportedByIM = arrformatsSupportedByIM_;
    // A fresh flag for each run; the progress dialog's cancel sets it and the run reads it.
    exportCancel_ = std::make_shared<std::atomic<bool>>(false);
    request.cancelRequested = exportCancel_;

    const platform::Size size = filters::getImageOriginalSizeAtFilePathUrl(request.photo);
    // Decides between the overlay and the timed bar by the photo's longest side, so a 12000 by
    // 8000 photo gets the overlay.
    const bool overlay = std::max(size.width, size.height) > kLargestSideForProgressBar;
    if (overlay) {
        showLoading(true, localized("PROCESSING"));
    } else {
        setupAndShowProgressBarViewForCurrentImage();
    }

    // The masks are the ones the after view shows, at the working size; the run scales copies.
    request.maskNativeColor = maskNativeColor_;
    request.maskRecolor = maskRecolor_;
    // If the controller is destroyed during the run, the result is dropped on the main thread.
    QPointer<MainScreenViewController> self(this);
    dispatchGlobal([self, request = std::move(request), path, overlay] {
        exporting::ExportOutcome outcome = exporting::performExportRun(request);
        dispatchMain([self, outcome = std::move(outcome), path, overlay]() mutable {
            if (self) self->exportRunDidFinish(std::move(outcome), path, overlay);
        });
    });
}

void MainScreenViewController::exportRunDidFinish(exporting::ExportOutcome outcome,
                                                  const std::string& path, bool overlay) {
    // An empty path marks a share, which keeps the picture instead of writing a file.
    const bool sharing = path.empty();
    // Clears the flag first, so a cancel pressed on the closing dialog reaches nothing.
    exportCancel_.reset();
    isSocialShareTapped_ = false;
    isRunningAlgorithm_ = false;
    endProgressDisplay();
    if (overlay) showLoading(false, localized("PROCESSING"));
    if (outcome.cancelled) return;
    // A streamed write keeps no picture: only the decoder's key or a share without a picture
    // says the photo could not be made.
    if (!outcome.diagnostics.errorKey.empty() || (sharing && outcome.result.empty())) {
        const std::string& key = outcome.diagnostics.errorKey;
        app_.alertPresenter().beginSheet(
            windowMain_, sharing ? "ERROR_CANT_SHARE_IMAGE" : exporting::kErrorCantSaveImage,
            key.empty() ? platform::imageio::kErrorDamagedFile : key);
        return;
    }
    if (sharing) {
        // Counts as saved only once a service has taken it (main_screen_share.cpp).
        lastExportedImage_ = outcome.result;
        showSharingServicePickerWithImage(outcome.result);
        return;
    }
    // A failed write saved nothing: the edits stay unsaved and a waiting photo keeps waiting.
    if (!outcome.ok) {
        app_.alertPresenter().beginSheet(windowMain_, exporting::kErrorCantSaveImage,
                                         exporting::showDestinationError(path));
        return;
    }
    // A streamed write returns no picture, so the after view's image stands in for the last
    // export.
    lastExportedImage_ = outcome.result.empty() ? ui_->imgvwAfterBokesh->image() : outcome.result;
    if (isExportingWithAddingNewImage_) {
        isExportingWithAddingNewImage_ = false;
        // A photo waiting for this export to finish is opened only after a save that succeeded.
        updateSelectedImageToBeFilteredWithPath(imgPathToImportAfterExportWorkingImg_);
    }
    rateApp_->exportDidSucceed();
}

void MainScreenViewController::openOutputFolder() {
    if (exporting::checkForFileAvailabilityAtFilePath(pathToExportImage_)) {
        openFile(pathToExportImage_);
    }
}

// Times one effect and the two layer pipelines on the 256 by 256 test picture: 65536 pixels in
// 0.02 seconds gives 3276800, divided by four for 819200 pixels a second. Very short runs count as
// a microsecond, and the result is at least 1.
std::int64_t MainScreenViewController::calculatePixelPerSecondProcessed() {
    const platform::Image image = rateTestImage();
    const adjust::CoreFilterObject settings = adjust::resetAdjustmentSettings();
    const auto start = std::chrono::steady_clock::now();
    const platform::Image source = adjust::applyEffectOnImage(image, selectedEffectObj());
    compose::applyfilterOnBlurImage(source, {}, settings);
    compose::applyfilterOnInFocusImage(source, {}, settings);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double pixels = double(image.pixelWidth()) * image.pixelHeight();
    // The full-size run also decodes, blends and encodes: about four times the pipelines.
    return std::max<std::int64_t>(1, std::int64_t(pixels / std::max(seconds, 1e-6) / 4));
}

void MainScreenViewController::setupAndShowProgressBarViewForCurrentImage() {
    isRunningAlgorithm_ = true;
    // The rate is measured only when none is known yet.
    if (app_.pixelsProcessRate() <= 0) {
        app_.setPixelsProcessRate(calculatePixelPerSecondProcessed());
    }
    const exporting::PhotoFile& photo = *app_.selectedImageFile();
    const std::int64_t pixels = std::int64_t(photo.width) * std::int64_t(photo.height);
    const std::int64_t seconds = pixels / app_.pixelsProcessRate();
    // Adds two seconds of margin, and whole seconds are cut down: 12000000 pixels at 3000000 a
    // second give 4 + 2 = 6 seconds, and a photo under one second's worth of pixels gives 1 + 2 =
    // 3.
    estimatedProgressCompletionTime_ = double(seconds == 0 ? 1 : seconds) + 2;
    progressTimeCounter_ = 0;

    // Not modal: painting and the sliders keep working while the photo is exported.
    auto* progress = new QProgressDialog(localized("PROCESSING"), localized("CANCEL"), 0,
                                         int(estimatedProgressCompletionTime_ * 1000),
                                         windowMain_ ? windowMain_.data() : view_.get());
    progress->setObjectName(QStringLiteral("exportProgress"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setWindowModality(Qt::NonModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    // A weak reference, so a cancel after the run has finished and the flag is released does
    // nothing.
    std::weak_ptr<std::atomic<bool>> cancel = exportCancel_;
    connect(progress, &QProgressDialog::canceled, this, [cancel] {
        if (const auto flag = cancel.lock()) flag->store(true);
    });
    exportProgress_ = progress;
    progress->show();
    // Ticks at a fiftieth of the estimate: 6 seconds give a tick every 120 ms.
    progressTimer_.start(int(estimatedProgressCompletionTime_ * 1000 / kProgressSteps));
}

void MainScreenViewController::updateProgress() {
    const double estimate = estimatedProgressCompletionTime_;
    // The bar never claims the end before the run has reached it.
    progressTimeCounter_ =
        std::min(progressTimeCounter_ + estimate / kProgressSteps, estimate - estimate / 30);
    if (exportProgress_) exportProgress_->setValue(int(progressTimeCounter_ * 1000));
}

// Stops the ticks and fills the bar before closing it; the dialog deletes itself on close.
void MainScreenViewController::endProgressDisplay() {
    progressTimer_.stop();
    if (exportProgress_) {
        exportProgress_->setValue(exportProgress_->maximum());
        exportProgress_->close();
    }
}

}  // namespace tintwell::ui

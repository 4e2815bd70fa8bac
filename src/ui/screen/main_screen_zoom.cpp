#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

// The zoom percentage as the steps see it: the 32-bit product, truncated, so that a stored
// 1.05 (slightly below) counts as 104.
int zoomPercent(float factor) {
    const float percent = factor * 100.0f;
    return int(percent);
}

}  // namespace

void MainScreenViewController::updateZoomLabel() {
    const float percent = currentZooomFactor_ * 100.0f;
    ui_->txtZoomLevel->setText(
        QStringLiteral("%1: %2 %").arg(localized("ZOOM")).arg(double(percent), 0, 'f', 0));
    // The slider follows every change without reporting it back.
    const QSignalBlocker quiet(ui_->sliderZoom);
    ui_->sliderZoom->setValue(int(std::lround(percent)));
}

void MainScreenViewController::scrollWheel(const paint::ScrollWheelEvent& event,
                                           paint::StrokeCanvas&) {
    zoomByGesture(event.scrollingDeltaY);
}

void MainScreenViewController::scrollWheel(QWheelEvent* event, QWidget*) {
    zoomByGesture(scrollingDeltaY(*event));
}

void MainScreenViewController::zoomByGesture(double scrollingDeltaY) {
    const float s = float(scrollingDeltaY);
    const float step = s / 100.0f;
    if (s < 0) {
        if (double(currentZooomFactor_) <= double(kMinimumZoom)) return;
        currentZooomFactor_ += step;
        if (double(currentZooomFactor_) < double(kMinimumZoom)) currentZooomFactor_ = kMinimumZoom;
    } else {
        if (currentZooomFactor_ >= kMaximumZoom) return;
        currentZooomFactor_ = std::min(kMaximumZoom, currentZooomFactor_ + step);
    }
    updateZoomLabel();
    zoomPreviewsWithCurrentZoomFactor();
}

void MainScreenViewController::btnZoomInTapped() {
    if (currentZooomFactor_ >= kMaximumZoom) return;
    const int r = zoomPercent(currentZooomFactor_) % 10;
    // Up to the next multiple of ten percent.
    const double next = r != 0 ? currentZooomFactor_ + (10 - r) / 100.0 : currentZooomFactor_ + 0.1;
    currentZooomFactor_ = float(std::min(double(kMaximumZoom), next));
    updateZoomLabel();
    zoomPreviewsWithCurrentZoomFactor();
}

void MainScreenViewController::btnZoomOutTapped() {
    if (double(currentZooomFactor_) <= double(kMinimumZoom)) return;
    const int p = zoomPercent(currentZooomFactor_);
    const int r = p % 10;
    // Down to the multiple of ten percent below.
    const double next = r != 0 ? (p - r) / 100.0 : currentZooomFactor_ - 0.1;
    currentZooomFactor_ = float(std::max(double(kMinimumZoom), next));
    updateZoomLabel();
    zoomPreviewsWithCurrentZoomFactor();
}

void MainScreenViewController::btnFitToScreenTapped() {
    if (currentZooomFactor_ == 1.0f) return;
    currentZooomFactor_ = 1.0f;
    updateZoomLabel();
    zoomPreviewsWithCurrentZoomFactor();
}

void MainScreenViewController::sliderZoomAction() {
    if (isRunningAlgorithm_) return;
    currentZooomFactor_ = float(ui_->sliderZoom->value()) / 100.0f;
    updateZoomLabel();
    zoomPreviewsWithCurrentZoomFactor();
}

void MainScreenViewController::zoomPreviewsWithCurrentZoomFactor() {
    if (!app_.selectedImageFile() || isRunningAlgorithm_) return;
    resizeImageToApsectFit(inputImage_, true);
    ui_->paintView->clearDrawing();
}

void MainScreenViewController::mouseDragWithDelta(platform::Point delta) {
    if (!hasScrollers()) return;
    // The delta is measured from the press in the canvas's coordinates, and the canvas moves
    // with the picture: applied to the position reached so far, it keeps the picture under
    // the pointer.
    const QPointF origin = clipOrigin();
    const platform::Rect& frame = imageContainerFrame_;
    double x = origin.x() - delta.x;
    if (!(frame.origin.x - kPreviewMargin < x && x < kPreviewMargin - frame.origin.x)) {
        x = origin.x();
    }
    double y = origin.y() - delta.y;
    if (!(frame.origin.y - kPreviewMargin < y && y < kPreviewMargin - frame.origin.y)) {
        y = origin.y();
    }
    scrollClipTo({x, y});
}

}  // namespace tintwell::ui

#include "adjust/saved_sliders_settings.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

platform::Size MainScreenViewController::maskCanvasSize() const {
    if (ui_->vwMainContainer->isHidden()) return ui_->paintView->frameSize();
    // The size the working image has, or is being made at.
    return workingImageSize_;
}

void MainScreenViewController::updateMaskImagesOnDrwaing() {
    if (toolType_ != adjust::kPaintingToolType) return;
    // From here on the strokes show through the composite only.
    ui_->paintView->clearDrawing();
    if (!maskRenderer_) maskRenderer_ = std::make_unique<compose::MaskRenderer>();
    // Every mode, pan included: undo and redo change the strokes in any mode.
    updateNativeMaskImage();
    updateRecoloredMaskImage();
    if (!maskRenderer_->arrPointsNativeColor()->empty() ||
        !maskRenderer_->arrPointsRecolor()->empty()) {
        isChangesMade_ = true;
        enableDisableReset();
    }
    switch (brushStokeMode_) {
        case paint::BrushStrokeMode::NativeColor:
        case paint::BrushStrokeMode::Recolor:
            ui_->paintView->setEraser(false);
            break;
        case paint::BrushStrokeMode::Grayscale:
            ui_->paintView->setEraser(true);
            break;
        default:
            break;
    }
    if (brushStokeMode_ == paint::BrushStrokeMode::Recolor) emit recolorColorPainted(recolorColor_);
}

void MainScreenViewController::updateNativeMaskImage() {
    maskNativeColor_ = maskRenderer_->updateNativeMaskImage(ui_->paintView->arrAllPoints(),
                                                            maskCanvasSize(), workingImageSize_);
}

void MainScreenViewController::updateRecoloredMaskImage() {
    maskRecolor_ = maskRenderer_->updateRecoloredMaskImage(ui_->paintView->arrAllPoints(),
                                                           maskCanvasSize(), workingImageSize_);
}

}  // namespace tintwell::ui

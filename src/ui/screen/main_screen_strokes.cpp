#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "adjust/saved_sliders_settings.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/interface_image.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

struct ModeButton {
    QPushButton* button;
    const char* image;
};

}  // namespace

void MainScreenViewController::btnStrokeTypeTapped(QPushButton* button) {
    ui_->paintView->clearDrawing();
    brushStokeMode_ = paint::BrushStrokeMode(button->property("tag").toInt());
    const ModeButton modes[] = {{ui_->btnNativePaint, "color_tab"},
                                {ui_->btnGrayscalePaint, "grayscale_tab"},
                                {ui_->btnRecolorPaint, "recolor_tab"},
                                {ui_->btnPanPaint, "pan_tab"}};
    const char* glyphs[] = {"●", "◐", "◆", "✥"};
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        const bool selected = modes[i].button->property("tag").toInt() == int(brushStokeMode_);
        modes[i].button->setChecked(selected);
        const QString image = QString::fromLatin1(modes[i].image);
        setButtonImage(modes[i].button, selected ? image + "_clicked" : image,
                       QString::fromUtf8(glyphs[i]));
    }
    ui_->vwGrayscaleType->setVisible(brushStokeMode_ == paint::BrushStrokeMode::Grayscale);
    ui_->colorPickView->setVisible(brushStokeMode_ == paint::BrushStrokeMode::Recolor);
    paint::setBrushForStrokeMode(paintControl_, brushStokeMode_, recolorColor_);
    ui_->paintView->setBrushColorType(brushStokeMode_);
    resizeRightPanel();
}

void MainScreenViewController::adjustPaintEraseview() {
    // Hardness follows the slider's whole value: the brush tips are numbered 0 to 100.
    const float hardness = float(std::round(ui_->sliderBrushHardness->value()) / 100.0);
    paintControl_.setHardness(hardness);
    paintControl_.setLineWidth(float(2 * ui_->sliderBrushDiameter->value()));
    paintControl_.setEraser(false);
    paintControl_.setHardness(hardness);
    ui_->paintView->updateBrushImage();
}

void MainScreenViewController::brushDrawedRegionUpdate() {
    if (toolType_ != adjust::kPaintingToolType || isRunningAlgorithm_) return;
    enableDisbaleUndoRedo();
}

void MainScreenViewController::enableDisbaleUndoRedo() {
    ui_->btnUndo->setEnabled(!ui_->paintView->arrAllPoints().empty());
    ui_->btnRedo->setEnabled(!ui_->paintView->arrRedoPoints().empty());
}

}  // namespace tintwell::ui

#include <QVBoxLayout>

#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

void MainScreenViewController::setupColorPicker() {
    colorPicker_ = new CustomColorPicker(ui_->colorPickView);
    auto* layout = new QVBoxLayout(ui_->colorPickView);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(colorPicker_);
    colorPicker_->setRecentTitle(localized("RECENT"));
    colorPicker_->setDelegate(this);
    colorPicker_->loadColorPanels();
    colorPicker_->changeColorSliderColor();
}

void MainScreenViewController::colorChanged(const platform::Color& colour) {
    brushStokeMode_ = paint::BrushStrokeMode::Recolor;
    // The brush paints opaque whatever the colour's alpha.
    setRecolorColor({colour.red, colour.green, colour.blue, 1});
    // Recolour strokes show half-transparent while they are drawn.
    ui_->paintView->setAlphaValue(0.5);
}

}  // namespace tintwell::ui

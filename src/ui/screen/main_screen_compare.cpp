#include "ui/canvas/image_view.h"
#include "ui/compare/compare_window.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

// Opens the compare window with the input photo and the after view's image; it does nothing until
// a photo is loaded.
void MainScreenViewController::btnCompareTapped() {
    if (inputImage_.empty()) return;
    compareWindow_->showCompareWindow(windowMain_ ? windowMain_.data() : view_->window(),
                                      inputImage_, ui_->imgvwAfterBokesh->image());
}

}  // namespace tintwell::ui

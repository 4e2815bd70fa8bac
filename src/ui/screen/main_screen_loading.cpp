/*
 * Blocks and unblocks the screen around long work and runs the loading animation. disbaleView
 * shows the overlays, freezes the window at its current size and disables the grips and buttons.
 * enableView undoes all of this and restores the saved size limits. showLoading pairs these with a
 * timer that steps through the loader frames. layoutOverlays places the overlays and the save
 * sheet over the view.
 */
#include <QLabel>
#include <QPushButton>

#include "ui/controls/image_named.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/window_resize_grips.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

void MainScreenViewController::disbaleView() {
    app_.setIsUiDisabled(true);
    for (QWidget* overlay : {ui_->disableMainContainerVw, ui_->disableHeaderVw}) {
        // Raised only when they appear: each restacking repaints the whole window.
        if (overlay->isVisible()) continue;
        overlay->setCursor(Qt::ArrowCursor);
        overlay->show();
        overlay->raise();
    }
    layoutOverlays();
    // The limits are saved only once. The animation loop calls disbaleView again through
    // showLoading, and saving again would record the fixed size as the original.
    if (windowMain_ && !sizeLimitsBeforeDisabling_) {
        sizeLimitsBeforeDisabling_ = {windowMain_->minimumSize(), windowMain_->maximumSize()};
        windowMain_->setFixedSize(windowMain_->size());
    }
    if (grips_) grips_->setEnabled(false);
    for (QPushButton* button : std::initializer_list<QPushButton*>{ui_->btnAddPhoto, ui_->btnExport,
                                                                   ui_->btnShareService}) {
        button->setEnabled(false);
    }
}

void MainScreenViewController::enableView() {
    app_.setIsUiDisabled(false);
    ui_->disableMainContainerVw->hide();
    ui_->disableHeaderVw->hide();
    if (windowMain_ && sizeLimitsBeforeDisabling_) {
        windowMain_->setMinimumSize(sizeLimitsBeforeDisabling_->first);
        windowMain_->setMaximumSize(sizeLimitsBeforeDisabling_->second);
    }
    // Cleared even without a window, so the next disable saves fresh limits.
    sizeLimitsBeforeDisabling_.reset();
    if (grips_) grips_->setEnabled(true);
    ui_->btnAddPhoto->setEnabled(true);
    // Saving and sharing need a photo: a refused first photo leaves none.
    ui_->btnExport->setEnabled(!inputImage_.empty());
    ui_->btnShareService->setEnabled(!inputImage_.empty());
}

void MainScreenViewController::showLoading(bool show, const QString& text) {
    loadingText_ = text;
    ui_->vwLoading->raise();
    ui_->bgForAnimator->show();
    ui_->txtLoading->setText(text);
    if (show && !loadertimer_.isActive()) {
        disbaleView();
        app_.setIsSubWindowOpened(true);
        ui_->vwLoading->show();
        layoutOverlays();
        // The frames are numbered from 1.
        loaderCounter_ = 1;
        loadertimer_.start();
    } else {
        enableView();
        app_.setIsSubWindowOpened(false);
        loadertimer_.stop();
        ui_->vwLoading->hide();
    }
}

void MainScreenViewController::performLaoderAnimationWithCounter() {
    // Each tick shows loader<n>.png and advances the counter. After the last frame, the timer is
    // stopped and showLoading(true) is called with the same text, which resets the counter to 1
    // and starts again, so the animation loops.
    if (loaderCounter_ <= kLoaderFrameCount) {
        ui_->imgLoader->setPixmap(imageNamed(QStringLiteral("loader%1.png").arg(loaderCounter_)));
        ++loaderCounter_;
    }
    if (loaderCounter_ > kLoaderFrameCount) {
        loadertimer_.stop();
        showLoading(true, loadingText_);
    }
}

void MainScreenViewController::layoutOverlays() {
    const QRect whole = view_->rect();
    ui_->vwLoading->setGeometry(whole);
    ui_->bgForAnimator->setGeometry(ui_->vwLoading->rect());
    QRect loader = ui_->bgLoader->geometry();
    loader.moveCenter(whole.center());
    ui_->bgLoader->setGeometry(loader);
    ui_->disableMainContainerVw->setGeometry(whole);
    ui_->disableHeaderVw->setGeometry(ui_->vwTopContainer->geometry());
    // The save question hangs from the header like a sheet.
    QRect sheet = ui_->windowSaveChanges->geometry();
    // Centred horizontally, with its top at the header's bottom. For example, a view 800 wide with
    // a sheet 400 wide puts the sheet at x 200.
    sheet.moveTopLeft({(whole.width() - sheet.width()) / 2, ui_->vwTopContainer->height()});
    ui_->windowSaveChanges->setGeometry(sheet);
}

}  // namespace tintwell::ui

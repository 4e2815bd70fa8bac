/*
 * Handles a tap on one of the three grey-type segment buttons (grayscale, sepia, blue tone). It
 * marks the photo as changed and refreshes the reset button. It then restyles the segments and the
 * mode label, stores the chosen mode, and finally asks for a new preview, which is why the mode is
 * stored before that request.
 */
#include <QLabel>
#include <QPushButton>

#include "compose/gray_scale_mode.h"
#include "ui/controls/image_named.h"
#include "ui/controls/segment_look.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

void MainScreenViewController::segmentGrayScaleTypeTapped(QPushButton* sender) {
    isChangesMade_ = true;
    enableDisableReset();
    changeUiOnGrayScleModeChange(sender);
    requestAdjustedPreview();
}

void MainScreenViewController::changeUiOnGrayScleModeChange(QPushButton* button) {
    using compose::GrayScaleMode;
    struct Segment {
        QPushButton* button;
        GrayScaleMode mode;
        const char* labelKey;
    };
    const Segment segments[] = {{ui_->segmentGrayscale, GrayScaleMode::grayscale, "GRAYSCALE"},
                                {ui_->segmentSepia, GrayScaleMode::sepia, "SEPIA"},
                                {ui_->segmentBluetone, GrayScaleMode::blueTone, "BLUETONE"}};
    const Segment* chosen = nullptr;
    for (const Segment& segment : segments) {
        if (segment.button == button) chosen = &segment;
    }
    // A button that is none of the three leaves the label, the segments and the stored mode
    // untouched.
    if (!chosen) return;
    // Only grayscale resets the circle button's icon; sepia and blue tone leave whatever icon it
    // already shows.
    if (chosen->mode == GrayScaleMode::grayscale) {
        ui_->btnGrayCircle->setIcon(imageNamed(QStringLiteral("grayscale_1.png")));
    }
    ui_->lblGrayMode->setText(localized(chosen->labelKey));
    for (const Segment& segment : segments) {
        // Each of the three segments is restyled, and only the one whose entry is the chosen one
        // is drawn as selected.
        changeSegmentUiForButton(segment.button, &segment == chosen, true);
    }
    // Stored as the enum's integer value, read by the preview request that follows in
    // segmentGrayScaleTypeTapped.
    grayScaleMode_ = int(chosen->mode);
}

}  // namespace tintwell::ui

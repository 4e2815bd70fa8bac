/*
 * Builds the list of effect presets, stores it in the user defaults and marks the chosen effect's
 * button and caption.
 */
#include <QLabel>
#include <QPushButton>

#include "adjust/effect_presets.h"
#include "ui/controls/img_button.h"
#include "ui/platform/user_defaults.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

void MainScreenViewController::addObjectsInEffectsArray() {
    arrayEffects_ = adjust::addObjectsInEffectsArray();
    selectedEffectIndex_ = 0;
    // The archive string is stored as raw bytes under the effects key and written out at once.
    const std::string archive = adjust::archiveEffects(arrayEffects_);
    auto& defaults = app_.userDefaults();
    defaults.setData(adjust::kDefaultEffectsPresetsKey,
                     std::vector<std::uint8_t>(archive.begin(), archive.end()));
    defaults.synchronize();
}

void MainScreenViewController::changeUiForEffects(QPushButton* sender) {
    // The button's "tag" property is the effect index, so every effect button needs one that
    // matches its place in the effects list.
    selectedEffectIndex_ = std::size_t(sender->property("tag").toInt());
    const std::pair<IMGButton*, QLabel*> effects[] = {{ui_->btnNoneEffect, ui_->lblEffect1},
                                                      {ui_->btnSoftEffect, ui_->lblEffect2},
                                                      {ui_->btnDreamyEffect, ui_->lblEffect3},
                                                      {ui_->btnHardLightEffect, ui_->lblEffect4}};
    for (const auto& [button, caption] : effects) {
        const bool chosen = button == sender;
        // The chosen button gets the blue background and a white caption; the others get the dark
        // background and a grey caption.
        button->setLayerBackgroundColor(chosen ? QColor(2, 147, 254) : QColor(11, 11, 24));
        caption->setStyleSheet(chosen ? QStringLiteral("color: white;")
                                      : QStringLiteral("color: rgb(147, 147, 147);"));
    }
}

}  // namespace tintwell::ui

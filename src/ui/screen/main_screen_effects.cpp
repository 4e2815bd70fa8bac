#include "adjust/effect_presets.h"
#include "ui/platform/user_defaults.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"

namespace tintwell::ui {

void MainScreenViewController::addObjectsInEffectsArray() {
    arrayEffects_ = adjust::addObjectsInEffectsArray();
    selectedEffectIndex_ = 0;
    const std::string archive = adjust::archiveEffects(arrayEffects_);
    auto& defaults = app_.userDefaults();
    defaults.setData(adjust::kDefaultEffectsPresetsKey,
                     std::vector<std::uint8_t>(archive.begin(), archive.end()));
    defaults.synchronize();
}

}  // namespace tintwell::ui

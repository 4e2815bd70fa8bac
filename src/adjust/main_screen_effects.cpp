/*
 * Resets the editing screen's presets to the four built-in ones with None selected, then stores
 * their archive as bytes in the user defaults under kDefaultEffectsPresetsKey and flushes the
 * defaults at once.
 */
#include "adjust/effect_presets.h"
#include "platform/user_defaults.h"
#include "shell/app_delegate.h"
#include "shell/main_screen_view_controller.h"

namespace tintwell::shell {

void MainScreenViewController::addObjectsInEffectsArray() {
    arrayEffects_ = adjust::addObjectsInEffectsArray();
    selectedEffectIndex_ = 0;
    const std::string archive = adjust::archiveEffects(arrayEffects_);
    auto& defaults = app_.userDefaults();
    defaults.setData(adjust::kDefaultEffectsPresetsKey,
                     std::vector<std::uint8_t>(archive.begin(), archive.end()));
    defaults.synchronize();
}

}  // namespace tintwell::shell

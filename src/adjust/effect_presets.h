#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adjust/effects_object.h"

namespace tintwell::adjust {

// The user-defaults key under which the editing screen stores the archived preset list.
inline constexpr std::string_view kDefaultEffectsPresetsKey = "DEAFULT_EFFECTS_PRESETS";

// The four presets in button order: None, Soft, Dreamy, Highlight (index = button tag).
std::vector<EffectsObject> addObjectsInEffectsArray();

// A keyed text archive of a preset list: one "[EffectsObject]" line per preset followed by
// "key=value" lines, keys named after the fields; numbers round-trip exactly. An unset
// dateString is written as the key without "=".
std::string archiveEffects(const std::vector<EffectsObject>& presets);
// The presets of an archive, or nothing when the text is not one.
std::optional<std::vector<EffectsObject>> unarchiveEffects(std::string_view archive);

}  // namespace tintwell::adjust

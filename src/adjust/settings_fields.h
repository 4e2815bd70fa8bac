#pragma once

#include <span>
#include <string_view>

#include "adjust/core_filter_object.h"
#include "paint/brush_sliders.h"

namespace tintwell::adjust {

using paint::SliderRange;

// The panel whose slider sets a field.
enum class SliderPanel { brush, background, foreground };

// One field of the settings record that a slider sets: its name (also the settings file's
// key), the member, and the slider's range and reset value.
struct SettingsField {
    std::string_view name;
    float CoreFilterObject::*member;
    SliderPanel panel;
    SliderRange range;
};

// Every slider field: the brush panel, then the background panel (blur, brightness,
// contrast, amount), then the foreground panel (brightness, contrast, blur, saturation, hue,
// exposure).
std::span<const SettingsField> settingsFields();

// The field of that name; nullptr when there is none.
const SettingsField* findSettingsField(std::string_view name);

// The record the sliders give after a full reset: every slider field at its reset value,
// the grey mode grayscale, the rest at the record's initial values.
CoreFilterObject resetAdjustmentSettings();

}  // namespace tintwell::adjust

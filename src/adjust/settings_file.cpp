#include "adjust/settings_file.h"

#include <array>
#include <cmath>

#include "platform/json_value.h"

namespace tintwell::adjust {
namespace {

using platform::JsonValue;

struct SliderField {
    std::string_view name;
    float CoreFilterObject::*field;
    float resetValue;
};

constexpr std::array<SliderField, 10> kSliderFields = {{
    {"blurAmount", &CoreFilterObject::blurAmount, 0},
    {"brightnessAmount", &CoreFilterObject::brightnessAmount, 0},
    {"contrastAmount", &CoreFilterObject::contrastAmount, 0},
    {"saturationAmount", &CoreFilterObject::saturationAmount, 100},
    {"inFocusBrightness", &CoreFilterObject::inFocusBrightness, 0},
    {"inFocusContrast", &CoreFilterObject::inFocusContrast, 0},
    {"inFocusBlur", &CoreFilterObject::inFocusBlur, 0},
    {"inFocusVividness", &CoreFilterObject::inFocusVividness, 50},
    {"inFocusHue", &CoreFilterObject::inFocusHue, 0},
    {"inFocusClarity", &CoreFilterObject::inFocusClarity, 0},
}};
constexpr std::string_view kGreyModeField = "grayScalemode";

std::string applySetting(const std::string& name, const JsonValue& value,
                         CoreFilterObject& settings) {
    if (!value.isNumber() || !std::isfinite(value.asNumber())) {
        return "setting \"" + name + "\" must be a number";
    }
    const double number = value.asNumber();
    if (name == kGreyModeField) {
        if (number != 0 && number != 1 && number != 2) {
            return "\"grayScalemode\" must be 0 (grayscale), 1 (sepia) or 2 (blue tone)";
        }
        settings.grayScalemode = int(number);
        return {};
    }
    for (const auto& slider : kSliderFields) {
        if (slider.name == name) {
            settings.*slider.field = float(number);
            return {};
        }
    }
    return "unknown setting \"" + name + "\"";
}

}  // namespace

CoreFilterObject resetAdjustmentSettings() {
    CoreFilterObject settings;
    for (const auto& slider : kSliderFields) settings.*slider.field = slider.resetValue;
    settings.grayScalemode = 0;
    return settings;
}

SettingsFileResult parseSettingsFile(std::string_view text) {
    SettingsFileResult result{resetAdjustmentSettings(), {}};
    const platform::JsonParseResult parsed = platform::parseJsonObject(text);
    if (!parsed.ok()) {
        result.error = parsed.error;
        return result;
    }
    for (const auto& [name, value] : parsed.value.asObject()) {
        if (result.error = applySetting(name, value, result.settings); !result.ok()) break;
    }
    return result;
}

}  // namespace tintwell::adjust

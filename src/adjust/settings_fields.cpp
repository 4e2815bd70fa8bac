#include "adjust/settings_fields.h"

#include <array>

namespace tintwell::adjust {
namespace {

using Record = CoreFilterObject;

// The ranges keep every formula in its useful span: blur 100 is a radius of 2 % of the
// photo's width; brightness 200 adds 0.2; contrast 400 is a factor of 1.5 (-400: 0.5); the
// amount and the saturation run from none to full (saturation 100 doubles); hue 50 turns by
// 3.14 radians either way; exposure 100 is +1 EV (10 and below: none).
constexpr std::array<SettingsField, 12> kFields = {{
    {"brushDiameter", &Record::brushDiameter, SliderPanel::brush, paint::kBrushDiameterSlider},
    {"brushHardness", &Record::brushHardness, SliderPanel::brush, paint::kBrushHardnessSlider},
    {"blurAmount", &Record::blurAmount, SliderPanel::background, {0, 100, 0}},
    {"brightnessAmount", &Record::brightnessAmount, SliderPanel::background, {-200, 200, 0}},
    {"contrastAmount", &Record::contrastAmount, SliderPanel::background, {-400, 400, 0}},
    {"saturationAmount", &Record::saturationAmount, SliderPanel::background, {0, 100, 100}},
    {"inFocusBrightness", &Record::inFocusBrightness, SliderPanel::foreground, {-200, 200, 0}},
    {"inFocusContrast", &Record::inFocusContrast, SliderPanel::foreground, {-400, 400, 0}},
    {"inFocusBlur", &Record::inFocusBlur, SliderPanel::foreground, {0, 100, 0}},
    {"inFocusVividness", &Record::inFocusVividness, SliderPanel::foreground, {0, 100, 50}},
    {"inFocusHue", &Record::inFocusHue, SliderPanel::foreground, {-50, 50, 0}},
    {"inFocusClarity", &Record::inFocusClarity, SliderPanel::foreground, {0, 100, 0}},
}};

}  // namespace

std::span<const SettingsField> settingsFields() { return kFields; }

const SettingsField* findSettingsField(std::string_view name) {
    for (const SettingsField& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

CoreFilterObject resetAdjustmentSettings() {
    CoreFilterObject settings;
    for (const SettingsField& field : kFields) settings.*field.member = field.range.resetValue;
    settings.grayScalemode = 0;
    return settings;
}

}  // namespace tintwell::adjust

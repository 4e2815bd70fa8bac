#pragma once

#include <string>
#include <string_view>

#include "adjust/core_filter_object.h"

namespace tintwell::adjust {

struct SettingsFileResult {
    CoreFilterObject settings;  // the file's values over the sliders' reset values
    std::string error;          // empty on success; otherwise names the problem
    bool ok() const { return error.empty(); }
};

// The adjustment record the sliders give after a reset: what a render starts from.
CoreFilterObject resetAdjustmentSettings();

// An object of adjustment field names ("blurAmount", "brightnessAmount", "contrastAmount",
// "saturationAmount", "inFocusBrightness", "inFocusContrast", "inFocusBlur",
// "inFocusVividness", "inFocusHue", "inFocusClarity", "grayScalemode") to numbers;
// "grayScalemode" must be 0, 1 or 2. Unknown names are refused so that a misspelt field does
// not go unnoticed.
SettingsFileResult parseSettingsFile(std::string_view text);

}  // namespace tintwell::adjust

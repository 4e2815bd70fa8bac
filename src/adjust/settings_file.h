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

// An object of the background and foreground panels' field names (settingsFields()) to
// numbers within their sliders' ranges, and "grayScalemode": 0, 1 or 2. Unknown names are
// refused so that a misspelt field does not go unnoticed; a value outside its range is refused
// with the range, where the editor's text field would have clamped it.
SettingsFileResult parseSettingsFile(std::string_view text);

}  // namespace tintwell::adjust

#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tintwell::cli {

struct SettingsFileResult {
    // Every adjustment field, the file's values over the sliders' reset values.
    std::map<std::string, double, std::less<>> values;
    std::string error;  // empty on success; otherwise names the problem
    bool ok() const { return error.empty(); }
};

// The adjustment fields a SETTINGS.json may set, with the sliders' reset values.
const std::map<std::string, double, std::less<>>& adjustmentResetValues();

// An object of adjustment field names to numbers; "grayScalemode" must be 0, 1 or 2. Unknown
// names are refused so that a misspelt field does not go unnoticed.
SettingsFileResult parseSettingsFile(std::string_view text);

}  // namespace tintwell::cli

/*
 * Reads a JSON settings object into a settings record. Each member goes through applySetting,
 * which checks it against the slider field table and returns the first problem as text.
 */
#include "adjust/settings_file.h"

#include <cmath>
#include <sstream>

#include "adjust/settings_fields.h"
#include "platform/json_value.h"

namespace tintwell::adjust {
namespace {

using platform::JsonValue;

constexpr std::string_view kGreyModeField = "grayScalemode";

// Returns an empty string on success and the message otherwise. grayScalemode has no slider field,
// so a null field that passes the first check means the grey mode. For example, {"blurAmount":
// 150} returns "blurAmount" must be from 0 to 100.
std::string applySetting(const std::string& name, const JsonValue& value,
                         CoreFilterObject& settings) {
    const SettingsField* field = findSettingsField(name);
    // The brush comes from the strokes, not from the settings.
    if (name != kGreyModeField && (!field || field->panel == SliderPanel::brush)) {
        return "unknown setting \"" + name + "\"";
    }
    if (!value.isNumber() || !std::isfinite(value.asNumber())) {
        return "setting \"" + name + "\" must be a number";
    }
    const double number = value.asNumber();
    if (!field) {
        if (number != 0 && number != 1 && number != 2) {
            return "\"grayScalemode\" must be 0 (grayscale), 1 (sepia) or 2 (blue tone)";
        }
        settings.grayScalemode = int(number);
        return {};
    }
    if (!field->range.contains(number)) {
        std::ostringstream problem;
        problem << '"' << name << "\" must be from " << field->range.minimum << " to "
                << field->range.maximum;
        return problem.str();
    }
    settings.*field->member = float(number);
    return {};
}

}  // namespace

SettingsFileResult parseSettingsFile(std::string_view text) {
    SettingsFileResult result{resetAdjustmentSettings(), {}};
    const platform::JsonParseResult parsed = platform::parseJsonObject(text);
    if (!parsed.ok()) {
        result.error = parsed.error;
        return result;
    }
    for (const auto& [name, value] : parsed.value.asObject()) {
        // Stops at the first failing member. Values applied before it stay in settings, so callers
        // must check ok() before using them.
        if (result.error = applySetting(name, value, result.settings); !result.ok()) break;
    }
    return result;
}

}  // namespace tintwell::adjust

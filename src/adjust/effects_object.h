#pragma once

#include <optional>
#include <string>

namespace tintwell::adjust {

// One effect preset: fixed amounts applied to the photo before both pipelines.
struct EffectsObject {
    std::string strPresetTitle;
    std::optional<std::string> dateString;
    float HdrAmount = 0;
    float contrastAmmount = 0;
    float exposureAmmount = 0;
    float highlightAmmount = 100;
    float shadowAmmount = 0;
    float sharpnessAmmount = 0;
    float vibranceAmmount = 0;
    float saturateAmmount = 50;
    // The name of the resource image shown as the preset's thumbnail.
    std::string thumnailImage = "place_holder.png";

    friend bool operator==(const EffectsObject&, const EffectsObject&) = default;
};

}  // namespace tintwell::adjust

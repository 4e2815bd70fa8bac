#pragma once

#include <optional>
#include <string>

#include "platform/color.h"

namespace tintwell::adjust {

// One set of adjustment settings, built from the sliders for every computation and never
// changed afterwards (records are shared). A value nobody set reads as 0.
struct CoreFilterObject {
    float brushDiameter = 0;
    float brushHardness = 0;
    float brushDiameterAuto = 0;
    float blurAmount = 0;
    float edgeblurAmount = 0;
    float vignetteAmount = 1;
    float contrastAmount = 0;
    float saturationAmount = 0;
    float inFocusBrightness = 0;
    float inFocusClarity = 0;
    float inFocusVividness = 0;
    std::optional<platform::Color> colorVignette;
    std::string strPresetTitle;
    bool isFavouriteOn = false;
    int grayScalemode = 0;
    std::optional<std::string> dateString;
    float brightnessAmount = 0;
    float inFocusContrast = 0;
    float inFocusBlur = 0;
    float inFocusHue = 0;
};

}  // namespace tintwell::adjust

#pragma once

#include <cmath>

namespace tintwell::paint {

// A slider's range and the value a reset puts it at.
struct SliderRange {
    float minimum;
    float maximum;
    float resetValue;

    // False for NaN.
    bool contains(double value) const { return value >= minimum && value <= maximum; }
    // How a typed value is taken: below the range the minimum, above it the maximum. NaN,
    // which no text field lets through, gives the reset value.
    float clamp(double value) const {
        if (std::isnan(value)) return resetValue;
        if (value < minimum) return minimum;
        if (value > maximum) return maximum;
        return float(value);
    }
};

// The brush panel. The diameter is in canvas points; the stamp is 3.24 times as wide (line
// width twice the diameter, stamp 1.62 times the line width), so 100 gives the 324-point stamp
// the tip images are drawn for. Hardness is in hundredths and names the tip files 0 to 100.
inline constexpr SliderRange kBrushDiameterSlider{1, 100, 40};
inline constexpr SliderRange kBrushHardnessSlider{0, 100, 0};

}  // namespace tintwell::paint

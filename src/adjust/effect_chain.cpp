/*
 * Turns a preset's amounts into filter parameters and runs them as a chain of named filters, each
 * step taking the previous step's output. Callers build EffectParameters::of first, skip the chain
 * when changesNothing() holds, and render the returned image themselves.
 */
#include "adjust/effect_chain.h"

#include "platform/filter/filter.h"

namespace tintwell::adjust {

using platform::filter::Filter;
using platform::filter::FilterImage;
namespace keys = platform::filter::keys;

// Each amount is divided down to its filter's scale. For example, the Highlight preset on an image
// 1400 wide gives hl 80/100 = 0.8, s 50/50 = 1 and sp 30 × (1400/700) / 200 = 0.3.
EffectParameters EffectParameters::of(const EffectsObject& effect, double width) {
    EffectParameters p;
    p.ev = effect.exposureAmmount / 25;
    p.hl = effect.highlightAmmount / 100;
    p.sh = effect.shadowAmmount / 100;
    p.c = effect.contrastAmmount / 800 + 1;
    p.sp = float(effect.sharpnessAmmount * (float(width) / 700) / 200);
    p.s = effect.saturateAmmount / 50;
    p.vb = effect.vibranceAmmount / 100;
    return p;
}

// True only at the neutral values of() gives for the None preset; a nonzero vb on its own makes
// this false, although the chain has no vibrance step.
bool EffectParameters::changesNothing() const {
    return ev == 0 && hl == 1 && sh == 0 && c == 1 && sp == 0 && vb == 0 && s == 1;
}

int effectHdrAmount(const EffectsObject& effect) {
    return effect.HdrAmount > 0 ? int(effect.HdrAmount) : 0;
}

FilterImage effectFilterChain(const FilterImage& input, const EffectParameters& p) {
    FilterImage current = input;
    const auto step =
        [&current](std::string_view name,
                   std::initializer_list<std::pair<std::string_view, platform::filter::FilterValue>>
                       values) {
            const auto filter = Filter::filterWithName(name, values);
            filter->setValue(current, keys::inputImage);
            current = filter->outputImage();
        };
    if (p.ev != 0) step("CIExposureAdjust", {{keys::inputEV, double(p.ev)}});
    if (p.hl != 1 || p.sh != 0) {
        step("CIHighlightShadowAdjust",
             {{keys::inputHighlightAmount, double(p.hl)}, {keys::inputShadowAmount, double(p.sh)}});
    }
    // Contrast and saturation are two separate colour-control passes, each holding the other two
    // inputs at their neutral values.
    if (p.c != 1) {
        step("CIColorControls", {{keys::inputBrightness, 0.0},
                                 {keys::inputContrast, double(p.c)},
                                 {keys::inputSaturation, 1.0}});
    }
    if (p.sp != 0) step("CISharpenLuminance", {{keys::inputSharpness, double(p.sp)}});
    if (p.s != 1) {
        step("CIColorControls", {{keys::inputBrightness, 0.0},
                                 {keys::inputContrast, 1.0},
                                 {keys::inputSaturation, double(p.s)}});
    }
    return current;
}

}  // namespace tintwell::adjust

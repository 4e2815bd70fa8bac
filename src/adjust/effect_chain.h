#pragma once

#include "adjust/effects_object.h"
#include "platform/filter/filter_image.h"

namespace tintwell::adjust {

// The filter parameters of a preset for an image `width` points wide.
struct EffectParameters {
    float ev = 0;  // exposure, EV
    float hl = 1;  // highlight amount
    float sh = 0;  // shadow amount
    float c = 1;   // contrast factor
    float sp = 0;  // luminance sharpness, grows with the width
    float s = 1;   // saturation factor
    float vb = 0;  // vibrance: counts as a change, applies no step (see effectFilterChain)

    static EffectParameters of(const EffectsObject& effect, double width);
    bool changesNothing() const;
};

// The amount given to the local-contrast step, or 0 when the preset has none.
int effectHdrAmount(const EffectsObject& effect);

// The preset's filter chain on `input`: exposure, highlight/shadow, contrast, sharpening,
// saturation, each only when it changes something. Vibrance is carried by the presets and
// deliberately not applied: the looks are defined by these steps alone, and applying it
// would change the long-established Highlight look.
platform::filter::FilterImage effectFilterChain(const platform::filter::FilterImage& input,
                                                const EffectParameters& parameters);

}  // namespace tintwell::adjust

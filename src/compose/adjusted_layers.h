#pragma once

#include "adjust/core_filter_object.h"
#include "adjust/effects_object.h"
#include "platform/image.h"

namespace tintwell::compose {

// The two layers the splash composite is made of.
struct AdjustedLayers {
    platform::Image greyBase;    // background pipeline
    platform::Image foreground;  // foreground pipeline
};

// The effect preset applied to the image, then both pipelines with the settings: what the
// preview refresh makes from the working image and the export from the full photo. The effect
// step is deterministic and images are immutable, so one run of it feeds both pipelines.
AdjustedLayers makeAdjustedLayers(platform::Image image, const adjust::CoreFilterObject& settings,
                                  const adjust::EffectsObject& effect);

}  // namespace tintwell::compose

#pragma once

#include "adjust/effects_object.h"
#include "platform/image.h"

namespace tintwell::adjust {

// The preset applied to the image, before both layer pipelines; the very same image when the
// preset changes nothing.
platform::Image applyEffectOnImage(const platform::Image& image, const EffectsObject& effectObject);

}  // namespace tintwell::adjust

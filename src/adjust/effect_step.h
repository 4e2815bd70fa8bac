#pragma once

#include "adjust/effects_object.h"
#include "platform/image.h"

namespace tintwell::adjust {

// The preset applied to the image, before both layer pipelines; the very same image when the
// preset changes nothing.
platform::Image applyEffectOnImage(const platform::Image& image, const EffectsObject& effectObject);

// True when the preset leaves an image `width` points wide as it is.
bool effectChangesNothing(const EffectsObject& effectObject, double width);

}  // namespace tintwell::adjust

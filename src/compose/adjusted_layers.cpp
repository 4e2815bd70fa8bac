#include "compose/adjusted_layers.h"

#include "adjust/effect_step.h"
#include "compose/layer_pipelines.h"

namespace tintwell::compose {

AdjustedLayers makeAdjustedLayers(platform::Image image, const adjust::CoreFilterObject& settings,
                                  const adjust::EffectsObject& effect) {
    platform::Image source = adjust::applyEffectOnImage(image, effect);
    // A full photo is let go as soon as the effect has made its copy.
    image = {};
    AdjustedLayers layers;
    layers.greyBase = applyfilterOnBlurImage(source, {}, settings);
    layers.foreground = applyfilterOnInFocusImage(source, {}, settings);
    return layers;
}

}  // namespace tintwell::compose

#include "adjust/effect_step.h"

#include <cmath>

#include "adjust/effect_chain.h"
#include "filters/filter_wrappers.h"
#include "filters/image_processing.h"
#include "filters/pipeline_steps.h"

namespace tintwell::adjust {

platform::Image applyEffectOnImage(const platform::Image& image,
                                   const EffectsObject& effectObject) {
    platform::Image current = image;
    if (const int hdr = effectHdrAmount(effectObject); hdr > 0 && !current.empty()) {
        current = filters::applyHDRalgoUsingOpenCv(current, hdr);
    }
    // The intake's extent is the image's size in whole points; a preset that changes
    // nothing skips the intake too.
    const auto parameters = EffectParameters::of(effectObject, std::lround(current.size().width));
    if (current.empty() || parameters.changesNothing()) return current;
    const platform::filter::FilterImage intake = filters::getCIImageFromNSImage(current);
    if (intake.empty()) return current;
    return filters::renderAtSize(effectFilterChain(intake, parameters), intake.extent().size);
}

}  // namespace tintwell::adjust

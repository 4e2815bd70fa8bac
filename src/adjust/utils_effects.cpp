#include <cmath>

#include "adjust/effect_chain.h"
#include "adjust/effects_object.h"
#include "filters/image_processing.h"
#include "filters/pipeline_steps.h"
#include "filters/utils.h"

namespace tintwell::filters {

Image Utils::applyEffectOnImage(const Image& image,
                                const adjust::EffectsObject& effectObject) const {
    Image current = image;
    if (const int hdr = adjust::effectHdrAmount(effectObject); hdr > 0 && !current.empty()) {
        current = ImageProcessing::sharedInstance().applyHDRalgoUsingOpenCv(current, hdr);
    }
    // The intake's extent is the image's size in whole points; a preset that changes
    // nothing skips the intake too.
    const auto parameters =
        adjust::EffectParameters::of(effectObject, std::lround(current.size().width));
    if (current.empty() || parameters.changesNothing()) return current;
    const platform::filter::FilterImage intake = getCIImageFromNSImage(current);
    if (intake.empty()) return current;
    return renderAtSize(adjust::effectFilterChain(intake, parameters), intake.extent().size);
}

}  // namespace tintwell::filters

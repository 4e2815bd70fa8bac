/*
 * Applies a preset to an image through the shared image-processing instance: an HDR pass when the
 * preset has one, then the filter chain, rendered back at the intake's size.
 */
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
    const platform::filter::FilterImage intake = getCIImageFromNSImage(current);
    // Unlike adjust::applyEffectOnImage, this takes the sharpening width from the intake extent
    // without rounding it, and it builds the intake before testing changesNothing().
    const auto parameters = adjust::EffectParameters::of(effectObject, intake.extent().size.width);
    if (intake.empty() || parameters.changesNothing()) return current;
    return renderAtSize(adjust::effectFilterChain(intake, parameters), intake.extent().size);
}

}  // namespace tintwell::filters

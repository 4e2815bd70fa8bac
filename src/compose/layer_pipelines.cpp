#include "compose/layer_pipelines.h"

#include "compose/gray_scale_mode.h"
#include "filters/filter_wrappers.h"
#include "filters/pipeline_steps.h"

namespace tintwell::compose {

using filters::blurStep;
using filters::clearAllInPutParametersFromcurrentFilter;
using filters::getCIImageFromNSImage;
using filters::renderAtSize;
using platform::Rect;
using platform::filter::Filter;
using platform::filter::FilterImage;
namespace keys = platform::filter::keys;

Image applyfilterOnBlurImage(const Image& image, const std::string& imageURL,
                             const adjust::CoreFilterObject& filterParameters) {
    const float blur = filterParameters.blurAmount;
    const float brightness = filterParameters.brightnessAmount;
    const float contrast = filterParameters.contrastAmount;
    const float amount = filterParameters.saturationAmount;
    const auto mode = GrayScaleMode(filterParameters.grayScalemode);

    const FilterImage intake = getCIImageFromNSImage(image);
    if (intake.empty()) return {};
    const Rect extent = intake.extent();
    FilterImage current = blurStep(intake, image.size().width, blur / 5);
    std::unique_ptr<Filter> last;

    const float contrastFactor = contrast / 800 + 1;
    const float saturation = (50 - 0.5f * amount) / 50;
    if (brightness != 0 || contrastFactor != 1 || saturation != 1) {
        last = Filter::filterWithName("CIColorControls",
                                      {{keys::inputImage, current},
                                       {keys::inputBrightness, double(brightness / 1000)},
                                       {keys::inputContrast, double(contrastFactor)}});
        // Sepia brings its own tone: the colours stay for it to work on.
        if (mode != GrayScaleMode::sepia) last->setValue(double(saturation), keys::inputSaturation);
        current = last->outputImage();
    }

    if (mode == GrayScaleMode::sepia) {
        last = Filter::filterWithName(
            "CISepiaTone",
            {{keys::inputImage, current}, {keys::inputIntensity, double(amount / 100)}});
        current = last->outputImage();
    } else if (mode == GrayScaleMode::blueTone) {
        // A colour of infinite extent instead of a filled bitmap of the image's size: the
        // same pixels over the rendered rectangle, without the memory.
        const FilterImage blue = FilterImage::imageWithColor({0, 0, 1, double(amount / 200)});
        last = Filter::filterWithName(
            "CIOverlayBlendMode",
            {{keys::inputImage, blue}, {keys::inputBackgroundImage, current}});
        current = last->outputImage();
    }

    const Image result = renderAtSize(current, extent.size);
    if (last) clearAllInPutParametersFromcurrentFilter(*last);
    return result;
}

Image applyfilterOnInFocusImage(const Image& image, const std::string& imageURL,
                                const adjust::CoreFilterObject& filterParameters) {
    const float brightness = filterParameters.inFocusBrightness;
    const float contrast = filterParameters.inFocusContrast;
    const float blur = filterParameters.inFocusBlur;
    const float clarity = filterParameters.inFocusClarity;
    const float vividness = filterParameters.inFocusVividness;
    const float hue = filterParameters.inFocusHue;

    const FilterImage intake = getCIImageFromNSImage(image);
    if (intake.empty()) return {};
    const Rect extent = intake.extent();
    FilterImage current = blurStep(intake, image.size().width, blur / 5);

    auto last = Filter::filterWithName("CIColorControls",
                                       {{keys::inputImage, current},
                                        {keys::inputBrightness, double(brightness / 1000)},
                                        {keys::inputContrast, double(contrast / 800 + 1)},
                                        {keys::inputSaturation, double(vividness / 50)}});
    current = last->outputImage();
    if (hue != 0) {
        last = Filter::filterWithName(
            "CIHueAdjust",
            {{keys::inputImage, current}, {keys::inputAngle, double(hue * 3.14f / 50)}});
        current = last->outputImage();
    }
    // Clarity acts as exposure, and only above 10.
    if (clarity / 10 > 1) {
        last = Filter::filterWithName(
            "CIExposureAdjust",
            {{keys::inputImage, current}, {keys::inputEV, double(clarity / 10 / 10)}});
        current = last->outputImage();
    }
    const Image result = renderAtSize(current, extent.size);
    clearAllInPutParametersFromcurrentFilter(*last);
    return result;
}

}  // namespace tintwell::compose

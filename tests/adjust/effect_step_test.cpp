/*
 * Tests how an effect preset turns into image work: which filter steps effectFilterChain lists for
 * each preset, the values EffectParameters::of derives from the amounts and the image width, and
 * what applyEffectOnImage returns for size, for the None preset and for a flat grey image. photo
 * builds a deterministic colour gradient, so no image file is needed.
 */
#include <gtest/gtest.h>

#include "adjust/effect_chain.h"
#include "adjust/effect_presets.h"
#include "adjust/effect_step.h"

namespace tintwell::adjust {
namespace {

using platform::Image;
using platform::filter::FilterImage;

Image photo(int width, int height) {
    cv::Mat pixels(height, width, CV_8UC4);
    pixels.forEach<cv::Vec4b>([](cv::Vec4b& p, const int* at) {
        // In forEach, at[0] is the row and at[1] the column, so channel 0 follows x, channel 1
        // follows y, channel 2 mixes both, and alpha is opaque; row 2, column 5 gives (5, 2, 11,
        // 255).
        p = cv::Vec4b(uchar(at[1] % 256), uchar(at[0] % 256), uchar((at[0] * 3 + at[1]) % 256),
                      255);
    });
    return Image(pixels);
}

EffectsObject presetTitled(const std::string& title) {
    for (const EffectsObject& effect : addObjectsInEffectsArray()) {
        if (effect.strPresetTitle == title) return effect;
    }
    // An unknown title throws, so the test fails instead of using a default preset.
    throw std::invalid_argument(title);
}

TEST(EffectStep, NoneAnswersTheVerySameImage) {
    const Image input = photo(64, 48);
    const Image out = adjust::applyEffectOnImage(input, presetTitled("None"));
    // None's parameters report changesNothing below, and its result must pass isSameImage against
    // the input.
    EXPECT_TRUE(out.isSameImage(input));
}

struct StepsCase {
    const char* title;
    int hdr;
    std::vector<std::string> filters;
};

// Lets gtest print a case by its preset title.
void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.title; }

class EffectSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(EffectSteps, RunExactlyTheListedSteps) {
    const StepsCase& c = GetParam();
    const EffectsObject effect = presetTitled(c.title);
    // The HDR amount is checked on its own and never appears among the listed filter names.
    EXPECT_EQ(effectHdrAmount(effect), c.hdr);
    const FilterImage input = FilterImage::imageWithImage(photo(1000, 750));
    // The width of 1000 is the one also passed to the filter input.
    const auto parameters = EffectParameters::of(effect, 1000);
    EXPECT_EQ(effectFilterChain(input, parameters).filterNames(), c.filters);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, EffectSteps,
    ::testing::Values(StepsCase{"None", 0, {}}, StepsCase{"Soft", 5, {"CISharpenLuminance"}},
                      StepsCase{"Dreamy", 8, {"CIExposureAdjust", "CISharpenLuminance"}},
                      StepsCase{
                          "Highlight", 15, {"CIHighlightShadowAdjust", "CISharpenLuminance"}}));

TEST(EffectParameters, FollowTheAmounts) {
    const auto dreamy = EffectParameters::of(presetTitled("Dreamy"), 1000);
    // Dreamy's exposure of 20 gives 0.8 EV, and its highlight of 100 gives hl 1.
    EXPECT_FLOAT_EQ(dreamy.ev, 0.8f);
    EXPECT_FLOAT_EQ(dreamy.hl, 1);
    const auto highlight = EffectParameters::of(presetTitled("Highlight"), 1400);
    EXPECT_FLOAT_EQ(highlight.hl, 0.8f);
    EXPECT_FLOAT_EQ(highlight.sp, 0.3f);  // 30 x (1400 / 700) / 200
    // Highlight's vibrance of 80 gives 0.8.
    EXPECT_FLOAT_EQ(highlight.vb, 0.8f);
    EXPECT_FALSE(highlight.changesNothing());
    EXPECT_TRUE(EffectParameters::of(presetTitled("None"), 1400).changesNothing());
}

TEST(EffectParameters, ContrastAndSaturationStepsFollowTheOrder) {
    EffectsObject custom;
    custom.exposureAmmount = 5;
    custom.shadowAmmount = 30;
    custom.contrastAmmount = 80;
    custom.sharpnessAmmount = 10;
    custom.saturateAmmount = 75;
    const FilterImage input = FilterImage::imageWithImage(photo(100, 80));
    // Contrast and saturation each add a CIColorControls step, one before the sharpening and one
    // after it.
    EXPECT_EQ(
        effectFilterChain(input, EffectParameters::of(custom, 100)).filterNames(),
        (std::vector<std::string>{"CIExposureAdjust", "CIHighlightShadowAdjust", "CIColorControls",
                                  "CISharpenLuminance", "CIColorControls"}));
}

TEST(EffectStep, PresetsRenderAtTheInputSize) {
    const Image input = photo(120, 90);
    for (const EffectsObject& effect : addObjectsInEffectsArray()) {
        const Image out = adjust::applyEffectOnImage(input, effect);
        // Every preset keeps the input's dimensions.
        EXPECT_EQ(out.size(), input.size()) << effect.strPresetTitle;
    }
}

// Dreamy on a flat grey: the local-contrast step keeps it flat, sharpening finds no detail,
// so the exposure of +0.8 EV is all that shows: every pixel alike and brighter.
TEST(EffectStep, DreamyBrightensAFlatImageEvenly) {
    const Image grey(cv::Mat(64, 64, CV_8UC4, cv::Scalar(100, 100, 100, 255)));
    const Image out = adjust::applyEffectOnImage(grey, presetTitled("Dreamy"));
    double low = 0, high = 0;
    // The reshape gives one channel per column, and columns 0 to 2 hold the colour values, so
    // alpha is left out; min equal to max means every colour value is the same.
    cv::minMaxLoc(out.pixels().reshape(1, 64 * 64).colRange(0, 3), &low, &high);
    EXPECT_EQ(low, high);
    EXPECT_GT(low, 100);
}

}  // namespace
}  // namespace tintwell::adjust

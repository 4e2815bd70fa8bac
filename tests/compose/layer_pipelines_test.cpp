/*
 * Tests the background pipeline (applyfilterOnBlurImage) and the foreground pipeline
 * (applyfilterOnInFocusImage) on small synthetic BGRA images. The settings and neutralForeground
 * helpers fill in a CoreFilterObject with only the fields a test needs. Each test runs one
 * pipeline with an empty second argument and checks the output's size or pixels. Expected pixels
 * are worked out in linear light and encoded back to 8 bits, as the inline comments trace.
 */
#include <gtest/gtest.h>

#include "adjust/core_filter_object.h"
#include "compose/gray_scale_mode.h"
#include "compose/layer_pipelines.h"
#include "support/image_compare.h"
#include "support/test_images.h"

namespace tintwell::compose {
namespace {

using adjust::CoreFilterObject;
using platform::Image;
using testing::centrePixel;
using testing::largestDifference;
using testing::pixelAt;
using testing::solidImage;

// Stores the mode as an int plus the saturation amount. Every other field keeps its default, so a
// test changes only what it names.
CoreFilterObject settings(GrayScaleMode mode, float amount) {
    CoreFilterObject record;
    record.grayScalemode = int(mode);
    record.saturationAmount = amount;
    return record;
}

// Builds a 32 x 24 gradient, where at[0] is the row and at[1] the column. Channel 0 rises with the
// column (up to 31 x 8 = 248), channel 1 falls with the row (255 down to 25), and channel 2 wraps
// their product mod 256. No two channels track each other, so any leftover colour shows.
Image colourful() {
    cv::Mat pixels(24, 32, CV_8UC4);
    pixels.forEach<cv::Vec4b>([](cv::Vec4b& p, const int* at) {
        p = cv::Vec4b(uchar(at[1] * 8), uchar(255 - at[0] * 10), uchar(at[0] * at[1] % 256), 255);
    });
    return Image(pixels);
}

TEST(BackgroundPipeline, GrayscaleAtFullAmountIsFullyDesaturated) {
    const Image input = colourful();
    const Image out =
        compose::applyfilterOnBlurImage(input, "", settings(GrayScaleMode::grayscale, 100));
    ASSERT_EQ(out.size(), input.size());
    // Full desaturation shows as all three colour channels being equal at every pixel; alpha is
    // not checked.
    out.pixels().forEach<cv::Vec4b>([](const cv::Vec4b& p, const int*) {
        ASSERT_EQ(p[0], p[1]);
        ASSERT_EQ(p[1], p[2]);
    });
    // Red's linear luma 0.2125 encodes to 127.
    EXPECT_EQ(centrePixel(compose::applyfilterOnBlurImage(solidImage({255, 0, 0, 255}), "",
                                                          settings(GrayScaleMode::grayscale, 100))),
              cv::Vec4b(127, 127, 127, 255));
}

// At amount 0 every mode must leave each channel within 1 of the input; the mode's int is printed
// on failure.
TEST(BackgroundPipeline, AmountZeroKeepsTheColoursInEveryMode) {
    const Image input = colourful();
    for (const auto mode :
         {GrayScaleMode::grayscale, GrayScaleMode::sepia, GrayScaleMode::blueTone}) {
        const Image out = compose::applyfilterOnBlurImage(input, "", settings(mode, 0));
        EXPECT_LE(largestDifference(out, input), 1) << int(mode);
    }
}

// Sepia at intensity 1 on grey 128 (0.21586 linear): the matrix rows sum to 1.351, 1.203
// and 0.937, giving 0.29163, 0.25968, 0.20226 -> (147, 139, 124). Saturation is not set in
// this mode, so the colour controls change nothing first.
TEST(BackgroundPipeline, SepiaAtFullAmount) {
    EXPECT_EQ(centrePixel(compose::applyfilterOnBlurImage(solidImage({128, 128, 128, 255}), "",
                                                          settings(GrayScaleMode::sepia, 100))),
              cv::Vec4b(147, 139, 124, 255));
}

// Blue tone at 100: red goes grey (0.2125 linear), then half-strength overlay of blue:
// R, G = 0.5 x 0.2125 = 0.10625 -> 92; B = 0.5 x 0.2125 + 0.5 x 0.425 = 0.31875 -> 153.
TEST(BackgroundPipeline, BlueToneAtFullAmount) {
    EXPECT_EQ(centrePixel(compose::applyfilterOnBlurImage(solidImage({255, 0, 0, 255}), "",
                                                          settings(GrayScaleMode::blueTone, 100))),
              cv::Vec4b(92, 92, 153, 255));
}

TEST(BackgroundPipeline, BrightnessRunsOnItsOwn) {
    CoreFilterObject record = settings(GrayScaleMode::grayscale, 0);
    // With the mode's amount at 0, brightness is the only setting that moves the pixel.
    record.brightnessAmount = 200;
    // Black + 0.2 linear encodes to 124.
    EXPECT_EQ(centrePixel(compose::applyfilterOnBlurImage(solidImage({0, 0, 0, 255}), "", record)),
              cv::Vec4b(124, 124, 124, 255));
}

// The left half is black and the right half white, so the blur has one sharp edge at x = 500 to
// spread.
TEST(BackgroundPipeline, BlurKeepsTheSizeAndUnblackenedEdges) {
    cv::Mat pixels(750, 1000, CV_8UC4, cv::Scalar::all(255));
    pixels(cv::Rect(0, 0, 500, 750)).setTo(cv::Scalar(0, 0, 0, 255));
    CoreFilterObject record = settings(GrayScaleMode::grayscale, 0);
    record.blurAmount = 10;  // radius 1000 x 2 / 1000 = 2
    const Image out = compose::applyfilterOnBlurImage(Image(pixels), "", record);
    ASSERT_EQ(out.size(), (platform::Size{1000, 750}));
    // The right-hand corners must stay pure white, so the blur pulls no dark border in from
    // outside the image.
    EXPECT_EQ(pixelAt(out, 999, 0), cv::Vec4b(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(out, 999, 749), cv::Vec4b(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(out, 0, 0), cv::Vec4b(0, 0, 0, 255));
    // Pixels on both sides of the edge must have moved toward the other colour, proving the blur
    // ran.
    EXPECT_GT(pixelAt(out, 499, 300)[0], 0);
    EXPECT_LT(pixelAt(out, 500, 300)[0], 255);
}

// An empty input must give an empty output rather than a failure.
TEST(BackgroundPipeline, EmptyImageGivesNothing) {
    EXPECT_TRUE(applyfilterOnBlurImage({}, "", settings(GrayScaleMode::grayscale, 100)).empty());
}

// Vividness 50 is the neutral point: the round-trip test below expects these settings to return
// the input within 1.
CoreFilterObject neutralForeground() {
    CoreFilterObject settings;
    settings.inFocusVividness = 50;
    return settings;
}

// A 40 x 30 gradient for the round-trip test, with columns driving channels 0 and 2 and rows
// driving channel 1.
Image photo() {
    cv::Mat pixels(30, 40, CV_8UC4);
    pixels.forEach<cv::Vec4b>([](cv::Vec4b& p, const int* at) {
        p = cv::Vec4b(uchar(at[1] * 6), uchar(at[0] * 8), uchar(255 - at[1] * 3), 255);
    });
    return Image(pixels);
}

TEST(ForegroundPipeline, NeutralSettingsGiveTheInputBack) {
    const Image input = photo();
    const Image out = applyfilterOnInFocusImage(input, "", neutralForeground());
    ASSERT_EQ(out.size(), input.size());
    EXPECT_LE(largestDifference(out, input), 1);
}

// Grey 128 is 0.21586 linear; +0.2 EV multiplies it by 1.148698: 0.247957 encodes to 136.45.
TEST(ForegroundPipeline, ClarityIsExposureAboveTen) {
    const Image grey = solidImage({128, 128, 128, 255});
    struct Case {
        float clarity;
        uchar expected;
    };
    // Clarity up to 10 leaves grey 128 unchanged; at 20 the +0.2 EV step traced above gives 136.
    for (const Case c : {Case{0, 128}, Case{10, 128}, Case{20, 136}}) {
        CoreFilterObject settings = neutralForeground();
        settings.inFocusClarity = c.clarity;
        const Image out = applyfilterOnInFocusImage(grey, "", settings);
        EXPECT_EQ(centrePixel(out), cv::Vec4b(c.expected, c.expected, c.expected, 255))
            << c.clarity;
    }
}

// Hue 50 turns by 3.14 rad: red (1, 0, 0) becomes (-0.5753, 0.4252, 0.4237) in linear light,
// which renders as (0, 174, 174).
TEST(ForegroundPipeline, HueFiftyTurnsHalfWayRound) {
    CoreFilterObject settings = neutralForeground();
    settings.inFocusHue = 50;
    const Image out = applyfilterOnInFocusImage(solidImage({255, 0, 0, 255}), "", settings);
    EXPECT_EQ(centrePixel(out), cv::Vec4b(0, 174, 174, 255));
}

TEST(ForegroundPipeline, VividnessZeroIsGreyAndBrightnessAdds) {
    CoreFilterObject settings = neutralForeground();
    settings.inFocusVividness = 0;
    // Luma of red is 0.2125 linear: 127.
    EXPECT_EQ(centrePixel(applyfilterOnInFocusImage(solidImage({255, 0, 0, 255}), "", settings)),
              cv::Vec4b(127, 127, 127, 255));
    // Resets to neutral so vividness 0 does not carry over into the brightness check.
    settings = neutralForeground();
    settings.inFocusBrightness = 200;
    // Black + 0.2 linear encodes to 124.
    EXPECT_EQ(centrePixel(applyfilterOnInFocusImage(solidImage({0, 0, 0, 255}), "", settings)),
              cv::Vec4b(124, 124, 124, 255));
}

// A maximum blur on a uniform white image must leave it uniform, and the size must not change.
TEST(ForegroundPipeline, BlurredWhiteStaysWhiteAtTheSameSize) {
    CoreFilterObject settings = neutralForeground();
    settings.inFocusBlur = 100;
    const Image white = solidImage({255, 255, 255, 255}, 300, 200);
    const Image out = applyfilterOnInFocusImage(white, "", settings);
    ASSERT_EQ(out.size(), white.size());
    // reshape(1) views the four channels as one, so countNonZero counts every byte, alpha
    // included, that differs from 255.
    EXPECT_EQ(cv::countNonZero(out.pixels().reshape(1) != 255), 0);
}

// The foreground pipeline must also turn an empty input into an empty output.
TEST(ForegroundPipeline, EmptyImageGivesNothing) {
    EXPECT_TRUE(applyfilterOnInFocusImage({}, "", neutralForeground()).empty());
}

}  // namespace
}  // namespace tintwell::compose

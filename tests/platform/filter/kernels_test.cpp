/*
 * Checks each per-pixel colour kernel against results worked by hand on linear RGBA Pixels. The
 * kernels are colour controls, exposure, hue, sepia, overlay, blend with mask, multiply, luminance
 * sharpening, vibrance and highlight/shadow. Each KernelCase holds a compute function that runs
 * one kernel, often through applyColorMatrix with a matrix built for the parameters. The
 * parameterised test compares all four channels within the case's tolerance. A separate test
 * checks the shadow side of the highlight/shadow curve with inequalities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/filter/kernels.h"

namespace tintwell::platform::filter {
namespace {

// Every expectation below is worked by hand from the filter's formula on linear values.
struct KernelCase {
    // Label shown in the test names through PrintTo.
    const char* what;
    // Called inside the test body, so the kernel runs when the test executes, not when the case
    // list is built.
    std::function<Pixel()> compute;
    Pixel expected;
    // Per-channel allowance; cases whose expectations were rounded by hand pass a larger one.
    float tolerance = 1e-5f;
};

void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.what; }

class Kernels : public ::testing::TestWithParam<KernelCase> {};

TEST_P(Kernels, MatchHandComputedPixels) {
    const KernelCase& c = GetParam();
    const Pixel p = c.compute();
    EXPECT_NEAR(p.r, c.expected.r, c.tolerance);
    EXPECT_NEAR(p.g, c.expected.g, c.tolerance);
    EXPECT_NEAR(p.b, c.expected.b, c.tolerance);
    EXPECT_NEAR(p.a, c.expected.a, c.tolerance);
}

// Mid-range colour used as the input of most cases; kRed has only its red channel lit.
const Pixel kColour{0.2f, 0.5f, 0.8f, 1};
const Pixel kRed{1, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    ColorControls, Kernels,
    ::testing::Values(
        KernelCase{"neutral",
                   [] { return applyColorMatrix(kColour, colorControlsMatrix(1, 0, 1)); }, kColour},
        // Y = 0.2125 * 0.2 + 0.7154 * 0.5 + 0.0721 * 0.8
        KernelCase{"saturation 0 gives luma",
                   [] { return applyColorMatrix(kColour, colorControlsMatrix(0, 0, 1)); },
                   {0.45788f, 0.45788f, 0.45788f, 1}},
        KernelCase{"brightness adds",
                   [] { return applyColorMatrix(kColour, colorControlsMatrix(1, 0.1f, 1)); },
                   {0.3f, 0.6f, 0.9f, 1}},
        KernelCase{"contrast pivots on 0.5 without clamping",
                   [] { return applyColorMatrix(kColour, colorControlsMatrix(1, 0, 2)); },
                   {-0.1f, 0.5f, 1.1f, 1}}));

// Exposure multiplies the colour channels by 2 to the power ev and leaves alpha alone. From
// kColour, ev 1 gives 0.4, 1.0 and 1.6, and ev -1 gives 0.1, 0.25 and 0.4.
INSTANTIATE_TEST_SUITE_P(
    Exposure, Kernels,
    ::testing::Values(KernelCase{"ev 0", [] { return exposureAdjust(kColour, Exposure::make(0)); },
                                 kColour},
                      KernelCase{"ev 1 doubles",
                                 [] { return exposureAdjust(kColour, Exposure::make(1)); },
                                 {0.4f, 1.0f, 1.6f, 1}},
                      KernelCase{"ev -1 halves",
                                 [] { return exposureAdjust(kColour, Exposure::make(-1)); },
                                 {0.1f, 0.25f, 0.4f, 1}}));

// The hue matrix keeps alpha at 1 and lets channels leave the 0 to 1 range, as the negative red at
// half a turn shows.
INSTANTIATE_TEST_SUITE_P(
    HueAdjust, Kernels,
    ::testing::Values(
        KernelCase{"angle 0", [] { return applyColorMatrix(kColour, hueAdjustMatrix(0)); },
                   kColour},
        // cos = -1, sin = 0: the first column of the matrix.
        KernelCase{
            "red half way round",
            [] { return applyColorMatrix(kRed, hueAdjustMatrix(std::numbers::pi_v<float>)); },
            {-0.575f, 0.425f, 0.425f, 1}},
        // cos = 0, sin = 1
        KernelCase{
            "red a quarter round",
            [] { return applyColorMatrix(kRed, hueAdjustMatrix(std::numbers::pi_v<float> / 2)); },
            {0.0f, 0.3529f, -0.575f, 1}}));

// Intensity blends linearly between the input and full sepia. At 0.5, red is (0.2 + 0.6143) / 2 =
// 0.40715, green is (0.5 + 0.5472) / 2 = 0.5236 and blue is (0.8 + 0.4262) / 2 = 0.6131.
INSTANTIATE_TEST_SUITE_P(
    SepiaTone, Kernels,
    ::testing::Values(KernelCase{"intensity 0",
                                 [] { return applyColorMatrix(kColour, sepiaToneMatrix(0)); },
                                 kColour},
                      KernelCase{"intensity 1",
                                 [] { return applyColorMatrix(kColour, sepiaToneMatrix(1)); },
                                 {0.6143f, 0.5472f, 0.4262f, 1}},
                      KernelCase{"intensity 0.5 mixes",
                                 [] { return applyColorMatrix(kColour, sepiaToneMatrix(0.5f)); },
                                 {0.40715f, 0.5236f, 0.6131f, 1}}));

// overlayBlend takes the overlay colour first and the background second. The overlay's alpha mixes
// the background with the full overlay result.
INSTANTIATE_TEST_SUITE_P(
    OverlayBlend, Kernels,
    ::testing::Values(KernelCase{"transparent blue changes nothing",
                                 [] {
                                     return overlayBlend({0, 0, 1, 0}, kColour);
                                 },
                                 kColour},
                      // Overlay of blue: R, G -> 0 below 0.5 else 2c - 1; B -> 2c below 0.5 else 1.
                      KernelCase{"half-strength blue",
                                 [] {
                                     // The full overlay of (0.25, 0.75, 0.25) is (0, 0.5, 0.5). At
                                     // alpha 0.5, mixing that with the background gives 0.125,
                                     // 0.625 and 0.375.
                                     return overlayBlend({0, 0, 1, 0.5f}, {0.25f, 0.75f, 0.25f, 1});
                                 },
                                 {0.125f, 0.625f, 0.375f, 1}},
                      KernelCase{"opaque blue",
                                 [] {
                                     // Opaque blue replaces the background with the full result: 2
                                     // * 0.75 - 1 = 0.5 for red, 0 for green and 1 for blue.
                                     return overlayBlend({0, 0, 1, 1}, {0.75f, 0.25f, 0.75f, 1});
                                 },
                                 {0.5f, 0.0f, 1.0f, 1}}));

// blendWithMask takes the image, the background and the mask, and the mask's green channel weights
// the image against the background.
INSTANTIATE_TEST_SUITE_P(
    BlendAndMultiply, Kernels,
    ::testing::Values(
        KernelCase{"white mask shows the image",
                   [] {
                       return blendWithMask(kRed, kColour, {1, 1, 1, 1});
                   },
                   kRed},
        KernelCase{"black mask shows the background",
                   [] {
                       return blendWithMask(kRed, kColour, {0, 0, 0, 1});
                   },
                   kColour},
        KernelCase{"the mask's green decides",
                   [] {
                       // 0.25 * 1 + 0.75 * 0 = 0.25 in every colour channel.
                       return blendWithMask({1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0.25f, 0, 1});
                   },
                   {0.25f, 0.25f, 0.25f, 1}},
        KernelCase{"multiply by white",
                   [] {
                       return multiplyCompositing({1, 1, 1, 1}, kColour);
                   },
                   kColour},
        KernelCase{"multiply",
                   [] {
                       // Multiply is the product channel by channel: 0.5 * 0.5, 0.25 * 0.5 and 1 *
                       // 0.5.
                       return multiplyCompositing({0.5f, 0.25f, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
                   },
                   {0.25f, 0.125f, 0.5f, 1}}));

// sharpenLuminance takes the pixel, its blurred version and the sharpness. Sharpness 0 returns the
// pixel whatever the blur.
INSTANTIATE_TEST_SUITE_P(
    SharpenLuminance, Kernels,
    ::testing::Values(
        KernelCase{"sharpness 0",
                   [] {
                       return sharpenLuminance({0.5f, 0.4f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}, 0);
                   },
                   {0.5f, 0.4f, 0.3f, 1}},
        // Y(p) = 0.41404, Y(blurred) = 0.3; half the difference to each channel.
        KernelCase{"adds the luma detail to every channel",
                   [] {
                       // Y(p) = 0.2125 * 0.5 + 0.7154 * 0.4 + 0.0721 * 0.3. Then 0.5 * (0.41404 -
                       // 0.3) = 0.05702 is added to each channel.
                       return sharpenLuminance({0.5f, 0.4f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}, 0.5f);
                   },
                   {0.55702f, 0.45702f, 0.35702f, 1}}));

// Vibrance keeps the largest channel, so a pixel whose channels have no spread below it, whether
// fully saturated or grey, comes back as it was.
INSTANTIATE_TEST_SUITE_P(
    Vibrance, Kernels,
    ::testing::Values(KernelCase{"amount 0",
                                 [] {
                                     return vibrance({0.5f, 0.25f, 0.25f, 1}, Vibrance::make(0));
                                 },
                                 {0.5f, 0.25f, 0.25f, 1}},
                      // s = 0.5; at amount 1 the curve is 1 - (1 - s)^4 = 0.9375, max kept.
                      KernelCase{"amount 1 lifts a dull colour",
                                 [] {
                                     // The expected 0.03125 is 0.5 * (1 - 0.9375): the largest
                                     // channel times one minus the new saturation.
                                     return vibrance({0.5f, 0.25f, 0.25f, 1}, Vibrance::make(1));
                                 },
                                 {0.5f, 0.03125f, 0.03125f, 1}},
                      KernelCase{"a fully saturated colour stays",
                                 [] { return vibrance(kRed, Vibrance::make(1)); }, kRed},
                      KernelCase{"grey stays grey",
                                 [] {
                                     return vibrance({0.3f, 0.3f, 0.3f, 1}, Vibrance::make(0.8f));
                                 },
                                 {0.3f, 0.3f, 0.3f, 1}}));

// Highlight/shadow: gain from the encoded-luma curve, carried to linear light as gain^2.2.
INSTANTIATE_TEST_SUITE_P(
    HighlightShadow, Kernels,
    ::testing::Values(
        KernelCase{"defaults change nothing",
                   [] { return highlightShadowAdjust(kColour, HighlightShadow(1, 0)); }, kColour},
        // Grey with encoded luma 0.9 (linear 0.78741): encoded gain 0.967172, linear 0.929198.
        KernelCase{"highlight 0.8 darkens a bright grey",
                   [] {
                       // 0.78741 * 0.929198 = 0.73166. The looser tolerance absorbs the rounding
                       // in the hand-computed gain.
                       return highlightShadowAdjust({0.78741f, 0.78741f, 0.78741f, 1},
                                                    HighlightShadow(0.8f, 0));
                   },
                   {0.73166f, 0.73166f, 0.73166f, 1},
                   1e-3f},
        // Encoded luma 0.2: the highlight term is clamped to 0.
        KernelCase{"highlight 0.8 leaves a dark grey",
                   [] {
                       // With the highlight term at 0 and a shadow amount of 0, the pixel comes
                       // back as it went in.
                       return highlightShadowAdjust({0.033105f, 0.033105f, 0.033105f, 1},
                                                    HighlightShadow(0.8f, 0));
                   },
                   {0.033105f, 0.033105f, 0.033105f, 1},
                   1e-4f}));

// HighlightShadow takes the highlight amount, then the shadow amount. A shadow amount of 0.5 with
// highlight 1 lifts a linear 0.02 grey above 0.025 and moves a linear 0.9 grey by less than 0.01.
TEST(HighlightShadowCurve, ShadowAmountLiftsDarkPixelsOnly) {
    const HighlightShadow lift(1, 0.5f);
    const Pixel dark = highlightShadowAdjust({0.02f, 0.02f, 0.02f, 1}, lift);
    const Pixel bright = highlightShadowAdjust({0.9f, 0.9f, 0.9f, 1}, lift);
    EXPECT_GT(dark.r, 0.025f);
    EXPECT_NEAR(bright.r, 0.9f, 0.01f);
}

}  // namespace
}  // namespace tintwell::platform::filter

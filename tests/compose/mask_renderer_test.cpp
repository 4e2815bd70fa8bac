#include <gtest/gtest.h>

#include "compose/mask_renderer.h"
#include "mask_test_painter.h"
#include "support/sanitizers.h"
#include "support/test_images.h"

namespace tintwell::compose {
namespace {

using paint::BrushStrokeMode;
using platform::Point;
using testing::MaskTestPainter;
using tintwell::testing::pixelAt;

bool allWhite(const Image& image) {
    return !image.empty() && cv::countNonZero(image.pixels().reshape(1) != 255) == 0;
}

TEST(MaskRenderer, NoStrokesGiveWhiteImagesOfTheCanvasSize) {
    MaskRenderer renderer;
    const Image native = renderer.updateNativeMaskImage({}, {80, 60}, {40, 30});
    const Image recolor = renderer.updateRecoloredMaskImage({}, {80, 60}, {40, 30});
    EXPECT_EQ(native.pixelWidth(), 80);
    EXPECT_EQ(native.pixelHeight(), 60);
    EXPECT_TRUE(allWhite(native));
    EXPECT_TRUE(allWhite(recolor));
    EXPECT_EQ(recolor.pixelWidth(), 80);
}

// One click at the centre of a 101 x 101 canvas with a 40-pixel stamp: the stamp's centre
// falls on pixel 50, and pixel 60 is half a radius away.
class SingleStamp : public ::testing::Test {
  protected:
    void click(BrushStrokeMode mode, float hardness) {
        painter.control.setHardness(hardness);
        painter.stroke(mode, {{50.5, 50.5}});
        painter.canvas.setPointSize(40);
    }
    static constexpr platform::Size kSize{101, 101};
    MaskTestPainter painter{kSize};
    MaskRenderer renderer;
};

TEST_F(SingleStamp, HardNativeStampIsBlackInsideAndWhiteOutside) {
    painter.control.setHardness(1);
    painter.canvas.setPointSize(40);
    painter.stroke(BrushStrokeMode::NativeColor, {{50.5, 50.5}});
    const Image native =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), kSize, kSize);
    // Coverage 1 over white: 255 x (1 - 1).
    EXPECT_EQ(pixelAt(native, 50, 50), cv::Vec4b(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(native, 60, 50), cv::Vec4b(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(native, 75, 50), cv::Vec4b(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(native, 50, 10), cv::Vec4b(255, 255, 255, 255));
    EXPECT_TRUE(
        allWhite(renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), kSize, kSize)))
        << "the erasing record finds nothing to erase";
}

TEST_F(SingleStamp, SoftNativeStampFollowsTheTipProfile) {
    painter.control.setHardness(0);
    painter.canvas.setPointSize(40);
    painter.stroke(BrushStrokeMode::NativeColor, {{50.5, 50.5}});
    const Image native =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), kSize, kSize);
    // The softest tip has opacity 1 - smootherstep(r): 1 at the centre, 0.5 at half the
    // radius. The painting record is stamped twice "over": 1 - (1 - 0.5)^2 = 0.75, so the
    // mask is 255 x 0.25 there. Tolerance: the tip's 8-bit steps and bilinear sampling.
    EXPECT_NEAR(pixelAt(native, 50, 50)[0], 0, 1);
    EXPECT_NEAR(pixelAt(native, 60, 50)[0], 255 * 0.25, 2);
    EXPECT_NEAR(pixelAt(native, 50, 40)[0], 255 * 0.25, 2);
    EXPECT_EQ(pixelAt(native, 71, 50)[0], 255) << "nothing beyond the radius";
}

TEST_F(SingleStamp, RecolorStampCarriesItsColourThroughTheBlur) {
    painter.control.setHardness(1);
    painter.canvas.setPointSize(40);
    painter.stroke(BrushStrokeMode::Recolor, {{50.5, 50.5}}, {1, 0.5, 0.25, 1});
    const Image recolor =
        renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), kSize, kSize);
    // Sigma 2 reaches 6 pixels; the middle of a 20-pixel radius disc stays the colour.
    const cv::Vec4b centre = pixelAt(recolor, 50, 50);
    EXPECT_NEAR(centre[0], 255, 1);
    EXPECT_NEAR(centre[1], 127.5, 1);
    EXPECT_NEAR(centre[2], 63.75, 1);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(pixelAt(recolor, 95, 50), cv::Vec4b(255, 255, 255, 255));
    // The blur softens the hard edge: one pixel inside it is between colour and white.
    const int green = pixelAt(recolor, 69, 50)[1];
    EXPECT_GT(green, 128);
    EXPECT_LT(green, 255);
    EXPECT_TRUE(
        allWhite(renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), kSize, kSize)));
}

TEST(MaskRenderer, ScalesToTheWorkingSizeWhenTheWidthsDiffer) {
    MaskTestPainter painter({200, 150});
    painter.stroke(BrushStrokeMode::NativeColor, {{100, 75}});
    MaskRenderer renderer;
    const Image native =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {200, 150}, {100, 75});
    EXPECT_EQ(native.pixelWidth(), 100);
    EXPECT_EQ(native.pixelHeight(), 75);
    EXPECT_LT(pixelAt(native, 50, 37)[0], 10);
    // The native stroke's erasing records make the recolour list non-empty.
    const Image recolor =
        renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), {200, 150}, {100, 75});
    EXPECT_EQ(recolor.pixelWidth(), 100);
    EXPECT_TRUE(allWhite(recolor));
}

TEST(MaskRenderer, RendersFlatListsOfEachMasksRecords) {
    MaskTestPainter painter({100, 100});
    painter.stroke(BrushStrokeMode::NativeColor, {{10, 10}, {20, 20}});
    painter.stroke(BrushStrokeMode::Recolor, {{30, 30}});
    MaskRenderer renderer;
    renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {100, 100}, {100, 100});
    renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), {100, 100}, {100, 100});
    // Native stroke: 2 segments of P, E, P; recolour click: one P, E, P.
    EXPECT_EQ(renderer.arrPointsNativeColor()->size(), 4u + 1u);
    EXPECT_EQ(renderer.arrPointsRecolor()->size(), 2u + 2u);
    for (const auto& step : *renderer.arrPointsRecolor()) EXPECT_EQ(step->pointType, 2);
}

// Native / grayscale / recolour strokes painted over each other: the later stroke wins.
// Strokes are 20 pixels wide, so points 10 pixels inside them are beyond the reach of the
// recolour layer's blur (3 sigma = 6 pixels) and keep exact values.
TEST(MaskRenderer, LaterStrokesOfAnyModeOverrideEarlierOnes) {
    const platform::Size size{200, 80};
    MaskTestPainter painter(size);
    painter.control.setLineWidth(20 / 1.62f);
    const platform::Color tint{0, 0, 1, 1};
    painter.stroke(BrushStrokeMode::NativeColor, {{5, 40}, {195, 40}});
    painter.stroke(BrushStrokeMode::Grayscale, {{70, 5}, {70, 75}});
    painter.stroke(BrushStrokeMode::Recolor, {{140, 5}, {140, 75}}, tint);
    MaskRenderer renderer;
    auto native = [&] {
        return renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    };
    auto recolor = [&] {
        return renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), size, size);
    };
    EXPECT_EQ(pixelAt(native(), 30, 40)[0], 0) << "native colour alone";
    EXPECT_EQ(pixelAt(native(), 70, 40)[0], 255) << "grayscale took it back";
    EXPECT_EQ(pixelAt(native(), 140, 40)[0], 255) << "recolour erased the native colour";
    EXPECT_EQ(pixelAt(recolor(), 140, 40), cv::Vec4b(0, 0, 255, 255)) << "and tints";
    EXPECT_EQ(pixelAt(recolor(), 140, 15), cv::Vec4b(0, 0, 255, 255));

    painter.stroke(BrushStrokeMode::NativeColor, {{130, 40}, {150, 40}});
    EXPECT_EQ(pixelAt(native(), 140, 40)[0], 0) << "native colour again";
    EXPECT_EQ(pixelAt(recolor(), 140, 40), cv::Vec4b(255, 255, 255, 255)) << "the tint erased";
    EXPECT_EQ(pixelAt(recolor(), 140, 15), cv::Vec4b(0, 0, 255, 255))
        << "the rest of the tint stays";

    painter.recorder.btnUndoTapped();
    EXPECT_EQ(pixelAt(recolor(), 140, 40), cv::Vec4b(0, 0, 255, 255))
        << "undo brings the tint back";
}

TEST(MaskRenderer, AllStrokesUndoneGiveWhiteMasks) {
    MaskTestPainter painter({64, 48});
    painter.stroke(BrushStrokeMode::NativeColor, {{10, 10}, {40, 30}});
    painter.stroke(BrushStrokeMode::Recolor, {{20, 10}, {20, 40}});
    MaskRenderer renderer;
    renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {64, 48}, {64, 48});
    renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), {64, 48}, {64, 48});
    painter.recorder.btnUndoTapped();
    painter.recorder.btnUndoTapped();
    EXPECT_TRUE(allWhite(
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {64, 48}, {64, 48})));
    EXPECT_TRUE(allWhite(
        renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), {64, 48}, {64, 48})));
}

TEST(MaskRenderer, ACanvasTooLargeToHoldGivesNoMask) {
    if (TINTWELL_ADDRESS_SANITIZER) {
        GTEST_SKIP() << "AddressSanitizer's allocator aborts where std::bad_alloc is thrown";
    }
    MaskTestPainter painter({100, 100});
    painter.stroke(BrushStrokeMode::NativeColor, {{50, 50}});
    MaskRenderer renderer;
    const platform::Size huge{1e7, 1e7};
    EXPECT_TRUE(
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), huge, huge).empty());
    EXPECT_TRUE(
        renderer.updateRecoloredMaskImage(painter.recorder.arrAllPoints(), huge, huge).empty());
    EXPECT_TRUE(renderer.updateNativeMaskImage({}, huge, huge).empty()) << "nor a white one";
    // And the renderer still works at a sane size afterwards.
    EXPECT_LT(pixelAt(renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {100, 100},
                                                     {100, 100}),
                      50, 50)[0],
              10);
}

}  // namespace
}  // namespace tintwell::compose

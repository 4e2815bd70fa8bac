#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "paint/ak_paint_control.h"
#include "paint/brush_tips.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "support/test_images.h"

namespace tintwell::paint {
namespace {

using testing::pixelAt;

// Opacity of the tip at a pixel, 0..1.
double alphaAt(const Image& tip, int x, int y) { return pixelAt(tip, x, y)[3] / 255.0; }

class BrushTip : public ::testing::TestWithParam<int> {};

// Every number the hardness slider can produce has its own file.
TEST_P(BrushTip, IsAWhiteRoundTipFillingTheSquare) {
    const Image tip = AKPaintControl::brushImageWithHardness(GetParam() / 100.0f, false, 1, {});
    ASSERT_FALSE(tip.empty());
    const int size = tip.pixelWidth();
    ASSERT_EQ(tip.pixelHeight(), size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const cv::Vec4b p = pixelAt(tip, x, y);
            ASSERT_EQ(p[0] & p[1] & p[2], 255) << "colour channels are white";
        }
    }
    const int centre = size / 2;
    EXPECT_GT(alphaAt(tip, centre, centre), 0.99) << "opaque in the middle";
    EXPECT_EQ(alphaAt(tip, 0, 0), 0) << "transparent in the corners";
    // Along a radius the opacity never rises again: no rings.
    for (int x = centre + 1; x < size; ++x) {
        EXPECT_LE(alphaAt(tip, x, centre), alphaAt(tip, x - 1, centre)) << x;
    }
    // Round: the same opacity at the same distance along a row and along a diagonal.
    const int offset = size / 4;
    const double diagonal = offset / std::sqrt(2.0);
    const int d = int(std::lround(diagonal));
    EXPECT_NEAR(alphaAt(tip, centre + offset, centre), alphaAt(tip, centre + d, centre + d), 0.08);
}

INSTANTIATE_TEST_SUITE_P(Brush, BrushTip, ::testing::Values(0, 1, 13, 37, 50, 63, 99, 100));

TEST(BrushTip, LowerNumbersHaveSofterEdges) {
    double previous = -1;
    for (const int number : {0, 25, 50, 75, 100}) {
        const Image tip = AKPaintControl::brushImageWithHardness(number / 100.0f, false, 1, {});
        const int size = tip.pixelWidth();
        // Nine tenths of the way to the edge.
        const double alpha = alphaAt(tip, size / 2 + size * 9 / 20, size / 2);
        EXPECT_GT(alpha, previous) << number;
        previous = alpha;
    }
}

TEST(BrushTips, TheBuildHasEveryTip) { EXPECT_EQ(missingBrushTips(), std::vector<int>{}); }

TEST(BrushTips, TheMissingOnesAreNamed) {
    const testing::ScratchFolder resources("resources");
    const testing::ScopedEnvironment environment("TINTWELL_RESOURCE_DIR",
                                                 resources.path().string());
    EXPECT_EQ(missingBrushTips().size(), 101u) << "no Brushes folder at all";
    std::filesystem::create_directories(resources / "Brushes");
    for (int number = 0; number <= 99; ++number) {
        if (number != 7) std::ofstream(brushTipPath(number)) << "tip";
    }
    EXPECT_EQ(missingBrushTips(), (std::vector<int>{7, 100}));
}

}  // namespace
}  // namespace tintwell::paint

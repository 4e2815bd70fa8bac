#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "compose/stroke_replay.h"
#include "compose/working_size.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "support/test_images.h"

namespace tintwell::compose {
namespace {

using paint::StrokeFile;
using paint::StrokeRecord;
using testing::pixelAt;

int grey(const platform::Image& mask, int x, int y) { return pixelAt(mask, x, y)[0]; }

// One hard native stroke along the middle of a canvas of the largest size.
StrokeFile hugeCanvasStroke() {
    StrokeRecord stroke;
    stroke.diameter = 100;
    stroke.hardness = 100;
    stroke.points = {{2048, 8192}, {14336, 8192}};
    return {{16384, 16384}, {stroke}};
}

// The canvas is only the strokes' coordinate system: its 268 million points cost nothing,
// the masks come out at the size asked for with the stroke where the canvas puts it (x from
// 1/8 to 7/8, y at 1/2) and 324 / 16384 x 1024, 20 pixels, wide.
TEST(StrokeReplay, RendersAHugeCanvasAtTheMaskSize) {
    const Size maskSize = strokeMaskSize({16384, 16384}, {1024, 1024});
    ASSERT_EQ(maskSize, (Size{1024, 1024}));
    const auto masks = renderStrokeMasks(hugeCanvasStroke(), maskSize);
    ASSERT_TRUE(masks.has_value());
    ASSERT_EQ(masks->maskNativeColor.pixelWidth(), 1024);
    ASSERT_EQ(masks->maskNativeColor.pixelHeight(), 1024);
    EXPECT_LT(grey(masks->maskNativeColor, 512, 512), 64);
    EXPECT_LT(grey(masks->maskNativeColor, 140, 512), 64);
    EXPECT_EQ(grey(masks->maskNativeColor, 512, 530), 255);
    EXPECT_EQ(grey(masks->maskNativeColor, 100, 512), 255);
    EXPECT_EQ(grey(masks->maskNativeColor, 924, 512), 255);
    EXPECT_EQ(masks->maskRecolor.pixelWidth(), 1024);
    EXPECT_EQ(grey(masks->maskRecolor, 512, 512), 255);
}

TEST(StrokeReplay, NoStrokesNoMasks) {
    const auto masks = renderStrokeMasks({{1000, 750}, {}}, {1000, 750});
    ASSERT_TRUE(masks.has_value());
    EXPECT_TRUE(masks->maskNativeColor.empty());
    EXPECT_TRUE(masks->maskRecolor.empty());
}

// Tips that cannot be read would leave the masks blank: no masks then, not blank ones.
TEST(StrokeReplay, WithoutABrushTipNoMasks) {
    const testing::ScratchFolder resources("resources");
    std::filesystem::create_directories(resources / "Brushes");
    for (const int number : {100, 0}) {
        std::ofstream(resources / "Brushes" / ("Brush_hardness_" + std::to_string(number) + ".png"))
            << "not a picture";
    }
    const testing::ScopedEnvironment environment("TINTWELL_RESOURCE_DIR",
                                                 resources.path().string());
    StrokeFile file = hugeCanvasStroke();
    file.strokes[0].hardness = 0;
    EXPECT_FALSE(renderStrokeMasks(file, {64, 64}).has_value());
}

}  // namespace
}  // namespace tintwell::compose

/*
 * Tests that AKPaintControl writes its brush settings into the StrokeCanvas it is given, both when
 * constructed and on each setter called here, so results are read back from the canvas. Line width
 * becomes stamp size and spacing, hardness rounds to a tip number, and the tip image is checked to
 * depend on hardness alone. Each test builds its own canvas and control.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "paint/ak_paint_control.h"
#include "paint/stroke_canvas.h"
#include "support/image_compare.h"

namespace tintwell::paint {
namespace {

using testing::samePixels;

// Construction alone sets the canvas: the default width 50 gives size 81 (50 x 1.62) and spacing
// 8.1 (81 x 0.1), by the rule stated at the parameterised test.
TEST(AKPaintControl, DefaultsReachTheCanvas) {
    StrokeCanvas canvas;
    AKPaintControl control(&canvas);
    EXPECT_FALSE(canvas.eraser());
    EXPECT_EQ(canvas.brushColor(), platform::Color::clearColor());
    EXPECT_EQ(canvas.pointAlpha(), 0.5f);
    EXPECT_EQ(canvas.hardness(), 0.5f);
    EXPECT_EQ(control.lineWidth(), 50.0f);
    EXPECT_EQ(canvas.pointSize(), 81.0f);
    EXPECT_EQ(canvas.brushPixelStep(), 8.1f);
    // The default hardness 0.5 has already loaded a tip image.
    EXPECT_FALSE(canvas.brush().empty());
}

struct LineWidthCase {
    float lineWidth;
    float pointSize;
    float spacing;
};

// Gives gtest a readable parameter in failure output; found by argument-dependent lookup because
// it sits in the struct's namespace.
void PrintTo(const LineWidthCase& c, std::ostream* os) { *os << "lineWidth " << c.lineWidth; }

class LineWidth : public ::testing::TestWithParam<LineWidthCase> {};

// Size = width x 1.62 and spacing = size x 0.1, each product in double narrowed to single
// precision. For width 80 the size is the float nearest 129.6, 129.6000061; a tenth of it,
// 12.96000061, lies nearer the float 12.9600009918 than 12.9600000381 (the float nearest
// 12.96), so the spacing is a hair above 12.96f. A width whose size is no float stamps nothing.
TEST_P(LineWidth, GivesStampSizeAndSpacing) {
    const LineWidthCase& c = GetParam();
    StrokeCanvas canvas;
    AKPaintControl control(&canvas);
    // This one setter updates both the stamp size and the spacing.
    control.setLineWidth(c.lineWidth);
    EXPECT_EQ(canvas.pointSize(), c.pointSize);
    EXPECT_EQ(canvas.brushPixelStep(), c.spacing);
}

// EXPECT_EQ compares exactly, so each expected value must be the very float the product narrows
// to; 12.960001f is that float for width 80, as traced above.
INSTANTIATE_TEST_SUITE_P(Brush, LineWidth,
                         ::testing::Values(LineWidthCase{50, 81.0f, 8.1f},         // diameter 25
                                           LineWidthCase{80, 129.6f, 12.960001f},  // masking reset
                                           LineWidthCase{2, 3.24f, 0.324f},        // diameter 1
                                           LineWidthCase{FLT_MAX, 0,
                                                         0},  // 1.62 times it is no float
                                           LineWidthCase{INFINITY, 0, 0},  // a diameter of 1e300
                                           LineWidthCase{NAN, 0, 0}));

TEST(AKPaintControl, SettersPushIntoTheCanvas) {
    StrokeCanvas canvas;
    AKPaintControl control(&canvas);
    control.setEraser(true);
    control.setColor({1, 0, 0, 1});
    control.setAlpha(0.75f);
    control.setHardness(0);
    EXPECT_TRUE(canvas.eraser());
    EXPECT_EQ(canvas.brushColor(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(canvas.pointAlpha(), 0.75f);
    EXPECT_EQ(canvas.hardness(), 0.0f);
    // The tip after setHardness(0) equals one built for hardness 0 with no eraser, alpha 1 and
    // default colour, so the red colour and eraser set above leave it unchanged.
    EXPECT_TRUE(
        samePixels(canvas.brush(), AKPaintControl::brushImageWithHardness(0, false, 1, {})));
}

struct TipCase {
    float hardness;
    int number;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << "hardness " << c.hardness; }

class TipNumber : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipNumber, RoundsHalfAwayFromZero) {
    EXPECT_EQ(AKPaintControl::brushTipNumber(GetParam().hardness), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Brush, TipNumber,
                         ::testing::Values(TipCase{0.5f, 50}, TipCase{0.125f, 13},
                                           TipCase{0.37f, 37}, TipCase{0, 0}, TipCase{1, 100},
                                           TipCase{1.7f, 170}));

// Hardness 1.7 gives number 170 and -3 gives -300; neither has a file, so each yields the same
// pixels as the hardness 1 tip.
TEST(AKPaintControl, TipWithoutAFileFallsBackToHardness100) {
    const Image hard = AKPaintControl::brushImageWithHardness(1, false, 1, {});
    ASSERT_FALSE(hard.empty());
    EXPECT_TRUE(samePixels(AKPaintControl::brushImageWithHardness(1.7f, false, 1, {}), hard));
    EXPECT_TRUE(samePixels(AKPaintControl::brushImageWithHardness(-3, false, 1, {}), hard));
    EXPECT_FALSE(samePixels(AKPaintControl::brushImageWithHardness(0.5f, false, 1, {}), hard));
}

// Eraser on, alpha 0.1 and red give the same pixels as the plain call.
TEST(AKPaintControl, EraserAlphaAndColourDoNotChangeTheTip) {
    EXPECT_TRUE(samePixels(AKPaintControl::brushImageWithHardness(0.3f, true, 0.1f, {1, 0, 0, 1}),
                           AKPaintControl::brushImageWithHardness(0.3f, false, 1, {})));
}

}  // namespace
}  // namespace tintwell::paint

/*
 * Tests StrokeCanvas and AKPaintViewForHiddenDrawing against the software GL context they draw
 * into: stamp counts along a line, how step sizes scale with frame width while spacing does not,
 * which steps at the frame edge are skipped, and how restoring, continuing, clearing and
 * snapshotting a step list behave. Stamps are counted along one GL row, where separate stamps show
 * as separate painted runs. GL rows count up from the bottom while snapshots put the top row
 * first, so the two are flipped when compared.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "paint/ak_paint_control.h"
#include "paint/ak_paint_view_for_hidden_drawing.h"
#include "support/test_images.h"

namespace tintwell::paint {
namespace {

using platform::Color;
using platform::softgl::Rgba;
using testing::pixelAt;

// A 1 x 1 opaque white tip: every stamp is a solid square, so stamps can be counted.
Image solidTip() { return testing::solidImage({255, 255, 255, 255}, 1, 1); }

// Painted runs along a GL row: separate stamps give separate runs.
int runsInRow(const StrokeCanvas& canvas, int glRow, float threshold = 0.5f) {
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < canvas.glContext().width(); ++x) {
        const bool painted = canvas.glContext().pixel(x, glRow).a > threshold;
        // A run starts wherever a painted pixel follows an unpainted one or opens the row; the 0.5
        // alpha threshold keeps faint tip edges from counting.
        if (painted && !inside) ++runs;
        inside = painted;
    }
    return runs;
}

bool allTransparent(const StrokeCanvas& canvas) {
    for (const Rgba& p : canvas.glContext().pixels()) {
        // Rgba{} is all zeros, so any non-zero channel counts as drawn.
        if (p != Rgba{}) return false;
    }
    return true;
}

struct StampCountCase {
    double length;
    float spacing;
    int stamps;
};

void PrintTo(const StampCountCase& c, std::ostream* os) {
    *os << "length " << c.length << " spacing " << c.spacing;
}

class StampCount : public ::testing::TestWithParam<StampCountCase> {};

// Expected counts: 81 / 8.1 = 10 exactly gives 10, 81.5 / 8.1 = 10.06 rounds up to 11, 5 / 8.1 =
// 0.6 and length 0 both give 1.
TEST_P(StampCount, IsLengthOverSpacingRoundedUpAndAtLeastOne) {
    const StampCountCase& c = GetParam();
    StrokeCanvas canvas;
    canvas.setFrameSize({200, 10});
    canvas.setBrush(solidTip());
    canvas.setBrushColor(Color::blackColor());
    // With a 1 x 1 tip at size 1 each stamp covers one pixel, so stamps 8.1 apart never merge into
    // one run.
    canvas.setPointSize(1);
    canvas.setBrushPixelStep(c.spacing);
    canvas.bindBrushColor();
    canvas.bindBrush();
    // y = 4.5 in view points is GL y 5.5, the centre of GL row 5.
    canvas.renderLineFromPoint({10.5, 4.5}, {10.5 + c.length, 4.5});
    EXPECT_EQ(runsInRow(canvas, 5), c.stamps);
    // Pixel 10 holds the start x of 10.5.
    EXPECT_GT(canvas.glContext().pixel(10, 5).a, 0) << "the first stamp lies on the start";
    // For length 81 the last stamp is at 10.5 + 9 x 8.1 = 83.4, leaving pixel 91 empty; for length
    // 0 the end pixel is the start stamp, alpha 1.
    EXPECT_EQ(canvas.glContext().pixel(int(10 + c.length), 5).a, c.length == 0 ? 1.0f : 0.0f)
        << "the end point is not stamped";
}

INSTANTIATE_TEST_SUITE_P(Canvas, StampCount,
                         ::testing::Values(StampCountCase{0, 8.1f, 1}, StampCountCase{81, 8.1f, 10},
                                           StampCountCase{81.5, 8.1f, 11},
                                           StampCountCase{5, 8.1f, 1},
                                           // a spacing that is not positive stamps once
                                           StampCountCase{50, 0, 1}));

// Wraps each step in its own shared pointer, in the order given.
PaintStepListRef pointList(std::initializer_list<AKPaintStep> steps) {
    auto list = std::make_shared<PaintStepList>();
    for (const AKPaintStep& step : steps) list->push_back(std::make_shared<AKPaintStep>(step));
    return list;
}

// Opaque black, hardness 1, no eraser, alpha 0.5; relativeSize is a fraction of the frame width,
// as the next test shows.
AKPaintStep blackStep(Point start, Point end, float relativeSize, float spacing = 1) {
    return AKPaintStep(Color::blackColor(), start, end, relativeSize, 1, false, 0.5f, spacing);
}

TEST(HiddenCanvas, ScalesPointListSizesByItsWidth) {
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({600, 400});
    canvas.restoreDrawedPoints(pointList({blackStep({0.5, 0.5}, {0.5, 0.5}, 0.05f)}), true);
    // 0.05 x 600 = 30, held by both the GL context and the canvas.
    EXPECT_EQ(canvas.glContext().pointSize(), 30.0f);
    EXPECT_EQ(canvas.pointSize(), 30.0f);
    // The hard tip's stamp: 30 pixels across through its centre (GL row 200).
    int painted = 0;
    // GL row 200 runs through the centre of the 400-high frame where the step at y 0.5 lands; one
    // pixel of slack either way allows for edge rounding.
    for (int x = 0; x < 600; ++x) painted += canvas.glContext().pixel(x, 200).a > 0.5f;
    EXPECT_NEAR(painted, 30, 1);
}

// A recorded size that gives no float at this width (FLT_MAX x 600) stamps nothing.
TEST(HiddenCanvas, SizesBeyondFloatStampNothing) {
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({600, 400});
    canvas.restoreDrawedPoints(pointList({blackStep({0.5, 0.5}, {0.5, 0.5}, FLT_MAX)}), true);
    // The scaled size reads back as 0.
    EXPECT_EQ(canvas.pointSize(), 0.0f);
    EXPECT_TRUE(allTransparent(canvas));
}

TEST(HiddenCanvas, KeepsTheRecordedSpacingWhateverItsWidth) {
    // Positions and size are fractions of the frame, but spacing is used in canvas pixels as
    // recorded, so both widths give the 10 stamps of the 81-long line at 8.1.
    for (const double width : {300.0, 600.0}) {
        AKPaintViewForHiddenDrawing canvas;
        canvas.setFrameSize({width, 100});
        // 81 canvas points long at spacing 8.1, stamps 3 pixels across.
        const double startX = 10.5 / width;
        // Start 10.5 and end 91.5 in pixels at each width; y 0.495 x 100 = 49.5 in view points,
        // which is the centre of GL row 50.
        const double endX = 91.5 / width;
        canvas.restoreDrawedPoints(
            pointList({blackStep({startX, 0.495}, {endX, 0.495}, float(3 / width), 8.1f)}), true);
        EXPECT_EQ(runsInRow(canvas, 50), 10) << width;
    }
}

struct FrameEdgeCase {
    const char* name;
    Point start;
    Point end;
    bool drawn;
};

void PrintTo(const FrameEdgeCase& c, std::ostream* os) { *os << c.name; }

class OutOfFrameSteps : public ::testing::TestWithParam<FrameEdgeCase> {};

// Left and top edges are inside the frame, right and bottom edges outside.
TEST_P(OutOfFrameSteps, AreSkippedWhole) {
    // Either end outside the frame skips the whole step, even when the other end lies inside; 0
    // counts as inside and 1 as outside.
    const FrameEdgeCase& c = GetParam();
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({100, 100});
    canvas.restoreDrawedPoints(pointList({blackStep(c.start, c.end, 0.04f)}), true);
    EXPECT_EQ(!allTransparent(canvas), c.drawn);
}

// The case name becomes the test name, so each must be unique and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Canvas, OutOfFrameSteps,
    ::testing::Values(FrameEdgeCase{"Inside", {0.2, 0.2}, {0.8, 0.8}, true},
                      FrameEdgeCase{"EndPastTheRight", {0.5, 0.5}, {1.2, 0.5}, false},
                      FrameEdgeCase{"StartAboveTheTop", {0.5, -0.01}, {0.5, 0.5}, false},
                      FrameEdgeCase{"OnTheLeftAndTopEdges", {0, 0}, {0, 0.5}, true},
                      FrameEdgeCase{"OnTheRightEdge", {0.5, 0.5}, {1.0, 0.5}, false},
                      FrameEdgeCase{"OnTheBottomEdge", {0.5, 1.0}, {0.5, 0.5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenCanvas, RestoreAdoptsTheListAndClearsFirst) {
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({50, 50});
    const PaintStepListRef list = pointList({blackStep({0.5, 0.5}, {0.5, 0.5}, 0.2f)});
    canvas.restoreDrawedPoints(list, true);
    // Compared by pointer.
    EXPECT_EQ(canvas.paintSession().steps(), list) << "the very list, not a copy";
    EXPECT_FALSE(allTransparent(canvas));

    // Restoring an empty list wipes the earlier stamps and adopts the new list in place of the old
    // one.
    canvas.restoreDrawedPoints(std::make_shared<PaintStepList>(), true);
    EXPECT_TRUE(allTransparent(canvas));
    EXPECT_NE(canvas.paintSession().steps(), list);
    const Image snapshot = canvas.snapshotWithWhiteBg();
    ASSERT_EQ(snapshot.pixelWidth(), 50);
    ASSERT_EQ(snapshot.pixelHeight(), 50);
    // reshape(1) views all channels as one, so every channel of every pixel must be 255.
    EXPECT_EQ(cv::countNonZero(snapshot.pixels().reshape(1) != 255), 0) << "all white";

    // A null list is accepted; with false the canvas clears to opaque white instead of
    // transparent.
    canvas.restoreDrawedPoints(nullptr, false);
    EXPECT_EQ(canvas.glContext().pixel(0, 0), (Rgba{1, 1, 1, 1})) << "Isblack NO clears to white";
}

TEST(HiddenCanvas, LaterStepsWinAndErasersCutBackToTransparent) {
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({40, 40});
    AKPaintStep red(Color{1, 0, 0, 1}, {0.5, 0.5}, {0.5, 0.5}, 0.5f, 1, false, 0.5f, 1);
    AKPaintStep blue(Color{0, 0, 1, 1}, {0.5, 0.5}, {0.5, 0.5}, 0.5f, 1, false, 0.5f, 1);
    AKPaintStep eraser(Color::blackColor(), {0.5, 0.5}, {0.5, 0.5}, 0.5f, 1, true, 0.5f, 1);
    // Steps are drawn in list order at the same spot with hardness 1.
    canvas.restoreDrawedPoints(pointList({red, blue}), true);
    // The hard tip is opaque in the middle: blue over red is blue.
    EXPECT_NEAR(canvas.glContext().pixel(20, 20).b, 1, 1e-6);
    EXPECT_NEAR(canvas.glContext().pixel(20, 20).r, 0, 1e-6);
    canvas.restoreDrawedPoints(pointList({red, eraser}), true);
    // The eraser after red leaves alpha 0.
    EXPECT_NEAR(canvas.glContext().pixel(20, 20).a, 0, 1e-6);
}

TEST(StrokeCanvas, SnapshotFlattensOntoWhiteByCoverageTopRowFirst) {
    StrokeCanvas canvas;
    canvas.setFrameSize({2, 2});
    // Premultiplied (0.2, 0.1, 0, 0.5) in the bottom-left pixel (GL row 0) of the one tile.
    std::vector<Rgba> pixels(4);
    // Premultiplied, so flattening adds (1 - 0.5) to each channel: red 0.2 + 0.5 = 0.7, green 0.6,
    // blue 0.5. Channel 0 of the snapshot holds red.
    pixels[0] = {0.2f, 0.1f, 0, 0.5f};
    canvas.glContext().writeTile(0, pixels.data());
    const Image snapshot = canvas.snapshotWithWhiteBg();
    // colour + (1 - alpha) x white
    const cv::Vec4b bottomLeft = pixelAt(snapshot, 0, 1);
    EXPECT_NEAR(bottomLeft[0], 0.7 * 255, 1);
    EXPECT_NEAR(bottomLeft[1], 0.6 * 255, 1);
    EXPECT_NEAR(bottomLeft[2], 0.5 * 255, 1);
    EXPECT_EQ(bottomLeft[3], 255);
    // Untouched pixels are transparent and flatten to pure white.
    EXPECT_EQ(pixelAt(snapshot, 0, 0), cv::Vec4b(255, 255, 255, 255));
}

// Enough tiles to be flattened on both cores, whole or as the tiles listed: each lands in its
// own place and none is left out.
TEST(StrokeCanvas, SnapshotsOfManyTilesFlattenEachInItsPlace) {
    StrokeCanvas canvas;
    // The frame is 411 x 313; colours from tile % 13 and tile / 13 differ from tile to tile, so a
    // tile flattened into another's place would show.
    canvas.setFrameSize({13 * 32 - 5, 10 * 32 - 7});
    auto& gl = canvas.glContext();
    // Writes every second tile, starting at from, with one opaque colour; blue tells the two
    // passes apart.
    const auto paintTiles = [&gl](int from, float blue) {
        for (int tile = from; tile < gl.tileCount(); tile += 2) {
            const platform::softgl::PixelRect rect = gl.tileRect(tile);
            const Rgba value{float(tile % 13) / 16, float(tile / 13) / 16, blue, 1};
            gl.writeTile(tile, std::vector<Rgba>(std::size_t(rect.area()), value).data());
        }
    };
    const auto expectFlattened = [&gl](const Image& snapshot) {
        for (int y = 0; y < gl.height(); ++y) {
            for (int x = 0; x < gl.width(); ++x) {
                const Rgba p = gl.pixel(x, y);
                const float white = 1 - p.a;
                // Colour plus (1 - alpha) of white, scaled to bytes and saturated, compared with
                // the snapshot row flipped from the GL row.
                const cv::Vec4b expected(cv::saturate_cast<std::uint8_t>((p.r + white) * 255.0f),
                                         cv::saturate_cast<std::uint8_t>((p.g + white) * 255.0f),
                                         cv::saturate_cast<std::uint8_t>((p.b + white) * 255.0f),
                                         255);
                ASSERT_EQ(pixelAt(snapshot, x, gl.height() - 1 - y), expected) << x << ", " << y;
            }
        }
    };
    paintTiles(0, 0.25f);
    const Image whole = canvas.snapshotWithWhiteBg();
    expectFlattened(whole);
    // Takes the first pass's changed tiles so the next call returns only those written in the
    // second pass.
    gl.takeChangedTiles();
    paintTiles(1, 0.75f);
    // Given the earlier snapshot and the changed tiles, the result must still match every pixel of
    // a full flatten.
    expectFlattened(canvas.snapshotWithWhiteBg(whole, gl.takeChangedTiles()));
}

TEST(StrokeCanvas, RemoveAllPixelsDrawedKeepsPixelsAndTakesTheLastStepsBrush) {
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({40, 40});
    AKPaintStep first(Color{1, 0, 0, 1}, {0.2, 0.2}, {0.3, 0.3}, 0.25f, 0.3f, false, 0.4f, 2);
    AKPaintStep last(Color{0, 1, 0, 1}, {0.5, 0.5}, {0.6, 0.5}, 0.1f, 0.7f, true, 0.9f, 3);
    AKPaintStep outside(Color{0, 0, 1, 1}, {0.5, 0.5}, {1.5, 0.5}, 0.1f, 0.2f, false, 0.2f, 4);
    // The outside step ends at x 1.5 and is skipped, so the brush expected below is that of last,
    // not outside.
    canvas.restoreDrawedPoints(pointList({first, last, outside}), true);
    const platform::softgl::Context::Pixels before = canvas.glContext().pixels();
    canvas.removeAllPixelsDrawed();
    // Removing leaves the GL pixels as they were.
    EXPECT_EQ(canvas.glContext().pixels(), before);
    EXPECT_EQ(canvas.brushColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(canvas.hardness(), 0.7f);
    EXPECT_EQ(canvas.pointAlpha(), 0.9f);
    EXPECT_TRUE(canvas.eraser());
    // 0.1 is the raw relative size, not scaled by the width 40.
    EXPECT_EQ(canvas.pointSize(), 0.1f) << "the walk keeps the recorded size";
    EXPECT_EQ(canvas.brushPixelStep(), 3.0f);
}

TEST(StrokeCanvas, ClearDrawingEmptiesSessionPixelsAndTexture) {
    AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize({30, 30});
    const PaintStepListRef list = pointList({blackStep({0.5, 0.5}, {0.5, 0.5}, 0.3f)});
    canvas.restoreDrawedPoints(list, true);
    canvas.clearDrawing();
    EXPECT_TRUE(canvas.paintSession().steps()->empty());
    // The session ends empty while the adopted list keeps its step, so clearing does not empty
    // that list in place.
    EXPECT_EQ(list->size(), 1u) << "the list that was adopted is left alone";
    EXPECT_TRUE(allTransparent(canvas));
    // The brush texture is released as well.
    EXPECT_EQ(canvas.brushTexture(), nullptr);
}

TEST(StrokeCanvas, DrawRectStampsTheNewestStepOnTopOfEarlierDraws) {
    StrokeCanvas canvas;
    canvas.setFrameSize({40, 40});
    AKPaintControl control(&canvas);
    control.setHardness(1);
    control.setColor(Color::blackColor());
    // Through the control: hardness 1 tip, black, width 10, so size 16.2.
    control.setLineWidth(10);
    canvas.drawRect();
    EXPECT_TRUE(allTransparent(canvas)) << "an empty session clears";

    // paintStepFromPoint builds a step from the current brush; 0.25 x 40 = 10 and 0.5 x 40 = 20
    // put the stamp at pixel (10, 20).
    canvas.paintSession().addStep(canvas.paintStepFromPoint({0.25, 0.5}, {0.25, 0.5}));
    canvas.drawRect();
    // On screen, stamps add: source x source alpha + destination.
    const float once = canvas.glContext().pixel(10, 20).a;
    EXPECT_NEAR(once, 1, 1e-6);
    canvas.paintSession().addStep(canvas.paintStepFromPoint({0.75, 0.5}, {0.75, 0.5}));
    canvas.drawRect();
    // After the second drawRect the first stamp is neither lost nor changed, and the new one lands
    // at 0.75 x 40 = 30.
    EXPECT_NEAR(canvas.glContext().pixel(10, 20).a, once, 1e-6) << "earlier stamps stay";
    EXPECT_NEAR(canvas.glContext().pixel(30, 20).a, 1, 1e-6);
}

// continueDrawedPoints draws the steps from the first index up to the second, or to the list end
// when it is left out; the three calls below cover each step once, and the pixels must match
// exactly.
TEST(StrokeCanvas, ContinuingAListMatchesRestoringItWhole) {
    const PaintStepListRef list = pointList({
        blackStep({0.1, 0.1}, {0.8, 0.6}, 0.2f, 2),
        AKPaintStep(Color{0, 0, 0, 1}, {0.3, 0.7}, {0.6, 0.2}, 0.15f, 0.2f, true, 0.5f, 1.5f),
        AKPaintStep(Color{0.5, 0.2, 0, 1}, {0.2, 0.5}, {0.9, 0.5}, 0.1f, 0.6f, false, 0.3f, 3),
    });
    AKPaintViewForHiddenDrawing whole;
    whole.setFrameSize({64, 48});
    whole.restoreDrawedPoints(list, true);
    AKPaintViewForHiddenDrawing inParts;
    inParts.setFrameSize({64, 48});
    // Null with true leaves a transparent canvas to continue on.
    inParts.restoreDrawedPoints(nullptr, true);
    inParts.continueDrawedPoints(list, 0, 1);
    inParts.continueDrawedPoints(list, 1, 2);
    inParts.continueDrawedPoints(list, 2);
    EXPECT_EQ(inParts.glContext().pixels(), whole.glContext().pixels());
}

}  // namespace
}  // namespace tintwell::paint

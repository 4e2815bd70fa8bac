#include <gtest/gtest.h>

#include <random>

#include "compose/mask_renderer.h"
#include "mask_test_painter.h"
#include "support/image_compare.h"

namespace tintwell::compose {
namespace {

using paint::BrushStrokeMode;
using platform::Point;
using platform::Size;
using testing::MaskTestPainter;
using tintwell::testing::samePixels;

// Masks from scratch: a hidden canvas that has never drawn, replaying the whole list.
Image fullReplay(const paint::PaintStepListRef& points, Size size) {
    paint::AKPaintViewForHiddenDrawing canvas;
    canvas.setFrameSize(size);
    canvas.restoreDrawedPoints(points, true);
    return canvas.snapshotWithWhiteBg();
}

// A renderer that rebuilds its masks after every notification, as the editing screen does.
struct UpdatingDelegate : paint::AkPaintviewDelegate {
    void brushDrawedRegionUpdate() override {
        native = renderer.updateNativeMaskImage(recorder->arrAllPoints(), size, size);
        recolor = renderer.updateRecoloredMaskImage(recorder->arrAllPoints(), size, size);
        // Checked on every update, not only at the end: a fault in one incremental update
        // can be masked by a later full replay.
        ASSERT_TRUE(samePixels(
            native, MaskRenderer().updateNativeMaskImage(recorder->arrAllPoints(), size, size)));
        ASSERT_TRUE(samePixels(recolor, MaskRenderer().updateRecoloredMaskImage(
                                            recorder->arrAllPoints(), size, size)));
        ++updates;
    }
    paint::StrokeRecorder* recorder = nullptr;
    Size size;
    MaskRenderer renderer;
    Image native;
    Image recolor;
    int updates = 0;
};

TEST(MaskCanvasCache, RandomStrokesUndoAndRedoMatchAFullReplayBitForBit) {
    const Size size{96, 64};
    MaskTestPainter painter(size);
    UpdatingDelegate delegate;
    delegate.recorder = &painter.recorder;
    delegate.size = size;
    painter.recorder.setDelegate(&delegate);

    std::mt19937 random(20261213);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const float hardnesses[] = {0, 0.35f, 1};
    for (int operation = 0; operation < 80; ++operation) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind == 0) {
            painter.recorder.btnUndoTapped();
        } else if (kind == 1) {
            painter.recorder.btnRedoTapped();
        } else {
            painter.control.setHardness(hardnesses[kind % 3]);
            painter.control.setLineWidth(float(uniform(2, 16)));
            std::vector<Point> points;
            const int count = std::uniform_int_distribution<int>(1, 6)(random);
            // Some points fall outside the canvas: those segments are skipped whole.
            for (int i = 0; i < count; ++i) points.push_back({uniform(-8, 104), uniform(-8, 72)});
            painter.stroke(BrushStrokeMode(kind % 3), points,
                           {uniform(0, 1), uniform(0, 1), uniform(0, 1), 1});
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(delegate.updates, 100);
}

TEST(MaskCanvasCache, AppendsUndoAndRedoStampOnlyWhatNoRasterHolds) {
    const Size size{80, 60};
    MaskTestPainter painter(size);
    MaskRenderer renderer;
    for (int i = 0; i < 5; ++i) {
        painter.stroke(BrushStrokeMode::NativeColor, {{10.0 + i, 10}, {50, 40}, {70, 20}});
    }
    renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    painter.recorder.mouseDown({20, 30});
    painter.recorder.mouseDragged({30, 35});
    const Image native =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    // The press and the drag: P twice each.
    EXPECT_EQ(renderer.nativeCanvas().stepsStampedLastRender(), 4u);
    painter.recorder.mouseDragged({40, 35});
    renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    EXPECT_EQ(renderer.nativeCanvas().stepsStampedLastRender(), 2u);
    EXPECT_TRUE(
        samePixels(renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size),
                   fullReplay(renderer.arrPointsNativeColor(), size)));

    // Undo returns to the checkpoint where the stroke began: nothing to stamp.
    painter.recorder.btnUndoTapped();
    const Image undone =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    EXPECT_EQ(renderer.nativeCanvas().stepsStampedLastRender(), 0u);
    EXPECT_TRUE(samePixels(undone, fullReplay(renderer.arrPointsNativeColor(), size)));
    EXPECT_FALSE(samePixels(undone, native));

    // Redo resumes from the raster the undo set aside: nothing to stamp either.
    painter.recorder.btnRedoTapped();
    const Image redone =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    EXPECT_EQ(renderer.nativeCanvas().stepsStampedLastRender(), 0u);
    EXPECT_TRUE(samePixels(redone, fullReplay(renderer.arrPointsNativeColor(), size)));

    // A new stroke after an undo does not resume from it.
    painter.recorder.btnUndoTapped();
    renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    painter.stroke(BrushStrokeMode::NativeColor, {{60, 10}});
    const Image other = renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    EXPECT_EQ(renderer.nativeCanvas().stepsStampedLastRender(), 2u);
    EXPECT_TRUE(samePixels(other, fullReplay(renderer.arrPointsNativeColor(), size)));
}

TEST(MaskCanvasCache, ANewFrameSizeReplaysEverything) {
    MaskTestPainter painter({80, 60});
    painter.stroke(BrushStrokeMode::NativeColor, {{10, 10}, {50, 40}});
    MaskRenderer renderer;
    renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {80, 60}, {80, 60});
    const Image larger =
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), {160, 120}, {160, 120});
    EXPECT_EQ(renderer.nativeCanvas().stepsStampedLastRender(), 4u);
    EXPECT_TRUE(samePixels(larger, fullReplay(renderer.arrPointsNativeColor(), {160, 120})));
}

}  // namespace
}  // namespace tintwell::compose

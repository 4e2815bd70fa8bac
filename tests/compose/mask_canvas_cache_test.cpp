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
    explicit UpdatingDelegate(std::size_t storeCap = MaskCanvasCache::kDefaultStoreCap)
        : renderer(storeCap) {}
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

// A painter whose every notification rebuilds the masks and checks them against a full
// replay.
struct CheckedPainter {
    explicit CheckedPainter(Size size, std::size_t storeCap = MaskCanvasCache::kDefaultStoreCap)
        : painter(size), delegate(storeCap) {
        delegate.recorder = &painter.recorder;
        delegate.size = size;
        painter.recorder.setDelegate(&delegate);
    }

    // Taps that each leave the update to the last one, as taps made while an update runs do.
    void tapsThenOneUpdate(void (paint::StrokeRecorder::*tap)(), int taps) {
        painter.recorder.setDelegate(nullptr);
        for (int i = 0; i < taps; ++i) (painter.recorder.*tap)();
        painter.recorder.setDelegate(&delegate);
        delegate.brushDrawedRegionUpdate();
    }

    MaskTestPainter painter;
    UpdatingDelegate delegate;
};

// Strokes of random modes, sizes, hardness and points, some of them partly off the canvas
// (those segments are skipped whole).
void paintRandomStrokes(MaskTestPainter& painter, std::mt19937& random, int count) {
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const float hardnesses[] = {0, 0.35f, 1};
    for (int stroke = 0; stroke < count; ++stroke) {
        painter.control.setHardness(hardnesses[std::uniform_int_distribution<int>(0, 2)(random)]);
        painter.control.setLineWidth(float(uniform(2, 16)));
        std::vector<Point> points;
        const int length = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < length; ++i) points.push_back({uniform(-8, 104), uniform(-8, 72)});
        painter.stroke(BrushStrokeMode(std::uniform_int_distribution<int>(0, 2)(random)), points,
                       {uniform(0, 1), uniform(0, 1), uniform(0, 1), 1});
    }
}

TEST(MaskCanvasCache, RandomStrokesUndoAndRedoMatchAFullReplayBitForBit) {
    CheckedPainter checked({96, 64});
    std::mt19937 random(20261213);
    for (int operation = 0; operation < 80; ++operation) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind == 0) {
            checked.painter.recorder.btnUndoTapped();
        } else if (kind == 1) {
            checked.painter.recorder.btnRedoTapped();
        } else {
            paintRandomStrokes(checked.painter, random, 1);
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(checked.delegate.updates, 100);
}

struct StoreCapCase {
    const char* name;
    std::size_t storeCap;
};

void PrintTo(const StoreCapCase& c, std::ostream* os) { *os << c.name; }

class DeepUndo : public ::testing::TestWithParam<StoreCapCase> {};

// Undo and redo one stroke at a time down to none and back, several taps before one update
// (taps made while an update runs), and a new stroke among undone ones. With a small cap the
// versions are thinned and renders stamp from older ones: every update must still equal a full
// replay.
TEST_P(DeepUndo, EveryDepthMatchesAFullReplayBitForBit) {
    CheckedPainter checked({96, 64}, GetParam().storeCap);
    paint::StrokeRecorder& recorder = checked.painter.recorder;
    std::mt19937 random(16);
    constexpr int kStrokes = 16;
    paintRandomStrokes(checked.painter, random, kStrokes);
    for (int i = 0; i < kStrokes; ++i) recorder.btnUndoTapped();
    for (int i = 0; i < kStrokes; ++i) recorder.btnRedoTapped();
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnUndoTapped, 7);
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnRedoTapped, 3);
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnUndoTapped, 2);
    paintRandomStrokes(checked.painter, random, 2);
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnRedoTapped, 6);
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnUndoTapped, kStrokes + 2);
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnRedoTapped, kStrokes + 2);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(recorder.arrAllPoints().size(), std::size_t(kStrokes + 2));
    if (GetParam().storeCap == 0) {
        EXPECT_LE(checked.delegate.renderer.nativeCanvas().versionCounts().size(), 2u)
            << "past the cap only the cleared canvas and one other version stay";
    }
}

INSTANTIATE_TEST_SUITE_P(
    MaskCanvasCache, DeepUndo,
    ::testing::Values(StoreCapCase{"DefaultCap", MaskCanvasCache::kDefaultStoreCap},
                      StoreCapCase{"AFewTiles", 200'000}, StoreCapCase{"NoRoom", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A cap with room for the versions drops none of them (the undos add a version where they
// leave the raster); undone and redone through their compact tiles, the masks still equal a
// full replay. Hard strokes of one colour leave tiles of a few values, as recolour strokes
// mostly do.
TEST(MaskCanvasCache, VersionsThatFitTheCapAreAllKept) {
    constexpr int kStrokes = 12;
    auto paint = [](MaskTestPainter& painter) {
        painter.control.setHardness(1);
        painter.control.setLineWidth(6);
        for (int stroke = 0; stroke < kStrokes; ++stroke) {
            const double y = 4 + 5 * stroke;
            painter.stroke(BrushStrokeMode::Recolor, {{4, y}, {90, y + 3}}, {0.8, 0.2, 0.4, 1});
        }
    };
    std::size_t cap = 0;
    std::vector<std::size_t> allCounts;
    {
        CheckedPainter unbounded({96, 64});
        paint(unbounded.painter);
        cap = 2 * unbounded.delegate.renderer.recolorCanvas().storeBytes();
        allCounts = unbounded.delegate.renderer.recolorCanvas().versionCounts();
    }
    CheckedPainter checked({96, 64}, cap);
    paint(checked.painter);
    const MaskCanvasCache& recolor = checked.delegate.renderer.recolorCanvas();
    EXPECT_EQ(recolor.versionCounts(), allCounts);
    EXPECT_LE(recolor.storeBytes(), cap);
    checked.tapsThenOneUpdate(&paint::StrokeRecorder::btnUndoTapped, kStrokes / 2);
    for (int i = 0; i < kStrokes / 2; ++i) checked.painter.recorder.btnUndoTapped();
    for (int i = 0; i < kStrokes; ++i) checked.painter.recorder.btnRedoTapped();
    EXPECT_EQ(recolor.stepsStampedLastRender(), 0u) << "every stroke start is still kept";
}

struct RecolorPlaceCase {
    const char* name;
    std::vector<Point> points;
};

void PrintTo(const RecolorPlaceCase& c, std::ostream* os) { *os << c.name; }

class RecolorStrokePlace : public ::testing::TestWithParam<RecolorPlaceCase> {};

// The recolour mask is blurred again only around what changed: a small stroke at a canvas edge
// (where the blur reflects) or beside tile edges (where the changed tiles end) must still
// give the whole blur's pixels, when painted, undone and redone.
TEST_P(RecolorStrokePlace, MatchesAFullReplayBitForBit) {
    const Size size{224, 160};
    CheckedPainter checked(size);
    MaskTestPainter& painter = checked.painter;
    painter.control.setLineWidth(3);
    painter.stroke(BrushStrokeMode::Recolor, {{112, 80}, {120, 84}}, {0.2, 0.9, 0.4, 1});
    painter.stroke(BrushStrokeMode::Recolor, GetParam().points, {0.9, 0.3, 0.1, 1});
    const cv::Rect changed = checked.delegate.renderer.recolorCanvas().lastChange().rect;
    EXPECT_LT(changed.area(), int(size.width * size.height) / 4) << "only a few tiles changed";
    painter.recorder.btnUndoTapped();
    painter.recorder.btnRedoTapped();
    EXPECT_FALSE(::testing::Test::HasFatalFailure());
}

INSTANTIATE_TEST_SUITE_P(
    MaskCanvasCache, RecolorStrokePlace,
    ::testing::Values(RecolorPlaceCase{"TopLeftCorner", {{1, 1}, {6, 2}}},
                      RecolorPlaceCase{"BottomRightCorner", {{223, 159}, {218, 157}}},
                      RecolorPlaceCase{"LeftEdge", {{0.5, 60}, {0.5, 70}}},
                      RecolorPlaceCase{"JustLeftOfATileEdge", {{29, 40}, {29, 90}}},
                      RecolorPlaceCase{"JustInsideATileCorner", {{61, 61}, {60, 60}}},
                      RecolorPlaceCase{"AcrossATileCorner", {{62, 62}, {66, 66}}},
                      RecolorPlaceCase{"AwayFromTheOthers", {{180, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Strokes of equal length have records at equal counts, so a version left from undone strokes
// would sit where the new strokes' versions go: the new strokes must not resume from it.
TEST(MaskCanvasCache, NewStrokesAmongUndoneOnesEndTheirVersions) {
    CheckedPainter checked({80, 60});
    MaskTestPainter& painter = checked.painter;
    // Small enough that the strokes do not cover each other.
    painter.control.setLineWidth(4);
    auto stroke = [&painter](double y) {
        painter.stroke(BrushStrokeMode::NativeColor, {{10, y}, {40, y + 5}, {70, y}});
    };
    stroke(10);
    stroke(20);
    stroke(30);
    painter.recorder.btnUndoTapped();
    painter.recorder.btnUndoTapped();
    stroke(40);
    painter.recorder.btnUndoTapped();
    painter.recorder.btnRedoTapped();
    // Undone and painted over before any update: the raster left behind holds strokes the list
    // no longer has.
    stroke(50);
    painter.recorder.setDelegate(nullptr);
    painter.recorder.btnUndoTapped();
    painter.recorder.btnUndoTapped();
    painter.recorder.setDelegate(&checked.delegate);
    stroke(15);
    stroke(25);
    painter.recorder.btnUndoTapped();
    painter.recorder.btnRedoTapped();
    EXPECT_GT(checked.delegate.updates, 20);
}

// With room for them, the version where each stroke began stays, so an undo or a redo at
// any depth restores a version and stamps nothing.
TEST(MaskCanvasCache, UndoAndRedoAtAnyDepthStampNothing) {
    const Size size{96, 64};
    MaskTestPainter painter(size);
    MaskRenderer renderer;
    std::mt19937 random(7);
    constexpr int kStrokes = 12;
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
        paintRandomStrokes(painter, random, 1);
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
    }
    auto stampedAfter = [&](void (paint::StrokeRecorder::*tap)()) {
        (painter.recorder.*tap)();
        renderer.updateNativeMaskImage(painter.recorder.arrAllPoints(), size, size);
        return renderer.nativeCanvas().stepsStampedLastRender();
    };
    // The first stroke's undo leaves no records: the mask is plain white without the cache.
    for (int depth = 1; depth < kStrokes; ++depth) {
        EXPECT_EQ(stampedAfter(&paint::StrokeRecorder::btnUndoTapped), 0u) << "depth " << depth;
    }
    for (int depth = kStrokes - 1; depth >= 1; --depth) {
        EXPECT_EQ(stampedAfter(&paint::StrokeRecorder::btnRedoTapped), 0u) << "depth " << depth;
    }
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

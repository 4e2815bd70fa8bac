/*
 * Drives a StrokeRecorder with mouse events on a 400 by 300 StrokeCanvas and checks the strokes it
 * records, the delegate notifications it sends, and its undo, redo and reset lists. Recorded
 * entries hold positions divided by the frame size, so view points become fractions of the canvas.
 * The brush width set on AKPaintControl becomes a stamp size divided by the frame width. Each
 * press and each drag adds three entries to the current stroke, while Pan mode records nothing and
 * reports offsets instead.
 */
#include <gtest/gtest.h>

#include "paint/ak_paint_control.h"
#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"

namespace tintwell::paint {
namespace {

using platform::Color;

// Counts region-update notifications and keeps every pan offset in the order it arrives, so tests
// can check what the recorder sent and when.
struct RecordingDelegate : AkPaintviewDelegate {
    void brushDrawedRegionUpdate() override { ++updates; }
    void mouseDragWithDelta(Point delta) override { deltas.push_back(delta); }
    int updates = 0;
    std::vector<Point> deltas;
};

class Recorder : public ::testing::Test {
  protected:
    // With a 400 by 300 frame, a view point (100, 150) is recorded as (0.25, 0.5).
    Recorder() {
        canvas.setFrameSize({400, 300});
        recorder.setDelegate(&delegate);
        control.setLineWidth(50);  // stamp 81 points
    }

    StrokeCanvas canvas;
    // Members are built in declaration order, so the canvas exists before the control and the
    // recorder that take it. The delegate is attached in the constructor body, after all four
    // members exist.
    AKPaintControl control{&canvas};
    StrokeRecorder recorder{canvas};
    RecordingDelegate delegate;
};

// A press followed by a release with no drag still yields one stroke of three entries, each
// starting and ending at the press point. It also yields one paint-session step and a single
// update, sent by mouseUp. arrNewPoints is the same list object as that stroke.
TEST_F(Recorder, AClickIsOneStrokeOfThreeZeroLengthEntriesAndOneNotificationAtRelease) {
    recorder.mouseDown({100, 150});
    EXPECT_EQ(delegate.updates, 0) << "the press does not notify";
    recorder.mouseUp();
    EXPECT_EQ(delegate.updates, 1);
    ASSERT_EQ(recorder.arrAllPoints().size(), 1u);
    const PaintStepList& stroke = *recorder.arrAllPoints()[0];
    ASSERT_EQ(stroke.size(), 3u);
    for (const AKPaintStepRef& step : stroke) {
        EXPECT_EQ(step->start, (Point{0.25, 0.5}));
        EXPECT_EQ(step->end, step->start);
    }
    EXPECT_EQ(canvas.paintSession().steps()->size(), 1u);
    EXPECT_EQ(recorder.arrNewPoints(), recorder.arrAllPoints()[0]);
}

// One brush mode, with the eraser flag and point type expected on its painting entries and the
// point type expected on its erasing entry.
struct ModeCase {
    BrushStrokeMode mode;
    bool paintErases;
    std::int32_t paintType;
    std::int32_t eraseType;
};

// Lets gtest name each parameter by its mode number instead of printing raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << int(c.mode); }

class SegmentEntries : public Recorder, public ::testing::WithParamInterface<ModeCase> {};

// Each segment is P (painting, the mode's own mask), E (erasing, the other mask), P again.
TEST_P(SegmentEntries, AreTheModesPaintingAndErasingRecords) {
    // The segment runs from (40, 30) to (80, 60), that is from (0.1, 0.1) to (0.2, 0.2). The three
    // press entries come first, so the segment's entries are indices 3 to 5.
    const ModeCase& c = GetParam();
    setBrushForStrokeMode(control, c.mode, Color{1, 0.5, 0, 1});
    recorder.setBrushColorType(c.mode);
    recorder.mouseDown({40, 30});
    recorder.mouseDragged({80, 60});
    const PaintStepList& stroke = *recorder.arrNewPoints();
    ASSERT_EQ(stroke.size(), 6u);
    const AKPaintStep& paint = *stroke[3];
    const AKPaintStep& erase = *stroke[4];
    EXPECT_EQ(stroke[3], stroke[5]) << "the same painting record twice";
    EXPECT_EQ(paint.start, (Point{0.1, 0.1}));
    EXPECT_EQ(paint.end, (Point{0.2, 0.2}));
    // The 81-point stamp over the 400 width gives 0.2025. The 8.1 spacing checked next is a tenth
    // of 81 and is not divided by the width.
    EXPECT_EQ(paint.pointSize, float(81.0 / 400.0)) << "relative to the frame width";
    EXPECT_EQ(paint.brushPixelStep, 8.1f) << "spacing stays in points";
    EXPECT_EQ(paint.eraser, c.paintErases);
    EXPECT_EQ(paint.pointType, c.paintType);
    // The erasing entry always has the eraser flag. Otherwise it copies the painting entry's
    // positions, size, hardness, alpha, colour and spacing.
    EXPECT_TRUE(erase.eraser);
    EXPECT_EQ(erase.pointType, c.eraseType);
    EXPECT_EQ(erase.start, paint.start);
    EXPECT_EQ(erase.end, paint.end);
    EXPECT_EQ(erase.pointSize, paint.pointSize);
    EXPECT_EQ(erase.hardness, paint.hardness);
    EXPECT_EQ(erase.alpha, paint.alpha);
    EXPECT_EQ(erase.color, paint.color);
    EXPECT_EQ(erase.brushPixelStep, paint.brushPixelStep);
}

// NativeColor and Recolor paint without the eraser flag, and Grayscale paints with it. The erasing
// entry uses type 2, except under Recolor, where it uses 0.
INSTANTIATE_TEST_SUITE_P(Strokes, SegmentEntries,
                         ::testing::Values(ModeCase{BrushStrokeMode::NativeColor, false, 0, 2},
                                           ModeCase{BrushStrokeMode::Grayscale, true, 1, 2},
                                           ModeCase{BrushStrokeMode::Recolor, false, 2, 0}));

// Each drag starts where the last one ended: (40, 30) and (80, 30) become (0.1, 0.1) and (0.2,
// 0.1). Each drag notifies once and the release once more, for three updates in all. The session
// holds one step per three-entry group.
TEST_F(Recorder, DragsChainSegmentsAndNotifyEachTime) {
    recorder.mouseDown({0, 0});
    recorder.mouseDragged({40, 30});
    recorder.mouseDragged({80, 30});
    EXPECT_EQ(delegate.updates, 2);
    recorder.mouseUp();
    EXPECT_EQ(delegate.updates, 3);
    const PaintStepList& stroke = *recorder.arrAllPoints().at(0);
    ASSERT_EQ(stroke.size(), 9u);
    EXPECT_EQ(stroke[3]->start, (Point{0, 0}));
    EXPECT_EQ(stroke[3]->end, (Point{0.1, 0.1}));
    EXPECT_EQ(stroke[6]->start, (Point{0.1, 0.1}));
    EXPECT_EQ(stroke[6]->end, (Point{0.2, 0.1}));
    // firstLocation holds the last dragged position, not the press point.
    EXPECT_EQ(recorder.firstLocation(), (Point{0.2, 0.1}));
    EXPECT_EQ(canvas.paintSession().steps()->size(), 3u);
}

// (500, -30) over 400 by 300 gives (1.25, -0.1), because positions are not clamped to the 0 to 1
// range.
TEST_F(Recorder, DraggingOutsideKeepsCoordinatesBeyondTheCanvas) {
    recorder.mouseDown({200, 150});
    recorder.mouseDragged({500, -30});
    EXPECT_EQ(recorder.arrNewPoints()->back()->end, (Point{1.25, -0.1}));
}

// Undo moves the last stroke to the redo list, and a new stroke leaves that list as it is. Redo
// then appends the restored stroke after the newer one, so the order becomes first, third, second.
TEST_F(Recorder, UndoThenNewStrokeThenRedoPutsTheUndoneStrokeLast) {
    recorder.replayStroke(std::vector<Point>{{10, 10}, {20, 20}});
    const PaintStepListRef first = recorder.arrAllPoints()[0];
    recorder.replayStroke(std::vector<Point>{{30, 30}, {40, 40}});
    const PaintStepListRef second = recorder.arrAllPoints()[1];
    recorder.btnUndoTapped();
    ASSERT_EQ(recorder.arrRedoPoints().size(), 1u);
    EXPECT_EQ(recorder.arrRedoPoints()[0], second);
    recorder.replayStroke(std::vector<Point>{{50, 50}});
    const PaintStepListRef third = recorder.arrAllPoints()[1];
    EXPECT_EQ(recorder.arrRedoPoints().size(), 1u) << "a new stroke keeps the redo list";
    recorder.btnRedoTapped();
    EXPECT_EQ(recorder.arrAllPoints(), (StrokeList{first, third, second}));
    EXPECT_TRUE(recorder.arrRedoPoints().empty());
}

// Undo or redo with an empty source list changes nothing and sends no update. A move that does
// happen sends exactly one.
TEST_F(Recorder, UndoAndRedoWithNothingToMoveDoNothing) {
    recorder.btnUndoTapped();
    recorder.btnRedoTapped();
    EXPECT_EQ(delegate.updates, 0);
    recorder.replayStroke(std::vector<Point>{{10, 10}});
    const int before = delegate.updates;
    recorder.btnRedoTapped();
    EXPECT_EQ(delegate.updates, before);
    EXPECT_EQ(recorder.arrAllPoints().size(), 1u);
    recorder.btnUndoTapped();
    EXPECT_EQ(delegate.updates, before + 1);
    recorder.btnUndoTapped();
    EXPECT_EQ(delegate.updates, before + 1);
    EXPECT_EQ(recorder.arrRedoPoints().size(), 1u);
}

// In Pan mode each drag reports its offset from the press point, not from the previous drag, in
// view units. The first is (110.5 - 100.25, 40 - 50) = (10.25, -10) and the second is (90.1 -
// 100.25, 70 - 50) = (-10.15, 20). lastDragForPan stays at the press point.
TEST_F(Recorder, PanDragsReportOffsetsFromThePressAndRecordNothing) {
    recorder.setBrushColorType(BrushStrokeMode::Pan);
    recorder.mouseDown({100.25, 50});
    recorder.mouseDragged({110.5, 40});
    recorder.mouseDragged({90.1, 70});
    recorder.mouseUp();
    EXPECT_TRUE(recorder.arrAllPoints().empty());
    EXPECT_EQ(delegate.updates, 0);
    ASSERT_EQ(delegate.deltas.size(), 2u);
    EXPECT_EQ(delegate.deltas[0], (Point{10.25, -10}));
    EXPECT_EQ(delegate.deltas[1], (Point{float(90.1 - 100.25), 20}));
    EXPECT_EQ(recorder.lastDragForPan(), (Point{100.25, 50}));
}

// Switching mode and clearing the canvas leave the stroke and redo lists alone. Only
// resetAllPointasArray empties them, and it leaves arrNewPoints pointing at an empty list.
TEST_F(Recorder, ResetEmptiesEveryListButModeChangesKeepThem) {
    recorder.replayStroke(std::vector<Point>{{10, 10}, {20, 20}});
    recorder.replayStroke(std::vector<Point>{{30, 30}});
    recorder.btnUndoTapped();
    recorder.setBrushColorType(BrushStrokeMode::Recolor);
    canvas.clearDrawing();
    EXPECT_EQ(recorder.arrAllPoints().size(), 1u);
    EXPECT_EQ(recorder.arrRedoPoints().size(), 1u);
    recorder.resetAllPointasArray();
    EXPECT_TRUE(recorder.arrAllPoints().empty());
    EXPECT_TRUE(recorder.arrRedoPoints().empty());
    EXPECT_TRUE(recorder.arrNewPoints()->empty());
}

// Each entry keeps the size computed when it was recorded: 81 / 400 for width 50, then 162 / 400
// for width 100. The earlier stroke is not rescaled.
TEST_F(Recorder, EarlierStrokesKeepTheirRelativeSizeWhenTheBrushChanges) {
    recorder.replayStroke(std::vector<Point>{{10, 10}});
    control.setLineWidth(100);
    recorder.replayStroke(std::vector<Point>{{10, 10}});
    EXPECT_EQ(recorder.arrAllPoints()[0]->front()->pointSize, float(81.0 / 400));
    EXPECT_EQ(recorder.arrAllPoints()[1]->front()->pointSize, float(162.0 / 400));
}

// A canvas not laid out yet has width 0: 81 / 0 is no size, and the steps say 0.
TEST_F(Recorder, ACanvasOfNoWidthRecordsSizeZero) {
    canvas.setFrameSize({0, 0});
    recorder.replayStroke(std::vector<Point>{{10, 10}, {20, 10}});
    // This holds for every entry of the stroke, the press entries included.
    for (const AKPaintStepRef& step : *recorder.arrAllPoints()[0]) EXPECT_EQ(step->pointSize, 0);
}

}  // namespace
}  // namespace tintwell::paint

/*
 * Turns pointer input into recorded paint steps on a StrokeCanvas. A press starts a new step list
 * with a zero-length step, and each drag adds a step from the previous point to the new one. Each
 * step goes into the canvas's session and, as a paint, erase, paint triple, into the current list
 * kept in arrAllPoints_. In a non-painting mode, presses and drags pan instead. Undo and redo move
 * whole stroke lists between arrAllPoints_ and arrRedoPoints_, and each of these changes notifies
 * the delegate.
 */
#include "paint/stroke_recorder.h"

#include "filters/geometry.h"
#include "paint/stroke_canvas.h"

namespace tintwell::paint {
namespace {

// Kept out of line on purpose: GCC 12's vectoriser drops the float round trip when it pairs
// the x and y conversions of a point, handing on the unnarrowed doubles.
[[gnu::noinline]] double narrowedToFloat(double value) { return float(value); }

}  // namespace

StrokeRecorder::StrokeRecorder(StrokeCanvas& canvas) : canvas_(canvas) {}

Point StrokeRecorder::percentBase(Point location) const {
    return filters::convertedPointToPercentBase(location, canvas_.frameSize());
}

void StrokeRecorder::mouseDown(Point location) {
    if (!isPaintingMode(brushColorType_)) {
        // The press point is kept in view coordinates, as the pan origin.
        lastDragForPan_ = location;
        return;
    }
    arrNewPoints_ = std::make_shared<PaintStepList>();
    // The list is appended before it is filled, so arrAllPoints_ and arrNewPoints_ share it.
    arrAllPoints_.push_back(arrNewPoints_);
    const Point p = percentBase(location);
    firstLocation_ = p;
    // A press alone is a zero-length step, which the canvas stamps once.
    canvas_.paintSession().addStep(canvas_.paintStepFromPoint(p, p));
    addStepToAllArrays(p, p);
}

void StrokeRecorder::mouseDragged(Point location) {
    if (!isPaintingMode(brushColorType_)) {
        // Measured from the press every time: the screen applies the whole offset.
        if (delegate_) {
            delegate_->mouseDragWithDelta({narrowedToFloat(location.x - lastDragForPan_.x),
                                           narrowedToFloat(location.y - lastDragForPan_.y)});
        }
        return;
    }
    const Point p = percentBase(location);
    canvas_.paintSession().addStep(canvas_.paintStepFromPoint(firstLocation_, p));
    addStepToAllArrays(firstLocation_, p);
    // The next drag continues from this point, so segments chain end to start.
    firstLocation_ = p;
    sendDrawingEndedNotification();
}

void StrokeRecorder::mouseUp() {
    if (isPaintingMode(brushColorType_)) sendDrawingEndedNotification();
}

void StrokeRecorder::replayStroke(std::span<const Point> locations) {
    if (locations.empty()) return;
    mouseDown(locations.front());
    for (const Point& location : locations.subspan(1)) mouseDragged(location);
    mouseUp();
}

void StrokeRecorder::addStepToAllArrays(Point firstPoint, Point secPoint) {
    if (!isPaintingMode(brushColorType_)) return;
    const auto mode = std::int32_t(brushColorType_);
    // The size is stored relative to the frame width: 40 points on an 800-wide frame gives 0.05
    // before finitePointSize.
    const float relativeSize = finitePointSize(canvas_.pointSize() / canvas_.frameSize().width);
    AKPaintStepRef paint = canvas_.paintStepFromPoint(firstPoint, secPoint);
    paint->pointSize = relativeSize;
    paint->pointType = mode;
    auto erase =
        std::make_shared<AKPaintStep>(paint->color, firstPoint, secPoint, relativeSize,
                                      paint->hardness, true, paint->alpha, paint->brushPixelStep);
    // The erase step's pointType is the other mode: NativeColor for a recolour stroke and Recolor
    // otherwise.
    erase->pointType = brushColorType_ == BrushStrokeMode::Recolor
                           ? std::int32_t(BrushStrokeMode::NativeColor)
                           : std::int32_t(BrushStrokeMode::Recolor);
    // Each segment is stored as paint, erase, paint, in that order.
    arrNewPoints_->push_back(paint);
    arrNewPoints_->push_back(erase);
    arrNewPoints_->push_back(paint);
}

void StrokeRecorder::btnUndoTapped() {
    if (arrAllPoints_.empty()) return;
    // Undo moves the newest whole stroke onto the redo list. A new press does not clear
    // arrRedoPoints_.
    arrRedoPoints_.push_back(arrAllPoints_.back());
    arrAllPoints_.pop_back();
    sendDrawingEndedNotification();
}

void StrokeRecorder::btnRedoTapped() {
    if (arrRedoPoints_.empty()) return;
    arrAllPoints_.push_back(arrRedoPoints_.back());
    arrRedoPoints_.pop_back();
    sendDrawingEndedNotification();
}

void StrokeRecorder::resetAllPointasArray() {
    // arrNewPoints_ gets a fresh list that is not held in arrAllPoints_.
    arrNewPoints_ = std::make_shared<PaintStepList>();
    arrAllPoints_.clear();
    arrRedoPoints_.clear();
}

void StrokeRecorder::sendDrawingEndedNotification() {
    if (delegate_) delegate_->brushDrawedRegionUpdate();
}

}  // namespace tintwell::paint

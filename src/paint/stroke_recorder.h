#pragma once

#include <span>
#include <vector>

#include "paint/ak_paint_step.h"
#include "paint/ak_paintview_delegate.h"
#include "paint/brush_stroke_mode.h"

namespace tintwell::paint {

class StrokeCanvas;

// Every stroke not undone, oldest first; each stroke is a list of steps.
using StrokeList = std::vector<PaintStepListRef>;

// Turns pointer presses and drags on a canvas into recorded strokes, and keeps the stroke
// list with undo and redo of whole strokes. Each segment is written as a painting step for
// the mask of the current mode and an erasing step for the other mask, so a later stroke of
// any mode overrides earlier ones where it passes. Locations are in the canvas's own
// coordinates (points, origin top-left); steps hold them in percent-base form.
class StrokeRecorder {
  public:
    explicit StrokeRecorder(StrokeCanvas& canvas);

    void setDelegate(AkPaintviewDelegate* delegate) { delegate_ = delegate; }
    AkPaintviewDelegate* delegate() const { return delegate_; }

    // Stores the mode; nothing else.
    void setBrushColorType(BrushStrokeMode mode) { brushColorType_ = mode; }
    BrushStrokeMode brushColorType() const { return brushColorType_; }

    void mouseDown(Point location);
    void mouseDragged(Point location);
    void mouseUp();

    // Press at the first point, drag to each next one, release: how a stroke file is replayed.
    void replayStroke(std::span<const Point> locations);

    // Records the segment a..b (percent-base) as P, E, P into the stroke in progress.
    void addStepToAllArrays(Point firstPoint, Point secPoint);

    void btnUndoTapped();
    void btnRedoTapped();
    void resetAllPointasArray();
    void sendDrawingEndedNotification();

    const PaintStepListRef& arrNewPoints() const { return arrNewPoints_; }
    const StrokeList& arrAllPoints() const { return arrAllPoints_; }
    const StrokeList& arrRedoPoints() const { return arrRedoPoints_; }
    Point firstLocation() const { return firstLocation_; }
    Point lastDragForPan() const { return lastDragForPan_; }

  private:
    Point percentBase(Point location) const;

    StrokeCanvas& canvas_;
    AkPaintviewDelegate* delegate_ = nullptr;
    BrushStrokeMode brushColorType_ = BrushStrokeMode::NativeColor;
    Point firstLocation_;
    Point lastDragForPan_;
    PaintStepListRef arrNewPoints_ = std::make_shared<PaintStepList>();
    StrokeList arrAllPoints_;
    StrokeList arrRedoPoints_;
};

}  // namespace tintwell::paint

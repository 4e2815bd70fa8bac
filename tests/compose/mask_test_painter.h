#pragma once

#include <vector>

#include "paint/ak_paint_control.h"
#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"

namespace tintwell::compose::testing {

// The on-screen side of a session without a widget: a canvas of the given frame, the brush
// control and the stroke recorder, with the brush each mode uses.
struct MaskTestPainter {
    explicit MaskTestPainter(platform::Size frame) {
        canvas.setFrameSize(frame);
        control.setHardness(1);
    }

    void stroke(paint::BrushStrokeMode mode, std::vector<platform::Point> points,
                platform::Color recolor = {1, 0.5, 0.25, 1}) {
        paint::setBrushForStrokeMode(control, mode, recolor);
        recorder.setBrushColorType(mode);
        recorder.replayStroke(points);
    }

    paint::StrokeCanvas canvas;
    paint::AKPaintControl control{&canvas};
    paint::StrokeRecorder recorder{canvas};
};

}  // namespace tintwell::compose::testing

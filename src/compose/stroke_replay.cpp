#include "compose/stroke_replay.h"

#include <cmath>

#include "compose/mask_renderer.h"
#include "paint/ak_paint_control.h"
#include "paint/brush_stroke_mode.h"
#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"

namespace tintwell::compose {

SplashMasks renderStrokeMasks(const paint::StrokeFile& file) {
    if (file.strokes.empty()) return {};
    paint::StrokeCanvas canvas;
    canvas.prepareOpenGL();
    canvas.setFrameSize(file.canvas);
    paint::AKPaintControl control(&canvas);
    paint::StrokeRecorder recorder(canvas);

    for (const paint::StrokeRecord& stroke : file.strokes) {
        const auto mode = paint::BrushStrokeMode(stroke.mode);
        paint::setBrushForStrokeMode(control, mode, stroke.color);
        control.setLineWidth(float(2.0 * stroke.diameter));
        // The hardness slider's value, rounded half away from zero, in hundredths.
        control.setHardness(float(std::round(stroke.hardness)) / 100.0f);
        recorder.setBrushColorType(mode);
        recorder.replayStroke(stroke.points);
    }

    compose::MaskRenderer renderer;
    return {renderer.updateNativeMaskImage(recorder.arrAllPoints(), file.canvas, file.canvas),
            renderer.updateRecoloredMaskImage(recorder.arrAllPoints(), file.canvas, file.canvas)};
}

}  // namespace tintwell::compose

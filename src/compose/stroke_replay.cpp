#include "compose/stroke_replay.h"

#include <cmath>
#include <vector>

#include "compose/mask_renderer.h"
#include "paint/ak_paint_control.h"
#include "paint/brush_stroke_mode.h"
#include "paint/recording_frame.h"
#include "paint/stroke_recorder.h"

namespace tintwell::compose {

std::optional<SplashMasks> renderStrokeMasks(const paint::StrokeFile& file,
                                             platform::Size maskSize) {
    if (file.strokes.empty()) return SplashMasks{};
    // Recorded as if drawn on a canvas of the masks' size, points and brush scaled alike: a
    // larger canvas changes the masks' resolution and nothing else (the hidden canvas would
    // keep the recorded stamp spacing and dot the strokes).
    const double scaleX = maskSize.width / file.canvas.width;
    const double scaleY = maskSize.height / file.canvas.height;
    paint::RecordingFrame frame;
    frame.setFrameSize(maskSize);
    paint::AKPaintControl control(&frame);
    paint::StrokeRecorder recorder(frame);

    std::vector<platform::Point> points;
    for (const paint::StrokeRecord& stroke : file.strokes) {
        const auto mode = paint::BrushStrokeMode(stroke.mode);
        paint::setBrushForStrokeMode(control, mode, stroke.color);
        control.setLineWidth(float(2.0 * stroke.diameter * scaleX));
        // The hardness slider's value, rounded half away from zero, in hundredths.
        control.setHardness(float(std::round(stroke.hardness)) / 100.0f);
        // Without a tip the hidden canvases would stamp nothing and the masks come out blank.
        if (frame.brush().empty()) return std::nullopt;
        recorder.setBrushColorType(mode);
        points.clear();
        for (const platform::Point& p : stroke.points) {
            points.push_back({p.x * scaleX, p.y * scaleY});
        }
        recorder.replayStroke(points);
    }

    // Each mask on a renderer of its own, let go before the next, so that one hidden canvas
    // holds pixels at a time.
    const paint::StrokeList& strokes = recorder.arrAllPoints();
    SplashMasks masks;
    masks.maskNativeColor = MaskRenderer(MaskRenderer::SingleRender{})
                                .updateNativeMaskImage(strokes, maskSize, maskSize);
    masks.maskRecolor = MaskRenderer(MaskRenderer::SingleRender{})
                            .updateRecoloredMaskImage(strokes, maskSize, maskSize);
    if (masks.maskNativeColor.empty() || masks.maskRecolor.empty()) return std::nullopt;
    return masks;
}

}  // namespace tintwell::compose

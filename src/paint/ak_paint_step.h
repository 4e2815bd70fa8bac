#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

namespace tintwell::paint {

using platform::Color;
using platform::Point;

// One recorded brush segment with the brush state in force when it was made. Points are in
// percent-base coordinates (0..1 of the canvas); pointSize is in canvas points inside a
// canvas's session and a fraction of the on-screen canvas width inside the stroke lists.
struct AKPaintStep {
    AKPaintStep(Color color, Point start, Point end, float pointSize, float hardness, bool eraser,
                float alpha, float brushPixelStep)
        : color(color),
          start(start),
          end(end),
          eraser(eraser),
          pointSize(pointSize),
          hardness(hardness),
          alpha(alpha),
          brushPixelStep(brushPixelStep) {}

    Color color;
    Point start;
    Point end;
    bool eraser = false;
    float pointSize = 0;
    float hardness = 0;
    float alpha = 0;
    float brushPixelStep = 0;
    // The BrushStrokeMode whose mask the step belongs to.
    std::int32_t pointType = 0;

    friend bool operator==(const AKPaintStep&, const AKPaintStep&) = default;
};

// A computed stamp size as the canvases take it: one that is not a float of at least 0 (a
// diameter of 1e300 gives infinity) stamps nothing rather than reaching the rasteriser.
inline float finitePointSize(double size) {
    return size >= 0 && size <= std::numeric_limits<float>::max() ? float(size) : 0.0f;
}

// Lists hold steps by reference: a stroke holds its painting record twice, and the canvas
// session, the stroke lists and the mask lists share the same records.
using AKPaintStepRef = std::shared_ptr<AKPaintStep>;
using PaintStepList = std::vector<AKPaintStepRef>;
using PaintStepListRef = std::shared_ptr<PaintStepList>;

}  // namespace tintwell::paint

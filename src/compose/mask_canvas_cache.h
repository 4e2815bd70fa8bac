#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "paint/ak_paint_view_for_hidden_drawing.h"

namespace tintwell::compose {

using platform::Image;
using platform::Size;

// A hidden canvas that keeps the raster of the point list it rendered last, so the next
// render stamps only what was appended. Anything else (undo, an edited step, a new frame
// size) replays from the newest still-valid checkpoint taken where a stroke began, or from
// scratch; the raster so replaced is set aside, and a list that again begins with all of its
// records (a redo) resumes from it. The snapshot always equals a full replay of the list,
// bit for bit.
class MaskCanvasCache {
  public:
    // Raster copies kept per cache: each costs 16 bytes a pixel (12 MB at 1000 x 750).
    static constexpr std::size_t kMaxCheckpoints = 3;

    // The list's snapshot on white at frameSize; empty when the canvas has no pixels or
    // memory runs out. strokeStarts: indices into points where a stroke begins, ascending;
    // the places worth a checkpoint.
    Image render(const paint::PaintStepListRef& points,
                 const std::vector<std::size_t>& strokeStarts, Size frameSize);

    // Steps stamped by the last render (for tests and benchmarks).
    std::size_t stepsStampedLastRender() const { return stepsStamped_; }
    const paint::AKPaintViewForHiddenDrawing& canvas() const { return canvas_; }

  private:
    struct Checkpoint {
        std::size_t count = 0;
        std::vector<platform::softgl::Rgba> pixels;
    };

    Image renderCached(const paint::PaintStepListRef& points,
                       const std::vector<std::size_t>& strokeStarts, Size frameSize);
    std::size_t startingPoint(const paint::PaintStepList& points, std::size_t commonPrefix);
    bool setAsideRasterFits(const paint::PaintStepList& points) const;
    void saveCheckpoint(std::size_t count);
    void forgetRasters();

    paint::AKPaintViewForHiddenDrawing canvas_;
    // Values of the steps the raster holds, in order.
    std::vector<paint::AKPaintStep> rendered_;
    bool rasterValid_ = false;
    std::deque<Checkpoint> checkpoints_;
    // The raster a non-append render replaced, and the steps it holds.
    std::vector<paint::AKPaintStep> setAsideSteps_;
    std::vector<platform::softgl::Rgba> setAsidePixels_;
    Image snapshot_;
    std::size_t stepsStamped_ = 0;
};

}  // namespace tintwell::compose

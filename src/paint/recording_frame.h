#pragma once

#include "paint/stroke_canvas.h"

namespace tintwell::paint {

// A stroke canvas reduced to its frame and brush state, for strokes that are recorded but
// never shown (the CLI's replay): the recorder takes its coordinates and brush from it, and
// it holds no pixels whatever its frame, so nothing is drawn on it.
class RecordingFrame final : public StrokeCanvas {
  protected:
    void sizeDrawable(Size) override {}
};

}  // namespace tintwell::paint

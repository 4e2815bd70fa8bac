#pragma once

#include "paint/stroke_canvas.h"

namespace tintwell::paint {

// The canvas the masks are rendered on; never shown. Its painting stamps composite "over"
// (premultiplied), and point-list steps carry their size as a fraction of the on-screen
// canvas's width, so it scales them by its own width. Spacing stays as recorded.
class AKPaintViewForHiddenDrawing : public StrokeCanvas {
  protected:
    void setBrushBlendFunc() override;
    float pointListStepSize(const AKPaintStep& step) const override;
};

}  // namespace tintwell::paint

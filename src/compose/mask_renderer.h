#pragma once

#include "compose/mask_canvas_cache.h"
#include "paint/stroke_recorder.h"

namespace tintwell::compose {

// Turns the stroke list into the two masks of the colour-splash blend, at the working size:
//  - maskNativeColor: opaque; white shows the grey base, black the photo's colours. Made
//    from the records of type 0 and 1 (native colour and grayscale).
//  - maskRecolor: opaque; white leaves the picture unchanged, colours tint it. Made from the
//    records of type 2, softened by a Gaussian blur of sigma 2.
// Each mask is rendered on its own hidden canvas of canvasSize (the on-screen canvas's
// size, or the working size) and scaled to the working size when the widths differ. A list
// with no records gives a plain white image of the canvas size; a canvas of no pixels gives
// an empty image. Updates after an appended segment cost the new segment, not the history.
class MaskRenderer {
  public:
    // storeCap: the memory each mask's undo versions may take (MaskCanvasCache).
    explicit MaskRenderer(std::size_t storeCap = MaskCanvasCache::kDefaultStoreCap)
        : nativeCanvas_(storeCap), recolorCanvas_(storeCap) {}
    // For a single render of each mask (the CLI): no versions are kept at stroke starts, since
    // they only speed up the renders that follow.
    struct SingleRender {};
    explicit MaskRenderer(SingleRender) : keepsVersions_(false) {}

    Image updateNativeMaskImage(const paint::StrokeList& arrAllPoints, Size canvasSize,
                                Size workingSize);
    Image updateRecoloredMaskImage(const paint::StrokeList& arrAllPoints, Size canvasSize,
                                   Size workingSize);

    // The flat lists the last updates rendered.
    const paint::PaintStepListRef& arrPointsNativeColor() const { return arrPointsNativeColor_; }
    const paint::PaintStepListRef& arrPointsRecolor() const { return arrPointsRecolor_; }

    const MaskCanvasCache& nativeCanvas() const { return nativeCanvas_; }
    const MaskCanvasCache& recolorCanvas() const { return recolorCanvas_; }

  private:
    Image render(MaskCanvasCache& cache, const paint::PaintStepListRef& points,
                 const std::vector<std::size_t>& strokeStarts, Size canvasSize) const;

    bool keepsVersions_ = true;
    MaskCanvasCache nativeCanvas_;
    MaskCanvasCache recolorCanvas_;
    paint::PaintStepListRef arrPointsNativeColor_ = std::make_shared<paint::PaintStepList>();
    paint::PaintStepListRef arrPointsRecolor_ = std::make_shared<paint::PaintStepList>();
    // The blurred recolour layer and the snapshot it was made from: a snapshot that did not
    // change (native-colour painting only adds erasing records over nothing) is not blurred
    // again.
    Image recolorSnapshot_;
    Image recolorBlurred_;
};

}  // namespace tintwell::compose

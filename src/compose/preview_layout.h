#pragma once

#include "platform/geometry.h"

namespace tintwell::compose {

using platform::Rect;
using platform::Size;

// Where the editing screen's preview views go for a zoom factor, and the working image's size.
// Frames are in points: imageContainer in the preview area's scrolling coordinates (origin at
// the area's top-left while it is not scrolled), content in its holder, imageViews the size of
// the before view, the after view and the stroke canvas (all at the content's origin).
struct PreviewLayout {
    // The content sits in the zoomed-out holder (the effective zoom is below 1) rather than in
    // the scrolling image container.
    bool zoomedOut = false;
    float effectiveZoom = 1;
    Rect imageContainer;
    Rect content;
    Size imageViews;
    // The working-size record after this layout: (0, 0) while it is not fixed yet.
    Size aspectFitSizeInitialy;
    // The size a working image made by this layout takes.
    Size workingSize;
};

// The layout of a photo of inputSize in a preview area of previewSize at zoomFactor (1 = the
// photo fits the area), given the working-size record so far. A photo smaller than the area
// on both sides is zoomed out by its longer side's share of the area, so that it shows at its
// own size at zoom 1.
PreviewLayout layoutPreview(Size inputSize, Size previewSize, float zoomFactor,
                            Size aspectFitSizeInitialy);

}  // namespace tintwell::compose

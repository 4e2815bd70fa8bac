#pragma once

#include "platform/geometry.h"

namespace tintwell::compose {

using platform::Size;

// The working image's size: the photo as the picture area shows it fitted (zoom 1), in whole
// points. A photo larger than the area on either side is fitted into it. One smaller on both
// sides is fitted and then scaled by its longer side over the area's matching side, which
// gives the photo's own size when that side decides the fit (400 x 300 in 1000 x 800 stays
// 400 x 300). (0, 0) when either size has no area.
Size workingImageSize(Size photoSize, Size pictureArea);

// The largest picture area masks are made for without an editor window: the points of a 4K
// screen, which the editor's picture area (the window less its settings column) stays within
// on common screens.
inline constexpr Size kLargestPictureArea{3840, 2160};

// The pixel size a stroke file's masks are rendered at for a photo: the canvas, shrunk to fit
// (keeping its shape) within the largest working size the editor can have for the photo, that
// is the photo's own size, or the photo fitted into kLargestPictureArea when it is larger.
// The canvas stays the strokes' coordinate system either way.
Size strokeMaskSize(Size canvasSize, Size photoSize);

}  // namespace tintwell::compose

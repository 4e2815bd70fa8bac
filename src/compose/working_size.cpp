#include "compose/working_size.h"

#include <algorithm>
#include <cmath>

#include "compose/preview_layout.h"

namespace tintwell::compose {

Size workingImageSize(Size photoSize, Size pictureArea) {
    if (!(photoSize.width > 0 && photoSize.height > 0 && pictureArea.width >= 1 &&
          pictureArea.height >= 1)) {
        return {};
    }
    // The editor's layout at fit zoom, before any working size is recorded.
    return layoutPreview(photoSize, pictureArea, 1, {}).workingSize;
}

Size strokeMaskSize(Size canvasSize, Size photoSize) {
    const Size area{std::min(photoSize.width, kLargestPictureArea.width),
                    std::min(photoSize.height, kLargestPictureArea.height)};
    const Size working = workingImageSize(photoSize, area);
    const Size bound{std::max(working.width, 1.0), std::max(working.height, 1.0)};
    if (canvasSize.width <= bound.width && canvasSize.height <= bound.height) return canvasSize;
    // In double precision: single precision turns 1000 x 750 into 600 x 450 as 599 x 450. A
    // product that is whole in exact arithmetic may still land a hair below it.
    const double scale = std::min(bound.width / canvasSize.width, bound.height / canvasSize.height);
    const auto shrunk = [scale](double side, double limit) {
        return std::clamp(std::floor(side * scale + 1e-9), 1.0, limit);
    };
    return {shrunk(canvasSize.width, bound.width), shrunk(canvasSize.height, bound.height)};
}

}  // namespace tintwell::compose

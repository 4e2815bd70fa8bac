#include "compose/working_size.h"

#include <algorithm>
#include <cmath>

#include "filters/geometry.h"

namespace tintwell::compose {

Size workingImageSize(Size photoSize, Size pictureArea) {
    const double iw = photoSize.width;
    const double ih = photoSize.height;
    const double pw = pictureArea.width;
    const double ph = pictureArea.height;
    if (!(iw > 0 && ih > 0 && pw >= 1 && ph >= 1)) return {};
    // The zoom factor is single precision; at fit zoom it is 1, times the small-photo factor.
    float zoom = 1;
    const bool smaller = pw > iw && ph > ih;
    if (smaller) zoom *= float(iw > ih ? iw / pw : ih / ph);
    const Size fit =
        filters::getAspectFitModeSizeWithsize(photoSize, {std::trunc(pw), std::trunc(ph)});
    if (!smaller) return {std::trunc(fit.width), std::trunc(fit.height)};
    return {std::trunc(fit.width * zoom), std::trunc(fit.height * zoom)};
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

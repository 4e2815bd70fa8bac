#pragma once

#include <string>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/image.h"

namespace tintwell::filters {

using platform::Color;
using platform::Image;
using platform::Point;
using platform::Rect;
using platform::Size;

// The shared image and file utility object: one instance for the life of the process,
// stateless between calls, safe to call from any thread. Its operations live in the files of
// the subsystems they serve (utils_geometry.cpp here, the decoders beside the image layer,
// the pipelines beside the compositing code).
class Utils {
public:
    static Utils& sharedUtils();

    // --- Geometry (utils_geometry.cpp). Sizes are computed in single precision on purpose:
    // working-image and mask pixel sizes are derived from them.
    Size getAspectFitModeSizeWithsize(Size size, Size toSize) const;
    Size aspectFitSizeWithMaxSize(Size size, double scaledWidth) const;
    Size aspectFitSizeWithMaxHeight(Size size, double scaledHeight) const;
    Point convertedPointToPercentBase(Point point, Size contanerSize) const;
    Point convertedPointToFrameBase(Point point, Size contanerSize) const;
    // A new image of newSize points (one pixel per point, rounded); empty for an empty image.
    // Unlike the original design, the source image is never changed: images are immutable.
    Image scaleImage(const Image& image, Size newSize) const;

private:
    Utils() = default;
};

}  // namespace tintwell::filters

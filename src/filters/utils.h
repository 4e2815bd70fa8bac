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

    // --- Decoding (utils_decoding.cpp). Decoded images are RGBA8 sRGB with one pixel per
    // point; an empty image means the file could not be decoded, and errorKey, when given,
    // receives the message key of the reason ("ERROR_DAMAGED_FILE", "ERROR_IMAGE_TOO_LARGE").
    // The full-resolution photo shown upright; grey photos come back as RGB.
    Image getImageWithFixedOrientionFromUrl(const std::string& path,
                                            std::string* errorKey = nullptr) const;
    // Photos with an orientation entry other than 1 (or none) are decoded upright and fitted to
    // minWidth; the others at their pixel size. Failures are reported on standard error.
    Image getImageFromFile(const std::string& path, double minWidth, double minHeight,
                           std::string* errorKey = nullptr) const;
    // Pixel size as shown: width and height swapped for orientations 5 to 8.
    Size getImageOriginalSizeAtFilePathUrl(const std::string& path) const;
    // True when no image can be made from the file or a side of it is 0.
    bool checkForCorruptFileAtPath(const std::string& path) const;
    // Why the intake refuses the file, in the order it checks: "ERROR_DAMAGED_FILE",
    // "ERROR_IMAGE_TOO_LARGE", "ERROR_FORMAT_NOT_SUPPORTED" (extension not readable),
    // "ERROR_DAMAGED_FILE" (no bitmap representation of at least 1 x 1); empty when it opens.
    std::string refusalKeyForFileAtPath(const std::string& path) const;
    // A grey-model photo as an RGB image. Decoded images are RGBA with equal colour channels
    // already, so this hands back the same pixels.
    Image convertGraycolorModelToRgb(const Image& image) const;

  private:
    Utils() = default;
};

}  // namespace tintwell::filters

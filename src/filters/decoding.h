#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/image.h"

namespace tintwell::filters {

using platform::Image;
using platform::Size;

// Decoded images are RGBA8 sRGB with one pixel per point; an empty image means the file
// could not be decoded, and errorKey, when given, receives the message key of the reason
// ("ERROR_DAMAGED_FILE", "ERROR_IMAGE_TOO_LARGE").

// The full-resolution photo shown upright; grey photos come back as RGB.
Image getImageWithFixedOrientionFromUrl(const std::string& path, std::string* errorKey = nullptr);

// Photos with an orientation entry other than 1 (or none) are decoded upright and fitted to
// minWidth; the others at their pixel size.
Image getImageFromFile(const std::string& path, double minWidth, double minHeight,
                       std::string* errorKey = nullptr);

// Pixel size as shown: width and height swapped for orientations 5 to 8.
Size getImageOriginalSizeAtFilePathUrl(const std::string& path);

// True when no image can be made from the file or a side of it is 0.
bool checkForCorruptFileAtPath(const std::string& path);

// Why the intake refuses the file, in the order it checks: "ERROR_DAMAGED_FILE",
// "ERROR_IMAGE_TOO_LARGE", "ERROR_FORMAT_NOT_SUPPORTED" (extension not readable),
// "ERROR_DAMAGED_FILE" (no bitmap representation of at least 1 x 1); empty when it opens.
std::string refusalKeyForFileAtPath(const std::string& path);

// A grey-model photo as an RGB image. Decoded images are RGBA with equal colour channels
// already, so this hands back the same pixels.
Image convertGraycolorModelToRgb(const Image& image);

}  // namespace tintwell::filters

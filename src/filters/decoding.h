#pragma once

#include <string>

#include "platform/diagnostics.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/imageio/image_probe.h"

namespace tintwell::filters {

using platform::Diagnostics;
using platform::Image;
using platform::Size;
using platform::imageio::ProbedFile;

// Every operation takes the file as probed once by its caller (platform::imageio::probeFile).
// Decoded images are RGBA8 sRGB with one pixel per point; an empty image means the file could
// not be decoded, and diagnostics, when given, receives the message key of the reason
// ("ERROR_DAMAGED_FILE", "ERROR_IMAGE_TOO_LARGE") and the decoder's lines.

// The full-resolution photo shown upright; grey photos come back as RGB.
Image getImageWithFixedOrientionFromUrl(const ProbedFile& file, Diagnostics* diagnostics = nullptr);

// Photos with an orientation entry other than 1 (or none) are decoded upright and fitted to
// minWidth; the others at their pixel size.
Image getImageFromFile(const ProbedFile& file, double minWidth, double minHeight,
                       Diagnostics* diagnostics = nullptr);

// Pixel size as shown: width and height swapped for orientations 5 to 8.
Size getImageOriginalSizeAtFilePathUrl(const ProbedFile& file);

// True when no image can be made from the file or a side of it is 0.
bool checkForCorruptFileAtPath(const ProbedFile& file);

// Why the intake refuses the file, in the order it checks: "ERROR_DAMAGED_FILE",
// "ERROR_IMAGE_TOO_LARGE", "ERROR_FORMAT_NOT_SUPPORTED" (extension not readable),
// "ERROR_DAMAGED_FILE" (no bitmap representation of at least 1 x 1); empty when it opens.
std::string refusalKeyForFileAtPath(const ProbedFile& file);

// A grey-model photo as an RGB image. Decoded images are RGBA with equal colour channels
// already, so this hands back the same pixels.
Image convertGraycolorModelToRgb(const Image& image);

}  // namespace tintwell::filters

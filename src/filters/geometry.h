#pragma once

#include <opencv2/core.hpp>

#include "platform/geometry.h"
#include "platform/image.h"

namespace tintwell::filters {

using platform::Image;
using platform::Point;
using platform::Rect;
using platform::Size;

// Sizes are computed in single precision on purpose: working-image and mask pixel sizes are
// derived from them, and stored strokes were recorded against those sizes.
Size getAspectFitModeSizeWithsize(Size size, Size toSize);
Size aspectFitSizeWithMaxSize(Size size, double scaledWidth);
Size aspectFitSizeWithMaxHeight(Size size, double scaledHeight);

// A point of a view divided by the view's size (0..1 across it), and back.
Point convertedPointToPercentBase(Point point, Size contanerSize);
Point convertedPointToFrameBase(Point point, Size contanerSize);

// A new image of newSize points (one pixel per point, rounded); empty for an empty image.
Image scaleImage(const Image& image, Size newSize);

// A copy of the image's pixels (RGBA bytes) that the caller owns.
cv::Mat getCgiImageRef(const Image& image);

}  // namespace tintwell::filters

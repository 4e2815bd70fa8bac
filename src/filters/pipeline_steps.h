#pragma once

#include "platform/filter/filter_image.h"
#include "platform/geometry.h"
#include "platform/image.h"

namespace tintwell::filters {

// The blur both pipelines start with: edges clamped, a Gaussian of radius
// widthInPoints * r / 1000, rendered over the image's extent and taken in again, so the
// rest of the chain starts from the blurred picture. r <= 0 leaves the image as it is.
platform::filter::FilterImage blurStep(const platform::filter::FilterImage& image,
                                       double widthInPoints, float r);

// Renders the image over the rectangle (0, 0, size) into an image of that size.
platform::Image renderAtSize(const platform::filter::FilterImage& image, platform::Size size);

}  // namespace tintwell::filters

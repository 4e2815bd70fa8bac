#pragma once

#include <opencv2/core.hpp>

#include "platform/image.h"

namespace tintwell::testing {

// Mean absolute difference of the colour channels of two RGBA8 pictures of one size, 0..255;
// a large value when the sizes differ.
inline double meanAbsoluteDifference(const platform::Image& a, const platform::Image& b) {
    if (a.empty() || b.empty() || a.pixels().size() != b.pixels().size()) return 255;
    cv::Mat difference;
    cv::absdiff(a.pixels(), b.pixels(), difference);
    const cv::Scalar mean = cv::mean(difference);
    return (mean[0] + mean[1] + mean[2]) / 3;
}

}  // namespace tintwell::testing

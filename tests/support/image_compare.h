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

// The largest difference of any channel of any pixel of two 8-bit pictures, 0..255; 255 when
// either is empty or their sizes or channel counts differ.
inline int largestDifference(const cv::Mat& a, const cv::Mat& b) {
    if (a.empty() || b.empty() || a.size() != b.size() || a.type() != b.type()) return 255;
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    double largest = 0;
    cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
    return int(largest);
}

inline int largestDifference(const platform::Image& a, const platform::Image& b) {
    return largestDifference(a.pixels(), b.pixels());
}

inline bool samePixels(const platform::Image& a, const platform::Image& b) {
    return largestDifference(a, b) == 0;
}

}  // namespace tintwell::testing

#pragma once

#include <opencv2/core.hpp>

#include "platform/image.h"

namespace tintwell::testing {

// A picture of one RGBA colour, one pixel per point.
inline platform::Image solidImage(cv::Vec4b colour, int width = 8, int height = 6) {
    return platform::Image(
        cv::Mat(height, width, CV_8UC4, cv::Scalar(colour[0], colour[1], colour[2], colour[3])));
}

// The pixel in column x of row y, rows top first.
inline cv::Vec4b pixelAt(const platform::Image& image, int x, int y) {
    return image.pixels().at<cv::Vec4b>(y, x);
}

inline cv::Vec4b centrePixel(const platform::Image& image) {
    return pixelAt(image, image.pixelWidth() / 2, image.pixelHeight() / 2);
}

}  // namespace tintwell::testing

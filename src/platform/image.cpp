#include "platform/image.h"

namespace tintwell::platform {

Image::Image(cv::Mat rgba) : Image(rgba, Size{double(rgba.cols), double(rgba.rows)}) {}

Image::Image(cv::Mat rgba, Size pointSize) : pixels_(std::move(rgba)), size_(pointSize) {
    CV_Assert(pixels_.empty() || pixels_.type() == CV_8UC4);
}

bool Image::isSameImage(const Image& other) const {
    return !empty() && pixels_.data == other.pixels_.data && pixels_.size == other.pixels_.size;
}

}  // namespace tintwell::platform

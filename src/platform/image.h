#pragma once

#include <opencv2/core.hpp>

#include "platform/geometry.h"

namespace tintwell::platform {

// Shared, immutable RGBA8 pixels (byte order R, G, B, A; straight alpha) plus a size in
// points. Copying an Image copies the handle, never the pixels; an image is replaced, never
// changed in place, so the pixels behind pixels() must not be written.
class Image {
  public:
    Image() = default;
    // Adopts a CV_8UC4 matrix (no copy); the point size is the pixel size.
    explicit Image(cv::Mat rgba);
    Image(cv::Mat rgba, Size pointSize);

    bool empty() const { return pixels_.empty(); }
    explicit operator bool() const { return !empty(); }

    int pixelWidth() const { return pixels_.cols; }
    int pixelHeight() const { return pixels_.rows; }
    Size size() const { return size_; }
    const cv::Mat& pixels() const { return pixels_; }

    // The same pixels shown at another size in points.
    Image withSize(Size pointSize) const { return Image(pixels_, pointSize); }
    // True when both handles refer to the very same pixel buffer.
    bool isSameImage(const Image& other) const;

  private:
    cv::Mat pixels_;
    Size size_;
};

// An 8-bit matrix as OpenCV's codecs decode it (grey, BGR or BGRA) in the RGBA byte order of
// Image; empty for any other layout.
cv::Mat rgbaFromCodecMatrix(const cv::Mat& decoded);

}  // namespace tintwell::platform

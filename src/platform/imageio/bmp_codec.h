#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace tintwell::platform::imageio {

// BMP files go through OpenCV's codec: libvips has no BMP coder of its own and the loader it
// would borrow is blocked as untrusted. Internal to the image layer.

// True when the file starts with the BMP signature.
bool isBmpFile(const std::string& path);

// Width and height promised by the header (OS/2 and Windows headers); nothing when the
// header is short or a side is not positive.
std::optional<cv::Size> readBmpSize(const std::string& path);

// The pixels as RGBA8; an empty matrix when the codec refuses the file.
cv::Mat decodeBmp(const std::string& path);

// A 24-bit BMP of RGB8 pixels; empty when the codec fails.
std::vector<std::uint8_t> encodeBmp(const cv::Mat& rgb);

}  // namespace tintwell::platform::imageio

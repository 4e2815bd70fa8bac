#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace tintwell::platform::imageio {

// BMP files go through OpenCV's codec: libvips has no BMP coder of its own and the loader it
// would borrow is blocked as untrusted. Internal to the image layer.

// Bytes of the file's start that readBmpSize needs.
inline constexpr std::size_t kBmpSizeHeaderBytes = 28;

// True when the bytes start with the BMP signature.
bool isBmp(std::span<const std::uint8_t> head);

// Width and height promised by the header at the file's start (OS/2 and Windows headers);
// nothing when the header is short, a side is not positive or the plane count is not 1.
std::optional<cv::Size> readBmpSize(std::span<const std::uint8_t> head);

// True when OpenCV's reader of the file neither runs past its end nor trips one of its own
// checks; the stream must be seekable. The codec reports either on standard error, which a
// library must leave alone, so such files are refused before they reach it.
bool codecReadsWithinFile(std::istream& file);

// The pixels as RGBA8; an empty matrix when the file cannot be read or the codec refuses it.
cv::Mat decodeBmp(const std::string& path);

// A 24-bit BMP of RGB8 pixels; empty when the codec fails.
std::vector<std::uint8_t> encodeBmp(const cv::Mat& rgb);

}  // namespace tintwell::platform::imageio

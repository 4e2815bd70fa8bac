#pragma once

#include <vips/vips8>

#include <opencv2/core.hpp>

namespace tintwell::platform::imageio {

// Renders a libvips image as RGBA8 sRGB pixels: an embedded profile is converted to sRGB (a
// profile that cannot be used is ignored), CMYK goes through libvips' CMYK profile, Lab and
// 16-bit or float samples become 8-bit sRGB, grey is copied to the three channels, a missing
// alpha is opaque. Throws vips::VError when the pixels cannot be read. Internal to the layer.
cv::Mat renderRgba8(vips::VImage image);

// The same RGBA8 pixels seen by libvips without a copy; the matrix must outlive the result.
vips::VImage wrapRgba8(const cv::Mat& rgba);

}  // namespace tintwell::platform::imageio

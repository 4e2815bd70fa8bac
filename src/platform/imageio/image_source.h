#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/imageio/decode_result.h"
#include "platform/imageio/image_properties.h"

namespace tintwell::platform::imageio {

// Reading image files: libvips for JPEG, PNG, TIFF, GIF, WebP and HEIF, OpenCV's codec for
// BMP. Every function is safe on any input (no exception leaves it) and on any thread.
// Decoded pictures are RGBA8 in sRGB: embedded profiles are converted, 16-bit samples reduced
// to 8 bits, grey, CMYK and Lab turned into RGB, alpha kept.

// The properties of image 0; nothing when no image can be made from the file.
std::optional<ImageProperties> copyProperties(const std::string& path);

// Why image 0 cannot be decoded, judging by its header: kErrorDamagedFile when no image can
// be made or a side is 0, kErrorImageTooLarge when it promises more pixels than
// maxDecodablePixels(); empty when it can.
std::string checkHeader(const std::string& path);

// Pixel sizes of every frame or page in file order (the file's bitmap representations);
// empty when the file cannot be read.
std::vector<Size> representationSizes(const std::string& path);

// Image 0 at its stored pixel size, the orientation entry not applied.
DecodeResult decodeImage(const std::string& path);

// Image 0 at its full size with the orientation entry applied, so that it shows upright.
DecodeResult decodeUpright(const std::string& path);

// Image 0 upright and fitted into maxSize (never enlarged). Formats that can decode at a
// reduced size (JPEG, WebP, HEIF) do so, which keeps large photos cheap.
DecodeResult thumbnail(const std::string& path, Size maxSize);

// The largest pixel count a file may promise and still be decoded: at most 2^30 pixels and
// at most the available memory / 24 bytes (room for the decoder's copy, the upright copy and
// the caller's copy of RGBA8 pixels), but never less than 2^28 (16384 x 16384) so that photos
// of 100 megapixels and more always open.
long long maxDecodablePixels();

}  // namespace tintwell::platform::imageio

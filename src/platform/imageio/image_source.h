#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/imageio/decode_result.h"
#include "platform/imageio/image_probe.h"
#include "platform/imageio/image_properties.h"

namespace tintwell::platform::imageio {

// Reading image files: libvips for JPEG, PNG, TIFF, GIF, WebP and HEIF, OpenCV's codec for
// BMP. Every function is safe on any input (no exception leaves it) and on any thread.
// Decoded pictures are RGBA8 in sRGB: embedded profiles are converted, 16-bit samples reduced
// to 8 bits, grey, CMYK and Lab turned into RGB, alpha kept. Each decoder takes the file as
// probed and refuses with its headerKey, so the checks of the probe (sides, pixel count, PNG
// chunks) come before any decoder sees the file.

// Image 0 at its stored pixel size, the orientation entry not applied.
DecodeResult decodeImage(const ProbedFile& file);

// Image 0 at its full size with the orientation entry applied, so that it shows upright.
DecodeResult decodeUpright(const ProbedFile& file);

// Image 0 upright and fitted into maxSize (never enlarged). Formats that can decode at a
// reduced size (JPEG, WebP, HEIF) do so, which keeps large photos cheap.
DecodeResult thumbnail(const ProbedFile& file, Size maxSize);

// For callers that hold only a path and need nothing else from the file: one probe, then the
// step named.
std::optional<ImageProperties> copyProperties(const std::string& path);
DecodeResult decodeImage(const std::string& path);
DecodeResult decodeUpright(const std::string& path);

}  // namespace tintwell::platform::imageio

#pragma once

#include <string>

#include "platform/image.h"

namespace tintwell::platform::imageio {

// Message keys the image layer refuses a file with.
inline constexpr const char* kErrorDamagedFile = "ERROR_DAMAGED_FILE";
inline constexpr const char* kErrorFormatNotSupported = "ERROR_FORMAT_NOT_SUPPORTED";
inline constexpr const char* kErrorImageTooLarge = "ERROR_IMAGE_TOO_LARGE";

// A decoded picture (RGBA8, sRGB) or the key of the reason there is none.
struct DecodeResult {
    Image image;
    std::string errorKey;
    explicit operator bool() const { return !image.empty(); }
};

}  // namespace tintwell::platform::imageio

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/imageio/image_properties.h"

namespace tintwell::platform::imageio {

// Starts libvips once for the process with the safety rules of the image layer: loaders
// marked untrusted are blocked and the operation cache is off, so a file changed on disk is
// read again. Every entry point of the image layer calls it; calling it again does nothing.
void initialise();

// Lower-case extensions, without the dot, of the files the image layer can decode.
const std::vector<std::string>& readableFileTypes();
bool isReadableExtension(std::string_view extension);

// The largest pixel count a file may promise and still be decoded: at most 2^30 pixels and
// at most the available memory / 24 bytes (room for the decoder's copy, the upright copy and
// the caller's copy of RGBA8 pixels), but never less than 2^28 (16384 x 16384) so that photos
// of 100 megapixels and more always open.
long long maxDecodablePixels();

// What the steps after the intake need to know about a photo file, read in one pass: the
// intake, an export run and each CLI command probe a file once and hand this value on.
struct ProbedFile {
    std::string path;
    bool isReadableFile = false;       // a regular file this process may open for reading
    unsigned long long byteCount = 0;  // size on disk; 0 when it cannot be read
    // The decoder family that reads the file ("jpeg", "png", "tiff", "gif", "webp", "heif",
    // "bmp"); empty when none recognises it.
    std::string format;
    // The properties of image 0: stored pixel size, colour model, orientation entry and the
    // metadata blocks; nothing when no image can be made from the file.
    std::optional<ImageProperties> properties;
    // Pixel sizes of every frame or page in file order (the file's bitmap representations).
    std::vector<Size> representationSizes;
    // Why image 0 cannot be decoded, judging by the header and, for PNG, the chunk structure:
    // "ERROR_DAMAGED_FILE" when no image can be made, a side is 0 or a chunk is damaged,
    // "ERROR_IMAGE_TOO_LARGE" when it promises more than maxDecodablePixels(); empty when it
    // can be decoded.
    std::string headerKey;

    // Pixel size as shown: width and height swapped for orientation entries 5 to 8; 0 x 0
    // without properties.
    Size displayedPixelSize() const;
};

// Reads the file's facts; safe on any input and any thread (no exception leaves it).
ProbedFile probeFile(const std::string& path);

}  // namespace tintwell::platform::imageio

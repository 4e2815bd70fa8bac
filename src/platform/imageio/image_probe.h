#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace tintwell::platform::imageio {

// Starts libvips once for the process with the safety rules of the image layer: loaders
// marked untrusted are blocked and the operation cache is off, so a file changed on disk is
// read again. Every entry point of the image layer calls it; calling it again does nothing.
void initialise();

// Lower-case extensions, without the dot, of the files the image layer can decode.
const std::vector<std::string>& readableFileTypes();
bool isReadableExtension(std::string_view extension);

// Pixel size of image 0 as stored in the file (no orientation applied), read from its header;
// nothing when no image can be made from the file.
std::optional<Size> probeStoredPixelSize(const std::string& path);

}  // namespace tintwell::platform::imageio

#pragma once

#include <string>

namespace tintwell::platform::imageio {

// True when the file is not a PNG, or when every chunk of the PNG up to its end carries the
// checksum of its type and data. libpng reads on past a wrong checksum with results that vary
// from run to run, so a PNG with one is refused as damaged before it reaches the decoder.
bool pngChunksIntact(const std::string& path);

}  // namespace tintwell::platform::imageio

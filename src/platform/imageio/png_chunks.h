#pragma once

#include <istream>

namespace tintwell::platform::imageio {

// True when the seekable stream does not hold a PNG, or when every chunk of the PNG up to its
// IEND lies inside the file and carries the checksum of its type and data. libpng reads on past
// a wrong checksum with results that vary from run to run, and allocates what a chunk declares
// before it finds the file too short, so a PNG failing this is refused as damaged before it
// reaches the decoder.
bool pngChunksIntact(std::istream& file);

}  // namespace tintwell::platform::imageio

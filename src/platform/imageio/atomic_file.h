#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tintwell::platform::imageio {

// Writes the bytes to a temporary file in the folder of `path`, flushes them to the disk and
// renames the file into place. False on any failure (full disk, file size limit, folder
// gone), in which case the temporary file is removed and an existing file at `path` is left
// as it was. Internal to the image layer.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tintwell::platform::imageio

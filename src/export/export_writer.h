#pragma once

#include <string>

#include "export/export_snapshot.h"
#include "platform/image.h"

namespace tintwell::exporting {

// The writing step of an export run: the format is the chosen extension (the open photo's
// own, lower-cased, when none was chosen) when the offered list holds it, JPEG otherwise. For
// formats that carry metadata the upright image is turned back into the photo's stored
// orientation and written with the photo's metadata, entry included; BMP and GIF, which hold
// no entry, get the upright pixels. Either way the file shows upright in any reader. True
// only when the file is completely written; on failure an existing file is left untouched.
bool saveFilteredImageInDirectoryPath(const std::string& path, const platform::Image& filteredImage,
                                      const ExportSnapshot& snapshot);

}  // namespace tintwell::exporting

#pragma once

#include <string>
#include <vector>

namespace tintwell::exporting {

// The extensions the export offers, in offer order: "jpeg", "tiff", "bmp", "gif", "png",
// with the open photo's own format moved to the front (its extension compared exactly, "jpg"
// and "JPG" offering "jpg").
std::vector<std::string> exportFormatList(const std::string& photoExtension);

}  // namespace tintwell::exporting

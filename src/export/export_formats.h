#pragma once

#include <string>
#include <vector>

namespace tintwell::exporting {

// The extensions the export offers, in offer order: "jpeg", "tiff", "bmp", "gif", "png",
// with the open photo's own format moved to the front (its extension compared exactly, "jpg"
// and "JPG" offering "jpg").
std::vector<std::string> exportFormatList(const std::string& photoExtension);

// The export menu's title of an offered extension: "JPEG (*.jpg)" for "jpeg" and "jpg",
// "Tiff (*.tiff)", "BMP (*.bmp)", "GIF (*.gif)", "PNG (*.png)"; empty for anything else.
std::string exportFormatTitle(const std::string& extension);

// True for the extensions written with a lossy-compression quality ("jpg", "jpeg").
bool exportFormatHasQuality(const std::string& extension);

}  // namespace tintwell::exporting

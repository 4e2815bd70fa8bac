#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/imageio/image_probe.h"

namespace tintwell::exporting {

// The three texts of the editing screen's bottom bar for the open photo.
struct BottomSummary {
    std::string sizeText;        // "%.0f KB" below 1,000,000 bytes, "%.2f MB" from there on
    std::string fileName;        // also the tooltip of the name field
    std::string dimensionsText;  // "<width> X <height>", largest of the representations
};

// From the file's size in bytes, its name and the pixel sizes of its bitmap representations.
BottomSummary bottomSummaryTexts(unsigned long long bytes, const std::string& fileName,
                                 const std::vector<platform::Size>& representations);

// The texts for the file as probed.
BottomSummary setupBottomSummary(const platform::imageio::ProbedFile& file);

}  // namespace tintwell::exporting

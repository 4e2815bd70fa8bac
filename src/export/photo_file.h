#pragma once

#include <optional>
#include <string>

#include "platform/imageio/image_probe.h"
#include "platform/imageio/image_properties.h"

namespace tintwell::exporting {

using platform::imageio::ImageProperties;
using platform::imageio::ProbedFile;

// The facts of the open photo's file that the session needs.
struct PhotoFile {
    std::string filePath;
    std::string fileURL;  // the same path
    std::string fileName;
    std::string fileExtension;  // as written, case kept; empty when there is none
    std::string fileContainerFolderName;
    std::string fileSize;  // bytes, in decimal
    // Pixel size of the file's last bitmap representation with a positive side; 0 without any.
    long long width = 0;
    long long height = 0;
    // The properties of image 0; nothing when the file cannot be read as an image.
    std::optional<ImageProperties> metaInfoDict;

    // From the file as probed.
    static PhotoFile initWithFileUrl(const ProbedFile& file);
};

}  // namespace tintwell::exporting

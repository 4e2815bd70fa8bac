#pragma once

#include <optional>
#include <string>

#include "platform/imageio/image_probe.h"
#include "platform/imageio/image_properties.h"

namespace tintwell::exporting {

using platform::imageio::ImageProperties;
using platform::imageio::ProbedFile;

// A reader of a file's image properties: pixel size, orientation and colour model.
struct ExifInfo {
    std::string imageSize;  // "<PixelWidth> x <PixelHeight>" as stored; empty without properties
    int orientation = 0;    // the "{TIFF}" orientation entry; 0 when absent
    std::string colorModel;

    // From the properties of the file as probed.
    static ExifInfo initWithFile(const ProbedFile& file);
    void resetAllWithDict(const std::optional<ImageProperties>& dict);
};

}  // namespace tintwell::exporting

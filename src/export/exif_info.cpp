#include "export/exif_info.h"

#include "platform/imageio/image_source.h"

namespace tintwell::exporting {

ExifInfo ExifInfo::initWithFile(const std::string& path) {
    ExifInfo info;
    info.resetAllWithDict(exifForFile(path));
    return info;
}

std::optional<ImageProperties> ExifInfo::exifForFile(const std::string& path) {
    return platform::imageio::copyProperties(path);
}

void ExifInfo::resetAllWithDict(const std::optional<ImageProperties>& dict) {
    if (!dict) {
        *this = ExifInfo{};
        return;
    }
    imageSize = std::to_string(dict->pixelWidth) + " x " + std::to_string(dict->pixelHeight);
    orientation = dict->orientation;
    colorModel = dict->colorModel;
}

}  // namespace tintwell::exporting

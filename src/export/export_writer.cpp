#include "export/export_writer.h"

#include <algorithm>
#include <cctype>

#include "export/image_encoder.h"
#include "export/rotate_with_exif.h"

namespace tintwell::exporting {

namespace {

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

bool saveFilteredImageInDirectoryPath(const std::string& path, const platform::Image& filteredImage,
                                      const ExportSnapshot& snapshot) {
    const std::string type = snapshot.fileTypeToExportImage.empty()
                                 ? lowerCased(snapshot.selectedImageFile.fileExtension)
                                 : snapshot.fileTypeToExportImage;
    platform::Image stored = filteredImage;
    if (const auto& properties = snapshot.selectedImageFile.metaInfoDict) {
        stored = RotateWithEXIF(filteredImage, properties->orientation);
    }
    const auto& formats = snapshot.arrformatsSupportedByIM;
    const auto found = std::find(formats.begin(), formats.end(), type);
    if (found == formats.end()) return saveImageAsExtension("jpg", path, stored, snapshot);
    return saveImageInSelectedFormat(found - formats.begin(), path, stored, snapshot);
}

}  // namespace tintwell::exporting

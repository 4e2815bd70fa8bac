#include "export/export_writer.h"

#include <algorithm>

#include "export/image_encoder.h"
#include "export/rotate_with_exif.h"
#include "platform/path_text.h"

namespace tintwell::exporting {

bool saveFilteredImageInDirectoryPath(const std::string& path, const platform::Image& filteredImage,
                                      const ExportSnapshot& snapshot) {
    const std::string type = snapshot.fileTypeToExportImage.empty()
                                 ? platform::lowercased(snapshot.selectedImageFile.fileExtension)
                                 : snapshot.fileTypeToExportImage;
    const auto& formats = snapshot.arrformatsSupportedByIM;
    const auto found = std::find(formats.begin(), formats.end(), type);
    const std::string written = found == formats.end() ? "jpg" : type;
    // The pixels go back into the stored order only where the file also carries the entry that
    // turns them upright again; BMP and GIF get them upright.
    platform::Image stored = filteredImage;
    const auto& properties = snapshot.selectedImageFile.metaInfoDict;
    if (properties && carriesOrientationEntry(written))
        stored = RotateWithEXIF(filteredImage, properties->orientation);
    if (found == formats.end()) return saveImageAsExtension(written, path, stored, snapshot);
    return saveImageInSelectedFormat(found - formats.begin(), path, stored, snapshot);
}

}  // namespace tintwell::exporting

#include "export/export_writer.h"

#include <algorithm>

#include "export/image_encoder.h"
#include "export/rotate_with_exif.h"
#include "platform/path_text.h"

namespace tintwell::exporting {

namespace {

// The chosen extension (the photo's own, lower-cased, when none was chosen) when offered,
// JPEG otherwise.
std::string writtenExtension(const ExportSnapshot& snapshot) {
    const std::string type = snapshot.fileTypeToExportImage.empty()
                                 ? platform::lowercased(snapshot.selectedImageFile.fileExtension)
                                 : snapshot.fileTypeToExportImage;
    const auto& formats = snapshot.arrformatsSupportedByIM;
    return std::find(formats.begin(), formats.end(), type) == formats.end() ? "jpg" : type;
}

}  // namespace

bool saveFilteredImageInDirectoryPath(const std::string& path, const platform::Image& filteredImage,
                                      const ExportSnapshot& snapshot) {
    const std::string written = writtenExtension(snapshot);
    // The pixels go back into the stored order only where the file also carries the entry that
    // turns them upright again; BMP and GIF get them upright.
    platform::Image stored = filteredImage;
    const auto& properties = snapshot.selectedImageFile.metaInfoDict;
    if (properties && carriesOrientationEntry(written))
        stored = RotateWithEXIF(filteredImage, properties->orientation);
    const auto& formats = snapshot.arrformatsSupportedByIM;
    const auto found = std::find(formats.begin(), formats.end(), written);
    if (found == formats.end()) return saveImageAsExtension(written, path, stored, snapshot);
    return saveImageInSelectedFormat(found - formats.begin(), path, stored, snapshot);
}

platform::imageio::StreamedWrite saveStreamedPhotoInDirectoryPath(
    const std::string& path, const platform::imageio::ProbedFile& photo,
    const platform::imageio::StripFunction& strip, const ExportSnapshot& snapshot,
    const std::atomic<bool>* cancel) {
    using platform::imageio::StreamedWrite;
    const std::string written = writtenExtension(snapshot);
    if (!carriesOrientationEntry(written) || !photo.properties) return StreamedWrite::declined;
    auto destination =
        platform::imageio::ImageDestination::create(path, *typeIdentifierForExtension(written));
    if (!destination) return StreamedWrite::unwritable;
    auto properties = destinationProperties(snapshot);
    // The pixels stay in the photo's stored order: the entry must be the photo's own.
    properties.orientation = photo.properties->orientation;
    return destination->finalizeStreamed(photo, properties, strip, cancel);
}

}  // namespace tintwell::exporting

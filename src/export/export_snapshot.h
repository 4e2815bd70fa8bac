#pragma once

#include <string>
#include <vector>

#include "export/photo_file.h"
#include "platform/imageio/image_probe.h"

namespace tintwell::exporting {

// What the writing step reads from the editing screen, taken when an export run starts so
// that edits made while it runs do not reach the file being written.
struct ExportSnapshot {
    std::vector<std::string> arrformatsSupportedByIM;  // extensions offered, in offer order
    std::string fileTypeToExportImage;                 // extension of the chosen path
    double compressionRatio = 1.0;                     // lossy-compression quality, 0..1
    PhotoFile selectedImageFile;                       // the open photo's file
};

// What the writing step needs to write the photo's edited pixels to path: the photo's file
// facts, the formats offered for it, path's extension (lower-cased) as the chosen type, the
// quality. An empty path leaves the type empty.
ExportSnapshot writingSnapshot(const platform::imageio::ProbedFile& photo, const std::string& path,
                               double quality);

}  // namespace tintwell::exporting

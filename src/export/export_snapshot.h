#pragma once

#include <string>
#include <vector>

#include "export/photo_file.h"

namespace tintwell::exporting {

// What the writing step reads from the editing screen, taken when an export run starts so
// that edits made while it runs do not reach the file being written.
struct ExportSnapshot {
    std::vector<std::string> arrformatsSupportedByIM;  // extensions offered, in offer order
    std::string fileTypeToExportImage;                 // extension of the chosen path
    double compressionRatio = 1.0;                     // lossy-compression quality, 0..1
    PhotoFile selectedImageFile;                       // the open photo's file
};

}  // namespace tintwell::exporting

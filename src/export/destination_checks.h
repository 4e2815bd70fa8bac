#pragma once

#include <string>

namespace tintwell::exporting {

// Checks on the open photo's file before an export or share run decodes it again, and the
// explanation of a failed write.

// True when a file exists at the path.
bool checkForFileAvailabilityAtFilePath(const std::string& path);

// True when the file carries the immutable attribute (chattr +i); false when the attribute
// cannot be read.
bool checkForLockedFile(const std::string& path);

// Title of the alert after a failed write.
inline constexpr const char* kErrorCantSaveImage = "ERROR_CANT_SAVE_IMAGE";

// Message key of that alert: "ERROR_ACCESS_DENIED_DEST_FOLDER" when the folder of the export
// path exists, "ERROR_DEST_NOT_EXIST" when it does not.
std::string showDestinationError(const std::string& pathToExportImage);

}  // namespace tintwell::exporting

#pragma once

#include <optional>
#include <string>

#include "export/export_snapshot.h"
#include "platform/image.h"
#include "platform/imageio/image_destination.h"

namespace tintwell::exporting {

using platform::Image;

// The type identifier an extension is written as ("png"/"PNG" -> "public.png", "jpeg",
// "JPEG", "jpg", "JPG" -> "public.jpeg", "bmp"/"BMP", "tiff"/"TIFF", "gif"/"GIF"); nothing
// for any other extension.
std::optional<std::string> typeIdentifierForExtension(const std::string& extension);

// True for the formats whose files carry metadata and with it an orientation entry (JPEG,
// PNG, TIFF); BMP and GIF files are always shown as stored.
bool carriesOrientationEntry(const std::string& extension);

// What goes into a written file besides the pixels: the snapshot's quality and the open
// photo's metadata with its orientation entry.
platform::imageio::DestinationProperties destinationProperties(const ExportSnapshot& snapshot);

// Writes imageRef at filePath in the format of the extension list's entry at index, with the
// snapshot's lossy-compression quality and the open photo's metadata, orientation entry
// included (the pixels must be in the stored order of that entry). True only when the file
// was completely written; a failure leaves an existing file at the path untouched.
bool saveImageInSelectedFormat(long long index, const std::string& filePath, const Image& imageRef,
                               const ExportSnapshot& snapshot);

// The same for an extension given directly.
bool saveImageAsExtension(const std::string& extension, const std::string& filePath,
                          const Image& imageRef, const ExportSnapshot& snapshot);

}  // namespace tintwell::exporting

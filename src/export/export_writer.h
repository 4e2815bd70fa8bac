#pragma once

#include <string>

#include "export/export_snapshot.h"
#include "platform/image.h"
#include "platform/imageio/image_destination.h"
#include "platform/imageio/image_probe.h"

namespace tintwell::exporting {

// The writing step of an export run: the format is the chosen extension (the open photo's
// own, lower-cased, when none was chosen) when the offered list holds it, JPEG otherwise. For
// formats that carry metadata the upright image is turned back into the photo's stored
// orientation and written with the photo's metadata, entry included; BMP and GIF, which hold
// no entry, get the upright pixels. Either way the file shows upright in any reader. True
// only when the file is completely written; on failure an existing file is left untouched.
bool saveFilteredImageInDirectoryPath(const std::string& path, const platform::Image& filteredImage,
                                      const ExportSnapshot& snapshot);

// The same file computed and written a strip at a time straight from the photo's file, in the
// stored order of its orientation entry: each strip of the photo is passed through `strip`
// (none: the photo as decoded). Declined, with nothing read or written, for the formats that
// get upright pixels and for photos that do not stream; the caller then writes the full frame.
platform::imageio::StreamedWrite saveStreamedPhotoInDirectoryPath(
    const std::string& path, const platform::imageio::ProbedFile& photo,
    const platform::imageio::StripFunction& strip, const ExportSnapshot& snapshot,
    const std::atomic<bool>* cancel);

}  // namespace tintwell::exporting

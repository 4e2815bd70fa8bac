#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/imageio/image_properties.h"

namespace tintwell::platform::imageio {

// Metadata carried with Exiv2, one mechanism for every container that can hold it. Internal
// to the image layer; no exception leaves these functions.

// The blocks libvips found in a file, for the containers Exiv2 does not read here (HEIF,
// the PNG eXIf chunk). EXIF may start with the "Exif\0\0" marker of JPEG's APP1 segment.
struct FoundBlocks {
    std::vector<std::uint8_t> exif;
    std::string xmp;
    std::vector<std::uint8_t> icc;
};

struct FileMetadata {
    MetadataBlocks blocks;
    std::optional<long> orientationEntry;  // the EXIF entry as written, when there is one
};

FileMetadata readMetadata(const std::string& path, const FoundBlocks& found);

// Puts EXIF (with GPS), XMP and IPTC into an encoded JPEG, PNG or TIFF. The orientation entry
// of EXIF and XMP becomes `orientation` (none when it is outside 1..8), whatever the blocks
// said, because it must describe the pixels being written. False when Exiv2 fails.
bool embedMetadata(std::vector<std::uint8_t>& encoded, const MetadataBlocks& blocks,
                   int orientation);

}  // namespace tintwell::platform::imageio

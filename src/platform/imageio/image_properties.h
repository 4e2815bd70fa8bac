#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tintwell::platform::imageio {

// The metadata blocks of a file that an export carries over. EXIF is kept as a TIFF-structured
// block (byte-order mark first) without the tags that describe the stored pixels, the embedded
// thumbnail or the colour profile, so it can go into any container.
struct MetadataBlocks {
    std::vector<std::uint8_t> exif;
    std::string xmp;  // the XMP packet as stored
    std::vector<std::uint8_t> iptc;
    std::vector<std::uint8_t> icc;  // only ever read: decoded pixels are sRGB
    bool hasExif = false;           // camera or file facts beyond the image structure
    bool hasGps = false;            // a GPS position
};

// The properties of image 0 of a file: the keys the editor reads ("PixelWidth",
// "PixelHeight", "ColorModel", "{TIFF}" -> "Orientation") plus the metadata to carry over.
struct ImageProperties {
    long long pixelWidth = 0;   // "PixelWidth", as stored
    long long pixelHeight = 0;  // "PixelHeight", as stored
    std::string colorModel;     // "ColorModel": "RGB", "Gray", "CMYK" or "Lab"
    // "{TIFF}" -> "Orientation": the entry the decoder applies to the stored pixels; 0 when the
    // file has none (which shows the pixels as stored, like 1).
    int orientation = 0;
    MetadataBlocks metadata;
};

}  // namespace tintwell::platform::imageio

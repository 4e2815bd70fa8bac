#pragma once

#include <optional>
#include <string>

#include "platform/image.h"
#include "platform/imageio/image_properties.h"

namespace tintwell::platform::imageio {

// Type identifiers of the formats an image destination writes.
inline constexpr const char* kTypePng = "public.png";
inline constexpr const char* kTypeJpeg = "public.jpeg";
inline constexpr const char* kTypeBmp = "com.microsoft.bmp";
inline constexpr const char* kTypeTiff = "public.tiff";
inline constexpr const char* kTypeGif = "com.compuserve.gif";

// What goes into the file besides the pixels.
struct DestinationProperties {
    double lossyCompressionQuality = 1.0;  // 0..1, JPEG only; 1 is best
    // The orientation entry written: it must describe the pixels handed to addImage (0: none).
    int orientation = 0;
    // EXIF (with GPS), XMP and IPTC go into JPEG, PNG and TIFF; BMP and GIF hold none. No
    // colour profile is written: the pixels are sRGB, which an untagged file means.
    MetadataBlocks metadata;
};

// A file being written: one image of one type. The file appears only when finalize() has
// encoded it, added the metadata and written every byte: it is written to a temporary file
// in the same folder and renamed into place, so a failure at any step leaves an existing
// file at the path untouched and no partial file behind.
class ImageDestination {
  public:
    // Nothing when the type identifier is unknown or the folder does not exist or cannot be
    // written.
    static std::optional<ImageDestination> create(const std::string& path,
                                                  const std::string& typeIdentifier);

    void addImage(const Image& image, const DestinationProperties& properties);
    // True only when the file is complete at its path.
    bool finalize();

  private:
    ImageDestination(std::string path, std::string typeIdentifier);

    std::string path_;
    std::string type_;
    Image image_;
    DestinationProperties properties_;
};

}  // namespace tintwell::platform::imageio

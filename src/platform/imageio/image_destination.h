#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/image.h"
#include "platform/imageio/image_probe.h"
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

// Computes the written pixels of one strip from the photo's pixels there: both RGBA8 in the
// photo's stored order, `area` the strip's place in the stored picture. Writes area.size()
// pixels into `out` in place (its buffer belongs to the pipeline); false fails the write.
// Runs on libvips' workers, several strips at once.
using StripFunction = std::function<bool(const cv::Mat& photo, cv::Rect area, cv::Mat& out)>;

enum class StreamedWrite {
    written,
    declined,    // this photo or format is not streamed: write it with addImage instead
    unreadable,  // the photo failed to decode
    unwritable,  // encoding or writing the file failed
    cancelled,   // stopped by the flag between strips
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

    // Writes image 0 of a photo file in its stored order instead, decoded, passed through
    // `strip` (none: as decoded) and encoded one thin strip at a time, so no full frame is
    // ever held. `properties` must carry the photo's own orientation entry. JPEG, PNG and
    // TIFF only, from photos libvips decodes that have no alpha; anything else is declined
    // before any pixel is read. JPEG gets standard Huffman tables: optimised ones hold the
    // whole picture's coefficients. The flag is read before each strip.
    StreamedWrite finalizeStreamed(const ProbedFile& photo, const DestinationProperties& properties,
                                   const StripFunction& strip, const std::atomic<bool>* cancel);

  private:
    ImageDestination(std::string path, std::string typeIdentifier);
    // Adds the metadata to what encode makes and writes it atomically.
    bool writeEncoded(const std::function<std::vector<std::uint8_t>()>& encode) const;

    std::string path_;
    std::string type_;
    Image image_;
    DestinationProperties properties_;
};

}  // namespace tintwell::platform::imageio

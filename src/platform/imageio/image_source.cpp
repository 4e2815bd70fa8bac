#include "platform/imageio/image_source.h"

#include <opencv2/imgproc.hpp>
#include <vips/vips8>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>

#include "platform/imageio/bmp_codec.h"
#include "platform/imageio/png_chunks.h"
#include "platform/imageio/image_probe.h"
#include "platform/imageio/metadata.h"
#include "platform/imageio/orientation.h"
#include "platform/imageio/vips_pixels.h"

namespace tintwell::platform::imageio {

namespace {

using vips::VImage;

// Pages read for the representation list; a file claiming more is not a photo.
constexpr int kMaxRepresentations = 256;

VImage openFile(const std::string& path, vips::VOption* options = VImage::option()) {
    return VImage::new_from_file(path.c_str(), options->set("fail_on", VIPS_FAIL_ON_ERROR));
}

std::vector<std::uint8_t> blob(const VImage& image, const char* name) {
    if (!image.get_typeof(name)) return {};
    size_t length = 0;
    const void* data = image.get_blob(name, &length);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return {bytes, bytes + length};
}

std::string colorModelOf(const VImage& image) {
    switch (image.interpretation()) {
        case VIPS_INTERPRETATION_B_W:
        case VIPS_INTERPRETATION_GREY16:
            return "Gray";
        case VIPS_INTERPRETATION_CMYK:
            return "CMYK";
        case VIPS_INTERPRETATION_LAB:
        case VIPS_INTERPRETATION_LABQ:
        case VIPS_INTERPRETATION_LABS:
            return "Lab";
        default:
            return image.bands() <= 2 ? "Gray" : "RGB";
    }
}

int appliedOrientation(const VImage& image) {
    return image.get_typeof("orientation") ? image.get_int("orientation") : 0;
}

// The entry the properties report. libvips applies entries 2..8; it reads TIFF files without
// one as 1 and drops the entry of HEIF files whose pixels it already turned, so the EXIF entry
// tells an absent entry (0) from 1.
int reportedOrientation(const VImage& image, const std::optional<long>& exifEntry) {
    const int applied = appliedOrientation(image);
    if (applied > 1) return applied;
    if (exifEntry && (*exifEntry == 0 || *exifEntry == 1)) return int(*exifEntry);
    return applied == 1 && exifEntry ? 1 : 0;
}

std::string headerKey(long long width, long long height) {
    if (width <= 0 || height <= 0) return kErrorDamagedFile;
    if (width * height > maxDecodablePixels()) return kErrorImageTooLarge;
    return {};
}

long long availableMemoryBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        long long kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
    }
    return (long long)sysconf(_SC_AVPHYS_PAGES) * sysconf(_SC_PAGESIZE);
}

// Decodes image 0 with the orientation entry it should be shown with.
struct StoredPixels {
    cv::Mat rgba;
    int orientation = 0;
};

StoredPixels decodeStored(const std::string& path) {
    if (isBmpFile(path)) return {decodeBmp(path), 0};
    if (!pngChunksIntact(path)) return {};
    VImage image = openFile(path, VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
    return {renderRgba8(image), appliedOrientation(image)};
}

DecodeResult guarded(const std::string& path, const auto& decode) {
    initialise();
    const std::string key = checkHeader(path);
    if (!key.empty()) return {{}, key};
    try {
        cv::Mat rgba = decode();
        if (rgba.empty()) return {{}, kErrorDamagedFile};
        return {Image(rgba), {}};
    } catch (const vips::VError&) {
        vips_error_clear();
    } catch (const cv::Exception&) {
    } catch (const std::bad_alloc&) {
        return {{}, kErrorImageTooLarge};
    }
    return {{}, kErrorDamagedFile};
}

cv::Mat fitted(const cv::Mat& rgba, Size maxSize) {
    const double scale = std::min({maxSize.width / rgba.cols, maxSize.height / rgba.rows, 1.0});
    if (scale >= 1.0) return rgba;
    cv::Mat out;
    cv::resize(
        rgba, out,
        cv::Size(std::max(1, cvRound(rgba.cols * scale)), std::max(1, cvRound(rgba.rows * scale))),
        0, 0, cv::INTER_AREA);
    return out;
}

}  // namespace

std::optional<ImageProperties> copyProperties(const std::string& path) {
    initialise();
    try {
        if (isBmpFile(path)) {
            const auto size = readBmpSize(path);
            if (!size) return std::nullopt;
            return ImageProperties{size->width, size->height, "RGB", 0, {}};
        }
        const VImage image = openFile(path);
        FoundBlocks found{blob(image, VIPS_META_EXIF_NAME), {}, blob(image, VIPS_META_ICC_NAME)};
        const auto xmp = blob(image, VIPS_META_XMP_NAME);
        found.xmp.assign(xmp.begin(), xmp.end());
        const FileMetadata metadata = readMetadata(path, found);
        return ImageProperties{image.width(), image.height(), colorModelOf(image),
                               reportedOrientation(image, metadata.orientationEntry),
                               metadata.blocks};
    } catch (const vips::VError&) {
        vips_error_clear();
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

std::string checkHeader(const std::string& path) {
    initialise();
    try {
        if (isBmpFile(path)) {
            const auto size = readBmpSize(path);
            return size ? headerKey(size->width, size->height) : kErrorDamagedFile;
        }
        const VImage image = openFile(path);
        return headerKey(image.width(), image.height());
    } catch (const vips::VError&) {
        vips_error_clear();
    } catch (const std::bad_alloc&) {
    }
    return kErrorDamagedFile;
}

std::vector<Size> representationSizes(const std::string& path) {
    initialise();
    std::vector<Size> sizes;
    try {
        if (isBmpFile(path)) {
            if (const auto size = readBmpSize(path))
                sizes.push_back({double(size->width), double(size->height)});
            return sizes;
        }
        const VImage first = openFile(path);
        const int pages = first.get_typeof("n-pages") ? first.get_int("n-pages") : 1;
        sizes.push_back({double(first.width()), double(first.height())});
        for (int page = 1; page < std::min(pages, kMaxRepresentations); ++page) {
            try {
                const VImage image = openFile(path, VImage::option()->set("page", page));
                sizes.push_back({double(image.width()), double(image.height())});
            } catch (const vips::VError&) {
                vips_error_clear();  // an unreadable page has no representation
            }
        }
    } catch (const vips::VError&) {
        vips_error_clear();
    } catch (const std::bad_alloc&) {
    }
    return sizes;
}

DecodeResult decodeImage(const std::string& path) {
    return guarded(path, [&] { return decodeStored(path).rgba; });
}

DecodeResult decodeUpright(const std::string& path) {
    return guarded(path, [&] {
        const StoredPixels stored = decodeStored(path);
        const int orientation = stored.orientation;
        return orientation > 1 && !stored.rgba.empty() ? orientedUpright(stored.rgba, orientation)
                                                       : stored.rgba;
    });
}

DecodeResult thumbnail(const std::string& path, Size maxSize) {
    return guarded(path, [&] {
        if (isBmpFile(path)) return fitted(decodeStored(path).rgba, maxSize);
        const VImage header = openFile(path);
        const bool swapped = swapsSides(appliedOrientation(header));
        const double width = swapped ? header.height() : header.width();
        const double height = swapped ? header.width() : header.height();
        if (maxSize.width >= width && maxSize.height >= height) {
            const StoredPixels stored = decodeStored(path);
            return orientedUpright(stored.rgba, stored.orientation);
        }
        const VImage small = VImage::thumbnail(path.c_str(), std::max(1, int(maxSize.width)),
                                               VImage::option()
                                                   ->set("height", std::max(1, int(maxSize.height)))
                                                   ->set("size", VIPS_SIZE_DOWN)
                                                   ->set("fail_on", VIPS_FAIL_ON_ERROR));
        return renderRgba8(small);
    });
}

long long maxDecodablePixels() {
    constexpr long long kFloor = 1LL << 28;
    constexpr long long kCeiling = 1LL << 30;
    constexpr long long kBytesPerPixel = 24;
    return std::clamp(availableMemoryBytes() / kBytesPerPixel, kFloor, kCeiling);
}

}  // namespace tintwell::platform::imageio

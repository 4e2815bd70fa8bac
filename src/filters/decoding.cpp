#include "filters/decoding.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "filters/geometry.h"
#include "platform/imageio/image_probe.h"
#include "platform/imageio/image_source.h"
#include "platform/path_text.h"

namespace tintwell::filters {

namespace imageio = platform::imageio;

namespace {

void report(std::string* errorKey, const std::string& key) {
    if (errorKey) *errorKey = key;
}

bool canOpenSource(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

int orientationOf(const std::string& path) {
    const auto properties = imageio::copyProperties(path);
    return properties ? properties->orientation : 0;
}

}  // namespace

Image getImageWithFixedOrientionFromUrl(const std::string& path, std::string* errorKey) {
    const auto properties = imageio::copyProperties(path);
    const Size size = getImageOriginalSizeAtFilePathUrl(path);
    Image image = getImageFromFile(path, size.width, size.height, errorKey);
    if (properties && properties->colorModel == "Gray") image = convertGraycolorModelToRgb(image);
    return image;
}

Image getImageFromFile(const std::string& path, double minWidth, double minHeight,
                       std::string* errorKey) {
    if (orientationOf(path) != 1 && !path.empty()) {
        const Size fit =
            aspectFitSizeWithMaxSize(getImageOriginalSizeAtFilePathUrl(path), minWidth);
        const auto preview = imageio::thumbnail(path, fit);
        if (preview) return preview.image.withSize(fit);
        const auto decoded = imageio::decodeUpright(path);
        if (decoded) {
            const bool sameWidth = decoded.image.pixelWidth() == int(minWidth);
            return sameWidth ? decoded.image : scaleImage(decoded.image, {minWidth, minHeight});
        }
    }
    if (!canOpenSource(path)) {
        std::fputs("Image source is NULL.\n", stderr);
        report(errorKey, imageio::kErrorDamagedFile);
        return {};
    }
    const auto decoded = imageio::decodeImage(path);
    if (!decoded) {
        std::fputs("Image not created from image source.\n", stderr);
        report(errorKey, decoded.errorKey);
        return {};
    }
    return decoded.image;
}

Size getImageOriginalSizeAtFilePathUrl(const std::string& path) {
    const auto properties = imageio::copyProperties(path);
    if (!properties) return {};
    const double width = double(properties->pixelWidth);
    const double height = double(properties->pixelHeight);
    if (properties->orientation >= 5 && properties->orientation <= 8) return {height, width};
    return {width, height};
}

bool checkForCorruptFileAtPath(const std::string& path) {
    return imageio::checkHeader(path) == imageio::kErrorDamagedFile;
}

std::string refusalKeyForFileAtPath(const std::string& path) {
    const std::string header = imageio::checkHeader(path);
    if (!header.empty()) return header;
    if (!imageio::isReadableExtension(platform::pathExtension(path))) {
        return imageio::kErrorFormatNotSupported;
    }
    long long width = 0;
    long long height = 0;
    for (const auto& size : imageio::representationSizes(path)) {
        if (size.width > 0) width = (long long)size.width;
        if (size.height > 0) height = (long long)size.height;
    }
    if (width < 1 || height < 1) return imageio::kErrorDamagedFile;
    return {};
}

Image convertGraycolorModelToRgb(const Image& image) { return image; }

}  // namespace tintwell::filters

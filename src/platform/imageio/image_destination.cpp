#include "platform/imageio/image_destination.h"

#include <opencv2/imgproc.hpp>
#include <vips/vips8>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/imageio/atomic_file.h"
#include "platform/imageio/bmp_codec.h"
#include "platform/imageio/image_probe.h"
#include "platform/imageio/metadata.h"
#include "platform/imageio/vips_pixels.h"

namespace tintwell::platform::imageio {

namespace {

using vips::VImage;
using Bytes = std::vector<std::uint8_t>;

constexpr std::array<const char*, 5> kTypes = {kTypePng, kTypeJpeg, kTypeBmp, kTypeTiff, kTypeGif};

bool isOpaque(const cv::Mat& rgba) {
    cv::Mat alpha;
    cv::extractChannel(rgba, alpha, 3);
    double lowest = 0;
    cv::minMaxLoc(alpha, &lowest);
    return lowest >= 255;
}

// RGB8 pixels for the formats without alpha, composited over white where not opaque.
cv::Mat flattenedRgb(const cv::Mat& rgba) {
    cv::Mat rgb;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    if (isOpaque(rgba)) return rgb;
    cv::Mat alpha, alpha3, white(rgb.size(), CV_32FC3, cv::Scalar::all(255)), colour;
    cv::extractChannel(rgba, alpha, 3);
    alpha.convertTo(alpha, CV_32F, 1.0 / 255);
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    rgb.convertTo(colour, CV_32FC3);
    cv::Mat blended = colour.mul(alpha3) + white.mul(cv::Scalar::all(1) - alpha3);
    blended.convertTo(rgb, CV_8UC3);
    return rgb;
}

Bytes fromBlob(VipsBlob* blob) {
    std::unique_ptr<VipsArea, void (*)(VipsArea*)> owned(VIPS_AREA(blob), vips_area_unref);
    const auto* bytes = static_cast<const std::uint8_t*>(owned->data);
    return {bytes, bytes + owned->length};
}

Bytes encodeWithVips(const cv::Mat& rgba, const std::string& type, double quality) {
    const cv::Mat pixels = rgba.isContinuous() ? rgba : rgba.clone();
    VImage image =
        wrapRgba8(pixels).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    const bool opaque = isOpaque(pixels);
    if (type == kTypeJpeg) {
        const cv::Mat rgb = flattenedRgb(pixels);
        const VImage flat = VImage::new_from_memory(rgb.data, rgb.total() * rgb.elemSize(),
                                                    rgb.cols, rgb.rows, 3, VIPS_FORMAT_UCHAR);
        const int q = std::clamp(int(std::lround(quality * 100)), 1, 100);
        return fromBlob(
            flat.jpegsave_buffer(VImage::option()->set("Q", q)->set("optimize_coding", true)));
    }
    const VImage saved =
        opaque && type != kTypeGif ? image.extract_band(0, VImage::option()->set("n", 3)) : image;
    if (type == kTypePng) return fromBlob(saved.pngsave_buffer());
    if (type == kTypeTiff) return fromBlob(saved.tiffsave_buffer());
    return fromBlob(saved.gifsave_buffer());
}

bool holdsMetadata(const std::string& type) {
    return type == kTypeJpeg || type == kTypePng || type == kTypeTiff;
}

}  // namespace

ImageDestination::ImageDestination(std::string path, std::string typeIdentifier)
    : path_(std::move(path)), type_(std::move(typeIdentifier)) {}

std::optional<ImageDestination> ImageDestination::create(const std::string& path,
                                                         const std::string& typeIdentifier) {
    if (std::find(kTypes.begin(), kTypes.end(), typeIdentifier) == kTypes.end())
        return std::nullopt;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) ||
        ::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::nullopt;
    }
    return ImageDestination(path, typeIdentifier);
}

void ImageDestination::addImage(const Image& image, const DestinationProperties& properties) {
    image_ = image;
    properties_ = properties;
}

bool ImageDestination::finalize() {
    if (image_.empty()) return false;
    initialise();
    try {
        Bytes bytes = type_ == kTypeBmp ? encodeBmp(flattenedRgb(image_.pixels()))
                                        : encodeWithVips(image_.pixels(), type_,
                                                         properties_.lossyCompressionQuality);
        if (bytes.empty()) return false;
        if (holdsMetadata(type_) &&
            !embedMetadata(bytes, properties_.metadata, properties_.orientation))
            return false;
        return writeFileAtomically(path_, bytes);
    } catch (const vips::VError&) {
        vips_error_clear();
    } catch (const cv::Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

}  // namespace tintwell::platform::imageio

#include "platform/imageio/bmp_codec.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tintwell::platform::imageio {

namespace {

constexpr std::size_t kHeaderBytes = 26;  // file header (14) + the size fields of either DIB header

std::optional<std::array<unsigned char, kHeaderBytes>> readHeaderBytes(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) return std::nullopt;
    std::array<unsigned char, kHeaderBytes> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool isBmpFile(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    char signature[2] = {};
    return file && std::fread(signature, 1, 2, file.get()) == 2 && signature[0] == 'B' &&
           signature[1] == 'M';
}

std::optional<cv::Size> readBmpSize(const std::string& path) {
    const auto bytes = readHeaderBytes(path);
    if (!bytes || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return std::nullopt;
    const unsigned char* dib = bytes->data() + 14;
    long long width = 0;
    long long height = 0;
    if (le32(dib) == 12) {  // OS/2 core header: unsigned 16-bit sides
        width = le16(dib + 4);
        height = le16(dib + 6);
    } else {  // signed 32-bit sides; a negative height means rows stored top-down
        width = std::int32_t(le32(dib + 4));
        height = std::llabs(std::int32_t(le32(dib + 8)));
    }
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return cv::Size(int(width), int(height));
}

cv::Mat decodeBmp(const std::string& path) {
    const cv::Mat decoded = cv::imread(path, cv::IMREAD_UNCHANGED);
    if (decoded.empty() || decoded.depth() != CV_8U) return {};
    cv::Mat rgba;
    switch (decoded.channels()) {
        case 1:
            cv::cvtColor(decoded, rgba, cv::COLOR_GRAY2RGBA);
            break;
        case 3:
            cv::cvtColor(decoded, rgba, cv::COLOR_BGR2RGBA);
            break;
        case 4:
            cv::cvtColor(decoded, rgba, cv::COLOR_BGRA2RGBA);
            break;
        default:
            return {};
    }
    return rgba;
}

std::vector<std::uint8_t> encodeBmp(const cv::Mat& rgb) {
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    std::vector<std::uint8_t> bytes;
    if (!cv::imencode(".bmp", bgr, bytes)) bytes.clear();
    return bytes;
}

}  // namespace tintwell::platform::imageio

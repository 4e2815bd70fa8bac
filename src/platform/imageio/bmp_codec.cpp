#include "platform/imageio/bmp_codec.h"
#include "platform/image.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>

namespace tintwell::platform::imageio {

namespace {

constexpr std::size_t kHeaderBytes =
    28;  // file header (14) + sides and planes of either DIB header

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
    int planes = 0;
    if (le32(dib) == 12) {  // OS/2 core header: unsigned 16-bit sides
        width = le16(dib + 4);
        height = le16(dib + 6);
        planes = le16(dib + 8);
    } else {  // signed 32-bit sides; a negative height means rows stored top-down
        width = std::int32_t(le32(dib + 4));
        height = std::llabs(std::int32_t(le32(dib + 8)));
        planes = le16(dib + 12);
    }
    // The format has exactly one plane; anything else is a damaged header.
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX || planes != 1)
        return std::nullopt;
    return cv::Size(int(width), int(height));
}

namespace {

// Only 32-bit pixels with an alpha mask in the header carry alpha; in the others the fourth
// byte is padding.
bool declaresAlpha(const std::string& path) {
    const auto bytes = readHeaderBytes(path);
    if (!bytes) return false;
    const unsigned char* dib = bytes->data() + 14;
    return le32(dib) >= 56 && le16(dib + 14) == 32 && le32(dib + 52) != 0;
}

// OpenCV's codec reports the files it refuses on std::cerr; the image layer answers with a
// key instead, so the stream is muted around a read. Reads are serialised to restore it safely.
cv::Mat quietRead(const std::string& path, int flags) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::streambuf* const saved = std::cerr.rdbuf(nullptr);
    try {
        cv::Mat decoded = cv::imread(path, flags);
        std::cerr.rdbuf(saved);
        return decoded;
    } catch (...) {
        std::cerr.rdbuf(saved);
        throw;
    }
}

}  // namespace

cv::Mat decodeBmp(const std::string& path) {
    const cv::Mat decoded =
        quietRead(path, declaresAlpha(path) ? cv::IMREAD_UNCHANGED : cv::IMREAD_COLOR);
    return platform::rgbaFromCodecMatrix(decoded);
}

std::vector<std::uint8_t> encodeBmp(const cv::Mat& rgb) {
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    std::vector<std::uint8_t> bytes;
    if (!cv::imencode(".bmp", bgr, bytes)) bytes.clear();
    return bytes;
}

}  // namespace tintwell::platform::imageio

#include "platform/imageio/bmp_codec.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/image.h"

namespace tintwell::platform::imageio {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool readAt(std::istream& file, std::uint64_t at, std::uint8_t* out, std::size_t count) {
    file.clear();
    file.seekg(std::streamoff(at));
    return bool(file.read(reinterpret_cast<char*>(out), std::streamsize(count)));
}

// The header as OpenCV's reader takes it: its 32-bit fields as signed numbers, the sides of
// the OS/2 header as unsigned 16-bit ones.
struct CodecHeader {
    std::int32_t pixelOffset = 0;
    std::int32_t headerSize = 0;
    long long width = 0;
    long long height = 0;  // negative for rows stored top-down
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    std::int32_t coloursUsed = 0;
    std::uint32_t alphaMask = 0;  // only in headers of 56 bytes and more
};

// Nothing when the file ends inside the fields the codec reads.
std::optional<CodecHeader> readCodecHeader(std::istream& file) {
    std::uint8_t bytes[kFileHeaderBytes + 36];
    if (!readAt(file, 0, bytes, kFileHeaderBytes + 4)) return std::nullopt;
    CodecHeader header;
    header.pixelOffset = std::int32_t(le32(bytes + 10));
    header.headerSize = std::int32_t(le32(bytes + 14));
    const std::uint8_t* dib = bytes + kFileHeaderBytes;
    if (header.headerSize >= 36) {
        if (!readAt(file, 0, bytes, sizeof bytes)) return std::nullopt;
        header.width = std::int32_t(le32(dib + 4));
        header.height = std::int32_t(le32(dib + 8));
        header.bitCount = le16(dib + 14);
        header.compression = le32(dib + 16);
        header.coloursUsed = std::int32_t(le32(dib + 32));
        std::uint8_t mask[4];
        if (header.headerSize >= 56 && readAt(file, kFileHeaderBytes + 52, mask, 4))
            header.alphaMask = le32(mask);
    } else if (header.headerSize == 12) {
        if (!readAt(file, 0, bytes, kFileHeaderBytes + 12)) return std::nullopt;
        header.width = le16(dib + 4);
        header.height = le16(dib + 6);
        header.bitCount = le16(dib + 10);
    }
    return header;
}

// The pixel layouts the codec decodes; it declines the others without reading further.
bool decodedByCodec(const CodecHeader& h) {
    if (h.width <= 0 || h.height == 0) return false;
    const int bits = h.bitCount;
    const bool plainDepth = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    if (h.headerSize == 12) return plainDepth;
    if (h.headerSize < 36) return false;
    return (plainDepth && h.compression == kRgb) ||
           ((bits == 16 || bits == 32) && (h.compression == kRgb || h.compression == kBitfields)) ||
           (bits == 4 && h.compression == kRle4) || (bits == 8 && h.compression == kRle8);
}

// The codec's run-length reading followed without the pixels. It reads codes until the last
// row is filled and stops at a run that would overflow its row; in 4-bit files an end-of-bitmap
// code only ends the row, and an 8-bit run that fills its row makes the next end-of-row code a
// no-op. True when the reading stops inside the file.
bool runsEndWithinFile(std::istream& file, std::uint64_t size, const CodecHeader& h) {
    const bool fourBit = h.compression == kRle4;
    const long long width = h.width;
    const long long rows = std::llabs(h.height);
    long long x = 0;
    long long y = 0;
    const auto fill = [&](long long count) {  // count pixels on, a new row each time one fills
        do {
            const long long step = std::min(count, width - x);
            x += step;
            count -= step;
            if (x >= width) {
                x = 0;
                if (++y >= rows) return;
            }
        } while (count > 0);
    };
    std::uint64_t at = std::uint64_t(h.pixelOffset);
    std::uint8_t pair[2];
    const auto readPair = [&] {
        if (at + 2 > size || !file.read(reinterpret_cast<char*>(pair), 2)) return false;
        at += 2;
        return true;
    };
    file.clear();
    file.seekg(std::streamoff(at));
    bool rowJustFilled = false;
    for (;;) {
        if (!readPair()) return false;
        const int count = pair[0];
        const int code = pair[1];
        if (count > 0) {  // a run of one colour (of two alternating ones in 4-bit files)
            if (x + count > width) return true;
            if (fourBit) {
                x += count;
                continue;
            }
            const long long before = y;
            fill(count);
            rowJustFilled = y != before;
            if (y >= rows) return true;
        } else if (code > 2) {  // literal pixels, padded to whole 16-bit words
            if (x + code > width) return true;
            const int bytes = fourBit ? (((code + 1) >> 1) + 1) & ~1 : (code + 1) & ~1;
            at += bytes;
            if (at > size) return false;
            file.seekg(bytes, std::ios::cur);
            x += code;
            rowJustFilled = false;
        } else if (code != 0 || !rowJustFilled || x > 0 || fourBit) {
            // 0 ends the row, 1 the bitmap, 2 moves right and down by the next two bytes.
            long long right = width - x;
            long long down = rows - y;
            if (code == 2) {
                if (!readPair()) return false;
                right = pair[0];
                down = pair[1];
            }
            fill(right + (code != 0 && !fourBit ? down * width : 0));
            if (y >= rows) return true;
            rowJustFilled = false;
        } else {
            rowJustFilled = false;
        }
    }
}

// Beyond this width the codec's row arithmetic overflows its int.
constexpr long long kWidestRow = (INT_MAX - 7) / 32;

// Nothing when the codec would run past the file's end or trip one of its checks; otherwise the
// header, also when the codec declines the layout without reading on.
std::optional<CodecHeader> checkedHeader(std::istream& file) {
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end < 0) return std::nullopt;
    const auto size = std::uint64_t(end);
    const auto header = readCodecHeader(file);
    if (!header || header->headerSize <= 0 || header->compression > kBitfields) return std::nullopt;
    if (!decodedByCodec(*header)) return header;
    const int bits = header->bitCount;
    std::uint64_t tablesEnd = kFileHeaderBytes + std::uint64_t(header->headerSize);
    if (bits <= 8 && header->headerSize == 12) {
        tablesEnd += 3u << bits;
    } else if (bits <= 8) {
        if (header->coloursUsed < 0 || header->coloursUsed > 256) return std::nullopt;
        tablesEnd += 4u * (header->coloursUsed == 0 ? 1u << bits : unsigned(header->coloursUsed));
    } else if (bits == 16 && header->compression == kBitfields) {
        std::uint8_t masks[12];
        if (!readAt(file, tablesEnd, masks, sizeof masks)) return std::nullopt;
        const std::uint32_t red = le32(masks), green = le32(masks + 4), blue = le32(masks + 8);
        const bool known = blue == 0x1f &&
                           ((red == 0x7c00 && green == 0x3e0) || (red == 0xf800 && green == 0x7e0));
        if (!known) return header;
        tablesEnd += sizeof masks;
    }
    if (tablesEnd > size || header->width > kWidestRow) return std::nullopt;
    if (header->pixelOffset < 0) return header;
    const long long rows = std::llabs(header->height);
    if (header->compression == kRle4 || header->compression == kRle8) {
        if (header->width * 3 * rows > INT_MAX) return std::nullopt;
        return runsEndWithinFile(file, size, *header) ? header : std::nullopt;
    }
    const std::uint64_t pitch = ((std::uint64_t(header->width) * bits + 7) / 8 + 3) & ~3ULL;
    if (std::uint64_t(header->pixelOffset) + pitch * std::uint64_t(rows) > size)
        return std::nullopt;
    return header;
}

}  // namespace

bool isBmp(std::span<const std::uint8_t> head) {
    return head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
}

std::optional<cv::Size> readBmpSize(std::span<const std::uint8_t> head) {
    if (head.size() < kBmpSizeHeaderBytes || !isBmp(head)) return std::nullopt;
    const std::uint8_t* dib = head.data() + kFileHeaderBytes;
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

bool codecReadsWithinFile(std::istream& file) { return checkedHeader(file).has_value(); }

cv::Mat decodeBmp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const auto header = file ? checkedHeader(file) : std::nullopt;
    if (!header) return {};
    file.close();
    // Only 32-bit pixels with an alpha mask in the header carry alpha; in the others the fourth
    // byte is padding.
    const bool alpha = header->bitCount == 32 && header->alphaMask != 0;
    return platform::rgbaFromCodecMatrix(
        cv::imread(path, alpha ? cv::IMREAD_UNCHANGED : cv::IMREAD_COLOR));
}

std::vector<std::uint8_t> encodeBmp(const cv::Mat& rgb) {
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    std::vector<std::uint8_t> bytes;
    if (!cv::imencode(".bmp", bgr, bytes)) bytes.clear();
    return bytes;
}

}  // namespace tintwell::platform::imageio

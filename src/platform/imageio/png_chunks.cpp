#include "platform/imageio/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace tintwell::platform::imageio {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

}  // namespace

bool pngChunksIntact(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    if (!file.read(reinterpret_cast<char*>(signature.data()), signature.size()) ||
        signature != kSignature) {
        return true;
    }
    std::vector<unsigned char> buffer(64 * 1024);
    for (unsigned char header[8]; file.read(reinterpret_cast<char*>(header), 8);) {
        std::uint32_t remaining = bigEndian(header);
        uLong crc = crc32(0, header + 4, 4);
        while (remaining > 0) {
            const auto step = std::min<std::uint32_t>(remaining, std::uint32_t(buffer.size()));
            if (!file.read(reinterpret_cast<char*>(buffer.data()), step)) return false;
            crc = crc32(crc, buffer.data(), uInt(step));
            remaining -= step;
        }
        unsigned char stored[4];
        if (!file.read(reinterpret_cast<char*>(stored), 4)) return false;
        if (bigEndian(stored) != std::uint32_t(crc)) return false;
        if (std::equal(header + 4, header + 8, "IEND")) return true;
    }
    return false;
}

}  // namespace tintwell::platform::imageio

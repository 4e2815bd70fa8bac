#include "platform/filter/pixel.h"

#include <algorithm>
#include <cmath>

namespace tintwell::platform::filter {

double decodeSrgb(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encodeSrgb(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

namespace detail {
namespace {

auto buildEncodeTable() {
    std::array<std::uint8_t, (kEncodeBinades << kEncodeMantissaBits) + 1> table{};
    const std::uint32_t base = std::bit_cast<std::uint32_t>(kEncodeSmallest);
    const std::uint32_t bucket = 1u << (23 - kEncodeMantissaBits);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The centre of the bucket of floats that share this index.
        const std::uint32_t low = base + std::uint32_t(i) * bucket;
        const double centre = std::min(1.0, 0.5 * (double(std::bit_cast<float>(low)) +
                                                   double(std::bit_cast<float>(low + bucket - 1))));
        table[i] = std::uint8_t(std::lround(255.0 * encodeSrgb(centre)));
    }
    return table;
}

auto buildDecodeTable() {
    std::array<float, 256> table{};
    for (int v = 0; v < 256; ++v) table[std::size_t(v)] = float(decodeSrgb(v / 255.0));
    return table;
}

}  // namespace

const std::array<std::uint8_t, (kEncodeBinades << kEncodeMantissaBits) + 1> srgbEncodeTable =
    buildEncodeTable();
const std::array<float, 256> srgbDecodeTable = buildDecodeTable();

}  // namespace detail
}  // namespace tintwell::platform::filter

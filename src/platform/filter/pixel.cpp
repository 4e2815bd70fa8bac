#include "platform/filter/pixel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace tintwell::platform::filter {
namespace {

// The encode table is indexed by the exponent and the top mantissa bits of the float, so its
// resolution follows the steep start of the sRGB curve: every 8-bit value survives the round
// trip through linear light.
constexpr int kMantissaBits = 10;
constexpr float kSmallest = 1.0f / 8192.0f;  // below this every value encodes to 0
constexpr int kBinades = 13;                 // kSmallest .. 1

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

struct Tables {
    std::array<float, 256> decode{};
    std::array<std::uint8_t, (kBinades << kMantissaBits) + 1> encode{};

    Tables() {
        for (int v = 0; v < 256; ++v) decode[v] = float(decodeSrgb(v / 255.0));
        const std::uint32_t base = bitsOf(kSmallest);
        for (std::size_t i = 0; i < encode.size(); ++i) {
            // The centre of the bucket of floats that share this index.
            const std::uint32_t low = base + (std::uint32_t(i) << (23 - kMantissaBits));
            const std::uint32_t high = low + (1u << (23 - kMantissaBits)) - 1;
            const double centre = std::min(1.0, 0.5 * (double(std::bit_cast<float>(low)) +
                                                       double(std::bit_cast<float>(high))));
            encode[i] = std::uint8_t(std::lround(255.0 * encodeSrgb(centre)));
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

}  // namespace

double decodeSrgb(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encodeSrgb(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

float linearFromSrgb8(std::uint8_t value) { return tables().decode[value]; }

const float* srgb8ToLinearTable() { return tables().decode.data(); }

std::uint8_t srgb8FromLinear(float value) {
    // NaN fails both comparisons and ends as 0.
    if (!(value >= kSmallest)) return 0;
    if (value >= 1.0f) return 255;
    return tables().encode[(bitsOf(value) - bitsOf(kSmallest)) >> (23 - kMantissaBits)];
}

}  // namespace tintwell::platform::filter

#pragma once

#include <cstdint>

namespace tintwell::platform::filter {

// One pixel in the working space of the filter service: linear-light sRGB primaries, straight
// (unpremultiplied) alpha, not clamped (filters may leave 0..1 until the final render).
struct alignas(16) Pixel {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Luminance with the weights the named filters use for grey.
inline float luma(const Pixel& p) { return 0.2125f * p.r + 0.7154f * p.g + 0.0721f * p.b; }

// Exact sRGB transfer functions, for tables and tests.
double decodeSrgb(double encoded);
double encodeSrgb(double linear);

// Table-driven conversions used at the edges of every render: an 8-bit channel into linear
// light, and a linear value (clamped to 0..1) back to an 8-bit channel.
float linearFromSrgb8(std::uint8_t value);
std::uint8_t srgb8FromLinear(float value);

// The table behind linearFromSrgb8, for loops that convert whole rows.
const float* srgb8ToLinearTable();

}  // namespace tintwell::platform::filter

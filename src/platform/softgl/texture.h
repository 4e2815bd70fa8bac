#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tintwell::platform::softgl {

// An RGBA value with components in 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Four lanes r, g, b, a: the sampler and the blend work on whole texels at once.
typedef float Lanes __attribute__((vector_size(16)));

// Where a texture coordinate falls between two texels: the (padded) index of the first and
// the weight of the second.
struct TexelSpan {
    int index = 0;
    float weight = 0;
};

// Indices first <= i < end; empty when first >= end.
struct IndexRange {
    int first = 0;
    int end = 0;
};

// A 2-D texture uploaded as premultiplied RGBA bytes (as GL_RGBA / GL_UNSIGNED_BYTE) and
// sampled bilinearly (GL_LINEAR), with the edge texels repeated outward: a tip texture is
// never tiled, so clamping keeps one side of a hard tip from bleeding into the other.
//
// The channels are kept as planes of floats. A texture whose every texel is grey (its four
// premultiplied channels equal, as a white tip's are) keeps one plane for all four: sampling
// it once gives the value each channel would.
class Texture {
  public:
    // rgba holds width x height pixels, rows top first, premultiplied.
    Texture(int width, int height, const std::uint8_t* rgba);

    int width() const { return width_; }
    int height() const { return height_; }

    // The texels a coordinate (0..1 across the texture) is interpolated between, along x
    // (horizontal) or y (vertical; 0 is the first uploaded row).
    TexelSpan horizontalSpan(float s) const { return span(s, width_); }
    TexelSpan verticalSpan(float t) const { return span(t, height_); }

    // Values readable past the end of any plane row, for wide loads.
    static constexpr int kReadablePast = 31;

    // 1 (every channel) or 4 (r, g, b, a).
    int planeCount() const { return planeCount_; }
    // A padded row of a plane: index 0 is the repeated left edge.
    const float* planeRow(int plane, int paddedY) const {
        return planes_.data() + rowOffset(plane, paddedY);
    }

    // The texels of a padded row that are not transparent black: samples outside it are
    // exactly zero.
    IndexRange paintedTexels(int paddedY) const { return painted_[std::size_t(paddedY)]; }

    static float lerp(float a, float b, float weight) { return a + (b - a) * weight; }

  private:
    std::size_t rowOffset(int plane, int paddedY) const {
        return (std::size_t(plane) * std::size_t(height_ + 2) + std::size_t(paddedY)) *
               std::size_t(width_ + 2);
    }
    static TexelSpan span(float coordinate, int size) {
        // Texel centres sit at (i + 0.5) / size; -1 and size are the padding.
        const float position = std::clamp(coordinate * float(size) - 0.5f, -1.0f, float(size));
        const float first = std::floor(position);
        return {std::min(int(first) + 1, size), position - first};
    }

    int width_;
    int height_;
    int planeCount_;
    // Plane after plane, padded by one texel on every side so the sampler needs no bounds
    // tests.
    std::vector<float> planes_;
    std::vector<IndexRange> painted_;
};

}  // namespace tintwell::platform::softgl

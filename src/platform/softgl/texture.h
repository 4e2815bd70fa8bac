#pragma once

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

// A 2-D texture uploaded as premultiplied RGBA bytes (as GL_RGBA / GL_UNSIGNED_BYTE) and
// sampled bilinearly (GL_LINEAR), with the edge texels repeated outward: a tip texture is
// never tiled, so clamping keeps one side of a hard tip from bleeding into the other.
class Texture {
  public:
    // rgba holds width x height pixels, rows top first, premultiplied.
    Texture(int width, int height, const std::uint8_t* rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    // s, t in 0..1; t = 0 is the first uploaded row.
    Rgba sample(float s, float t) const;

  private:
    // Padded by one texel on every side so the sampler needs no bounds tests.
    const Rgba& texel(int paddedX, int paddedY) const {
        return texels_[std::size_t(paddedY) * std::size_t(width_ + 2) + std::size_t(paddedX)];
    }

    int width_;
    int height_;
    std::vector<Rgba> texels_;
};

}  // namespace tintwell::platform::softgl

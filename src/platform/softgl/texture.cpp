#include "platform/softgl/texture.h"

#include <algorithm>
#include <cmath>

namespace tintwell::platform::softgl {

Texture::Texture(int width, int height, const std::uint8_t* rgba)
    : width_(width), height_(height), texels_(std::size_t(width + 2) * std::size_t(height + 2)) {
    for (int y = -1; y <= height; ++y) {
        const int sourceY = std::clamp(y, 0, height - 1);
        for (int x = -1; x <= width; ++x) {
            const int sourceX = std::clamp(x, 0, width - 1);
            const std::uint8_t* p = rgba + (std::size_t(sourceY) * width + sourceX) * 4;
            texels_[std::size_t(y + 1) * std::size_t(width + 2) + std::size_t(x + 1)] = {
                p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    }
}

Rgba Texture::sample(float s, float t) const {
    const float u = std::clamp(s * float(width_) - 0.5f, -1.0f, float(width_));
    const float v = std::clamp(t * float(height_) - 0.5f, -1.0f, float(height_));
    const float x0 = std::floor(u);
    const float y0 = std::floor(v);
    const float fx = u - x0;
    const float fy = v - y0;
    // Texel -1 is padding column 0; the clamp above keeps x0 + 2 inside the padding.
    const int px = std::min(int(x0) + 1, width_);
    const int py = std::min(int(y0) + 1, height_);
    const Rgba& a = texel(px, py);
    const Rgba& b = texel(px + 1, py);
    const Rgba& c = texel(px, py + 1);
    const Rgba& d = texel(px + 1, py + 1);
    const float wa = (1 - fx) * (1 - fy);
    const float wb = fx * (1 - fy);
    const float wc = (1 - fx) * fy;
    const float wd = fx * fy;
    return {a.r * wa + b.r * wb + c.r * wc + d.r * wd, a.g * wa + b.g * wb + c.g * wc + d.g * wd,
            a.b * wa + b.b * wb + c.b * wc + d.b * wd, a.a * wa + b.a * wb + c.a * wc + d.a * wd};
}

}  // namespace tintwell::platform::softgl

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
            texels_[std::size_t(y + 1) * std::size_t(width + 2) + std::size_t(x + 1)] =
                Lanes{float(p[0]), float(p[1]), float(p[2]), float(p[3])} / 255.0f;
        }
    }
}

TexelSpan Texture::span(float coordinate, int size) {
    // Texel centres sit at (i + 0.5) / size; -1 and size are the padding.
    const float position = std::clamp(coordinate * float(size) - 0.5f, -1.0f, float(size));
    const float first = std::floor(position);
    return {std::min(int(first) + 1, size), position - first};
}

}  // namespace tintwell::platform::softgl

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
    painted_.resize(std::size_t(height + 2));
    for (int y = 0; y < height + 2; ++y) {
        const Lanes* texels = row(y);
        auto painted = [](const Lanes& texel) {
            return texel[0] != 0 || texel[1] != 0 || texel[2] != 0 || texel[3] != 0;
        };
        int first = 0;
        int end = width + 2;
        while (first < end && !painted(texels[first])) ++first;
        while (end > first && !painted(texels[end - 1])) --end;
        painted_[std::size_t(y)] = {first, end};
    }
}

}  // namespace tintwell::platform::softgl

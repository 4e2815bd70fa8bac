/*
 * Builds a texture's float planes from premultiplied RGBA bytes. There is one plane when every
 * pixel is grey, else four, each padded by one repeated edge texel. It then records, per padded
 * row, the span of texels that are non-zero in any plane.
 */
#include "platform/softgl/texture.h"

#include <algorithm>
#include <cmath>

namespace tintwell::platform::softgl {
namespace {

// True when there are no pixels; one unequal channel in any pixel makes four planes.
bool allGrey(const std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        if (rgba[0] != rgba[3] || rgba[1] != rgba[3] || rgba[2] != rgba[3]) return false;
    }
    return true;
}

}  // namespace

Texture::Texture(int width, int height, const std::uint8_t* rgba)
    : width_(width),
      height_(height),
      planeCount_(allGrey(rgba, std::size_t(width) * std::size_t(height)) ? 1 : 4),
      planes_(std::size_t(planeCount_) * std::size_t(width + 2) * std::size_t(height + 2) +
              kReadablePast),
      painted_(std::size_t(height + 2), IndexRange{0, 0}) {
    // A grey texture's one plane is its alpha channel.
    const int firstChannel = 4 - planeCount_;
    for (int plane = 0; plane < planeCount_; ++plane) {
        // Padded rows and columns -1 and height or width copy the nearest edge pixel through the
        // clamps.
        for (int y = -1; y <= height; ++y) {
            const int sourceY = std::clamp(y, 0, height - 1);
            float* row = planes_.data() + rowOffset(plane, y + 1);
            for (int x = -1; x <= width; ++x) {
                const int sourceX = std::clamp(x, 0, width - 1);
                const std::size_t pixel = std::size_t(sourceY) * std::size_t(width) + sourceX;
                row[x + 1] = float(rgba[pixel * 4 + std::size_t(firstChannel + plane)]) / 255.0f;
            }
        }
    }
    for (int y = 0; y < height + 2; ++y) {
        auto painted = [this, y](int x) {
            for (int plane = 0; plane < planeCount_; ++plane) {
                if (planeRow(plane, y)[x] != 0) return true;
            }
            return false;
        };
        int first = 0;
        int end = width + 2;
        while (first < end && !painted(first)) ++first;
        while (end > first && !painted(end - 1)) --end;
        painted_[std::size_t(y)] = {first, end};
    }
}

}  // namespace tintwell::platform::softgl

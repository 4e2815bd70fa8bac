#include "platform/softgl/context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace tintwell::platform::softgl {
namespace {

template <BlendFactor F>
inline float factor(float sourceAlpha) {
    if constexpr (F == BlendFactor::Zero) return 0.0f;
    if constexpr (F == BlendFactor::One) return 1.0f;
    if constexpr (F == BlendFactor::SrcAlpha) return sourceAlpha;
    if constexpr (F == BlendFactor::OneMinusSrcAlpha) return 1.0f - sourceAlpha;
}

// Sprites up to this size keep their pixel bounds well inside int; no brush comes near it, and
// a size that is not a number or is infinite is refused with the rest.
constexpr float kLargestPointSize = float(1 << 24);

}  // namespace

void Context::setDrawableSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    try {
        pixels_.assign(std::size_t(width) * std::size_t(height), Rgba{});
        width_ = width;
        height_ = height;
    } catch (const std::exception&) {
        // Too large to hold: no drawable at all, so nothing is drawn and nothing read back.
        pixels_ = {};
        width_ = 0;
        height_ = 0;
    }
    setProjection(width, height);
    markAllChanged();
}

void Context::clear() {
    std::fill(pixels_.begin(), pixels_.end(), clearColor_);
    markAllChanged();
}

bool Context::swapPixels(std::vector<Rgba>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_.swap(pixels);
    markAllChanged();
    return true;
}

PixelRect Context::takeChangedRect() {
    const PixelRect changed = changed_;
    changed_ = {};
    return changed;
}

void Context::markChanged(const PixelRect& rect) {
    if (rect.empty()) return;
    if (changed_.empty()) {
        changed_ = rect;
        return;
    }
    changed_ = {std::min(changed_.x0, rect.x0), std::min(changed_.y0, rect.y0),
                std::max(changed_.x1, rect.x1), std::max(changed_.y1, rect.y1)};
}

void Context::setBlendFunc(BlendFactor source, BlendFactor destination) {
    source_ = source;
    destination_ = destination;
}

void Context::setProjection(double viewWidth, double viewHeight) {
    scaleX_ = viewWidth > 0 ? width_ / viewWidth : 1;
    scaleY_ = viewHeight > 0 ? height_ / viewHeight : 1;
}

void Context::setPixels(std::vector<Rgba> pixels) {
    if (pixels.size() != pixels_.size()) return;
    pixels_ = std::move(pixels);
    markAllChanged();
}

void Context::drawPoints(const float* vertices, int count) {
    if (!texture_ || count <= 0 || pixels_.empty()) return;
    if (!(pointSize_ > 0 && pointSize_ <= kLargestPointSize)) return;
    switch (source_) {
        case BlendFactor::Zero:
            drawPointsWithSource<BlendFactor::Zero>(vertices, count);
            break;
        case BlendFactor::One:
            drawPointsWithSource<BlendFactor::One>(vertices, count);
            break;
        case BlendFactor::SrcAlpha:
            drawPointsWithSource<BlendFactor::SrcAlpha>(vertices, count);
            break;
        case BlendFactor::OneMinusSrcAlpha:
            drawPointsWithSource<BlendFactor::OneMinusSrcAlpha>(vertices, count);
            break;
    }
}

template <BlendFactor S>
void Context::drawPointsWithSource(const float* vertices, int count) {
    switch (destination_) {
        case BlendFactor::Zero:
            drawPointsBlended<S, BlendFactor::Zero>(vertices, count);
            break;
        case BlendFactor::One:
            drawPointsBlended<S, BlendFactor::One>(vertices, count);
            break;
        case BlendFactor::SrcAlpha:
            drawPointsBlended<S, BlendFactor::SrcAlpha>(vertices, count);
            break;
        case BlendFactor::OneMinusSrcAlpha:
            drawPointsBlended<S, BlendFactor::OneMinusSrcAlpha>(vertices, count);
            break;
    }
}

template <BlendFactor S, BlendFactor D>
void Context::drawPointsBlended(const float* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        stamp<S, D>(*texture_, float(vertices[2 * i] * scaleX_),
                    float(vertices[2 * i + 1] * scaleY_));
    }
}

// A point sprite covers the pixels whose centres lie in the half-open square
// [centre - size/2, centre + size/2) on both axes. Sprite texture coordinates have their
// origin at the upper left, so t grows downward while window y grows upward.
template <BlendFactor S, BlendFactor D>
void Context::stamp(const Texture& texture, float centreX, float centreY) {
    const float size = pointSize_;
    const float half = size * 0.5f;
    const int x0 = std::max(0, int(std::ceil(centreX - half - 0.5f)));
    const int x1 = std::min(width_, int(std::ceil(centreX + half - 0.5f)));
    const int y0 = std::max(0, int(std::ceil(centreY - half - 0.5f)));
    const int y1 = std::min(height_, int(std::ceil(centreY + half - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;
    const float inverse = 1.0f / size;
    columns_.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        columns_[std::size_t(x - x0)] =
            texture.horizontalSpan(0.5f + ((float(x) + 0.5f) - centreX) * inverse);
    }
    const Lanes colour{color_.r, color_.g, color_.b, color_.a};
    // A blend that keeps the destination where the source is zero lets empty texels be
    // skipped without changing a single bit.
    constexpr bool zeroSourceKeepsDestination =
        D == BlendFactor::One || D == BlendFactor::OneMinusSrcAlpha;
    PixelRect changed{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y) {
        const TexelSpan v = texture.verticalSpan(0.5f - ((float(y) + 0.5f) - centreY) * inverse);
        const Lanes* top = texture.row(v.index);
        const Lanes* bottom = texture.row(v.index + 1);
        Rgba* row = pixels_.data() + index(0, y);
        for (int x = x0; x < x1; ++x) {
            const TexelSpan& h = columns_[std::size_t(x - x0)];
            const Lanes texel = Texture::lerp(
                Texture::lerp(top[h.index], top[h.index + 1], h.weight),
                Texture::lerp(bottom[h.index], bottom[h.index + 1], h.weight), v.weight);
            if (zeroSourceKeepsDestination && texel[0] == 0 && texel[1] == 0 && texel[2] == 0 &&
                texel[3] == 0) {
                continue;
            }
            const Lanes source = texel * colour;
            Lanes target;
            std::memcpy(&target, &row[x], sizeof target);
            Lanes blended = source * factor<S>(source[3]) + target * factor<D>(source[3]);
            blended = blended < 0.0f ? Lanes{} : blended;
            blended = blended > 1.0f ? Lanes{1, 1, 1, 1} : blended;
            if (blended[0] == target[0] && blended[1] == target[1] && blended[2] == target[2] &&
                blended[3] == target[3]) {
                continue;
            }
            std::memcpy(&row[x], &blended, sizeof blended);
            changed = {std::min(changed.x0, x), std::min(changed.y0, y),
                       std::max(changed.x1, x + 1), std::max(changed.y1, y + 1)};
        }
    }
    markChanged(changed);
}

}  // namespace tintwell::platform::softgl

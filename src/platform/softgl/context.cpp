#include "platform/softgl/context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace tintwell::platform::softgl {
namespace {

template <BlendFactor F>
inline float factor(float sourceAlpha) {
    if constexpr (F == BlendFactor::Zero) return 0.0f;
    if constexpr (F == BlendFactor::One) return 1.0f;
    if constexpr (F == BlendFactor::SrcAlpha) return sourceAlpha;
    if constexpr (F == BlendFactor::OneMinusSrcAlpha) return 1.0f - sourceAlpha;
}

// Every lane equal by value (so +0 and -0 match).
inline bool sameLanes(const Lanes& a, const Lanes& b) {
#if defined(__SSE2__)
    return _mm_movemask_ps(_mm_cmpeq_ps(a, b)) == 0xF;
#else
    const auto equal = a == b;
    std::uint64_t halves[2];
    std::memcpy(halves, &equal, sizeof halves);
    return (halves[0] & halves[1]) == ~std::uint64_t(0);
#endif
}

// Each lane x < 0 ? 0 : x, then x > 1 ? 1 : x, as a fixed-point buffer clamps.
inline Lanes clampToUnit(Lanes x) {
#if defined(__SSE2__)
    // maxps(a, b) is a > b ? a : b and minps(a, b) a < b ? a : b, so with the constant first
    // both keep x whenever the comparison is false, -0 and NaN included.
    return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), x));
#else
    x = x < 0.0f ? Lanes{} : x;
    return x > 1.0f ? Lanes{1, 1, 1, 1} : x;
#endif
}

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0, 1};

// Blends count pixels of a stamp row: the texel interpolated between the texture rows top
// and bottom, times colour, over target. Answers whether a pixel changed; counts, when
// given, follow the changes.
template <BlendFactor S, BlendFactor D, typename Counts>
bool blendSpan(Rgba* target, const Lanes* top, const Lanes* bottom, float weight,
               const Lanes& colour, int count, Counts* counts) {
    constexpr Lanes clear{0, 0, 0, 0};
    constexpr Lanes black{0, 0, 0, 1};
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const Lanes source = Texture::lerp(top[i], bottom[i], weight) * colour;
        Lanes before;
        std::memcpy(&before, &target[i], sizeof before);
        const Lanes blended =
            clampToUnit(source * factor<S>(source[3]) + before * factor<D>(source[3]));
        if (sameLanes(blended, before)) continue;
        if (counts) {
            counts->notClear += int(sameLanes(before, clear)) - int(sameLanes(blended, clear));
            counts->notBlack += int(sameLanes(before, black)) - int(sameLanes(blended, black));
        }
        std::memcpy(static_cast<void*>(&target[i]), &blended, sizeof blended);
        changed = true;
    }
    return changed;
}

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
    tileColumns_ = (width_ + kTileSize - 1) / kTileSize;
    const std::size_t tiles = std::size_t(tileColumns_) * ((height_ + kTileSize - 1) / kTileSize);
    changedTiles_.assign(tiles, 0);
    counts_.resize(tiles);
    setProjection(width, height);
    clearTo(kClear);
}

void Context::clear() { clearTo(clearColor_); }

void Context::clearTo(Rgba color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    for (std::size_t tile = 0; tile < counts_.size(); ++tile) {
        const PixelRect rect = tileRect(int(tile));
        const int pixels = (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
        counts_[tile] = TileCounts{color == kClear ? 0 : pixels, color == kBlack ? 0 : pixels};
    }
    markAllChanged();
}

PixelRect Context::tileRect(int tile) const {
    const int x0 = tile % tileColumns_ * kTileSize;
    const int y0 = tile / tileColumns_ * kTileSize;
    return {x0, y0, std::min(x0 + kTileSize, width_), std::min(y0 + kTileSize, height_)};
}

void Context::readTile(int tile, Rgba* out) const {
    const PixelRect rect = tileRect(tile);
    for (int y = rect.y0; y < rect.y1; ++y, out += rect.x1 - rect.x0) {
        std::copy_n(&pixels_[index(rect.x0, y)], rect.x1 - rect.x0, out);
    }
}

void Context::writeTile(int tile, const Rgba* pixels) {
    const PixelRect rect = tileRect(tile);
    for (int y = rect.y0; y < rect.y1; ++y, pixels += rect.x1 - rect.x0) {
        std::copy_n(pixels, rect.x1 - rect.x0, &pixels_[index(rect.x0, y)]);
    }
    markChanged(std::size_t(tile));
}

void Context::clearTile(int tile) {
    const PixelRect rect = tileRect(tile);
    for (int y = rect.y0; y < rect.y1; ++y) {
        std::fill_n(&pixels_[index(rect.x0, y)], rect.x1 - rect.x0, kClear);
    }
    changedTiles_[std::size_t(tile)] = 1;
    counts_[std::size_t(tile)] = TileCounts{0, (rect.x1 - rect.x0) * (rect.y1 - rect.y0)};
}

Context::TileFill Context::tileFill(int tile) const {
    const TileCounts& tileCounts = counts(std::size_t(tile));
    if (tileCounts.notClear == 0) return TileFill::Clear;
    return tileCounts.notBlack == 0 ? TileFill::Black : TileFill::Mixed;
}

const Context::TileCounts& Context::counts(std::size_t tile) const {
    std::optional<TileCounts>& known = counts_[tile];
    if (!known) {
        const PixelRect rect = tileRect(int(tile));
        known = TileCounts{};
        for (int y = rect.y0; y < rect.y1; ++y) {
            for (int x = rect.x0; x < rect.x1; ++x) {
                const Rgba& p = pixels_[index(x, y)];
                known->notClear += p == kClear ? 0 : 1;
                known->notBlack += p == kBlack ? 0 : 1;
            }
        }
    }
    return *known;
}

void Context::markChanged(std::size_t tile) {
    changedTiles_[tile] = 1;
    counts_[tile].reset();
}

std::vector<int> Context::takeChangedTiles() {
    std::vector<int> changed;
    for (std::size_t tile = 0; tile < changedTiles_.size(); ++tile) {
        if (changedTiles_[tile]) changed.push_back(int(tile));
    }
    std::fill(changedTiles_.begin(), changedTiles_.end(), 0);
    return changed;
}

void Context::markAllChanged() { std::fill(changedTiles_.begin(), changedTiles_.end(), 1); }

void Context::setBlendFunc(BlendFactor source, BlendFactor destination) {
    source_ = source;
    destination_ = destination;
}

void Context::setProjection(double viewWidth, double viewHeight) {
    scaleX_ = viewWidth > 0 ? width_ / viewWidth : 1;
    scaleY_ = viewHeight > 0 ? height_ / viewHeight : 1;
}

void Context::drawPoints(const float* vertices, int count) {
    if (!texture_ || count <= 0 || pixels_.empty() || !(pointSize_ > 0)) return;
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
    const Rgba c = color_;
    Unchanged unchanged = Unchanged::None;
    if (std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a)) {
        // Erasing: destination x (1 - alpha), so zero stays zero.
        if (S == BlendFactor::Zero && D == BlendFactor::OneMinusSrcAlpha) {
            unchanged = Unchanged::Clear;
        }
        // Black over opaque black gives alpha + (1 - alpha), which rounds to 1 or above (and
        // is clamped to 1) for every float alpha from 0 to 1.001, as an exhaustive check shows.
        if (S == BlendFactor::One && D == BlendFactor::OneMinusSrcAlpha && c.r == 0 && c.g == 0 &&
            c.b == 0 && c.a >= 0 && c.a <= 1) {
            unchanged = Unchanged::Black;
        }
    }
    for (int i = 0; i < count; ++i) {
        stamp<S, D>(*texture_, float(vertices[2 * i] * scaleX_),
                    float(vertices[2 * i + 1] * scaleY_), unchanged);
    }
}

bool Context::keeps(Unchanged unchanged, std::size_t tile) const {
    switch (unchanged) {
        case Unchanged::None:
            return false;
        case Unchanged::Clear:
            return counts(tile).notClear == 0;
        case Unchanged::Black:
            return counts(tile).notBlack == 0;
    }
    return false;
}

bool Context::keepsAllTiles(Unchanged unchanged, const PixelRect& rect) const {
    for (int row = rect.y0 / kTileSize; row <= (rect.y1 - 1) / kTileSize; ++row) {
        for (int column = rect.x0 / kTileSize; column <= (rect.x1 - 1) / kTileSize; ++column) {
            if (!keeps(unchanged, std::size_t(row) * std::size_t(tileColumns_) + column)) {
                return false;
            }
        }
    }
    return true;
}

IndexRange Context::paintedColumns(const Texture& texture, int textureRow) const {
    const IndexRange painted = texture.paintedTexels(textureRow);
    if (painted.first >= painted.end) return {};
    return {firstColumnFrom_[std::size_t(std::max(painted.first - 1, 0))],
            firstColumnFrom_[std::size_t(painted.end)]};
}

void Context::spanColumns(const Texture& texture, int x0, int x1, float centreX, float inverse) {
    columns_.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        columns_[std::size_t(x - x0)] =
            texture.horizontalSpan(0.5f + ((float(x) + 0.5f) - centreX) * inverse);
    }
    // Texel indices never decrease from one column to the next.
    firstColumnFrom_.resize(std::size_t(texture.width()) + 3);
    int column = 0;
    for (int texel = 0; texel < int(firstColumnFrom_.size()); ++texel) {
        while (column < x1 - x0 && columns_[std::size_t(column)].index < texel) ++column;
        firstColumnFrom_[std::size_t(texel)] = column;
    }
}

void Context::sampleRow(const Texture& texture, int textureRow, SampledRow& row) const {
    const Lanes* texels = texture.row(textureRow);
    const IndexRange painted = paintedColumns(texture, textureRow);
    row.textureRow = textureRow;
    row.texels.resize(columns_.size());
    std::fill_n(row.texels.begin(), painted.first, Lanes{});
    std::fill(row.texels.begin() + std::max(painted.first, painted.end), row.texels.end(), Lanes{});
    for (int i = painted.first; i < painted.end; ++i) {
        const TexelSpan& h = columns_[std::size_t(i)];
        row.texels[std::size_t(i)] = Texture::lerp(texels[h.index], texels[h.index + 1], h.weight);
    }
}

void Context::sampleRows(const Texture& texture, int textureRow) {
    if (bottom_.textureRow != textureRow + 1) {
        // Stamp rows run downward over the texture: the top row of one becomes the bottom
        // row of the next.
        if (top_.textureRow == textureRow + 1) {
            std::swap(top_, bottom_);
        } else {
            sampleRow(texture, textureRow + 1, bottom_);
        }
    }
    if (top_.textureRow != textureRow) sampleRow(texture, textureRow, top_);
}

// A point sprite covers the pixels whose centres lie in the half-open square
// [centre - size/2, centre + size/2) on both axes. Sprite texture coordinates have their
// origin at the upper left, so t grows downward while window y grows upward.
template <BlendFactor S, BlendFactor D>
void Context::stamp(const Texture& texture, float centreX, float centreY, Unchanged unchanged) {
    const float size = pointSize_;
    const float half = size * 0.5f;
    const int x0 = std::max(0, int(std::ceil(centreX - half - 0.5f)));
    const int x1 = std::min(width_, int(std::ceil(centreX + half - 0.5f)));
    const int y0 = std::max(0, int(std::ceil(centreY - half - 0.5f)));
    const int y1 = std::min(height_, int(std::ceil(centreY + half - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;
    if (unchanged != Unchanged::None && keepsAllTiles(unchanged, {x0, y0, x1, y1})) return;
    const float inverse = 1.0f / size;
    const int columns = x1 - x0;
    spanColumns(texture, x0, x1, centreX, inverse);
    top_.textureRow = -1;
    bottom_.textureRow = -1;
    const Lanes colour{color_.r, color_.g, color_.b, color_.a};
    // A blend that keeps the destination where the source is zero lets transparent texels be
    // skipped without changing a single bit.
    constexpr bool zeroSourceKeepsDestination =
        D == BlendFactor::One || D == BlendFactor::OneMinusSrcAlpha;
    for (int y = y0; y < y1; ++y) {
        const TexelSpan v = texture.verticalSpan(0.5f - ((float(y) + 0.5f) - centreY) * inverse);
        IndexRange painted{0, columns};
        if (zeroSourceKeepsDestination) {
            const IndexRange top = paintedColumns(texture, v.index);
            const IndexRange bottom = paintedColumns(texture, v.index + 1);
            painted = top.first >= top.end         ? bottom
                      : bottom.first >= bottom.end ? top
                                                   : IndexRange{std::min(top.first, bottom.first),
                                                                std::max(top.end, bottom.end)};
        }
        const std::size_t tileRow = std::size_t(y / kTileSize) * std::size_t(tileColumns_);
        Rgba* row = pixels_.data() + index(x0, y);
        // Tile by tile: only the rows of the texture are shared.
        for (int first = painted.first; first < painted.end;) {
            const int tileColumn = (x0 + first) / kTileSize;
            const int end = std::min(painted.end, (tileColumn + 1) * kTileSize - x0);
            const std::size_t tile = tileRow + std::size_t(tileColumn);
            if (keeps(unchanged, tile)) {
                first = end;
                continue;
            }
            sampleRows(texture, v.index);
            const Lanes* top = top_.texels.data() + first;
            const Lanes* bottom = bottom_.texels.data() + first;
            if (unchanged == Unchanged::None) {
                // Counting would cost these blends about as much again: the tile is counted
                // when a stamp that may skip it comes.
                if (blendSpan<S, D, TileCounts>(row + first, top, bottom, v.weight, colour,
                                                end - first, nullptr)) {
                    markChanged(tile);
                }
            } else if (blendSpan<S, D>(row + first, top, bottom, v.weight, colour, end - first,
                                       &*counts_[tile])) {
                changedTiles_[tile] = 1;
            }
            first = end;
        }
    }
}

}  // namespace tintwell::platform::softgl

#include "platform/softgl/context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include <opencv2/core.hpp>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace tintwell::platform::softgl {
namespace {

// value x the blend factor F of each lane, from the source alpha of each lane. Results are
// left in place: a function answering two pixels' lanes would pass them differently with and
// without AVX.
template <BlendFactor F, typename V>
inline void applyFactor(V& value, const V& sourceAlpha) {
    if constexpr (F == BlendFactor::Zero) value *= V{};
    if constexpr (F == BlendFactor::One) value *= V{} + 1.0f;
    if constexpr (F == BlendFactor::SrcAlpha) value *= sourceAlpha;
    if constexpr (F == BlendFactor::OneMinusSrcAlpha) value *= 1.0f - sourceAlpha;
}

// destination := source x S + destination x D, before the clamp.
template <BlendFactor S, BlendFactor D, typename V>
inline void blendInto(const V& source, const V& sourceAlpha, V& destination) {
    V weighted = source;
    applyFactor<S>(weighted, sourceAlpha);
    applyFactor<D>(destination, sourceAlpha);
    destination = weighted + destination;
}

typedef std::int32_t Mask __attribute__((vector_size(16)));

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

// Queued points beyond which queuing draws them, so the queue stays small.
constexpr std::size_t kMaxQueuedPoints = std::size_t(1) << 16;
// The same for the entries of the queued stamps' column table (a few MB).
constexpr std::size_t kMaxQueuedColumns = std::size_t(1) << 19;
// Pixels covered by the queued stamps from which bands are drawn on the pool: below it
// waking the other core costs more than it saves.
constexpr double kParallelWork = 1 << 20;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0, 1};

// One pixel of a stamp row: answers the pixel before and the clamped blend.
template <BlendFactor S, BlendFactor D>
inline void blendPixel(const Rgba& target, const Lanes& top, const Lanes& bottom, float weight,
                       const Lanes& colour, Lanes& before, Lanes& blended) {
    const Lanes source = Texture::lerp(top, bottom, weight) * colour;
    std::memcpy(&before, &target, sizeof before);
    blended = before;
    blendInto<S, D>(source, __builtin_shuffle(source, Mask{3, 3, 3, 3}), blended);
    blended = clampToUnit(blended);
}

// Blends count pixels of a stamp row: the texel interpolated between the texture rows top
// and bottom, times colour, over target, updating the tile's counts. Answers whether a pixel
// changed.
template <BlendFactor S, BlendFactor D, typename Counts>
bool blendCounting(Rgba* target, const Lanes* top, const Lanes* bottom, float weight,
                   const Lanes& colour, int count, Counts& counts) {
    constexpr Lanes clear{0, 0, 0, 0};
    constexpr Lanes black{0, 0, 0, 1};
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        Lanes before;
        Lanes blended;
        blendPixel<S, D>(target[i], top[i], bottom[i], weight, colour, before, blended);
        if (sameLanes(blended, before)) continue;
        counts.notClear += int(sameLanes(before, clear)) - int(sameLanes(blended, clear));
        counts.notBlack += int(sameLanes(before, black)) - int(sameLanes(blended, black));
        std::memcpy(static_cast<void*>(&target[i]), &blended, sizeof blended);
        changed = true;
    }
    return changed;
}

// Blends count pixels of a stamp row one at a time, as blendPairs does without AVX2: the
// counted blend, its counts left unused.
template <BlendFactor S, BlendFactor D>
bool blendPixels(Rgba* target, const Lanes* top, const Lanes* bottom, float weight,
                 const Lanes& colour, int count) {
    struct {
        int notClear = 0;
        int notBlack = 0;
    } unused;
    return blendCounting<S, D>(target, top, bottom, weight, colour, count, unused);
}

#if defined(__x86_64__)
// Two pixels' lanes.
typedef float Pair __attribute__((vector_size(32)));
typedef std::int32_t PairMask __attribute__((vector_size(32)));

// The same blend without counts, two pixels at a time and without branches. The blend is
// stored even where it equals the pixel by value: it may then differ only in the sign of a
// zero, which nothing reads (every later blend, count, comparison and flattening works by
// value), so the tile need not count as changed. AVX2 carries no FMA, so every product is
// rounded before its sum as in the one-pixel blend. The clamp is clampToUnit's min and max:
// written as comparisons it compiles to a compare and a blend per bound.
template <BlendFactor S, BlendFactor D>
[[gnu::target("avx2")]] bool blendPairs(Rgba* target, const Lanes* top, const Lanes* bottom,
                                        float weight, const Lanes& colour, int count) {
    const Pair colours{colour[0], colour[1], colour[2], colour[3],
                       colour[0], colour[1], colour[2], colour[3]};
    PairMask changed{};
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        Pair upper;
        Pair lower;
        Pair before;
        std::memcpy(&upper, top + i, sizeof upper);
        std::memcpy(&lower, bottom + i, sizeof lower);
        std::memcpy(&before, target + i, sizeof before);
        const Pair source = (upper + (lower - upper) * weight) * colours;
        const Pair alpha = __builtin_shuffle(source, PairMask{3, 3, 3, 3, 7, 7, 7, 7});
        Pair blended = before;
        blendInto<S, D>(source, alpha, blended);
        blended = _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_max_ps(_mm256_setzero_ps(), blended));
        std::memcpy(static_cast<void*>(target + i), &blended, sizeof blended);
        changed |= blended != before;
    }
    bool anyChanged = false;
    for (int lane = 0; lane < 8; ++lane) anyChanged = anyChanged || changed[lane] != 0;
    if (i < count && blendPixels<S, D>(target + i, top + i, bottom + i, weight, colour, 1)) {
        anyChanged = true;
    }
    return anyChanged;
}
#endif

// Blends count pixels of a stamp row without counts; answers whether a pixel changed.
template <BlendFactor S, BlendFactor D>
bool blendRow(Rgba* target, const Lanes* top, const Lanes* bottom, float weight,
              const Lanes& colour, int count) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        return blendPairs<S, D>(target, top, bottom, weight, colour, count);
    }
#endif
    return blendPixels<S, D>(target, top, bottom, weight, colour, count);
}

// Sprites up to this size keep their pixel bounds well inside int; no brush comes near it, and
// a size that is not a number or is infinite is refused with the rest.
constexpr float kLargestPointSize = float(1 << 24);

}  // namespace

void Context::setDrawableSize(int width, int height) {
    finish();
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
    counts_.assign(tiles, std::nullopt);
    setProjection(width, height);
    clearTo(kClear);
}

void Context::clear() {
    finish();
    clearTo(clearColor_);
}

// Tiles known to hold only the colour already are not written: a canvas cleared after every
// few stamps (the editing screen's) then costs the tiles those stamps touched.
void Context::clearTo(Rgba color) {
    for (std::size_t tile = 0; tile < counts_.size(); ++tile) {
        const PixelRect rect = tileRect(int(tile));
        const int pixels = (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
        const std::optional<TileCounts>& known = counts_[tile];
        const bool holdsColor = known && ((color == kClear && known->notClear == 0) ||
                                          (color == kBlack && known->notBlack == 0));
        if (!holdsColor) {
            for (int y = rect.y0; y < rect.y1; ++y) {
                std::fill_n(&pixels_[index(rect.x0, y)], rect.x1 - rect.x0, color);
            }
        }
        counts_[tile] = TileCounts{color == kClear ? 0 : pixels, color == kBlack ? 0 : pixels};
    }
    markAllChanged();
}

PixelRect Context::tileRect(int tile) const {
    const int x0 = tile % tileColumns_ * kTileSize;
    const int y0 = tile / tileColumns_ * kTileSize;
    return {x0, y0, std::min(x0 + kTileSize, width_), std::min(y0 + kTileSize, height_)};
}

Context::TileFill Context::readTile(int tile, Rgba* out) const {
    std::optional<TileCounts>& known = counts_[std::size_t(tile)];
    if (known && tileFill(*known) != TileFill::Mixed) return tileFill(*known);
    const PixelRect rect = tileRect(tile);
    const int width = rect.x1 - rect.x0;
    const int pixels = width * (rect.y1 - rect.y0);
    for (int y = rect.y0; y < rect.y1; ++y) {
        std::copy_n(&pixels_[index(rect.x0, y)], width, out + (y - rect.y0) * width);
    }
    if (known) return TileFill::Mixed;
    // The copy, still in the cache, is looked at only until it shows a pixel of each kind;
    // a mixed tile's counts stay unknown until a stamp that skips tiles asks for them.
    constexpr Lanes clear{0, 0, 0, 0};
    constexpr Lanes black{0, 0, 0, 1};
    bool allClear = true;
    bool allBlack = true;
    for (int i = 0; i < pixels && (allClear || allBlack); ++i) {
        Lanes p;
        std::memcpy(&p, out + i, sizeof p);
        allClear = allClear && sameLanes(p, clear);
        allBlack = allBlack && sameLanes(p, black);
    }
    if (allClear) known = TileCounts{0, pixels};
    if (allBlack) known = TileCounts{pixels, 0};
    return known ? tileFill(*known) : TileFill::Mixed;
}

void Context::writeTile(int tile, const Rgba* pixels) {
    finish();
    const PixelRect rect = tileRect(tile);
    for (int y = rect.y0; y < rect.y1; ++y, pixels += rect.x1 - rect.x0) {
        std::copy_n(pixels, rect.x1 - rect.x0, &pixels_[index(rect.x0, y)]);
    }
    markChanged(std::size_t(tile));
}

void Context::clearTile(int tile) {
    finish();
    const PixelRect rect = tileRect(tile);
    for (int y = rect.y0; y < rect.y1; ++y) {
        std::fill_n(&pixels_[index(rect.x0, y)], rect.x1 - rect.x0, kClear);
    }
    changedTiles_[std::size_t(tile)] = 1;
    counts_[std::size_t(tile)] = TileCounts{0, (rect.x1 - rect.x0) * (rect.y1 - rect.y0)};
}

Context::TileFill Context::tileFill(const TileCounts& tileCounts) {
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
    finish();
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
    queuePoints(vertices, count);
    finish();
}

Context::Unchanged Context::unchangedBy(BlendFactor source, BlendFactor destination, Rgba c) {
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        return Unchanged::None;
    }
    // Erasing: destination x (1 - alpha), so zero stays zero.
    if (source == BlendFactor::Zero && destination == BlendFactor::OneMinusSrcAlpha) {
        return Unchanged::Clear;
    }
    // Black over opaque black gives alpha + (1 - alpha), which rounds to 1 or above (and is
    // clamped to 1) for every float alpha from 0 to 1.001, as an exhaustive check shows.
    if (source == BlendFactor::One && destination == BlendFactor::OneMinusSrcAlpha && c.r == 0 &&
        c.g == 0 && c.b == 0 && c.a >= 0 && c.a <= 1) {
        return Unchanged::Black;
    }
    return Unchanged::None;
}

void Context::queuePoints(const float* vertices, int count) {
    if (!texture_ || count <= 0 || pixels_.empty()) return;
    if (!(pointSize_ > 0 && pointSize_ <= kLargestPointSize)) return;
    const std::size_t first = centres_.size();
    for (int i = 0; i < count; ++i) {
        centres_.push_back(
            {float(vertices[2 * i] * scaleX_), float(vertices[2 * i + 1] * scaleY_)});
    }
    queued_.push_back({texture_, Lanes{color_.r, color_.g, color_.b, color_.a}, source_,
                       destination_, pointSize_, unchangedBy(source_, destination_, color_), first,
                       centres_.size()});
    const float columns = std::min(pointSize_ + 2, float(width_));
    queuedColumns_ +=
        std::size_t(count) * (std::size_t(columns) + std::size_t(texture_->width()) + 3);
    if (centres_.size() >= kMaxQueuedPoints || queuedColumns_ >= kMaxQueuedColumns) finish();
}

void Context::finish() {
    if (queued_.empty()) return;
    const int bands = (height_ + kTileSize - 1) / kTileSize;
    double work = 0;
    stampColumns_.clear();
    for (const QueuedDraw& draw : queued_) {
        work += double(draw.end - draw.first) * draw.pointSize * draw.pointSize;
        const float inverse = 1.0f / draw.pointSize;
        for (std::size_t i = draw.first; i < draw.end; ++i) {
            const PixelRect rect = stampRect(centres_[i], draw.pointSize);
            stampColumns_.add(*draw.texture, rect.x0, rect.empty() ? rect.x0 : rect.x1,
                              centres_[i].x, inverse);
        }
    }
    if (work >= kParallelWork && bands > 1) {
        cv::parallel_for_(cv::Range(0, bands), [this](const cv::Range& range) {
            StampSampler sampler;
            for (int band = range.start; band < range.end; ++band) drawBand(band, sampler);
        });
    } else {
        for (int band = 0; band < bands; ++band) drawBand(band, sampler_);
    }
    queued_.clear();
    centres_.clear();
    queuedColumns_ = 0;
}

void Context::drawBand(int band, StampSampler& sampler) {
    const int y0 = band * kTileSize;
    const int y1 = std::min(y0 + kTileSize, height_);
    for (const QueuedDraw& draw : queued_) {
        switch (draw.source) {
            case BlendFactor::Zero:
                drawBandWithSource<BlendFactor::Zero>(draw, y0, y1, sampler);
                break;
            case BlendFactor::One:
                drawBandWithSource<BlendFactor::One>(draw, y0, y1, sampler);
                break;
            case BlendFactor::SrcAlpha:
                drawBandWithSource<BlendFactor::SrcAlpha>(draw, y0, y1, sampler);
                break;
            case BlendFactor::OneMinusSrcAlpha:
                drawBandWithSource<BlendFactor::OneMinusSrcAlpha>(draw, y0, y1, sampler);
                break;
        }
    }
}

template <BlendFactor S>
void Context::drawBandWithSource(const QueuedDraw& draw, int y0, int y1, StampSampler& sampler) {
    switch (draw.destination) {
        case BlendFactor::Zero:
            drawBandBlended<S, BlendFactor::Zero>(draw, y0, y1, sampler);
            break;
        case BlendFactor::One:
            drawBandBlended<S, BlendFactor::One>(draw, y0, y1, sampler);
            break;
        case BlendFactor::SrcAlpha:
            drawBandBlended<S, BlendFactor::SrcAlpha>(draw, y0, y1, sampler);
            break;
        case BlendFactor::OneMinusSrcAlpha:
            drawBandBlended<S, BlendFactor::OneMinusSrcAlpha>(draw, y0, y1, sampler);
            break;
    }
}

template <BlendFactor S, BlendFactor D>
void Context::drawBandBlended(const QueuedDraw& draw, int y0, int y1, StampSampler& sampler) {
    for (std::size_t i = draw.first; i < draw.end; ++i) {
        stampRows<S, D>(draw, i, y0, y1, sampler);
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

// A point sprite covers the pixels whose centres lie in the half-open square
// [centre - size/2, centre + size/2) on both axes. Sprite texture coordinates have their
// origin at the upper left, so t grows downward while window y grows upward.
PixelRect Context::stampRect(Centre centre, float size) const {
    const float half = size * 0.5f;
    return {std::max(0, int(std::ceil(centre.x - half - 0.5f))),
            std::max(0, int(std::ceil(centre.y - half - 0.5f))),
            std::min(width_, int(std::ceil(centre.x + half - 0.5f))),
            std::min(height_, int(std::ceil(centre.y + half - 0.5f)))};
}

template <BlendFactor S, BlendFactor D>
void Context::stampRows(const QueuedDraw& draw, std::size_t stamp, int rowBegin, int rowEnd,
                        StampSampler& sampler) {
    const Centre centre = centres_[stamp];
    const float size = draw.pointSize;
    const PixelRect rect = stampRect(centre, size);
    const int y0 = std::max(rowBegin, rect.y0);
    const int y1 = std::min(rowEnd, rect.y1);
    if (y0 >= y1) return;
    const int x0 = rect.x0;
    const int x1 = rect.x1;
    if (x0 >= x1) return;
    // The band's rows hold one row of tiles.
    const std::size_t tileRow = std::size_t(rowBegin / kTileSize) * std::size_t(tileColumns_);
    const int firstTile = x0 / kTileSize;
    const int endTile = (x1 - 1) / kTileSize + 1;
    bool allKept = true;
    for (int tile = firstTile; tile < endTile && allKept; ++tile) {
        allKept = keeps(draw.unchanged, tileRow + std::size_t(tile));
    }
    if (allKept) return;
    const float inverse = 1.0f / size;
    const Texture& texture = *draw.texture;
    sampler.begin(texture, stampColumns_[stamp]);
    // A blend that keeps the destination where the source is zero lets transparent texels be
    // skipped without changing a single bit.
    constexpr bool zeroSourceKeepsDestination =
        D == BlendFactor::One || D == BlendFactor::OneMinusSrcAlpha;
    for (int y = y0; y < y1; ++y) {
        const TexelSpan v = texture.verticalSpan(0.5f - ((float(y) + 0.5f) - centre.y) * inverse);
        const IndexRange painted =
            zeroSourceKeepsDestination ? sampler.paintedColumns(v.index) : IndexRange{0, x1 - x0};
        Rgba* row = pixels_.data() + index(x0, y);
        // Tile by tile: only the rows of the texture are shared.
        for (int first = painted.first; first < painted.end;) {
            const int tileColumn = (x0 + first) / kTileSize;
            const int end = std::min(painted.end, (tileColumn + 1) * kTileSize - x0);
            const std::size_t tile = tileRow + std::size_t(tileColumn);
            if (keeps(draw.unchanged, tile)) {
                first = end;
                continue;
            }
            sampler.sampleRows(v.index);
            const Lanes* top = sampler.top() + first;
            const Lanes* bottom = sampler.bottom() + first;
            if (draw.unchanged == Unchanged::None) {
                // Counting would cost these blends about as much again: the tile is counted
                // when a stamp that may skip it comes.
                if (blendRow<S, D>(row + first, top, bottom, v.weight, draw.colour, end - first)) {
                    markChanged(tile);
                }
            } else if (blendCounting<S, D>(row + first, top, bottom, v.weight, draw.colour,
                                           end - first, *counts_[tile])) {
                changedTiles_[tile] = 1;
            }
            first = end;
        }
    }
}

}  // namespace tintwell::platform::softgl

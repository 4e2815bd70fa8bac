#include "platform/softgl/context.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>

#include <opencv2/core.hpp>

namespace tintwell::platform::softgl {
namespace {

// Queued points beyond which queuing draws them, so the queue stays small.
constexpr std::size_t kMaxQueuedPoints = std::size_t(1) << 16;
// The same for the entries of the queued stamps' column table (a few MB).
constexpr std::size_t kMaxQueuedColumns = std::size_t(1) << 19;
// Pixels covered by the queued stamps from which bands are drawn on the pool: below it
// waking the other core costs more than it saves.
constexpr double kParallelWork = 1 << 18;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0, 1};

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
    const std::size_t tiles = std::size_t(tileColumns_) * std::size_t(bandCount());
    changedTiles_.assign(tiles, 0);
    // Every pixel was just made transparent black: written once, not cleared again.
    counts_.resize(tiles);
    for (std::size_t tile = 0; tile < tiles; ++tile) {
        counts_[tile] = TileCounts{0, tileRect(int(tile)).area()};
    }
    markAllChanged();
    setProjection(width, height);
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
        const int pixels = rect.area();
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
    const int pixels = rect.area();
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
    changedTiles_[std::size_t(tile)] = kAllRecords;
    counts_[std::size_t(tile)] = TileCounts{0, rect.area()};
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
    changedTiles_[tile] = kAllRecords;
    counts_[tile].reset();
}

std::vector<int> Context::takeChangedTiles() {
    finish();
    std::vector<int> changed;
    for (std::size_t tile = 0; tile < changedTiles_.size(); ++tile) {
        if (changedTiles_[tile] & kTakenAll) changed.push_back(int(tile));
        changedTiles_[tile] &= std::uint8_t(~kTakenAll);
    }
    return changed;
}

bool Context::takeTileChange(int tile) {
    std::uint8_t& records = changedTiles_[std::size_t(tile)];
    const bool changed = (records & kTakenOne) != 0;
    records &= std::uint8_t(~kTakenOne);
    return changed;
}

void Context::markAllChanged() {
    std::fill(changedTiles_.begin(), changedTiles_.end(), kAllRecords);
}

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
    const Lanes colour{color_.r, color_.g, color_.b, color_.a};
    const Unchanged unchanged = unchangedBy(source_, destination_, color_);
    const QueuedDraw draw{texture_,   colour,    source_, destination_,
                          pointSize_, unchanged, first,   centres_.size()};
    // Consecutive draws of one state (the segments of a stroke) make one run of stamps, unless
    // a read-back comes between them.
    const bool readBackLast = !readBacks_.empty() && readBacks_.back().afterDraws == queued_.size();
    if (!queued_.empty() && !readBackLast && queued_.back().sameState(draw)) {
        queued_.back().end = draw.end;
    } else {
        queued_.push_back(draw);
    }
    const float columns = std::min(pointSize_ + 2, float(width_));
    queuedColumns_ +=
        std::size_t(count) * (std::size_t(columns) + std::size_t(texture_->width()) + 3);
    if (centres_.size() >= kMaxQueuedPoints || queuedColumns_ >= kMaxQueuedColumns) finish();
}

void Context::queueReadBack(std::function<void(int band)> readBand) {
    readBacks_.push_back({queued_.size(), std::move(readBand)});
}

void Context::finish() {
    if (queued_.empty() && readBacks_.empty()) return;
    // Whatever a draw or a read-back throws, the queue is done with.
    struct Emptied {
        Context& gl;
        ~Emptied() {
            gl.queued_.clear();
            gl.readBacks_.clear();
            gl.centres_.clear();
            gl.queuedColumns_ = 0;
        }
    } emptied{*this};
    const int bands = bandCount();
    double work = 0;
    stampColumns_.clear();
    stampRects_.resize(centres_.size());
    for (const QueuedDraw& draw : queued_) {
        work += double(draw.end - draw.first) * draw.pointSize * draw.pointSize;
        const float inverse = 1.0f / draw.pointSize;
        for (std::size_t i = draw.first; i < draw.end; ++i) {
            const PixelRect rect = stampRect(centres_[i], draw.pointSize);
            stampRects_[i] = rect;
            stampColumns_.add(*draw.texture, rect.x0, rect.empty() ? rect.x0 : rect.x1,
                              centres_[i].x, inverse);
        }
    }
    // Read-backs take a few microseconds a tile: worth both cores at any amount of stamping.
    if ((work >= kParallelWork || !readBacks_.empty()) && bands > 1) {
        cv::parallel_for_(cv::Range(0, bands), [this](const cv::Range& range) {
            StampSlots slots;
            for (int band = range.start; band < range.end; ++band) drawBand(band, slots);
        });
    } else {
        for (int band = 0; band < bands; ++band) drawBand(band, slots_);
    }
}

bool Context::QueuedDraw::sameState(const QueuedDraw& other) const {
    return texture == other.texture && std::memcmp(&colour, &other.colour, sizeof colour) == 0 &&
           source == other.source && destination == other.destination &&
           pointSize == other.pointSize && unchanged == other.unchanged;
}

void Context::drawBand(int band, StampSlots& slots) {
    const int y0 = band * kTileSize;
    const int y1 = std::min(y0 + kTileSize, height_);
    auto readBack = readBacks_.begin();
    for (std::size_t drawn = 0; drawn <= queued_.size(); ++drawn) {
        for (; readBack != readBacks_.end() && readBack->afterDraws == drawn; ++readBack) {
            readBack->readBand(band);
        }
        if (drawn < queued_.size()) drawInBand(queued_[drawn], y0, y1, slots);
    }
}

void Context::drawInBand(const QueuedDraw& draw, int y0, int y1, StampSlots& slots) {
    switch (draw.source) {
        case BlendFactor::Zero:
            drawBandWithSource<BlendFactor::Zero>(draw, y0, y1, slots);
            break;
        case BlendFactor::One:
            drawBandWithSource<BlendFactor::One>(draw, y0, y1, slots);
            break;
        case BlendFactor::SrcAlpha:
            drawBandWithSource<BlendFactor::SrcAlpha>(draw, y0, y1, slots);
            break;
        case BlendFactor::OneMinusSrcAlpha:
            drawBandWithSource<BlendFactor::OneMinusSrcAlpha>(draw, y0, y1, slots);
            break;
    }
}

template <BlendFactor S>
void Context::drawBandWithSource(const QueuedDraw& draw, int y0, int y1, StampSlots& slots) {
    switch (draw.destination) {
        case BlendFactor::Zero:
            drawBandBlended<S, BlendFactor::Zero>(draw, y0, y1, slots);
            break;
        case BlendFactor::One:
            drawBandBlended<S, BlendFactor::One>(draw, y0, y1, slots);
            break;
        case BlendFactor::SrcAlpha:
            drawBandBlended<S, BlendFactor::SrcAlpha>(draw, y0, y1, slots);
            break;
        case BlendFactor::OneMinusSrcAlpha:
            drawBandBlended<S, BlendFactor::OneMinusSrcAlpha>(draw, y0, y1, slots);
            break;
    }
}

// A few stamps at a time, row by row: nearby stamps of a stroke cover nearly the same pixels,
// so a row stays in the cache from one stamp to the next. Each pixel still takes the stamps in
// their order. Which stamps of a group can skip the band is decided before any of them draws:
// stamps of one state leave a tile holding only the value they cannot change as it is, so
// none of them can change what that decision saw.
template <BlendFactor S, BlendFactor D>
void Context::drawBandBlended(const QueuedDraw& draw, int y0, int y1, StampSlots& slots) {
    for (std::size_t group = draw.first; group < draw.end; group += kStampGroup) {
        std::array<StampInBand, kStampGroup> stamps;
        std::size_t count = 0;
        int rowBegin = y1;
        int rowEnd = y0;
        for (std::size_t stamp = group; stamp < std::min(draw.end, group + kStampGroup); ++stamp) {
            const std::optional<StampInBand> inBand = stampInBand(draw, stamp, y0, y1);
            if (!inBand) continue;
            slots.samplers[count].begin(*draw.texture, stampColumns_[stamp]);
            // Found for all the rows at once, the rows' spans do not wait on one another.
            for (int y = inBand->rows.y0; y < inBand->rows.y1; ++y) {
                slots.spans[count][std::size_t(y - inBand->rows.y0)] =
                    stampRowSpan<D>(draw, *inBand, y, slots.samplers[count]);
            }
            stamps[count++] = *inBand;
            rowBegin = std::min(rowBegin, inBand->rows.y0);
            rowEnd = std::max(rowEnd, inBand->rows.y1);
        }
        const std::span<const StampInBand> inBand(stamps.data(), count);
        for (int y = rowBegin; y < rowEnd; ++y) {
            if (draw.unchanged == Unchanged::None) {
                blendStampsInRow<S, D>(draw, inBand, y, slots);
                continue;
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (y >= stamps[i].rows.y0 && y < stamps[i].rows.y1) {
                    stampRow<S, D>(draw, stamps[i],
                                   slots.spans[i][std::size_t(y - stamps[i].rows.y0)], y,
                                   slots.samplers[i]);
                }
            }
        }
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

// The stamp's pixels in the band's rows, unless the stamp can change none of them.
std::optional<Context::StampInBand> Context::stampInBand(const QueuedDraw& draw, std::size_t stamp,
                                                         int y0, int y1) const {
    const PixelRect& rect = stampRects_[stamp];
    const PixelRect rows{rect.x0, std::max(y0, rect.y0), rect.x1, std::min(y1, rect.y1)};
    if (rows.empty()) return std::nullopt;
    // The band's rows hold one row of tiles.
    const std::size_t tileRow = std::size_t(y0 / kTileSize) * std::size_t(tileColumns_);
    const int endTile = (rows.x1 - 1) / kTileSize + 1;
    bool allKept = true;
    for (int tile = rows.x0 / kTileSize; tile < endTile && allKept; ++tile) {
        allKept = keeps(draw.unchanged, tileRow + std::size_t(tile));
    }
    if (allKept) return std::nullopt;
    return StampInBand{centres_[stamp], rows, tileRow};
}

template <BlendFactor D>
Context::StampRowSpan Context::stampRowSpan(const QueuedDraw& draw, const StampInBand& stamp, int y,
                                            const StampSampler& sampler) {
    const TexelSpan v = draw.texture->verticalSpan(0.5f - ((float(y) + 0.5f) - stamp.centre.y) *
                                                              (1.0f / draw.pointSize));
    // A blend that keeps the destination where the source is zero lets transparent texels be
    // skipped without changing a single bit.
    constexpr bool zeroSourceKeepsDestination =
        D == BlendFactor::One || D == BlendFactor::OneMinusSrcAlpha;
    return {v, zeroSourceKeepsDestination ? sampler.paintedColumns(v.index)
                                          : IndexRange{0, stamp.rows.x1 - stamp.rows.x0}};
}

// No tile is skipped: the stamps' rows are blended at once, up to 64 tiles a go, which tells
// the tiles that changed. Counting would cost these blends about as much again: a tile is
// counted when a stamp that may skip it comes.
template <BlendFactor S, BlendFactor D>
void Context::blendStampsInRow(const QueuedDraw& draw, std::span<const StampInBand> stamps, int y,
                               StampSlots& slots) {
    std::size_t count = 0;
    int first = width_;
    int end = 0;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        const StampInBand& stamp = stamps[i];
        if (y < stamp.rows.y0 || y >= stamp.rows.y1) continue;
        const StampRowSpan& span = slots.spans[i][std::size_t(y - stamp.rows.y0)];
        if (span.painted.first >= span.painted.end) continue;
        // Field by field: a whole struct built aside and copied in would be read back before
        // its last fields were stored.
        StampRowTexels& row = slots.rows[count++];
        row.texels = slots.samplers[i].sampleRows(span.v.index, span.v.weight);
        row.origin = stamp.rows.x0;
        row.first = stamp.rows.x0 + span.painted.first;
        row.end = stamp.rows.x0 + span.painted.end;
        first = std::min(first, row.first);
        end = std::max(end, row.end);
    }
    constexpr int kChunk = 64 * kTileSize;
    for (int chunk = first / kChunk * kChunk; chunk < end; chunk += kChunk) {
        std::span<const StampRowTexels> inChunk(slots.rows.data(), count);
        // Rows that lie in the first chunk, as they do on any canvas up to kChunk wide, need
        // no cutting.
        if (end > kChunk) {
            std::size_t inChunkCount = 0;
            for (std::size_t i = 0; i < count; ++i) {
                StampRowTexels& part = slots.inChunk[inChunkCount];
                part = slots.rows[i];
                part.origin -= chunk;
                part.first = std::max(part.first - chunk, 0);
                part.end = std::min(part.end - chunk, kChunk);
                if (part.first < part.end) ++inChunkCount;
            }
            inChunk = std::span<const StampRowTexels>(slots.inChunk.data(), inChunkCount);
        }
        const std::uint64_t changed =
            blendStampRows<S, D>(pixels_.data() + index(chunk, y), inChunk, draw.colour, kTileSize);
        const std::size_t firstTile = stamps.front().tileRow + std::size_t(chunk / kTileSize);
        for (std::uint64_t left = changed; left != 0; left &= left - 1) {
            markChanged(firstTile + std::size_t(std::countr_zero(left)));
        }
    }
}

// Tile by tile, skipping those the stamp cannot change; sampled when a tile first needs it.
template <BlendFactor S, BlendFactor D>
void Context::stampRow(const QueuedDraw& draw, const StampInBand& stamp, const StampRowSpan& span,
                       int y, StampSampler& sampler) {
    const int x0 = stamp.rows.x0;
    Rgba* row = pixels_.data() + index(x0, y);
    std::optional<TexelRows> texels;
    for (int first = span.painted.first; first < span.painted.end;) {
        const int tileColumn = (x0 + first) / kTileSize;
        const int end = std::min(span.painted.end, (tileColumn + 1) * kTileSize - x0);
        const std::size_t tile = stamp.tileRow + std::size_t(tileColumn);
        if (keeps(draw.unchanged, tile)) {
            first = end;
            continue;
        }
        if (!texels) texels = sampler.sampleRows(span.v.index, span.v.weight);
        if (blendRowCounting<S, D>(row + first, texels->from(first), end - first, draw.colour,
                                   *counts_[tile])) {
            changedTiles_[tile] = kAllRecords;
        }
        first = end;
    }
}

}  // namespace tintwell::platform::softgl

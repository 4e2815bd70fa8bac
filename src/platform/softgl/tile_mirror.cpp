#include "platform/softgl/tile_mirror.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "platform/softgl/unwritten_vector.h"

namespace tintwell::platform::softgl {
namespace {

constexpr std::size_t kFullTilePixels = std::size_t(Context::kTileSize) * Context::kTileSize;

}  // namespace

// Unwritten until the tile's copy: writing every pixel twice would touch each new page twice.
struct TileMirror::TilePixels : UnwrittenVector<Rgba> {
    using vector::vector;
};

// A tile's pixels, rows bottom-up: raw, or its distinct values and each pixel's place among
// them, in a byte when there are 256 values or fewer, else in two.
struct TileMirror::Form {
    TilePixels pixels;
    std::vector<Rgba> palette;
    std::vector<std::uint8_t> narrow;
    std::vector<std::uint16_t> wide;

    std::size_t bytes() const {
        return (pixels.size() + palette.size()) * sizeof(Rgba) + narrow.size() +
               wide.size() * sizeof(std::uint16_t);
    }
};

// What a band's read-back works in: a tile's pixels, then their values and places.
struct TileMirror::Scratch {
    TilePixels pixels = TilePixels(kFullTilePixels);
    std::vector<Rgba> values;
    UnwrittenVector<std::uint16_t> index = UnwrittenVector<std::uint16_t>(kFullTilePixels);
};

struct TileMirror::TileRead {
    int tile;
    Context::TileFill fill;
    Form form;
};

namespace {

// The distinct values of pixels, compared bit for bit, and each pixel's place among them;
// false once the values and two-byte places would take as many bytes as the pixels.
bool paletteOf(std::span<const Rgba> pixels, std::vector<Rgba>& values, std::uint16_t* index) {
    values.clear();
    const std::size_t mostValues =
        pixels.size() * (sizeof(Rgba) - sizeof(std::uint16_t)) / sizeof(Rgba);
    // Open addressing, less than half full; a slot holds a value's place + 1.
    constexpr int kSlotBits = 11;
    constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    static_assert(kSlots >=
                  2 * kFullTilePixels * (sizeof(Rgba) - sizeof(std::uint16_t)) / sizeof(Rgba));
    std::array<std::uint16_t, kSlots> slots{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint64_t halves[2];
        std::memcpy(halves, &pixels[i], sizeof halves);
        std::size_t slot =
            std::size_t((halves[0] * 0x9E3779B97F4A7C15u ^ halves[1]) * 0xC2B2AE3D27D4EB4Fu >>
                        (64 - kSlotBits));
        while (slots[slot] != 0 &&
               std::memcmp(&values[slots[slot] - 1u], &pixels[i], sizeof(Rgba)) != 0) {
            slot = (slot + 1) % kSlots;
        }
        if (slots[slot] == 0) {
            if (values.size() + 1 >= mostValues) return false;
            values.push_back(pixels[i]);
            slots[slot] = std::uint16_t(values.size());
        }
        index[i] = std::uint16_t(slots[slot] - 1u);
    }
    return true;
}

}  // namespace

// The byte count of the live tiles and the spare pixels of whole tiles; pixels are taken from
// the threads reading bands back.
struct TileMirror::Store {
    // Tiles give their pixels back from their destructor, where growing could throw.
    Store() { spares.reserve(kSpareTiles); }

    TilePixels take(std::size_t pixelCount) {
        const std::lock_guard lock(sparesMutex);
        if (pixelCount == kFullTilePixels && !spares.empty()) {
            TilePixels pixels = std::move(spares.back());
            spares.pop_back();
            return pixels;
        }
        return TilePixels(pixelCount);
    }
    void give(TilePixels pixels) {
        // Compact tiles hold no pixels: most tiles give nothing.
        if (pixels.size() != kFullTilePixels) return;
        const std::lock_guard lock(sparesMutex);
        if (spares.size() < kSpareTiles) spares.push_back(std::move(pixels));
    }

    std::size_t liveBytes = 0;
    std::mutex sparesMutex;
    std::vector<TilePixels> spares;
};

// One tile's pixels, in the form it was made in; counted while alive.
struct TileMirror::Tile {
    Tile(std::shared_ptr<Store> store, Form tileForm)
        : form(std::move(tileForm)), store_(std::move(store)) {
        store_->liveBytes += form.bytes();
    }
    ~Tile() {
        store_->liveBytes -= form.bytes();
        store_->give(std::move(form.pixels));
    }
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // The pixels, expanded into scratch when compact.
    const Rgba* expand(std::vector<Rgba>& scratch) const {
        if (!form.narrow.empty()) return expandFrom(form.narrow, scratch);
        if (!form.wide.empty()) return expandFrom(form.wide, scratch);
        return form.pixels.data();
    }

    Form form;

  private:
    template <typename Index>
    const Rgba* expandFrom(const std::vector<Index>& index, std::vector<Rgba>& scratch) const {
        scratch.resize(index.size());
        for (std::size_t i = 0; i < index.size(); ++i) scratch[i] = form.palette[index[i]];
        return scratch.data();
    }

    std::shared_ptr<Store> store_;
};

TileMirror::TileMirror() : store_(std::make_shared<Store>()) {
    black_ = std::make_shared<Tile>(
        store_, Form{TilePixels(kFullTilePixels, Rgba{0, 0, 0, 1}), {}, {}, {}});
}

TileMirror::~TileMirror() = default;

std::size_t TileMirror::tileBytes() const { return store_->liveBytes; }

std::size_t TileMirror::spareBytes() const {
    const std::lock_guard lock(store_->sparesMutex);
    return store_->spares.size() * kFullTilePixels * sizeof(Rgba);
}

void TileMirror::reset(const Context& gl) {
    queued_.clear();
    tiles_.assign(std::size_t(gl.tileCount()), nullptr);
}

void TileMirror::queueCapture(Context& gl) {
    Capture& capture = queued_.emplace_back(std::size_t(gl.bandCount()));
    gl.queueReadBack(
        [this, &gl, &capture](int band) { readBand(gl, band, capture[std::size_t(band)]); });
}

// Each changed tile is read into scratch that stays in the cache, and only its compact form is
// written to new memory; a tile of too many values is copied into a buffer of its own.
void TileMirror::readBand(Context& gl, int band, std::vector<TileRead>& reads) const {
    const int columns = gl.tileColumns();
    std::optional<Scratch> scratch;
    for (int tile = band * columns; tile < (band + 1) * columns; ++tile) {
        if (!gl.takeTileChange(tile)) continue;
        if (!scratch) scratch.emplace();
        TileRead& read =
            reads.emplace_back(tile, gl.readTile(tile, scratch->pixels.data()), Form{});
        if (read.fill != Context::TileFill::Mixed) continue;
        const PixelRect rect = gl.tileRect(tile);
        read.form = compactForm(rect, *scratch);
        if (!read.form.palette.empty()) continue;
        read.form.pixels = store_->take(std::size_t(rect.area()));
        std::copy_n(scratch->pixels.begin(), rect.area(), read.form.pixels.begin());
    }
}

std::vector<TileMirror::Version> TileMirror::takeCaptures(Context& gl) {
    gl.finish();
    std::vector<Version> versions;
    for (Capture& capture : queued_) {
        for (std::vector<TileRead>& band : capture) {
            for (TileRead& read : band) {
                tiles_[std::size_t(read.tile)] = tileOf(read.fill, std::move(read.form));
            }
        }
        versions.push_back(tiles_);
    }
    queued_.clear();
    return versions;
}

TileMirror::Version TileMirror::capture(Context& gl) {
    queueCapture(gl);
    return std::move(takeCaptures(gl).back());
}

TileMirror::Form TileMirror::compactForm(const PixelRect& rect, Scratch& scratch) {
    const std::size_t count = std::size_t(rect.area());
    Form form;
    if (!paletteOf({scratch.pixels.data(), count}, scratch.values, scratch.index.data())) {
        return form;
    }
    form.palette = scratch.values;
    if (scratch.values.size() <= 256) {
        form.narrow.assign(scratch.index.begin(), scratch.index.begin() + std::ptrdiff_t(count));
    } else {
        form.wide.assign(scratch.index.begin(), scratch.index.begin() + std::ptrdiff_t(count));
    }
    return form;
}

std::shared_ptr<const TileMirror::Tile> TileMirror::tileOf(Context::TileFill fill, Form form) {
    switch (fill) {
        case Context::TileFill::Clear:
            return nullptr;
        case Context::TileFill::Black:
            return black_;
        case Context::TileFill::Mixed:
            break;
    }
    return std::make_shared<Tile>(store_, std::move(form));
}

std::vector<int> TileMirror::restore(const Version& version, Context& gl) {
    takeCaptures(gl);
    std::vector<int> written;
    for (std::size_t tile = 0; tile < tiles_.size(); ++tile) {
        if (!gl.takeTileChange(int(tile)) && tiles_[tile] == version[tile]) continue;
        if (version[tile]) {
            gl.writeTile(int(tile), version[tile]->expand(expanded_));
        } else {
            gl.clearTile(int(tile));
        }
        gl.takeTileChange(int(tile));
        tiles_[tile] = version[tile];
        written.push_back(int(tile));
    }
    return written;
}

}  // namespace tintwell::platform::softgl

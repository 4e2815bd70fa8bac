#include "platform/softgl/tile_mirror.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include <opencv2/core.hpp>

namespace tintwell::platform::softgl {
namespace {

constexpr std::size_t kFullTilePixels = std::size_t(Context::kTileSize) * Context::kTileSize;
// Changed tiles from which a capture copies on both cores.
constexpr std::size_t kParallelTiles = 32;

// Leaves the pixels of a tile's buffer unwritten until its copy: an aggregate's storage holds
// its objects from allocation on, and writing every pixel twice would touch each new page
// twice.
template <typename T>
struct UnwrittenAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnwrittenAllocator<U>;
    };
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

}  // namespace

struct TileMirror::TilePixels : std::vector<Rgba, UnwrittenAllocator<Rgba>> {
    using vector::vector;
};

// The byte count of the live tiles and the spare pixels of whole tiles.
struct TileMirror::Store {
    // Tiles give their pixels back from their destructor, where growing could throw.
    Store() { spares.reserve(kSpareTiles); }

    TilePixels take(std::size_t pixelCount) {
        if (pixelCount == kFullTilePixels && !spares.empty()) {
            TilePixels pixels = std::move(spares.back());
            spares.pop_back();
            return pixels;
        }
        return TilePixels(pixelCount);
    }
    void give(TilePixels pixels) {
        if (pixels.size() == kFullTilePixels && spares.size() < kSpareTiles) {
            spares.push_back(std::move(pixels));
        }
    }

    std::size_t liveBytes = 0;
    std::vector<TilePixels> spares;
};

// Pixels of one tile, rows bottom-up, as many as the tile has; counted while alive. Their
// values never change, their form may: raw, or once compacted a palette and an index per
// pixel.
struct TileMirror::Tile {
    Tile(std::shared_ptr<Store> store, TilePixels tilePixels)
        : pixels(std::move(tilePixels)), store_(std::move(store)) {
        store_->liveBytes += bytes();
    }
    ~Tile() {
        store_->liveBytes -= bytes();
        store_->give(std::move(pixels));
    }
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    std::size_t bytes() const {
        return (pixels.size() + palette.size()) * sizeof(Rgba) + narrow.size() +
               wide.size() * sizeof(std::uint16_t);
    }

    // The pixels, expanded into scratch when compact.
    const Rgba* expand(std::vector<Rgba>& scratch) const {
        if (!narrow.empty()) return expandFrom(narrow, scratch);
        if (!wide.empty()) return expandFrom(wide, scratch);
        return pixels.data();
    }

    void compact() const {
        if (compactTried) return;
        compactTried = true;
        std::vector<Rgba> values;
        std::vector<std::uint16_t> index(pixels.size());
        if (!paletteOf(pixels, values, index)) return;
        store_->liveBytes -= bytes();
        // Exactly as long as the values, as bytes() counts it.
        palette.assign(values.begin(), values.end());
        if (values.size() <= 256) {
            narrow.assign(index.begin(), index.end());
        } else {
            wide = std::move(index);
        }
        store_->give(std::move(pixels));
        pixels = {};
        store_->liveBytes += bytes();
    }

    mutable TilePixels pixels;
    // When compact: the distinct values and each pixel's place among them, in a byte when
    // there are 256 values or fewer, else in two.
    mutable std::vector<Rgba> palette;
    mutable std::vector<std::uint8_t> narrow;
    mutable std::vector<std::uint16_t> wide;
    mutable bool compactTried = false;

  private:
    template <typename Index>
    const Rgba* expandFrom(const std::vector<Index>& index, std::vector<Rgba>& scratch) const {
        scratch.resize(index.size());
        for (std::size_t i = 0; i < index.size(); ++i) scratch[i] = palette[index[i]];
        return scratch.data();
    }

    // The distinct values of pixels, compared bit for bit, and each pixel's place among them;
    // false once the values and two-byte places would take as many bytes as the pixels.
    static bool paletteOf(const TilePixels& pixels, std::vector<Rgba>& values,
                          std::vector<std::uint16_t>& index) {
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

    std::shared_ptr<Store> store_;
};

TileMirror::TileMirror() : store_(std::make_shared<Store>()) {
    black_ = std::make_shared<Tile>(store_, TilePixels(kFullTilePixels, Rgba{0, 0, 0, 1}));
}

std::size_t TileMirror::tileBytes() const { return store_->liveBytes; }

std::size_t TileMirror::spareBytes() const {
    return store_->spares.size() * kFullTilePixels * sizeof(Rgba);
}

void TileMirror::reset(const Context& gl) {
    tiles_.assign(std::size_t(gl.tileCount()), nullptr);
    changed_.assign(std::size_t(gl.tileCount()), 0);
}

void TileMirror::markChanged(const std::vector<int>& tiles) {
    for (const int tile : tiles) changed_[std::size_t(tile)] = 1;
}

// The changed tiles are copied out on both cores when there are many (each copy touches its
// own pixels and its tile's counts); the buffers are taken and the tiles made on this thread.
TileMirror::Version TileMirror::capture(const Context& gl) {
    std::vector<int> changed;
    for (std::size_t tile = 0; tile < tiles_.size(); ++tile) {
        if (changed_[tile]) changed.push_back(int(tile));
    }
    std::vector<TilePixels> copies;
    copies.reserve(changed.size());
    for (const int tile : changed) {
        const PixelRect rect = gl.tileRect(tile);
        copies.push_back(
            store_->take(std::size_t(rect.x1 - rect.x0) * std::size_t(rect.y1 - rect.y0)));
    }
    std::vector<Context::TileFill> fills(changed.size());
    const auto copy = [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            fills[std::size_t(i)] =
                gl.readTile(changed[std::size_t(i)], copies[std::size_t(i)].data());
        }
    };
    if (changed.size() >= kParallelTiles) {
        cv::parallel_for_(cv::Range(0, int(changed.size())), copy);
    } else {
        copy(cv::Range(0, int(changed.size())));
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        tiles_[std::size_t(changed[i])] = tileOf(fills[i], std::move(copies[i]));
        changed_[std::size_t(changed[i])] = 0;
    }
    return tiles_;
}

std::shared_ptr<const TileMirror::Tile> TileMirror::tileOf(Context::TileFill fill,
                                                           TilePixels pixels) {
    switch (fill) {
        case Context::TileFill::Clear:
            store_->give(std::move(pixels));
            return nullptr;
        case Context::TileFill::Black:
            store_->give(std::move(pixels));
            return black_;
        case Context::TileFill::Mixed:
            break;
    }
    return std::make_shared<Tile>(store_, std::move(pixels));
}

std::vector<int> TileMirror::restore(const Version& version, Context& gl) {
    std::vector<int> written;
    for (std::size_t tile = 0; tile < tiles_.size(); ++tile) {
        if (!changed_[tile] && tiles_[tile] == version[tile]) continue;
        if (version[tile]) {
            gl.writeTile(int(tile), version[tile]->expand(expanded_));
        } else {
            gl.clearTile(int(tile));
        }
        tiles_[tile] = version[tile];
        changed_[tile] = 0;
        written.push_back(int(tile));
    }
    return written;
}

void TileMirror::compact(const Version& version) {
    for (const std::shared_ptr<const Tile>& tile : version) {
        if (tile) tile->compact();
    }
}

}  // namespace tintwell::platform::softgl

#include "platform/softgl/tile_mirror.h"

#include <algorithm>

namespace tintwell::platform::softgl {
namespace {

constexpr std::size_t kFullTilePixels = std::size_t(Context::kTileSize) * Context::kTileSize;

}  // namespace

// The byte count of the live tiles and the spare pixels of whole tiles.
struct TileMirror::Store {
    std::vector<Rgba> take(std::size_t pixelCount) {
        if (pixelCount == kFullTilePixels && !spares.empty()) {
            std::vector<Rgba> pixels = std::move(spares.back());
            spares.pop_back();
            return pixels;
        }
        return std::vector<Rgba>(pixelCount);
    }
    void give(std::vector<Rgba> pixels) {
        if (pixels.size() == kFullTilePixels && spares.size() < kSpareTiles) {
            spares.push_back(std::move(pixels));
        }
    }

    std::size_t liveBytes = 0;
    std::vector<std::vector<Rgba>> spares;
};

// Pixels of one tile, rows bottom-up, as many as the tile has; counted while alive.
struct TileMirror::Tile {
    Tile(std::shared_ptr<Store> store, std::vector<Rgba> tilePixels)
        : pixels(std::move(tilePixels)), store_(std::move(store)) {
        store_->liveBytes += bytes();
    }
    ~Tile() {
        store_->liveBytes -= bytes();
        store_->give(std::move(pixels));
    }
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    std::size_t bytes() const { return pixels.size() * sizeof(Rgba); }

    std::vector<Rgba> pixels;

  private:
    std::shared_ptr<Store> store_;
};

TileMirror::TileMirror() : store_(std::make_shared<Store>()) {
    black_ = std::make_shared<Tile>(store_, std::vector<Rgba>(kFullTilePixels, Rgba{0, 0, 0, 1}));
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

std::shared_ptr<const TileMirror::Tile> TileMirror::copyTile(const Context& gl, int tile) {
    const PixelRect rect = gl.tileRect(tile);
    std::vector<Rgba> pixels =
        store_->take(std::size_t(rect.x1 - rect.x0) * std::size_t(rect.y1 - rect.y0));
    switch (gl.readTile(tile, pixels.data())) {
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

TileMirror::Version TileMirror::capture(const Context& gl) {
    for (std::size_t tile = 0; tile < tiles_.size(); ++tile) {
        if (!changed_[tile]) continue;
        tiles_[tile] = copyTile(gl, int(tile));
        changed_[tile] = 0;
    }
    return tiles_;
}

std::vector<int> TileMirror::restore(const Version& version, Context& gl) {
    std::vector<int> written;
    for (std::size_t tile = 0; tile < tiles_.size(); ++tile) {
        if (!changed_[tile] && tiles_[tile] == version[tile]) continue;
        if (version[tile]) {
            gl.writeTile(int(tile), version[tile]->pixels.data());
        } else {
            gl.clearTile(int(tile));
        }
        tiles_[tile] = version[tile];
        changed_[tile] = 0;
        written.push_back(int(tile));
    }
    return written;
}

}  // namespace tintwell::platform::softgl

#include "platform/softgl/tile_mirror.h"

#include <algorithm>

namespace tintwell::platform::softgl {

// Pixels of one tile, rows bottom-up, as many as the tile has; counted while alive.
struct TileMirror::Tile {
    Tile(std::shared_ptr<std::size_t> liveBytes, std::size_t pixelCount)
        : pixels(pixelCount), liveBytes_(std::move(liveBytes)) {
        *liveBytes_ += bytes();
    }
    ~Tile() { *liveBytes_ -= bytes(); }
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    std::size_t bytes() const { return pixels.size() * sizeof(Rgba); }

    std::vector<Rgba> pixels;

  private:
    std::shared_ptr<std::size_t> liveBytes_;
};

TileMirror::TileMirror() {
    auto black = std::make_shared<Tile>(
        liveBytes_, std::size_t(Context::kTileSize) * std::size_t(Context::kTileSize));
    std::fill(black->pixels.begin(), black->pixels.end(), Rgba{0, 0, 0, 1});
    black_ = std::move(black);
}

void TileMirror::reset(const Context& gl) {
    tiles_.assign(std::size_t(gl.tileCount()), nullptr);
    changed_.assign(std::size_t(gl.tileCount()), 0);
}

void TileMirror::markChanged(const std::vector<int>& tiles) {
    for (const int tile : tiles) changed_[std::size_t(tile)] = 1;
}

std::shared_ptr<const TileMirror::Tile> TileMirror::copyTile(const Context& gl, int tile) {
    switch (gl.tileFill(tile)) {
        case Context::TileFill::Clear:
            return nullptr;
        case Context::TileFill::Black:
            return black_;
        case Context::TileFill::Mixed:
            break;
    }
    const PixelRect rect = gl.tileRect(tile);
    auto copy = std::make_shared<Tile>(
        liveBytes_, std::size_t(rect.x1 - rect.x0) * std::size_t(rect.y1 - rect.y0));
    gl.readTile(tile, copy->pixels.data());
    return copy;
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

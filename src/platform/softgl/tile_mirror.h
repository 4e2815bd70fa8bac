#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/softgl/context.h"

namespace tintwell::platform::softgl {

// A copy of a Context's framebuffer made of shared, immutable tiles, from which versions of
// the framebuffer are taken and to which they are restored. A version shares every tile that
// did not change since the one before it, so it costs only the tiles in which it differs;
// tiles of transparent black take no memory and tiles of opaque black share one copy.
class TileMirror {
  public:
    struct Tile;
    // One tile per tile of the framebuffer; null is transparent black.
    using Version = std::vector<std::shared_ptr<const Tile>>;

    TileMirror();

    // Matches a framebuffer of gl's size cleared to transparent black.
    void reset(const Context& gl);
    // Notes tiles of the framebuffer changed since the mirror matched them.
    void markChanged(const std::vector<int>& tiles);
    // The framebuffer as it is now; copies the tiles changed since the last call.
    Version capture(const Context& gl);
    // Writes into gl the tiles of version that differ from the mirror, which then matches
    // it; answers those tiles.
    std::vector<int> restore(const Version& version, Context& gl);

    // The bytes of every tile still held, by the mirror or by versions taken from it.
    std::size_t tileBytes() const { return *liveBytes_; }

  private:
    std::shared_ptr<const Tile> copyTile(const Context& gl, int tile);

    Version tiles_;
    std::vector<std::uint8_t> changed_;
    std::shared_ptr<const Tile> black_;
    std::shared_ptr<std::size_t> liveBytes_ = std::make_shared<std::size_t>(0);
};

}  // namespace tintwell::platform::softgl

#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/softgl/context.h"

namespace tintwell::platform::softgl {

// A copy of a Context's framebuffer made of shared, immutable tiles, from which versions of
// the framebuffer are taken and to which they are restored; it learns which tiles changed from
// the tile change records of the Context. A version shares every tile that
// did not change since the one before it, so it costs only the tiles in which it differs;
// tiles of transparent black take no memory and tiles of opaque black share one copy. A tile
// of few distinct values is held as those values and an index per pixel (a byte up to 256
// values, else two bytes while that still saves), restored bit for bit: a painted mask's tile
// mostly holds a few hundred values at most, so it takes a tenth to a half of its bytes. The
// pixels of raw tiles no version holds any more are kept, up to kSpareTiles, for the next
// copies.
class TileMirror {
  public:
    struct Tile;
    static constexpr std::size_t kSpareTiles = 256;
    // One tile per tile of the framebuffer; null is transparent black.
    using Version = std::vector<std::shared_ptr<const Tile>>;

    TileMirror();
    ~TileMirror();
    TileMirror(const TileMirror&) = delete;
    TileMirror& operator=(const TileMirror&) = delete;

    // Holds a framebuffer of gl's size cleared to transparent black, and no queued capture.
    void reset(const Context& gl);
    // Takes a version of gl's framebuffer as it will be once the points queued in it so far are
    // drawn: each tile changed since the mirror matched it is read on the thread that draws its
    // band, straight after. The version is ready once gl is finished.
    void queueCapture(Context& gl);
    // Finishes gl and answers the versions queued since the last call, in order.
    std::vector<Version> takeCaptures(Context& gl);
    // The framebuffer as it is now; copies the tiles changed since the mirror matched them.
    // Versions queued and not yet taken are dropped.
    Version capture(Context& gl);
    // Writes into gl the tiles of version that differ from the mirror, which then matches
    // it; answers those tiles. Versions queued and not yet taken are dropped.
    std::vector<int> restore(const Version& version, Context& gl);

    // The bytes of every tile still held, by the mirror or by versions taken from it.
    std::size_t tileBytes() const;
    // The bytes of the pixels kept for the next copies.
    std::size_t spareBytes() const;

  private:
    struct Store;
    struct TilePixels;
    struct Form;
    struct Scratch;
    // A tile read back for a queued capture.
    struct TileRead;
    // Per band of tiles, the tiles a queued capture read there; each written by its band only.
    using Capture = std::vector<std::vector<TileRead>>;

    // Reads the tiles of a band changed since the mirror matched them.
    void readBand(Context& gl, int band, std::vector<TileRead>& reads) const;
    // The compact form of the tile at rect whose pixels scratch holds; no palette when it has
    // too many values to save.
    static Form compactForm(const PixelRect& rect, Scratch& scratch);
    // The tile holding form for a tile of this fill (null for transparent black).
    std::shared_ptr<const Tile> tileOf(Context::TileFill fill, Form form);

    Version tiles_;
    std::deque<Capture> queued_;
    // The pixels of a compact tile being restored.
    std::vector<Rgba> expanded_;
    // Outlives the mirror while versions hold its tiles.
    std::shared_ptr<Store> store_;
    std::shared_ptr<const Tile> black_;
};

}  // namespace tintwell::platform::softgl

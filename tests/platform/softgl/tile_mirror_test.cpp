/*
 * Tests TileMirror on a Context framebuffer split into tiles. It captures versions that share
 * unchanged tile copies. Tiles of few values are held as a palette plus per-pixel indices.
 * Released copies are kept as spare memory, and restore writes back only the tiles that differ and
 * returns their indices. The fixture draws or writes through the Context and drains its
 * changed-tile list. Each test then checks capture and restore results together with the tileBytes
 * and spareBytes accounting.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/softgl/tile_mirror.h"

namespace tintwell::platform::softgl {
namespace {

constexpr int kTile = Context::kTileSize;
// Raw size of a full tile, the most one captured tile can cost.
constexpr std::size_t kTileBytes = std::size_t(kTile) * kTile * sizeof(Rgba);

// Three columns and two rows of tiles, the last column and row cut short.
class TileMirrorTest : public ::testing::Test {
  protected:
    TileMirrorTest() {
        // The last tile column is 2 pixels wide and the last row 6 high, so tile 5 is a 2 x 6
        // corner.
        gl.setDrawableSize(2 * kTile + 2, kTile + 6);
        const std::array<std::uint8_t, 4> opaque{255, 255, 255, 255};
        // A 1 x 1 opaque texture with alpha-1 colour and this blend makes each 3-pixel stamp
        // overwrite its pixels with one colour. A stamped tile thus holds few values.
        gl.bindTexture(std::make_shared<Texture>(1, 1, opaque.data()));
        gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
        gl.setColor({0.5f, 0.25f, 0, 1});
        gl.setPointSize(3);
        mirror.reset(gl);
        // Setup changes are drained so no test sees them as pending.
        gl.takeChangedTiles();
    }

    void stampAt(float x, float y) {
        const float centre[] = {x, y};
        gl.drawPoints(centre, 1);
        // As a snapshot would: the mirror keeps a record of its own.
        gl.takeChangedTiles();
    }

    // A whole tile of as many values as pixels, which is held raw.
    void writeDistinct(int tile, float offset) {
        std::vector<Rgba> pixels(std::size_t(kTile) * kTile);
        // Every pixel differs, so the tile cannot be held compact. The offset makes successive
        // writes to one tile differ.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {float(i), offset, 0, 1};
        gl.writeTile(tile, pixels.data());
        gl.takeChangedTiles();
    }

    Context gl;
    TileMirror mirror;
};

TEST_F(TileMirrorTest, VersionsShareUnchangedTilesAndRestoreExactly) {
    // Baseline after reset; every later size is measured above it.
    const std::size_t blackTile = mirror.tileBytes();
    stampAt(5, 5);
    const TileMirror::Version first = mirror.capture(gl);
    const Context::Pixels firstPixels = gl.pixels();
    // Size of one compact stamped tile, from which the later totals are derived.
    const std::size_t stampTile = mirror.tileBytes() - blackTile;
    EXPECT_LT(stampTile, kTileBytes / 8) << "a tile of a few values is held compact";

    stampAt(kTile + 5, 5);
    const TileMirror::Version second = mirror.capture(gl);
    const Context::Pixels secondPixels = gl.pixels();
    // Version entries compare as pointers: equal means one shared copy.
    EXPECT_EQ(second[0], first[0]) << "tile 0 did not change";
    EXPECT_EQ(first[1], nullptr) << "a transparent tile takes no copy";
    // Tile 0 is shared and only tile 1 is new, so two stamped copies are held in all.
    EXPECT_EQ(mirror.tileBytes(), blackTile + 2 * stampTile);

    // Restore returns the indices it wrote back; only tile 1 differs from the first version.
    EXPECT_EQ(mirror.restore(first, gl), std::vector<int>{1});
    EXPECT_EQ(gl.pixels(), firstPixels);
    // Restored tiles are reported as changed by the context.
    EXPECT_EQ(gl.takeChangedTiles(), std::vector<int>{1});
    EXPECT_TRUE(mirror.restore(first, gl).empty()) << "the mirror matches it already";
    EXPECT_EQ(mirror.restore(second, gl), std::vector<int>{1});
    EXPECT_EQ(gl.pixels(), secondPixels);
}

// Captures queued between stamps, read while the stamps are drawn, hold the framebuffer as
// each found it; unchanged tiles are shared from one to the next.
TEST_F(TileMirrorTest, QueuedCapturesHoldTheFramebufferAsEachFoundIt) {
    const float centres[][2] = {{5, 5}, {kTile + 5, 5}, {5, kTile + 3}, {kTile, kTile}};
    std::vector<Context::Pixels> expected;
    // A second context with the same state draws each stamp at once, giving the reference pixels
    // after each one.
    Context oneByOne;
    oneByOne.setDrawableSize(gl.width(), gl.height());
    oneByOne.bindTexture(gl.boundTexture());
    oneByOne.setBlendFunc(gl.sourceFactor(), gl.destinationFactor());
    oneByOne.setColor(gl.color());
    oneByOne.setPointSize(gl.pointSize());
    for (const auto& centre : centres) {
        gl.queuePoints(centre, 1);
        mirror.queueCapture(gl);
        oneByOne.drawPoints(centre, 1);
        expected.push_back(oneByOne.pixels());
    }
    const std::vector<TileMirror::Version> versions = mirror.takeCaptures(gl);
    ASSERT_EQ(versions.size(), expected.size());
    EXPECT_EQ(versions[1][0], versions[0][0]) << "the second stamp left tile 0 as it was";
    EXPECT_NE(versions[1][1], versions[0][1]);
    // Restores walk back from the last version to the first; each must match the reference taken
    // after its own stamp.
    for (std::size_t i = versions.size(); i-- > 0;) {
        mirror.restore(versions[i], gl);
        EXPECT_EQ(gl.pixels(), expected[i]) << i;
    }
}

TEST_F(TileMirrorTest, ChangesNotYetCapturedAreWrittenBack) {
    const TileMirror::Version empty = mirror.capture(gl);
    stampAt(5, 5);
    // stampAt drained the context's list, yet the uncaptured change to tile 0 is still written
    // back to transparent zero.
    EXPECT_EQ(mirror.restore(empty, gl), std::vector<int>{0});
    EXPECT_EQ(gl.pixel(5, 5), Rgba{});
}

TEST_F(TileMirrorTest, OpaqueBlackTilesShareOneCopyAndReleasedVersionsFreeTheirs) {
    const std::size_t blackTile = mirror.tileBytes();
    {
        writeDistinct(0, 0);
        const TileMirror::Version painted = mirror.capture(gl);
        EXPECT_EQ(mirror.tileBytes(), blackTile + kTileBytes);
        gl.setClearColor({0, 0, 0, 1});
        gl.clear();
        const TileMirror::Version black = mirror.capture(gl);
        // Tile 5, though cut short, shares the same black copy as tile 0, and no bytes are added.
        EXPECT_EQ(black[0], black[5]);
        EXPECT_EQ(mirror.tileBytes(), blackTile + kTileBytes) << "the painted version's tile";
    }
    EXPECT_EQ(mirror.tileBytes(), blackTile);
}

TEST_F(TileMirrorTest, PixelsOfReleasedTilesServeTheNextCopy) {
    const std::size_t blackTile = mirror.tileBytes();
    writeDistinct(0, 0);
    std::optional<TileMirror::Version> first = mirror.capture(gl);
    writeDistinct(0, 1);
    const TileMirror::Version second = mirror.capture(gl);
    const Context::Pixels secondPixels = gl.pixels();
    // Releasing the first version moves its raw copy from tileBytes into spareBytes.
    first.reset();
    EXPECT_EQ(mirror.tileBytes(), blackTile + kTileBytes);
    EXPECT_EQ(mirror.spareBytes(), kTileBytes) << "the first version's tile";

    writeDistinct(0, 2);
    const TileMirror::Version third = mirror.capture(gl);
    const Context::Pixels thirdPixels = gl.pixels();
    // The third capture takes the spare instead of new memory.
    EXPECT_EQ(mirror.spareBytes(), 0u);
    EXPECT_EQ(mirror.tileBytes(), blackTile + 2 * kTileBytes);
    mirror.restore(second, gl);
    EXPECT_EQ(gl.pixels(), secondPixels);
    mirror.restore(third, gl);
    EXPECT_EQ(gl.pixels(), thirdPixels) << "a reused copy holds the new pixels only";
}

// More tiles than spares, enough to be copied on both cores; every other tile is of few
// values, so one capture makes both forms.
class TileMirrorMany : public TileMirrorTest {
  protected:
    TileMirrorMany() {
        gl.setDrawableSize(17 * kTile, 32 * kTile);
        mirror.reset(gl);
        for (int tile = 0; tile < gl.tileCount(); ++tile) {
            if (tile % 2) {
                writeDistinct(tile, float(tile));
            } else {
                // A single value fills the tile, so even tiles are compact while odd ones are raw.
                gl.writeTile(tile, std::vector<Rgba>(kTile * kTile, {0.5f, 0, 0, 1}).data());
            }
        }
    }
};

TEST_F(TileMirrorMany, RestoresBothFormsExactly) {
    const TileMirror::Version painted = mirror.capture(gl);
    const Context::Pixels paintedPixels = gl.pixels();
    gl.clear();
    // The cleared capture moves the mirror off the painted state, so restore must write back both
    // forms of tile.
    mirror.capture(gl);
    mirror.restore(painted, gl);
    EXPECT_EQ(gl.pixels(), paintedPixels);
}

TEST_F(TileMirrorMany, KeepsAtMostItsBoundOfSparePixels) {
    mirror.capture(gl);
    gl.clear();
    mirror.capture(gl);
    // No version is kept, so each raw tile's copy is released. Spares stop at kSpareTiles however
    // many are freed.
    EXPECT_EQ(mirror.spareBytes(), TileMirror::kSpareTiles * kTileBytes);
}

struct CompactCase {
    const char* name;
    int tile;
    // Distinct values the tile's pixels cycle through.
    int values;
    // Expected growth of tileBytes: the palette of values times the size of Rgba plus one or two
    // index bytes a pixel, or raw bytes when that would not be smaller.
    std::size_t compactBytes;
};

void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.name; }

class TileMirrorCompact : public TileMirrorTest,
                          public ::testing::WithParamInterface<CompactCase> {};

// Values differing only in the sign of a zero are kept apart: a restore gives back every bit.
TEST_P(TileMirrorCompact, RestoresEveryBitAndHoldsThePaletteAndAByteAPixel) {
    const CompactCase& c = GetParam();
    // Edge tiles have smaller rects, so the pixel count comes from the rect, not kTile.
    const PixelRect rect = gl.tileRect(c.tile);
    std::vector<Rgba> pixels(std::size_t(rect.x1 - rect.x0) * std::size_t(rect.y1 - rect.y0));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int value = int(i) % c.values;
        // Pairs of values differ only in the sign of red's zero. Value 3, for example, gives {-0,
        // 1, 0.5, 1}.
        pixels[i] = {value % 2 ? -0.0f : 0.0f, float(value / 2), 0.5f, 1};
    }
    gl.writeTile(c.tile, pixels.data());
    const std::size_t blackTile = mirror.tileBytes();
    const TileMirror::Version version = mirror.capture(gl);
    EXPECT_EQ(mirror.tileBytes() - blackTile, c.compactBytes);

    gl.clearTile(c.tile);
    // Capturing the cleared tile makes the mirror differ from the version at that tile only.
    mirror.capture(gl);
    EXPECT_EQ(mirror.restore(version, gl), std::vector<int>{c.tile});
    std::vector<Rgba> restored(pixels.size());
    gl.readTile(c.tile, restored.data());
    // Bits are compared because float equality treats -0 and +0 as equal.
    EXPECT_EQ(std::memcmp(restored.data(), pixels.data(), pixels.size() * sizeof(Rgba)), 0);
}

constexpr std::size_t kPixels = std::size_t(kTile) * kTile;

// Up to 256 values an index fits one byte, 257 needs two, and from 896 the raw copy is smaller.
// CutShortCorner's tile 5 has 2 x 6 = 12 pixels at one index byte each.
INSTANTIATE_TEST_SUITE_P(
    TileMirror, TileMirrorCompact,
    ::testing::Values(CompactCase{"TwoZeros", 0, 2, 2 * sizeof(Rgba) + kPixels},
                      CompactCase{"ByteIndices", 0, 256, 256 * sizeof(Rgba) + kPixels},
                      CompactCase{"TwoByteIndices", 0, 257, 257 * sizeof(Rgba) + 2 * kPixels},
                      // 895 x 16 + 2 x 1024 is the last size below the pixels' 16,384 bytes.
                      CompactCase{"MostValuesThatSave", 0, 895, 895 * sizeof(Rgba) + 2 * kPixels},
                      CompactCase{"OneValueTooMany", 0, 896, kTileBytes},
                      CompactCase{"CutShortCorner", 5, 3, 3 * sizeof(Rgba) + 2 * 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tintwell::platform::softgl

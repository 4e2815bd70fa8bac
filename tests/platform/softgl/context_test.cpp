/*
 * Tests the software rasteriser Context through its GL-like calls: drawable size, a bound
 * premultiplied texture, colour, blend function and point size form the state with which
 * drawPoints and queuePoints stamp square sprites. Results are read per pixel, per tile through
 * readTile and writeTile, and through the changed-tile record that takeChangedTiles drains. Queued
 * stamps are drawn by finish at the latest and ahead of a later tile write, and queued read-backs
 * run band by band. Many tests therefore compare a queued Context with one drawn stamp by stamp
 * and expect identical bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/softgl/context.h"

namespace tintwell::platform::softgl {
namespace {

// Absolute error allowed between a float channel and an expected value also computed in float.
constexpr float kTolerance = 1e-6f;

// One uniform texel, so every sample is exactly that texel.
std::shared_ptr<const Texture> uniformTexture(std::array<std::uint8_t, 4> premultiplied) {
    // Bytes are premultiplied RGBA; the blend cases below take 102 as 0.4 in every channel.
    return std::make_shared<Texture>(1, 1, premultiplied.data());
}

// One blend check: the pixel before, the texel and colour that together form the source, and the
// pixel expected after.
struct BlendCase {
    const char* name;
    BlendFactor source;
    BlendFactor destination;
    Rgba destinationBefore;
    std::array<std::uint8_t, 4> texel;
    Rgba color;
    Rgba expected;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendOnOnePixel : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendOnOnePixel, MatchesTheBlendEquation) {
    const BlendCase& c = GetParam();
    Context gl;
    gl.setDrawableSize(3, 3);
    // The clear fills all nine pixels with destinationBefore, so a neighbour of the stamped pixel
    // shows whether the sprite spread.
    gl.setClearColor(c.destinationBefore);
    gl.clear();
    gl.bindTexture(uniformTexture(c.texel));
    gl.setColor(c.color);
    gl.setBlendFunc(c.source, c.destination);
    gl.setPointSize(1);
    // A size-1 sprite centred at (1.5, 1.5) spans [1, 2) on both axes, so only pixel (1, 1) has
    // its centre inside.
    const float centre[] = {1.5f, 1.5f};
    gl.drawPoints(centre, 1);
    const Rgba result = gl.pixel(1, 1);
    EXPECT_NEAR(result.r, c.expected.r, kTolerance);
    EXPECT_NEAR(result.g, c.expected.g, kTolerance);
    EXPECT_NEAR(result.b, c.expected.b, kTolerance);
    EXPECT_NEAR(result.a, c.expected.a, kTolerance);
    EXPECT_EQ(gl.pixel(0, 1), c.destinationBefore) << "a 1-pixel sprite touches one pixel";
}

// Texel 102/255 = 0.4 premultiplied white; colour (1, 0.5, 0, 1) gives the source
// (0.4, 0.2, 0, 0.4).
INSTANTIATE_TEST_SUITE_P(Softgl, BlendOnOnePixel,
                         ::testing::Values(
                             // source + destination x (1 - 0.4)
                             BlendCase{"OneOneMinusSrcAlpha",
                                       BlendFactor::One,
                                       BlendFactor::OneMinusSrcAlpha,
                                       {0.2f, 0.4f, 0.6f, 0.5f},
                                       {102, 102, 102, 102},
                                       {1, 0.5f, 0, 1},
                                       {0.4f + 0.2f * 0.6f, 0.2f + 0.4f * 0.6f, 0.6f * 0.6f,
                                        0.4f + 0.5f * 0.6f}},
                             // source x 0.4 + destination
                             BlendCase{"SrcAlphaOne",
                                       BlendFactor::SrcAlpha,
                                       BlendFactor::One,
                                       {0.2f, 0.4f, 0.6f, 0.5f},
                                       {102, 102, 102, 102},
                                       {1, 0.5f, 0, 1},
                                       {0.2f + 0.16f, 0.4f + 0.08f, 0.6f, 0.5f + 0.16f}},
                             // adding past 1 clamps, as a fixed-point buffer does
                             BlendCase{"SrcAlphaOneClamps",
                                       BlendFactor::SrcAlpha,
                                       BlendFactor::One,
                                       {0.9f, 0.9f, 0.9f, 0.9f},
                                       {255, 255, 255, 255},
                                       {1, 1, 1, 1},
                                       {1, 1, 1, 1}},
                             // the eraser: destination x (1 - 0.4), whatever the colour channels
                             BlendCase{"ZeroOneMinusSrcAlpha",
                                       BlendFactor::Zero,
                                       BlendFactor::OneMinusSrcAlpha,
                                       {0.2f, 0.4f, 0.6f, 0.5f},
                                       {102, 102, 102, 102},
                                       {0, 0, 0, 1},
                                       {0.2f * 0.6f, 0.4f * 0.6f, 0.6f * 0.6f, 0.5f * 0.6f}},
                             // colour alpha 0 makes the eraser a no-op
                             BlendCase{"ZeroOneMinusSrcAlphaClearColour",
                                       BlendFactor::Zero,
                                       BlendFactor::OneMinusSrcAlpha,
                                       {0.2f, 0.4f, 0.6f, 0.5f},
                                       {255, 255, 255, 255},
                                       {0, 0, 0, 0},
                                       {0.2f, 0.4f, 0.6f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A square of side size centred at centre on both axes, and the first and last pixel index it must
// cover on each axis.
struct CoverageCase {
    float size;
    float centre;
    int first;
    int last;
};

void PrintTo(const CoverageCase& c, std::ostream* os) {
    *os << "size " << c.size << " at " << c.centre;
}

class SpriteCoverage : public ::testing::TestWithParam<CoverageCase> {};

// A sprite covers the pixels whose centres lie in [centre - size/2, centre + size/2).
TEST_P(SpriteCoverage, CoversPixelCentresInsideTheSquare) {
    const CoverageCase& c = GetParam();
    Context gl;
    gl.setDrawableSize(12, 12);
    gl.bindTexture(uniformTexture({255, 255, 255, 255}));
    // An opaque white texel over the drawable's initial zero pixels must leave covered pixels at
    // alpha 1 and every other pixel at 0.
    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.setPointSize(c.size);
    const float centre[] = {c.centre, c.centre};
    gl.drawPoints(centre, 1);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= c.first && x <= c.last && y >= c.first && y <= c.last;
            EXPECT_FLOAT_EQ(gl.pixel(x, y).a, inside ? 1.0f : 0.0f) << x << "," << y;
        }
    }
}

// Size 4 at 5 spans [3, 7), taking centres 3.5 to 6.5, so pixels 3 to 6; size 3 at 5.5 spans [4,
// 7), pixels 4 to 6; size 30 is cut to the 12-pixel drawable.
INSTANTIATE_TEST_SUITE_P(Softgl, SpriteCoverage,
                         ::testing::Values(CoverageCase{4, 5, 3, 6}, CoverageCase{3, 5, 3, 5},
                                           CoverageCase{3, 5.5f, 4, 6}, CoverageCase{1, 5.5f, 5, 5},
                                           CoverageCase{30, 5, 0, 11}));

TEST(Softgl, SamplesBilinearlyWithClampedEdges) {
    // Two texels, transparent and opaque, stretched over four pixels: the pixel centres fall
    // at texel positions -0.25, 0.25, 0.75 and 1.25.
    const std::uint8_t texels[] = {0, 0, 0, 0, 255, 255, 255, 255};
    Context gl;
    gl.setDrawableSize(4, 2);
    gl.bindTexture(std::make_shared<Texture>(2, 1, texels));
    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.setPointSize(4);
    // Size 4 centred at x = 2 spans pixels 0 to 3, and at y = 1 it spans [-1, 3), covering both
    // rows.
    const float centre[] = {2, 1};
    gl.drawPoints(centre, 1);
    // The outer centres clamp to texel 0 or texel 1; the inner two interpolate to a quarter and
    // three quarters of the opaque texel.
    const float expected[] = {0, 0.25f, 0.75f, 1};
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(gl.pixel(x, 0).a, expected[x], kTolerance) << x;
}

TEST(Softgl, FirstTextureRowIsTheTopOfTheSprite) {
    const std::uint8_t texels[] = {255, 255, 255, 255, 0, 0, 0, 0};  // top opaque, bottom clear
    Context gl;
    gl.setDrawableSize(2, 2);
    // One texel wide and two high: bytes 0 to 3 are the first row, 4 to 7 the second.
    gl.bindTexture(std::make_shared<Texture>(1, 2, texels));
    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.setPointSize(2);
    const float centre[] = {1, 1};
    gl.drawPoints(centre, 1);
    // Rows run bottom-up: row 1 is the upper one.
    EXPECT_NEAR(gl.pixel(0, 1).a, 1.0f, kTolerance);
    EXPECT_NEAR(gl.pixel(0, 0).a, 0.0f, kTolerance);
}

TEST(Softgl, ManyFaintStampsAccumulateWithoutBanding) {
    // 300 stamps of opacity 1/255 "over" each other reach 1 - (1 - 1/255)^300. An 8-bit
    // buffer rounds every step and stalls near 0.5.
    Context gl;
    gl.setDrawableSize(1, 1);
    // Bytes of 1 make each stamp's source 1/255 in every channel.
    gl.bindTexture(uniformTexture({1, 1, 1, 1}));
    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.setPointSize(1);
    std::vector<float> vertices;
    // All 300 vertices sit on the one pixel's centre, and a single drawPoints call stamps them in
    // turn.
    for (int i = 0; i < 300; ++i) vertices.insert(vertices.end(), {0.5f, 0.5f});
    gl.drawPoints(vertices.data(), 300);
    // The target is about 0.69; 1e-4 allows float error over 300 steps but not the stall near 0.5.
    EXPECT_NEAR(gl.pixel(0, 0).a, 1 - std::pow(1 - 1 / 255.0, 300), 1e-4);
}

TEST(Softgl, NothingIsDrawnWithoutATexture) {
    Context gl;
    gl.setDrawableSize(2, 2);
    gl.setPointSize(2);
    const float centre[] = {1, 1};
    // With no texture bound, nothing is stamped and every pixel keeps the zero value a new
    // drawable holds.
    gl.drawPoints(centre, 1);
    for (const Rgba& p : gl.pixels()) EXPECT_EQ(p, Rgba{});
}

// Sizes whose pixel bounds would not fit an int (or are no number) are not rasterised.
TEST(Softgl, SpritesOfNoUsableSizeDrawNothing) {
    // Infinity, NaN and 1e30 give bounds outside int; zero and negative sizes cover no pixel
    // centre.
    for (const float size : {INFINITY, NAN, 1e30f, 0.0f, -3.0f}) {
        Context gl;
        gl.setDrawableSize(2, 2);
        gl.bindTexture(uniformTexture({255, 255, 255, 255}));
        gl.setColor({1, 1, 1, 1});
        gl.setPointSize(size);
        const float centre[] = {1, 1};
        gl.drawPoints(centre, 1);
        for (const Rgba& p : gl.pixels()) EXPECT_EQ(p, Rgba{}) << size;
    }
}

// Three columns of tiles, the last 2 pixels wide, and two rows, the upper 6 high.
constexpr int kTile = Context::kTileSize;
// Tiles are numbered along x, then along y, so tiles 0 to 2 lie below y = kTile and tile 5 is the
// cut-short 2 x 6 corner.
constexpr int kTiledWidth = 2 * kTile + 2;
constexpr int kTiledHeight = kTile + 6;

TEST(Softgl, ReportsTheTilesOfPixelsThatChanged) {
    Context gl;
    gl.setDrawableSize(kTiledWidth, kTiledHeight);
    // A new drawable reports every tile changed once; takeChangedTiles empties the record, so
    // later calls see only new changes.
    EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The rect runs from (2 * kTile, kTile) to the drawable's far corner, cut to its size.
    EXPECT_EQ(gl.tileRect(5), (PixelRect{2 * kTile, kTile, kTiledWidth, kTiledHeight}));
    gl.bindTexture(uniformTexture({255, 255, 255, 255}));
    gl.setPointSize(2);
    // Covers pixels kTile - 1 and kTile on both axes: the four tiles meeting there.
    const float corner[] = {float(kTile), float(kTile)};

    // The eraser multiplies the destination by 1 - alpha; on transparent pixels the result equals
    // what was there, so no tile is marked.
    gl.setBlendFunc(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha);
    gl.drawPoints(corner, 1);
    EXPECT_TRUE(gl.takeChangedTiles().empty()) << "erasing nothing changes nothing";

    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.drawPoints(corner, 1);
    // Tiles 0, 1, 3 and 4 meet at (kTile, kTile); tiles 2 and 5 in the narrow column are
    // untouched.
    EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{0, 1, 3, 4}));
    gl.drawPoints(corner, 1);
    EXPECT_TRUE(gl.takeChangedTiles().empty()) << "opaque white over opaque white";

    gl.setBlendFunc(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha);
    gl.drawPoints(corner, 1);
    // The opaque texel makes the eraser multiply by zero, so the painted pixels go back to
    // transparent and their four tiles change again.
    EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(gl.pixel(kTile, kTile), Rgba{}) << "an opaque eraser clears what was painted";

    gl.clear();
    // clear reports every tile, even those already holding the clear colour.
    EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Stamps that cannot change transparent or opaque black skip tiles holding only that; a
// tile that gains one other pixel, by any route, must be stamped again.
TEST(Softgl, TilesOfOneUnchangeableValueAreSkippedOnlyWhileTheyHoldNothingElse) {
    Context gl;
    gl.setDrawableSize(kTile, kTile);
    gl.bindTexture(uniformTexture({255, 255, 255, 255}));
    const float centre[] = {kTile / 2.0f, kTile / 2.0f};
    const float pixel[] = {3.5f, 3.5f};
    auto black = [&gl](float size, const float* at) {
        gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
        gl.setColor({0, 0, 0, 1});
        gl.setPointSize(size);
        gl.drawPoints(at, 1);
    };
    auto erase = [&gl](float size, const float* at, float alpha) {
        gl.setBlendFunc(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha);
        gl.setColor({0, 0, 0, alpha});
        gl.setPointSize(size);
        gl.drawPoints(at, 1);
    };

    // Fills the whole tile with opaque black, which a black stamp under One/OneMinusSrcAlpha
    // leaves as it is.
    black(float(kTile), centre);
    EXPECT_EQ(gl.pixel(0, 0), (Rgba{0, 0, 0, 1}));
    // Half-erasing one pixel must end the tile's all-black state; were it kept, the black stamp
    // below would skip the tile and leave alpha 0.5.
    erase(1, pixel, 0.5f);
    EXPECT_EQ(gl.pixel(3, 3), (Rgba{0, 0, 0, 0.5f})) << "an erased pixel in a black tile";
    black(1, pixel);
    EXPECT_EQ(gl.pixel(3, 3), (Rgba{0, 0, 0, 1})) << "the black tile is stamped again";

    // Clears the whole tile to transparent black, which erasers leave as it is.
    erase(float(kTile), centre, 1);
    EXPECT_EQ(gl.pixel(0, 0), Rgba{});
    // The painted pixel must end the all-clear state, or the erase after it would skip the tile.
    black(1, pixel);
    erase(1, pixel, 1);
    EXPECT_EQ(gl.pixel(3, 3), Rgba{}) << "a painted pixel in a transparent tile is erased";

    // A tile write is a third way in: its one 0.25-alpha pixel must make the next black stamp
    // visit the tile.
    std::vector<Rgba> written(std::size_t(kTile * kTile), Rgba{0, 0, 0, 1});
    written[3 * kTile + 3] = {0, 0, 0, 0.25f};
    gl.writeTile(0, written.data());
    black(1, pixel);
    EXPECT_EQ(gl.pixel(3, 3), (Rgba{0, 0, 0, 1})) << "a written pixel is stamped";

    // A clear to opaque black marks every tile all black; the record is drained, so the full-tile
    // black stamp, which changes nothing, must report no tiles.
    gl.setClearColor({0, 0, 0, 1});
    gl.clear();
    gl.takeChangedTiles();
    black(float(kTile), centre);
    EXPECT_TRUE(gl.takeChangedTiles().empty());
}

// Many overlapping stamps of several states, queued, are drawn band by band (on both cores
// at this amount of work); one drawPoints after the other draws each alone. Wide stamps fill
// the queue's bound on their columns before finish, so they are drawn in several goes.
TEST(Softgl, QueuedPointsDrawAsSuccessiveDrawsDo) {
    // Four premultiplied texels of different opacity, so bilinear samples vary across each stamp.
    const std::uint8_t soft[] = {0, 0, 0, 0, 200, 200, 200, 200, 80, 80, 80, 80, 0, 0, 0, 0};
    const auto tip = std::make_shared<Texture>(2, 2, soft);
    // Points cycle through painting, erasing and additive blends, so neighbouring queued stamps
    // differ in state.
    const BlendFactor blends[][2] = {{BlendFactor::One, BlendFactor::OneMinusSrcAlpha},
                                     {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha},
                                     {BlendFactor::SrcAlpha, BlendFactor::One}};
    struct Case {
        const char* name;
        int width;
        int height;
        float pointSize;
        int points;
        bool drawnOnlyByFinish;
    };
    // drawnOnlyByFinish says the centre pixel must still be clear before finish: true for the
    // 60-pixel stamps, false once the 1000-pixel ones have forced drawing early.
    const Case cases[] = {{"overlapping stamps", 200, 150, 60, 400, true},
                          {"stamps past the queue's bound", 1000, 40, 1000, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context queued;
        Context oneByOne;
        for (Context* gl : {&queued, &oneByOne}) {
            gl->setDrawableSize(c.width, c.height);
            gl->bindTexture(tip);
            gl->setPointSize(c.pointSize);
        }
        for (int i = 0; i < c.points; ++i) {
            // x runs from -15 to width + 14 in steps of 37 modulo width + 30, and y alike with 53,
            // so centres land beyond every edge as well as inside.
            const float centre[] = {float(i * 37 % (c.width + 30)) - 15,
                                    float(i * 53 % (c.height + 30)) - 15};
            for (Context* gl : {&queued, &oneByOne}) {
                // State is set before every point in both contexts, so each queued point must keep
                // the blend and colour it was queued with.
                gl->setBlendFunc(blends[i % 3][0], blends[i % 3][1]);
                gl->setColor({float(i % 5) / 4, float(i % 7) / 6, 0.5f, 1});
                if (gl == &queued) {
                    gl->queuePoints(centre, 1);
                } else {
                    gl->drawPoints(centre, 1);
                }
            }
        }
        EXPECT_EQ(queued.pixel(c.width / 2, c.height / 2) == Rgba{}, c.drawnOnlyByFinish);
        queued.finish();
        // The pixels must match bit for bit, and both contexts must report the same changed tiles.
        EXPECT_EQ(queued.pixels(), oneByOne.pixels());
        EXPECT_EQ(queued.takeChangedTiles(), oneByOne.takeChangedTiles());
    }
}

// Rows are blended in chunks of 64 tiles: stamps drawn together across the cut between two
// chunks leave the pixels they leave far from it, moved by a whole number of tiles (which
// keeps every sample position).
TEST(Softgl, StampsAcrossTheCutBetweenChunksDrawAsFarFromIt) {
    const std::uint8_t soft[] = {0, 0, 0, 0, 200, 200, 200, 200, 80, 80, 80, 80, 0, 0, 0, 0};
    // kShift puts the original column x = 2 * kTile on the cut at kChunkWidth, so the shifted
    // copies of stamps spanning that column lie across it.
    constexpr int kChunkWidth = 64 * kTile;
    constexpr int kShift = kChunkWidth - 2 * kTile;
    Context gl;
    gl.setDrawableSize(kChunkWidth + 4 * kTile, 2 * kTile);
    gl.bindTexture(std::make_shared<Texture>(2, 2, soft));
    gl.setPointSize(40);
    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.setColor({0.9f, 0.3f, 0.1f, 1});
    // One draw, so the stamps near the left edge and those across the cut share their rows.
    std::vector<float> centres = {40.25f, 30.5f, 52.75f, 34.25f, 61.5f, 27};
    // Appends a copy of each of the three centres moved right by kShift, making six stamps in one
    // draw.
    for (std::size_t i = 0; i < 6; i += 2) {
        centres.insert(centres.end(), {centres[i] + kShift, centres[i + 1]});
    }
    gl.drawPoints(centres.data(), 6);
    int painted = 0;
    for (int y = 0; y < gl.height(); ++y) {
        for (int x = 0; x < 3 * kTile; ++x) {
            // Each pixel of the first three tile columns must equal its counterpart kShift to the
            // right, bit for bit.
            ASSERT_EQ(gl.pixel(x, y), gl.pixel(x + kShift, y)) << x << ", " << y;
            painted += gl.pixel(x, y) == Rgba{} ? 0 : 1;
        }
        EXPECT_EQ(gl.pixel(kShift - 1, y), Rgba{});
    }
    // Keeps the check from passing with both regions left clear.
    EXPECT_GT(painted, 1000);
}

// Read-backs queued before and between runs of stamps see each band as the stamps before them
// left it and none after, on both cores (many bands) or one (a single band). They take a
// record of changed tiles of their own and leave what takeChangedTiles reports whole.
TEST(Softgl, ReadBacksSeeEachBandAsTheStampsBeforeThemLeftIt) {
    const std::uint8_t soft[] = {0, 0, 0, 0, 200, 200, 200, 200, 80, 80, 80, 80, 0, 0, 0, 0};
    const auto tip = std::make_shared<Texture>(2, 2, soft);
    // Four full tile columns and a fifth of three pixels.
    constexpr int kWidth = 4 * kTile + 3;
    constexpr int kRuns = 3;
    // 6 * kTile + 5 rows give seven bands, the last five rows high; kTile rows give one band.
    for (const int height : {6 * kTile + 5, kTile}) {
        SCOPED_TRACE(height);
        const int bands = (height + kTile - 1) / kTile;
        const int columns = (kWidth + kTile - 1) / kTile;
        Context queued;
        Context oneByOne;
        for (Context* gl : {&queued, &oneByOne}) {
            gl->setDrawableSize(kWidth, height);
            gl->bindTexture(tip);
            gl->setPointSize(40);
            gl->setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
        }
        // Empties queued's takeChangedTiles record of the drawable's initial changes; oneByOne's
        // is left full.
        queued.takeChangedTiles();
        // Per read-back, what it saw: the pixels and the changed tiles, band by band.
        struct Seen {
            std::vector<std::vector<Rgba>> rows;
            std::vector<std::vector<int>> changed;
        };
        std::vector<Seen> seen(kRuns);
        std::vector<Context::Pixels> expectedPixels;
        std::vector<std::vector<int>> expectedChanged;
        std::vector<int> changedByStamps;
        for (int run = 0; run < kRuns; ++run) {
            Seen& readBack = seen[std::size_t(run)];
            readBack.rows.resize(std::size_t(bands));
            readBack.changed.resize(std::size_t(bands));
            // Queued ahead of each run's stamps. As each band is ready, it copies that band's rows
            // and takes its tiles' change flags with takeTileChange, whose record is separate from
            // takeChangedTiles.
            queued.queueReadBack([&queued, &readBack, columns](int band) {
                const auto& pixels = queued.pixels();
                const auto first = pixels.begin() + std::ptrdiff_t(band) * kTile * kWidth;
                readBack.rows[std::size_t(band)].assign(
                    first, first + std::min<std::ptrdiff_t>(kTile * kWidth, pixels.end() - first));
                for (int tile = band * columns; tile < (band + 1) * columns; ++tile) {
                    if (queued.takeTileChange(tile)) {
                        readBack.changed[std::size_t(band)].push_back(tile);
                    }
                }
            });
            // oneByOne's pixels and changed tiles at this point are what this read-back must see.
            expectedPixels.push_back(oneByOne.pixels());
            expectedChanged.push_back(oneByOne.takeChangedTiles());
            // Run 0's record is only the drawable's initial change, which queued drained at the
            // start, so only later records count as stamp changes.
            if (run > 0) {
                changedByStamps.insert(changedByStamps.end(), expectedChanged.back().begin(),
                                       expectedChanged.back().end());
            }
            for (int i = 0; i < 50; ++i) {
                const float centre[] = {float((i + run * 7) * 37 % (kWidth + 30)) - 15,
                                        float((i + run * 11) * 53 % (height + 30)) - 15};
                for (Context* gl : {&queued, &oneByOne}) {
                    gl->setColor({float(run) / 2, float(i % 7) / 6, 0.5f, 1});
                    gl->queuePoints(centre, 1);
                }
                // finish after each point draws every stamp alone before the next is queued.
                oneByOne.finish();
            }
        }
        queued.finish();
        EXPECT_EQ(queued.pixels(), oneByOne.pixels());
        const std::vector<int> lastRun = oneByOne.takeChangedTiles();
        changedByStamps.insert(changedByStamps.end(), lastRun.begin(), lastRun.end());
        std::sort(changedByStamps.begin(), changedByStamps.end());
        changedByStamps.erase(std::unique(changedByStamps.begin(), changedByStamps.end()),
                              changedByStamps.end());
        // The read-backs must not have drained this record: it still lists, sorted and once each,
        // every tile any stamp changed.
        EXPECT_EQ(queued.takeChangedTiles(), changedByStamps);
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(run);
            Context::Pixels pixels;
            std::vector<int> changed;
            // Joins the bands back into whole images to compare with the snapshots taken at the
            // same point.
            for (int band = 0; band < bands; ++band) {
                const Seen& readBack = seen[std::size_t(run)];
                pixels.insert(pixels.end(), readBack.rows[std::size_t(band)].begin(),
                              readBack.rows[std::size_t(band)].end());
                changed.insert(changed.end(), readBack.changed[std::size_t(band)].begin(),
                               readBack.changed[std::size_t(band)].end());
            }
            EXPECT_EQ(pixels, expectedPixels[std::size_t(run)]);
            EXPECT_EQ(changed, expectedChanged[std::size_t(run)]);
        }
    }
}

TEST(Softgl, QueuedPointsAreDrawnBeforeTilesAreWritten) {
    Context gl;
    gl.setDrawableSize(kTile, kTile);
    gl.bindTexture(uniformTexture({255, 255, 255, 255}));
    gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl.setPointSize(4);
    const float centre[] = {5, 5};
    gl.queuePoints(centre, 1);
    const std::vector<Rgba> cleared(std::size_t(kTile * kTile));
    // The write must not overtake the queued stamp: the stamp lands first and the cleared tile
    // covers it.
    gl.writeTile(0, cleared.data());
    gl.finish();
    EXPECT_EQ(gl.pixel(5, 5), Rgba{}) << "the stamp came first and the write over it";
}

TEST(Softgl, TilesAreReadAndWrittenRowByRow) {
    Context gl;
    gl.setDrawableSize(kTiledWidth, kTiledHeight);
    gl.takeChangedTiles();
    // The cut-short corner tile: 2 x 6 pixels.
    std::vector<Rgba> written(12);
    // Red holds each pixel's index, so readings show the order in which pixels are laid.
    for (int i = 0; i < 12; ++i) written[std::size_t(i)] = {float(i), 0, 0, 1};
    gl.writeTile(5, written.data());
    // Index 0 is at the tile's lower left, 1 to its right and 2 one row up: rows of width 2, in
    // increasing y.
    EXPECT_EQ(gl.pixel(2 * kTile, kTile).r, 0.0f);
    EXPECT_EQ(gl.pixel(2 * kTile + 1, kTile).r, 1.0f);
    EXPECT_EQ(gl.pixel(2 * kTile, kTile + 1).r, 2.0f);
    EXPECT_EQ(gl.pixel(2 * kTile + 1, kTile + 5).r, 11.0f);
    std::vector<Rgba> read(12);
    // Reading a tile also reports its fill; red values 0 to 11 make it Mixed.
    EXPECT_EQ(gl.readTile(5, read.data()), Context::TileFill::Mixed);
    EXPECT_EQ(read, written);
    EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{5}));

    // Clearing one tile sets it transparent, reads back as Clear and marks only that tile changed.
    gl.clearTile(5);
    EXPECT_EQ(gl.readTile(5, read.data()), Context::TileFill::Clear);
    EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{5}));
}

// A tile's fill is known from the blends that count, from a clear, or found while it is
// copied; whichever way, -0 counts as 0 and one pixel off makes it mixed.
TEST(Softgl, TileFillIsFoundByValueWhileReading) {
    // everywhere fills the tile except the last pixel, which takes corner.
    struct Case {
        const char* name;
        Rgba everywhere;
        Rgba corner;
        Context::TileFill fill;
    };
    // Negative zeros in the corner must still count as transparent or opaque black; any other
    // alpha makes the tile Mixed.
    const Case cases[] = {
        {"clear", {0, 0, 0, 0}, {-0.0f, 0, -0.0f, 0}, Context::TileFill::Clear},
        {"black", {0, 0, 0, 1}, {-0.0f, 0, 0, 1}, Context::TileFill::Black},
        {"clear but a corner", {0, 0, 0, 0}, {0, 0, 0, 1}, Context::TileFill::Mixed},
        {"black but a corner", {0, 0, 0, 1}, {0, 0, 0, 0.5f}, Context::TileFill::Mixed},
    };
    for (const Case& c : cases) {
        Context gl;
        gl.setDrawableSize(kTiledWidth, kTiledHeight);
        std::vector<Rgba> written(std::size_t(kTile * kTile), c.everywhere);
        written.back() = c.corner;
        gl.writeTile(0, written.data());
        std::vector<Rgba> read(written.size());
        EXPECT_EQ(gl.readTile(0, read.data()), c.fill) << c.name;
        if (c.fill == Context::TileFill::Mixed) {
            EXPECT_EQ(read, written) << c.name;
        }
        EXPECT_EQ(gl.readTile(0, read.data()), c.fill) << c.name << ", known the second time";
    }
}

// A clear leaves alone the tiles known to hold its colour already; every pixel must still end
// at the colour, whichever route (stamp, tile write, an earlier clear to another colour)
// changed a tile since the last clear, and every tile is reported changed.
TEST(Softgl, ClearSetsEveryPixelWhateverChangedItsTileBefore) {
    // Transparent, opaque black and white, each tried as the first and the second clear colour:
    // nine pairs.
    const Rgba colors[] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    for (const Rgba& first : colors) {
        for (const Rgba& second : colors) {
            Context gl;
            gl.setDrawableSize(kTiledWidth, kTiledHeight);
            gl.setClearColor(first);
            gl.clear();
            gl.bindTexture(uniformTexture({255, 255, 255, 255}));
            gl.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
            gl.setColor({0.5f, 0.25f, 0, 1});
            gl.setPointSize(3);
            const float corner[] = {float(kTile), float(kTile)};
            // A size-3 stamp at the corner where tiles 0, 1, 3 and 4 meet changes pixels in all
            // four.
            gl.drawPoints(corner, 1);
            const std::vector<Rgba> written(std::size_t(2 * 6), Rgba{0, 0, 0, 0.5f});
            // The 2 x 6 half-alpha write changes corner tile 5 by another route.
            gl.writeTile(5, written.data());
            gl.takeChangedTiles();

            gl.setClearColor(second);
            gl.clear();
            // Every pixel must take the second colour, including those in tiles the first clear
            // already left at it.
            EXPECT_EQ(gl.pixels(), Context::Pixels(gl.pixels().size(), second));
            EXPECT_EQ(gl.takeChangedTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        }
    }
}

}  // namespace
}  // namespace tintwell::platform::softgl

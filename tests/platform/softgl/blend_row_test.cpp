#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/softgl/blend_row.h"
#include "platform/softgl/blend_stamp_rows.h"

namespace tintwell::platform::softgl {
namespace {

constexpr BlendFactor kFactors[] = {BlendFactor::Zero, BlendFactor::One, BlendFactor::SrcAlpha,
                                    BlendFactor::OneMinusSrcAlpha};

// Sampled texture rows of every plane, readable past their columns as the sampler's are.
struct Rows {
    Rows(int columns, int planes, std::mt19937& random) : columns(columns), planes(planes) {
        std::uniform_int_distribution<int> byte(0, 255);
        for (std::vector<float>* row : {&top, &bottom}) {
            row->resize(std::size_t(planes * columns + TexelRows::kReadablePast));
            // Texels are bytes / 255; every fifth one is zero, as round tips have many.
            for (float& value : *row) value = byte(random) % 5 == 0 ? 0 : byte(random) / 255.0f;
        }
    }
    TexelRows texelRows(float weight) const {
        return {top.data(), bottom.data(), std::size_t(columns), planes, weight};
    }

    int columns;
    int planes;
    std::vector<float> top;
    std::vector<float> bottom;
};

// Destinations as blends leave them and as a written tile may hold them: in 0..1, both
// zeros, the bounds, and a NaN.
std::vector<Rgba> destinations(int count, std::mt19937& random) {
    const float specials[] = {0.0f, -0.0f, 1.0f, std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::quiet_NaN()};
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Rgba> pixels(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto value = [&](int lane) {
            return (i + lane) % 7 == 0 ? specials[(i + lane) / 7 % 5] : unit(random);
        };
        pixels[i] = {value(0), value(1), value(2), value(3)};
    }
    return pixels;
}

// Pieces of five pixels after a first of three.
constexpr RowPieces kPieces{3, 5};

int pieceOf(std::size_t pixel) {
    return pixel < std::size_t(kPieces.firstEnd)
               ? 0
               : 1 + int(pixel - std::size_t(kPieces.firstEnd)) / kPieces.width;
}

// Calls blend with the blend function as two compile-time factors.
template <BlendFactor S, typename Blend>
std::uint64_t withDestination(BlendFactor destination, Blend&& blend) {
    switch (destination) {
        case BlendFactor::Zero:
            return blend.template operator()<S, BlendFactor::Zero>();
        case BlendFactor::One:
            return blend.template operator()<S, BlendFactor::One>();
        case BlendFactor::SrcAlpha:
            return blend.template operator()<S, BlendFactor::SrcAlpha>();
        case BlendFactor::OneMinusSrcAlpha:
            return blend.template operator()<S, BlendFactor::OneMinusSrcAlpha>();
    }
    return 0;
}

template <typename Blend>
std::uint64_t withFactors(BlendFactor source, BlendFactor destination, Blend&& blend) {
    switch (source) {
        case BlendFactor::Zero:
            return withDestination<BlendFactor::Zero>(destination, blend);
        case BlendFactor::One:
            return withDestination<BlendFactor::One>(destination, blend);
        case BlendFactor::SrcAlpha:
            return withDestination<BlendFactor::SrcAlpha>(destination, blend);
        case BlendFactor::OneMinusSrcAlpha:
            return withDestination<BlendFactor::OneMinusSrcAlpha>(destination, blend);
    }
    return 0;
}

std::uint64_t blendAt(BlendFactor source, BlendFactor destination, BlendWidth width,
                      std::vector<Rgba>& pixels, const TexelRows& rows, const Lanes& colour) {
    return withFactors(source, destination, [&]<BlendFactor S, BlendFactor D>() {
        return blendRowAtWidth<S, D>(width, pixels.data(), rows, int(pixels.size()), colour,
                                     kPieces);
    });
}

// The pieces, piece(i) being pixel i's, in which a pixel differs by value (NaN never equals
// itself).
template <typename PieceOf>
std::uint64_t changedPieces(const std::vector<Rgba>& before, const std::vector<Rgba>& after,
                            PieceOf piece) {
    std::uint64_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Rgba& a = before[i];
        const Rgba& b = after[i];
        if (!(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)) {
            changed |= std::uint64_t(1) << piece(i);
        }
    }
    return changed;
}

// A case of the tests below, as a failure names it.
testing::Message widthCase(int planes, int count, BlendFactor source, BlendFactor destination,
                           BlendWidth width) {
    return testing::Message() << "planes " << planes << ", pixels " << count << ", factors "
                              << int(source) << "/" << int(destination) << ", width " << int(width);
}

// Every width the processor offers gives the bits of the blend one pixel at a time and tells
// the same pieces changed, for every blend function, grey and coloured textures, and rows
// ending in every part of a block.
TEST(BlendRow, EveryWidthGivesTheBitsOfOnePixelAtATime) {
    std::mt19937 random(11);
    const Lanes colours[] = {
        {0.9f, 0.3f, 0.1f, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {1, 0.5f, 0, 0.37f}};
    for (const int planes : {1, 4}) {
        for (const int count : {1, 3, 4, 5, 8, 15, 16, 17, 31, 32, 33, 47}) {
            const Rows rows(count, planes, random);
            const std::vector<Rgba> before = destinations(count, random);
            for (const BlendFactor source : kFactors) {
                for (const BlendFactor destination : kFactors) {
                    for (const Lanes& colour : colours) {
                        const TexelRows texels = rows.texelRows(0.3f);
                        std::vector<Rgba> expected = before;
                        const std::uint64_t expectedChange = blendAt(
                            source, destination, BlendWidth::OnePixel, expected, texels, colour);
                        EXPECT_EQ(expectedChange, changedPieces(before, expected, pieceOf));
                        for (const BlendWidth width : supportedBlendWidths()) {
                            SCOPED_TRACE(widthCase(planes, count, source, destination, width));
                            std::vector<Rgba> pixels = before;
                            EXPECT_EQ(blendAt(source, destination, width, pixels, texels, colour),
                                      expectedChange);
                            EXPECT_EQ(std::memcmp(pixels.data(), expected.data(),
                                                  pixels.size() * sizeof(Rgba)),
                                      0);
                        }
                    }
                }
            }
        }
    }
}

// A tile's counts of pixels that are not transparent black and not opaque black.
struct Counts {
    int notClear = 0;
    int notBlack = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

// Blending only the pixels that change and counting them, every width gives the bits, the
// counts and the answer of one pixel at a time, over rows holding transparent and opaque
// black pixels, for every blend function and rows ending in every part of a block.
TEST(BlendRow, EveryWidthCountsAsOnePixelAtATime) {
    std::mt19937 random(12);
    const Lanes colours[] = {{0.9f, 0.3f, 0.1f, 1}, {0, 0, 0, 1}, {1, 0.5f, 0, 0.37f}};
    for (const int planes : {1, 4}) {
        for (const int count : {1, 3, 4, 5, 15, 16, 17, 33}) {
            const Rows rows(count, planes, random);
            std::vector<Rgba> before = destinations(count, random);
            for (std::size_t i = 0; i < before.size(); i += 3) {
                before[i] = i % 2 == 0 ? Rgba{0, 0, 0, 0} : Rgba{0, 0, 0, 1};
            }
            for (const BlendFactor source : kFactors) {
                for (const BlendFactor destination : kFactors) {
                    for (const Lanes& colour : colours) {
                        const auto blend = [&](BlendWidth width, std::vector<Rgba>& pixels,
                                               Counts& counts) {
                            return withFactors(
                                source, destination, [&]<BlendFactor S, BlendFactor D>() {
                                    return std::uint64_t(blendRowCountingAtWidth<S, D>(
                                        width, pixels.data(), rows.texelRows(0.3f), count, colour,
                                        counts));
                                });
                        };
                        std::vector<Rgba> expected = before;
                        Counts expectedCounts{1000, 1000};
                        const std::uint64_t expectedChange =
                            blend(BlendWidth::OnePixel, expected, expectedCounts);
                        for (const BlendWidth width : supportedBlendWidths()) {
                            SCOPED_TRACE(widthCase(planes, count, source, destination, width));
                            std::vector<Rgba> pixels = before;
                            Counts counts{1000, 1000};
                            EXPECT_EQ(blend(width, pixels, counts), expectedChange);
                            EXPECT_EQ(counts, expectedCounts);
                            EXPECT_EQ(std::memcmp(pixels.data(), expected.data(),
                                                  pixels.size() * sizeof(Rgba)),
                                      0);
                        }
                    }
                }
            }
        }
    }
}

// A grey texel stands for the same value in every channel: blended as one plane it gives the
// bits of the same texel blended as four.
TEST(BlendRow, OneGreyPlaneBlendsAsFourEqualPlanes) {
    std::mt19937 random(5);
    const int count = 37;
    const Rows grey(count, 1, random);
    Rows four(count, 4, random);
    for (int plane = 0; plane < 4; ++plane) {
        std::copy_n(grey.top.begin(), count, four.top.begin() + plane * count);
        std::copy_n(grey.bottom.begin(), count, four.bottom.begin() + plane * count);
    }
    const std::vector<Rgba> before = destinations(count, random);
    const Lanes colour{0.9f, 0.3f, 0.1f, 0.8f};
    for (const BlendWidth width : supportedBlendWidths()) {
        std::vector<Rgba> fromGrey = before;
        std::vector<Rgba> fromFour = before;
        blendAt(BlendFactor::One, BlendFactor::OneMinusSrcAlpha, width, fromGrey,
                grey.texelRows(0.6f), colour);
        blendAt(BlendFactor::One, BlendFactor::OneMinusSrcAlpha, width, fromFour,
                four.texelRows(0.6f), colour);
        EXPECT_EQ(std::memcmp(fromGrey.data(), fromFour.data(), count * sizeof(Rgba)), 0)
            << "width " << int(width);
    }
}

// Where a stamp paints a row: columns first <= x < end, its texel column 0 at origin.
struct StampSpan {
    int origin;
    int first;
    int end;
};

// Stamps blended together give, at every width, the bits of blending them one after another
// one pixel at a time; the pieces told changed hold every pixel that differs afterwards and
// no piece that no stamp paints.
TEST(BlendStampRows, EveryWidthGivesTheBitsOfOneStampAfterAnother) {
    std::mt19937 random(17);
    constexpr int kColumns = 96;
    std::vector<StampSpan> spaced;
    for (int i = 0; i < 8; ++i) spaced.push_back({2 + 5 * i, 4 + 5 * i, 50 + 5 * i});
    const std::vector<std::vector<StampSpan>> groups = {
        {{0, 0, 70}},                            // from the row's first column
        {{-3, 17, 20}},                          // within one block, texels from before the row
        {{3, 5, 40}, {9, 9, 64}, {30, 31, 96}},  // ending on a block's edge and the row's end
        spaced,                                  // a group of a stroke's stamps
    };
    // The last two take blends below zero, through a negative lane and through 1 - alpha,
    // which the lower clamp must catch.
    const Lanes colours[] = {{0.9f, 0.3f, 0.1f, 1},
                             {0, 0, 0, 1},
                             {1, 0.5f, 0, 0.37f},
                             {-0.5f, 0.3f, 1.5f, 0.6f},
                             {0.2f, 0.3f, 0.4f, 1.8f}};
    for (const int planes : {1, 4}) {
        for (const int pieceWidth : {16, 32}) {
            for (std::size_t group = 0; group < groups.size(); ++group) {
                std::vector<Rows> rows;
                std::vector<StampRowTexels> stamps;
                std::uint64_t painted = 0;
                for (const StampSpan& span : groups[group]) {
                    rows.emplace_back(span.end - span.origin, planes, random);
                    for (int x = span.first; x < span.end; ++x) {
                        painted |= std::uint64_t(1) << (x / pieceWidth);
                    }
                }
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const StampSpan& span = groups[group][i];
                    stamps.push_back({rows[i].texelRows(0.1f + 0.1f * float(i)), span.origin,
                                      span.first, span.end});
                }
                const std::vector<Rgba> before = destinations(kColumns, random);
                for (const BlendFactor source : kFactors) {
                    for (const BlendFactor destination : kFactors) {
                        for (const Lanes& colour : colours) {
                            const auto blendAtWidth = [&](BlendWidth width,
                                                          std::vector<Rgba>& pixels) {
                                return withFactors(
                                    source, destination, [&]<BlendFactor S, BlendFactor D>() {
                                        return blendStampRowsAtWidth<S, D>(
                                            width, pixels.data(), stamps, colour, pieceWidth);
                                    });
                            };
                            std::vector<Rgba> expected = before;
                            blendAtWidth(BlendWidth::OnePixel, expected);
                            // Pixels outside the stamps are left alone, NaN included.
                            std::uint64_t differ = 0;
                            for (const StampSpan& span : groups[group]) {
                                const auto first = std::ptrdiff_t(span.first);
                                const auto end = std::ptrdiff_t(span.end);
                                differ |= changedPieces(
                                    {before.begin() + first, before.begin() + end},
                                    {expected.begin() + first, expected.begin() + end},
                                    [&](std::size_t pixel) {
                                        return (span.first + int(pixel)) / pieceWidth;
                                    });
                            }
                            for (const BlendWidth width : supportedBlendWidths()) {
                                SCOPED_TRACE(testing::Message()
                                             << "planes " << planes << ", pieces of " << pieceWidth
                                             << ", group " << group << ", factors " << int(source)
                                             << "/" << int(destination) << ", width "
                                             << int(width));
                                std::vector<Rgba> pixels = before;
                                const std::uint64_t changed = blendAtWidth(width, pixels);
                                EXPECT_EQ(std::memcmp(pixels.data(), expected.data(),
                                                      pixels.size() * sizeof(Rgba)),
                                          0);
                                EXPECT_EQ(changed & differ, differ);
                                EXPECT_EQ(changed & ~painted, 0u);
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tintwell::platform::softgl

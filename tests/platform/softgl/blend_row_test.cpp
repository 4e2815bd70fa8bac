#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/softgl/blend_row.h"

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

template <BlendFactor S, BlendFactor D>
std::uint64_t blendAt(BlendWidth width, std::vector<Rgba>& pixels, const TexelRows& rows,
                      const Lanes& colour) {
    return blendRowAtWidth<S, D>(width, pixels.data(), rows, int(pixels.size()), colour, kPieces);
}

template <BlendFactor S>
std::uint64_t blendAt(BlendFactor destination, BlendWidth width, std::vector<Rgba>& pixels,
                      const TexelRows& rows, const Lanes& colour) {
    switch (destination) {
        case BlendFactor::Zero:
            return blendAt<S, BlendFactor::Zero>(width, pixels, rows, colour);
        case BlendFactor::One:
            return blendAt<S, BlendFactor::One>(width, pixels, rows, colour);
        case BlendFactor::SrcAlpha:
            return blendAt<S, BlendFactor::SrcAlpha>(width, pixels, rows, colour);
        case BlendFactor::OneMinusSrcAlpha:
            return blendAt<S, BlendFactor::OneMinusSrcAlpha>(width, pixels, rows, colour);
    }
    return false;
}

std::uint64_t blendAt(BlendFactor source, BlendFactor destination, BlendWidth width,
                      std::vector<Rgba>& pixels, const TexelRows& rows, const Lanes& colour) {
    switch (source) {
        case BlendFactor::Zero:
            return blendAt<BlendFactor::Zero>(destination, width, pixels, rows, colour);
        case BlendFactor::One:
            return blendAt<BlendFactor::One>(destination, width, pixels, rows, colour);
        case BlendFactor::SrcAlpha:
            return blendAt<BlendFactor::SrcAlpha>(destination, width, pixels, rows, colour);
        case BlendFactor::OneMinusSrcAlpha:
            return blendAt<BlendFactor::OneMinusSrcAlpha>(destination, width, pixels, rows, colour);
    }
    return false;
}

// The pieces in which a pixel differs by value (NaN never equals itself).
std::uint64_t changedPieces(const std::vector<Rgba>& before, const std::vector<Rgba>& after) {
    std::uint64_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Rgba& a = before[i];
        const Rgba& b = after[i];
        if (!(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)) {
            changed |= std::uint64_t(1) << pieceOf(i);
        }
    }
    return changed;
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
                        EXPECT_EQ(expectedChange, changedPieces(before, expected));
                        for (const BlendWidth width : supportedBlendWidths()) {
                            SCOPED_TRACE(testing::Message()
                                         << "planes " << planes << ", pixels " << count
                                         << ", factors " << int(source) << "/" << int(destination)
                                         << ", width " << int(width));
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

}  // namespace
}  // namespace tintwell::platform::softgl

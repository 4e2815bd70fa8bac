#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/softgl/blend_row.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tintwell::platform::softgl {

// One stamp's part of a row: texel column 0 lies at target column origin, and the stamp
// paints target columns first <= x < end.
struct StampRowTexels {
    TexelRows texels;
    int origin = 0;
    int first = 0;
    int end = 0;
};

namespace blend_detail {

#if defined(__x86_64__)
// Memory at p + offset, formed without pointer arithmetic: a masked access may start before
// the array it reads, touching none of the masked-off lanes.
template <typename T>
T* offsetBy(T* p, std::ptrdiff_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(p) +
                                std::uintptr_t(offset * std::ptrdiff_t(sizeof(T))));
}

// A bit per column block <= x < block + 16 that lies in first <= x < end.
inline unsigned columnsIn(int block, int first, int end) {
    if (first >= block + 16 || end <= block) return 0;
    unsigned columns = 0xFFFFu;
    if (first > block) columns &= 0xFFFFu << (first - block);
    if (end < block + 16) columns &= 0xFFFFu >> (block + 16 - end);
    return columns;
}

// The block's pixels, loaded as four groups of four (r, g, b, a each), as four planes of its
// sixteen columns: two rounds of two-register shuffles.
template <std::size_t... K>
[[gnu::target("avx512f")]] inline std::array<Wide<4>, 4> toPlanes(
    const std::array<Wide<4>, 4>& groups, std::index_sequence<K...>) {
    // Channel c then c + 1 of the eight pixels of groups g and g + 1.
    constexpr auto pairOf = [](std::size_t k, int c) {
        const int pixel = int(k % 8);
        return int(k / 8) + c + (pixel < 4 ? 4 * pixel : 16 + 4 * (pixel - 4));
    };
    const Wide<4> rgLow = __builtin_shufflevector(groups[0], groups[1], pairOf(K, 0)...);
    const Wide<4> baLow = __builtin_shufflevector(groups[0], groups[1], pairOf(K, 2)...);
    const Wide<4> rgHigh = __builtin_shufflevector(groups[2], groups[3], pairOf(K, 0)...);
    const Wide<4> baHigh = __builtin_shufflevector(groups[2], groups[3], pairOf(K, 2)...);
    // The first (or second) eight lanes of each.
    constexpr auto halvesOf = [](std::size_t k, int half) {
        return int(k < 8 ? 8 * half + k : 16 + 8 * half + k - 8);
    };
    return {__builtin_shufflevector(rgLow, rgHigh, halvesOf(K, 0)...),
            __builtin_shufflevector(rgLow, rgHigh, halvesOf(K, 1)...),
            __builtin_shufflevector(baLow, baHigh, halvesOf(K, 0)...),
            __builtin_shufflevector(baLow, baHigh, halvesOf(K, 1)...)};
}

// The inverse of toPlanes.
template <std::size_t... K>
[[gnu::target("avx512f")]] inline std::array<Wide<4>, 4> toGroups(
    const std::array<Wide<4>, 4>& planes, std::index_sequence<K...>) {
    // Columns from offset on of two planes, eight of each.
    constexpr auto columnsOf = [](std::size_t k, int offset) {
        return int(k < 8 ? offset + k : 16 + offset + k - 8);
    };
    const Wide<4> rgLow = __builtin_shufflevector(planes[0], planes[1], columnsOf(K, 0)...);
    const Wide<4> rgHigh = __builtin_shufflevector(planes[0], planes[1], columnsOf(K, 8)...);
    const Wide<4> baLow = __builtin_shufflevector(planes[2], planes[3], columnsOf(K, 0)...);
    const Wide<4> baHigh = __builtin_shufflevector(planes[2], planes[3], columnsOf(K, 8)...);
    // Lane k of the group from pixel first on: channel k % 4 of pixel first + k / 4.
    constexpr auto pixelsOf = [](std::size_t k, int first) {
        const int channel = int(k % 4);
        const int lane = 8 * (channel % 2) + first + int(k / 4);
        return channel < 2 ? lane : 16 + lane;
    };
    return {__builtin_shufflevector(rgLow, baLow, pixelsOf(K, 0)...),
            __builtin_shufflevector(rgLow, baLow, pixelsOf(K, 4)...),
            __builtin_shufflevector(rgHigh, baHigh, pixelsOf(K, 0)...),
            __builtin_shufflevector(rgHigh, baHigh, pixelsOf(K, 4)...)};
}

// Blocks of 16 columns from a multiple of 16: each block's pixels are loaded once and turned
// into a plane per channel, so that a stamp's per-column values need no spreading; they take
// every stamp in turn in registers, and are stored once.
template <BlendFactor S, BlendFactor D, int Planes>
[[gnu::target("avx512f"), gnu::flatten]] std::uint64_t blendStampRowsFourAtATime(
    Rgba* target, std::span<const StampRowTexels> stamps, const Lanes& colour, int pieceWidth) {
    constexpr auto lanes = std::make_index_sequence<16>{};
    std::array<Wide<4>, 4> channels;
    for (int channel = 0; channel < 4; ++channel) channels[channel] = Wide<4>{} + colour[channel];
    int first = stamps.front().first;
    int end = stamps.front().end;
    for (const StampRowTexels& stamp : stamps) {
        first = std::min(first, stamp.first);
        end = std::max(end, stamp.end);
    }
    std::uint64_t changed = 0;
    for (int block = first / 16 * 16; block < end; block += 16) {
        const unsigned inRow = columnsIn(block, first, end);
        float* pixelsAt = reinterpret_cast<float*>(target + block);
        std::array<Wide<4>, 4> groups;
        for (int group = 0; group < 4; ++group) {
            groups[group] = _mm512_maskz_loadu_ps(groupLanes(inRow, group), pixelsAt + 16 * group);
        }
        const std::array<Wide<4>, 4> before = toPlanes(groups, lanes);
        std::array<Wide<4>, 4> pixels = before;
        for (const StampRowTexels& stamp : stamps) {
            const unsigned columns = columnsIn(block, stamp.first, stamp.end);
            if (columns == 0) continue;
            Block<4, Planes> texels;
            for (int plane = 0; plane < Planes; ++plane) {
                const std::ptrdiff_t offset =
                    std::ptrdiff_t(plane) * std::ptrdiff_t(stamp.texels.planeStride) + block -
                    stamp.origin;
                const Wide<4> upper =
                    _mm512_maskz_loadu_ps(columns, offsetBy(stamp.texels.top, offset));
                const Wide<4> lower =
                    _mm512_maskz_loadu_ps(columns, offsetBy(stamp.texels.bottom, offset));
                texels.planes[plane] = upper + (lower - upper) * stamp.texels.weight;
            }
            setFactors<S, D>(colour[3], texels);
            // unclampedGroup's operations, in its order, then clampToUnit, keeping the lanes
            // outside the stamp as they are.
            for (int channel = 0; channel < 4; ++channel) {
                const Wide<4> source = texels.planes[Planes == 1 ? 0 : channel] * channels[channel];
                const Wide<4> sum =
                    pixels[channel] * texels.destinationFactor + source * texels.sourceFactor;
                pixels[channel] = _mm512_mask_min_ps(pixels[channel], columns, _mm512_set1_ps(1.0f),
                                                     _mm512_max_ps(_mm512_setzero_ps(), sum));
            }
        }
        unsigned differ = 0;
        for (int channel = 0; channel < 4; ++channel) {
            differ |= _mm512_mask_cmp_ps_mask(inRow, pixels[channel], before[channel], _CMP_NEQ_UQ);
        }
        groups = toGroups(pixels, lanes);
        for (int group = 0; group < 4; ++group) {
            _mm512_mask_storeu_ps(pixelsAt + 16 * group, groupLanes(inRow, group), groups[group]);
        }
        if (differ != 0) changed |= std::uint64_t(1) << (block / pieceWidth);
    }
    return changed;
}
#endif

// Stamp after stamp, each row blended at the given width.
template <BlendFactor S, BlendFactor D>
std::uint64_t blendStampRowsOneByOne(BlendWidth width, Rgba* target,
                                     std::span<const StampRowTexels> stamps, const Lanes& colour,
                                     int pieceWidth) {
    std::uint64_t changed = 0;
    for (const StampRowTexels& stamp : stamps) {
        const int firstPiece = stamp.first / pieceWidth;
        const RowPieces pieces{(firstPiece + 1) * pieceWidth - stamp.first, pieceWidth};
        changed |= blendRowAtWidth<S, D>(width, target + stamp.first,
                                         stamp.texels.from(stamp.first - stamp.origin),
                                         stamp.end - stamp.first, colour, pieces)
                   << firstPiece;
    }
    return changed;
}

}  // namespace blend_detail

// Blends the rows of a few stamps into target, stamp after stamp in each pixel, as
// blendRowAtWidth would one stamp at a time. The target is cut into pieces pieceWidth columns
// wide (a multiple of 16), at most 64 of them holding the stamps' columns; bit k of the
// answer is set where a pixel of piece k differs by value afterwards, and may also be where
// one stamp changed a pixel and a later one changed it back. The stamps share one texture, and
// none is empty.
template <BlendFactor S, BlendFactor D>
std::uint64_t blendStampRowsAtWidth(BlendWidth width, Rgba* target,
                                    std::span<const StampRowTexels> stamps, const Lanes& colour,
                                    int pieceWidth) {
    if (stamps.empty()) return 0;
#if defined(__x86_64__)
    if (width == BlendWidth::FourPixels) {
        return stamps.front().texels.planes == 1 ? blend_detail::blendStampRowsFourAtATime<S, D, 1>(
                                                       target, stamps, colour, pieceWidth)
                                                 : blend_detail::blendStampRowsFourAtATime<S, D, 4>(
                                                       target, stamps, colour, pieceWidth);
    }
#endif
    return blend_detail::blendStampRowsOneByOne<S, D>(width, target, stamps, colour, pieceWidth);
}

// The same at the widest width.
template <BlendFactor S, BlendFactor D>
std::uint64_t blendStampRows(Rgba* target, std::span<const StampRowTexels> stamps,
                             const Lanes& colour, int pieceWidth) {
    static const BlendWidth widest = supportedBlendWidths().back();
    return blendStampRowsAtWidth<S, D>(widest, target, stamps, colour, pieceWidth);
}

}  // namespace tintwell::platform::softgl

#pragma GCC diagnostic pop

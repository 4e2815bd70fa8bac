#pragma once

#include <array>
#include <cstdint>
#include <span>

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

// The group Group of pixels blended with a block's texels where columns says, in registers.
template <int Group, int Planes>
[[gnu::target("avx512f")]] inline void blendInRegisters(Wide<4>& pixels,
                                                        const Block<4, Planes>& block,
                                                        const Wide<4>& colours, unsigned columns) {
    Wide<4> sum;
    unclampedGroup<Group>(pixels, block, colours, sum);
    // clampToUnit, keeping the lanes outside the stamp as they are.
    pixels = _mm512_mask_min_ps(pixels, groupLanes(columns, Group), _mm512_set1_ps(1.0f),
                                _mm512_max_ps(_mm512_setzero_ps(), sum));
}

// Blocks of 16 columns from a multiple of 16: each block's pixels are loaded once, take every
// stamp in turn in registers, and are stored once.
template <BlendFactor S, BlendFactor D, int Planes>
[[gnu::target("avx512f"), gnu::flatten]] std::uint64_t blendStampRowsFourAtATime(
    Rgba* target, std::span<const StampRowTexels> stamps, const Lanes& colour, int pieceWidth) {
    Wide<4> colours;
    repeatColour<4>(colour, colours);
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
        std::array<Wide<4>, 4> before;
        for (int group = 0; group < 4; ++group) {
            before[group] = _mm512_maskz_loadu_ps(groupLanes(inRow, group), pixelsAt + 16 * group);
        }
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
            blendInRegisters<0>(pixels[0], texels, colours, columns);
            blendInRegisters<1>(pixels[1], texels, colours, columns);
            blendInRegisters<2>(pixels[2], texels, colours, columns);
            blendInRegisters<3>(pixels[3], texels, colours, columns);
        }
        unsigned differ = 0;
        for (int group = 0; group < 4; ++group) {
            const __mmask16 lanes = groupLanes(inRow, group);
            differ |= _mm512_mask_cmp_ps_mask(lanes, pixels[group], before[group], _CMP_NEQ_UQ);
            _mm512_mask_storeu_ps(pixelsAt + 16 * group, lanes, pixels[group]);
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

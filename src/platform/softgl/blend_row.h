#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/softgl/stamp_sampler.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The wide helpers below take and answer vectors wider than the default instruction set's
// registers; they are only ever inlined into the functions built for the wider sets, so no
// such value crosses a call. GCC 12 also takes the deliberately undefined operand inside the
// AVX-512 min and max intrinsics for an uninitialised variable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tintwell::platform::softgl {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

// How many pixels one step of the row blend takes; the widest the processor offers is used.
// Every width gives the same bits: each pixel goes through the same float operations in the
// same order (no fused multiply-add: the library is built without contraction).
enum class BlendWidth { OnePixel = 1, TwoPixels = 2, FourPixels = 4 };

// Where a row is cut into pieces whose changes are told apart (the tiles it crosses): the first
// ends at column firstEnd, each next one width columns later.
struct RowPieces {
    int firstEnd;
    int width;
};

namespace blend_detail {

// W pixels, four lanes (r, g, b, a) per pixel.
template <int W>
struct Vectors {
    typedef float Wide __attribute__((vector_size(16 * W)));
};
template <int W>
using Wide = typename Vectors<W>::Wide;

// Each lane x < 0 ? 0 : x, then x > 1 ? 1 : x, as a fixed-point buffer clamps. maxps(a, b) is
// a > b ? a : b and minps(a, b) a < b ? a : b, so with the constant first both keep x whenever
// the comparison is false, -0 and NaN included. Written as comparisons, the clamp compiles to
// a compare and a blend per bound.
inline Wide<1> clampToUnit(Wide<1> x) {
#if defined(__SSE2__)
    return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), x));
#else
    x = x < 0.0f ? Wide<1>{} : x;
    return x > 1.0f ? Wide<1>{1, 1, 1, 1} : x;
#endif
}

// A bit per lane, set where a != b by value (so +0 and -0 match and NaN never does).
// Written as a comparison of vectors, it falls apart into a comparison per lane.
inline unsigned unequalLanes(Wide<1> a, Wide<1> b) {
#if defined(__SSE2__)
    return unsigned(_mm_movemask_ps(_mm_cmpneq_ps(a, b)));
#else
    unsigned bits = 0;
    for (int lane = 0; lane < 4; ++lane) bits |= unsigned(a[lane] != b[lane]) << lane;
    return bits;
#endif
}

inline bool sameLanes(const Lanes& a, const Lanes& b) { return unequalLanes(a, b) == 0; }

#if defined(__x86_64__)
[[gnu::target("avx2")]] inline Wide<2> clampToUnit(Wide<2> x) {
    return _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_max_ps(_mm256_setzero_ps(), x));
}

[[gnu::target("avx2")]] inline unsigned unequalLanes(Wide<2> a, Wide<2> b) {
    return unsigned(_mm256_movemask_ps(_mm256_cmp_ps(a, b, _CMP_NEQ_UQ)));
}

[[gnu::target("avx512f")]] inline Wide<4> clampToUnit(Wide<4> x) {
    return _mm512_min_ps(_mm512_set1_ps(1.0f), _mm512_max_ps(_mm512_setzero_ps(), x));
}

[[gnu::target("avx512f")]] inline unsigned unequalLanes(Wide<4> a, Wide<4> b) {
    return unsigned(_mm512_cmp_ps_mask(a, b, _CMP_NEQ_UQ));
}

// For a bit per column of four, the bits of their sixteen lanes.
constexpr std::array<std::uint16_t, 16> kPixelLanes = [] {
    std::array<std::uint16_t, 16> lanes{};
    for (unsigned pixels = 0; pixels < 16; ++pixels) {
        for (unsigned pixel = 0; pixel < 4; ++pixel) {
            if (pixels & (1u << pixel)) lanes[pixels] |= std::uint16_t(0xFu << (4 * pixel));
        }
    }
    return lanes;
}();

inline __mmask16 groupLanes(unsigned columns, int group) {
    return kPixelLanes[(columns >> (4 * group)) & 0xFu];
}
#endif

// A block of a row: 4W columns, four groups of W pixels. Per plane, its values at the
// block's columns interpolated between the two sampled rows, and per column the factors the
// blend weighs the source and the destination by. Whole wide vectors are loaded (the rows are
// readable that far past their columns), so every shuffle after stays within registers.
template <int W, int Planes>
struct Block {
    Wide<W> planes[Planes];
    Wide<W> sourceFactor;
    Wide<W> destinationFactor;
};

template <BlendFactor F, int W>
void factorOf(const Wide<W>& sourceAlpha, Wide<W>& factor) {
    if constexpr (F == BlendFactor::Zero) factor = Wide<W>{};
    if constexpr (F == BlendFactor::One) factor = Wide<W>{} + 1.0f;
    if constexpr (F == BlendFactor::SrcAlpha) factor = sourceAlpha;
    if constexpr (F == BlendFactor::OneMinusSrcAlpha) factor = 1.0f - sourceAlpha;
}

// The block's blend factors from its interpolated planes.
template <BlendFactor S, BlendFactor D, int W, int Planes>
void setFactors(float alphaColour, Block<W, Planes>& block) {
    // The source's alpha: the texel's times the colour's.
    const Wide<W> sourceAlpha = block.planes[Planes - 1] * alphaColour;
    factorOf<S, W>(sourceAlpha, block.sourceFactor);
    factorOf<D, W>(sourceAlpha, block.destinationFactor);
}

template <BlendFactor S, BlendFactor D, int W, int Planes>
void loadBlock(const TexelRows& rows, int column, float alphaColour, Block<W, Planes>& block) {
    static_assert(4 * W <= TexelRows::kReadablePast + 1);
    for (int plane = 0; plane < Planes; ++plane) {
        const std::size_t offset = std::size_t(plane) * rows.planeStride + std::size_t(column);
        Wide<W> upper;
        Wide<W> lower;
        std::memcpy(&upper, rows.top + offset, sizeof upper);
        std::memcpy(&lower, rows.bottom + offset, sizeof lower);
        block.planes[plane] = upper + (lower - upper) * rows.weight;
    }
    setFactors<S, D>(alphaColour, block);
}

// Lane k of out is values[Group * W + k / 4]: a column's value in the four lanes of its pixel.
template <int W, int Group, std::size_t... K>
void spread(const Wide<W>& values, Wide<W>& out, std::index_sequence<K...>) {
    out = __builtin_shufflevector(values, values, int(Group * W + K / 4)...);
}

// Lane k of out is channel k % 4 of pixel Group * W + k / 4, from the r, g, b and a planes.
template <int W, int Group, std::size_t... K>
void interleave(const Wide<W>& r, const Wide<W>& g, const Wide<W>& b, const Wide<W>& a,
                Wide<W>& out, std::index_sequence<K...>) {
    // The group's r values then its g values (the other lanes unused), the same for b and a.
    constexpr auto pairLane = [](std::size_t k) {
        return int(k < W ? Group * W + k : k < 2 * W ? 4 * W + Group * W + k - W : 0);
    };
    const Wide<W> rg = __builtin_shufflevector(r, g, pairLane(K)...);
    const Wide<W> ba = __builtin_shufflevector(b, a, pairLane(K)...);
    out = __builtin_shufflevector(
        rg, ba, int(K % 4 < 2 ? (K % 4) * W + K / 4 : 4 * W + (K % 4 - 2) * W + K / 4)...);
}

// The blend, not yet clamped, of a block's group of W pixels (as they are before it) with the
// group's texels times colours.
template <int Group, int W, int Planes>
void unclampedGroup(const Wide<W>& before, const Block<W, Planes>& block, const Wide<W>& colours,
                    Wide<W>& sum) {
    const auto lanes = std::make_index_sequence<4 * W>{};
    Wide<W> source;
    if constexpr (Planes == 1) {
        spread<W, Group>(block.planes[0], source, lanes);
    } else {
        interleave<W, Group>(block.planes[0], block.planes[1], block.planes[2], block.planes[3],
                             source, lanes);
    }
    source *= colours;
    Wide<W> sourceFactor;
    Wide<W> destinationFactor;
    spread<W, Group>(block.sourceFactor, sourceFactor, lanes);
    spread<W, Group>(block.destinationFactor, destinationFactor, lanes);
    sum = before * destinationFactor + source * sourceFactor;
}

// The W pixels of a block's group in target (the block's first pixel) before the blend, and
// their clamped blend with the group's texels times colours.
template <int Group, int W, int Planes>
void blendedGroup(const Rgba* target, const Block<W, Planes>& block, const Wide<W>& colours,
                  Wide<W>& before, Wide<W>& blended) {
    std::memcpy(&before, target + Group * W, sizeof before);
    unclampedGroup<Group>(before, block, colours, blended);
    blended = clampToUnit(blended);
}

// Blends a block's group into target and adds the lanes that changed by value to changed. The
// blend is stored even where it equals the pixel by value: it may then differ only in the sign
// of a zero, which nothing reads (every later blend, count, comparison and flattening works by
// value).
template <int Group, int W, int Planes>
void blendGroup(Rgba* target, const Block<W, Planes>& block, const Wide<W>& colours,
                unsigned& changed) {
    Wide<W> before;
    Wide<W> blended;
    blendedGroup<Group>(target, block, colours, before, blended);
    std::memcpy(static_cast<void*>(target + Group * W), &blended, sizeof blended);
    changed |= unequalLanes(blended, before);
}

// Blends the first pixels of the block at target[column]: its first group, and as many of
// the others as pixels reaches into.
template <BlendFactor S, BlendFactor D, int W, int Planes>
void blendBlock(Rgba* target, const TexelRows& rows, int column, int pixels, const Lanes& colour,
                const Wide<W>& colours, unsigned& changed) {
    Block<W, Planes> block;
    loadBlock<S, D, W, Planes>(rows, column, colour[3], block);
    Rgba* first = target + column;
    blendGroup<0>(first, block, colours, changed);
    if (pixels > W) blendGroup<1>(first, block, colours, changed);
    if (pixels > 2 * W) blendGroup<2>(first, block, colours, changed);
    if (pixels > 3 * W) blendGroup<3>(first, block, colours, changed);
}

// The colour in the four lanes of each of W pixels.
template <int W>
void repeatColour(const Lanes& colour, Wide<W>& colours) {
    for (int pixel = 0; pixel < W; ++pixel) {
        std::memcpy(&colours[4 * pixel], &colour, sizeof colour);
    }
}

// Blends count pixels: whole blocks of 4W, then whole groups of W, then a pixel per group.
template <BlendFactor S, BlendFactor D, int W, int Planes>
bool blendRun(Rgba* target, const TexelRows& rows, int count, const Lanes& colour) {
    Wide<W> colours;
    repeatColour<W>(colour, colours);
    unsigned changed = 0;
    int column = 0;
    for (; column + 4 * W <= count; column += 4 * W) {
        blendBlock<S, D, W, Planes>(target, rows, column, 4 * W, colour, colours, changed);
    }
    if (const int groups = (count - column) / W; W > 1 && groups > 0) {
        blendBlock<S, D, W, Planes>(target, rows, column, groups * W, colour, colours, changed);
        column += groups * W;
    }
    for (; column < count; column += 4) {
        blendBlock<S, D, 1, Planes>(target, rows, column, count - column, colour, colour, changed);
    }
    return changed != 0;
}

// Blends count pixels piece by piece; bit k of the answer is set where piece k changed.
template <BlendFactor S, BlendFactor D, int W, int Planes>
std::uint64_t blendPieces(Rgba* target, const TexelRows& rows, int count, const Lanes& colour,
                          RowPieces pieces) {
    std::uint64_t changed = 0;
    int end = std::min(count, pieces.firstEnd);
    for (int piece = 0, first = 0; first < count; ++piece) {
        if (blendRun<S, D, W, Planes>(target + first, rows.from(first), end - first, colour)) {
            changed |= std::uint64_t(1) << piece;
        }
        first = end;
        end = std::min(count, end + pieces.width);
    }
    return changed;
}

template <BlendFactor S, BlendFactor D, int Planes>
std::uint64_t blendOneAtATime(Rgba* target, const TexelRows& rows, int count, const Lanes& colour,
                              RowPieces pieces) {
    return blendPieces<S, D, 1, Planes>(target, rows, count, colour, pieces);
}

#if defined(__x86_64__)
// flatten inlines the generic blend here, where the wider instructions may be used.
template <BlendFactor S, BlendFactor D, int Planes>
[[gnu::target("avx2"), gnu::flatten]] std::uint64_t blendTwoAtATime(Rgba* target,
                                                                    const TexelRows& rows,
                                                                    int count, const Lanes& colour,
                                                                    RowPieces pieces) {
    return blendPieces<S, D, 2, Planes>(target, rows, count, colour, pieces);
}

template <BlendFactor S, BlendFactor D, int Planes>
[[gnu::target("avx512f"), gnu::flatten]] std::uint64_t blendFourAtATime(
    Rgba* target, const TexelRows& rows, int count, const Lanes& colour, RowPieces pieces) {
    return blendPieces<S, D, 4, Planes>(target, rows, count, colour, pieces);
}
#endif

template <BlendFactor S, BlendFactor D, int Planes>
std::uint64_t blendAtWidth(BlendWidth width, Rgba* target, const TexelRows& rows, int count,
                           const Lanes& colour, RowPieces pieces) {
    switch (width) {
#if defined(__x86_64__)
        case BlendWidth::FourPixels:
            return blendFourAtATime<S, D, Planes>(target, rows, count, colour, pieces);
        case BlendWidth::TwoPixels:
            return blendTwoAtATime<S, D, Planes>(target, rows, count, colour, pieces);
#endif
        default:
            return blendOneAtATime<S, D, Planes>(target, rows, count, colour, pieces);
    }
}

// Blends the pixel of a block's group Group if it changes by value, keeping the counts.
template <int Group, int Planes, typename Counts>
bool blendCountingPixel(Rgba* target, const Block<1, Planes>& block, const Lanes& colour,
                        Counts& counts) {
    constexpr Lanes clear{0, 0, 0, 0};
    constexpr Lanes black{0, 0, 0, 1};
    Wide<1> before;
    Wide<1> blended;
    blendedGroup<Group>(target, block, colour, before, blended);
    if (sameLanes(blended, before)) return false;
    counts.notClear += int(sameLanes(before, clear)) - int(sameLanes(blended, clear));
    counts.notBlack += int(sameLanes(before, black)) - int(sameLanes(blended, black));
    std::memcpy(static_cast<void*>(target + Group), &blended, sizeof blended);
    return true;
}

template <BlendFactor S, BlendFactor D, int Planes, typename Counts>
bool blendCounting(Rgba* target, const TexelRows& rows, int count, const Lanes& colour,
                   Counts& counts) {
    bool changed = false;
    for (int column = 0; column < count; column += 4) {
        Block<1, Planes> block;
        loadBlock<S, D, 1, Planes>(rows, column, colour[3], block);
        Rgba* pixels = target + column;
        changed |= blendCountingPixel<0>(pixels, block, colour, counts);
        if (count - column > 1) changed |= blendCountingPixel<1>(pixels, block, colour, counts);
        if (count - column > 2) changed |= blendCountingPixel<2>(pixels, block, colour, counts);
        if (count - column > 3) changed |= blendCountingPixel<3>(pixels, block, colour, counts);
    }
    return changed;
}

#if defined(__x86_64__)
// Of a bit per lane, the pixels with every lane set, or any, as the bit of their first lane.
inline unsigned wholePixels(unsigned lanes) {
    return lanes & lanes >> 1 & lanes >> 2 & lanes >> 3 & 0x1111u;
}
inline unsigned anyPixels(unsigned lanes) {
    return (lanes | lanes >> 1 | lanes >> 2 | lanes >> 3) & 0x1111u;
}

// How many pixels of those lanes says are equal by value to value.
[[gnu::target("avx512f")]] inline int equalPixels(__mmask16 lanes, const Wide<4>& pixels,
                                                  const Wide<4>& value) {
    return std::popcount(wholePixels(_mm512_mask_cmp_ps_mask(lanes, pixels, value, _CMP_EQ_OQ)));
}

// blendCountingPixel for the four pixels of a block's group Group, where lanes says.
template <int Group, int Planes, typename Counts>
[[gnu::target("avx512f")]] inline bool blendCountingGroup(float* pixelsAt,
                                                          const Block<4, Planes>& block,
                                                          const Wide<4>& colours, __mmask16 lanes,
                                                          Counts& counts) {
    const Wide<4> before = _mm512_maskz_loadu_ps(lanes, pixelsAt + 16 * Group);
    Wide<4> sum;
    unclampedGroup<Group>(before, block, colours, sum);
    const Wide<4> blended = clampToUnit(sum);
    const unsigned changed =
        anyPixels(_mm512_mask_cmp_ps_mask(lanes, blended, before, _CMP_NEQ_UQ));
    if (changed == 0) return false;
    const auto stored = __mmask16(changed * 0xFu);
    _mm512_mask_storeu_ps(pixelsAt + 16 * Group, stored, blended);
    const Wide<4> clear{};
    const Wide<4> black{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    counts.notClear += equalPixels(stored, before, clear) - equalPixels(stored, blended, clear);
    counts.notBlack += equalPixels(stored, before, black) - equalPixels(stored, blended, black);
    return true;
}

// blendCounting sixteen pixels a block, four a group.
template <BlendFactor S, BlendFactor D, int Planes, typename Counts>
[[gnu::target("avx512f"), gnu::flatten]] bool blendCountingFourAtATime(
    Rgba* target, const TexelRows& rows, int count, const Lanes& colour, Counts& counts) {
    Wide<4> colours;
    repeatColour<4>(colour, colours);
    bool changed = false;
    for (int column = 0; column < count; column += 16) {
        Block<4, Planes> block;
        loadBlock<S, D, 4, Planes>(rows, column, colour[3], block);
        const unsigned inRow = count - column >= 16 ? 0xFFFFu : (1u << (count - column)) - 1;
        float* pixelsAt = reinterpret_cast<float*>(target + column);
        changed |= blendCountingGroup<0>(pixelsAt, block, colours, groupLanes(inRow, 0), counts);
        changed |= blendCountingGroup<1>(pixelsAt, block, colours, groupLanes(inRow, 1), counts);
        changed |= blendCountingGroup<2>(pixelsAt, block, colours, groupLanes(inRow, 2), counts);
        changed |= blendCountingGroup<3>(pixelsAt, block, colours, groupLanes(inRow, 3), counts);
    }
    return changed;
}
#endif

}  // namespace blend_detail

// Whether every lane of a equals b's by value (so +0 and -0 match and NaN never does).
using blend_detail::sameLanes;

// The widths this processor can run, one pixel first.
inline std::vector<BlendWidth> supportedBlendWidths() {
    std::vector<BlendWidth> widths{BlendWidth::OnePixel};
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) widths.push_back(BlendWidth::TwoPixels);
    if (__builtin_cpu_supports("avx512f")) widths.push_back(BlendWidth::FourPixels);
#endif
    return widths;
}

// Blends count pixels of a stamp row at the given width: target[i] becomes
// clamp(source x S + target[i] x D), the source being the texel of column i of rows times
// colour. Bit k of the answer is set where a pixel of piece k changed by value; the row must
// hold at most 64 pieces.
template <BlendFactor S, BlendFactor D>
std::uint64_t blendRowAtWidth(BlendWidth width, Rgba* target, const TexelRows& rows, int count,
                              const Lanes& colour, RowPieces pieces) {
    return rows.planes == 1
               ? blend_detail::blendAtWidth<S, D, 1>(width, target, rows, count, colour, pieces)
               : blend_detail::blendAtWidth<S, D, 4>(width, target, rows, count, colour, pieces);
}

// Blends count pixels as blendRowAtWidth does, storing only the pixels that change and keeping
// a tile's counts of pixels that are not transparent black (notClear) and not opaque black
// (notBlack); answers whether any changed. Four pixels at a time gives the bits and counts of
// one; two runs one. blendRowCounting runs at the widest width.
template <BlendFactor S, BlendFactor D, typename Counts>
bool blendRowCountingAtWidth(BlendWidth width, Rgba* target, const TexelRows& rows, int count,
                             const Lanes& colour, Counts& counts) {
#if defined(__x86_64__)
    if (width == BlendWidth::FourPixels) {
        return rows.planes == 1 ? blend_detail::blendCountingFourAtATime<S, D, 1>(
                                      target, rows, count, colour, counts)
                                : blend_detail::blendCountingFourAtATime<S, D, 4>(
                                      target, rows, count, colour, counts);
    }
#endif
    return rows.planes == 1
               ? blend_detail::blendCounting<S, D, 1>(target, rows, count, colour, counts)
               : blend_detail::blendCounting<S, D, 4>(target, rows, count, colour, counts);
}

template <BlendFactor S, BlendFactor D, typename Counts>
bool blendRowCounting(Rgba* target, const TexelRows& rows, int count, const Lanes& colour,
                      Counts& counts) {
    static const BlendWidth widest = supportedBlendWidths().back();
    return blendRowCountingAtWidth<S, D>(widest, target, rows, count, colour, counts);
}

}  // namespace tintwell::platform::softgl

#pragma GCC diagnostic pop

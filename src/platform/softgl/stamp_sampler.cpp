/*
 * Samples a texture bilinearly across the columns of point-sprite stamps. StampColumnTable records
 * each stamp on add and, on the first operator[] for it, finds each column's left texel and weight
 * plus a map from padded texel to first column. Any thread may then read those results from shared
 * flat buffers. StampSampler takes one stamp's columns in begin and interpolates each texture row
 * horizontally, only over the columns its painted texels reach, keeping two such rows so
 * consecutive stamp rows share one. With AVX-512, both column passes run sixteen columns at a
 * time.
 */
#include "platform/softgl/stamp_sampler.h"

#include <algorithm>
#include <atomic>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tintwell::platform::softgl {

// GCC 12 takes the undefined vectors that AVX-512 conversions and gathers start from for
// uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
namespace {

#if defined(__x86_64__)
// Whether this processor runs the sixteen-column forms below.
bool sixteenLanes() {
    static const bool supported = __builtin_cpu_supports("avx512f");
    return supported;
}
#endif

// values[i]: the texture row texels interpolated at column i, for first <= i < end.
void interpolateOneByOne(const float* texels, const StampColumns& columns, int first, int end,
                         float* values) {
    // Each column reads texels index and index + 1; indices reach at most the texture width, so
    // the right texel is at most the right padding.
    for (int i = first; i < end; ++i) {
        const int index = columns.indices[i];
        values[i] = Texture::lerp(texels[index], texels[index + 1], columns.weights[i]);
    }
}

#if defined(__x86_64__)
// Sixteen columns at a time: where their texels lie within 32 of the first one's (a stamp not
// much narrower than the texture), both texels of each column are picked out of 32 loaded at
// once; further apart, they are gathered.
[[gnu::target("avx512f")]] void interpolateSixteenAtATime(const float* texels,
                                                          const StampColumns& columns, int first,
                                                          int end, float* values) {
    // The packed path loads 32 floats from texels + base, so up to 31 values past the last index
    // used must lie inside the plane buffer.
    static_assert(Texture::kReadablePast >= 31);
    int i = first;
    for (; i + 16 <= end; i += 16) {
        const __m512i indices = _mm512_loadu_si512(columns.indices + i);
        const int base = columns.indices[i];
        __m512 left;
        __m512 right;
        // Indices never decrease, so the last column's right texel bounds them all: base 10 with
        // indices[i + 15] at 40 gives 40 + 1 - 10 = 31, within the 32 loaded; 41 would need a
        // gather.
        if (columns.indices[i + 15] + 1 - base < 32) {
            const __m512i offsets = _mm512_sub_epi32(indices, _mm512_set1_epi32(base));
            const __m512 low = _mm512_loadu_ps(texels + base);
            const __m512 high = _mm512_loadu_ps(texels + base + 16);
            // Each offset picks from low (0..15) or high (16..31); offsets + 1 stays at most 31 by
            // the test above.
            left = _mm512_permutex2var_ps(low, offsets, high);
            right =
                _mm512_permutex2var_ps(low, _mm512_add_epi32(offsets, _mm512_set1_epi32(1)), high);
        } else {
            left = _mm512_i32gather_ps(indices, texels, sizeof(float));
            right = _mm512_i32gather_ps(_mm512_add_epi32(indices, _mm512_set1_epi32(1)), texels,
                                        sizeof(float));
        }
        const __m512 weights = _mm512_loadu_ps(columns.weights + i);
        // Computed as Texture::lerp computes it: left + (right - left) * weight.
        _mm512_storeu_ps(values + i,
                         _mm512_add_ps(left, _mm512_mul_ps(_mm512_sub_ps(right, left), weights)));
    }
    interpolateOneByOne(texels, columns, i, end, values);
}
#endif

void interpolateColumns(const float* texels, const StampColumns& columns, IndexRange range,
                        float* values) {
#if defined(__x86_64__)
    // Chosen at run time, so one build runs on processors with and without AVX-512.
    if (sixteenLanes()) {
        interpolateSixteenAtATime(texels, columns, range.first, range.end, values);
        return;
    }
#endif
    interpolateOneByOne(texels, columns, range.first, range.end, values);
}

// Where each of a stamp's columns samples the texture, one by one.
void spanColumnsOneByOne(const Texture& texture, int x0, float centreX, float inverse, int count,
                         int* indices, float* weights) {
    for (int column = 0; column < count; ++column) {
        const TexelSpan span =
            texture.horizontalSpan(0.5f + ((float(x0 + column) + 0.5f) - centreX) * inverse);
        indices[column] = span.index;
        weights[column] = span.weight;
    }
}

#if defined(__x86_64__)
// The same sixteen columns at a time, with the same operations in the same order; the last
// few are stored through a mask.
[[gnu::target("avx512f")]] void spanColumnsSixteenAtATime(const Texture& texture, int x0,
                                                          float centreX, float inverse, int count,
                                                          int* indices, float* weights) {
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512 half = _mm512_set1_ps(0.5f);
    const __m512 size = _mm512_set1_ps(float(texture.width()));
    for (int column = 0; column < count; column += 16) {
        // Lanes past count are not stored: with 5 columns left, (1 << 5) - 1 = 0x1F stores lanes 0
        // to 4.
        const __mmask16 stored = count - column >= 16 ? 0xFFFF : (1u << (count - column)) - 1;
        const __m512 x =
            _mm512_cvtepi32_ps(_mm512_add_epi32(_mm512_set1_epi32(x0 + column), lanes));
        const __m512 s = _mm512_add_ps(
            half, _mm512_mul_ps(_mm512_sub_ps(_mm512_add_ps(x, half), _mm512_set1_ps(centreX)),
                                _mm512_set1_ps(inverse)));
        // Texture::horizontalSpan: clamped between the paddings, then split at the texel.
        const __m512 position = _mm512_min_ps(
            _mm512_max_ps(_mm512_sub_ps(_mm512_mul_ps(s, size), half), _mm512_set1_ps(-1.0f)),
            size);
        const __m512 floor =
            _mm512_roundscale_ps(position, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        // floor is already whole, so truncating it matches int(first) in Texture::span, followed
        // by the same + 1 and clamp to the width.
        const __m512i index =
            _mm512_min_epi32(_mm512_add_epi32(_mm512_cvttps_epi32(floor), _mm512_set1_epi32(1)),
                             _mm512_set1_epi32(texture.width()));
        _mm512_mask_storeu_epi32(indices + column, stored, index);
        _mm512_mask_storeu_ps(weights + column, stored, _mm512_sub_ps(position, floor));
    }
}
#endif

void spanColumns(const Texture& texture, int x0, float centreX, float inverse, int count,
                 int* indices, float* weights) {
#if defined(__x86_64__)
    if (sixteenLanes()) {
        spanColumnsSixteenAtATime(texture, x0, centreX, inverse, count, indices, weights);
        return;
    }
#endif
    spanColumnsOneByOne(texture, x0, centreX, inverse, count, indices, weights);
}

}  // namespace
#pragma GCC diagnostic pop

void StampColumnTable::clear() {
    indices_.clear();
    weights_.clear();
    firstColumnFrom_.clear();
    stamps_.clear();
    states_.clear();
}

// A stamp keeps offsets into the flat buffers, reserving count indices and weights and width + 3
// firstColumnFrom entries: one per padded texel plus one for painted.end, which can be width + 2.
// An empty stamp reserves nothing and starts found, so find never runs for it.
void StampColumnTable::add(const Texture& texture, int x0, int x1, float centreX, float inverse) {
    const int count = std::max(0, x1 - x0);
    stamps_.push_back(
        {&texture, x0, count, centreX, inverse, indices_.size(), firstColumnFrom_.size()});
    states_.push_back(count == 0 ? kFound : kNotFound);
    if (count == 0) return;
    indices_.resize(indices_.size() + std::size_t(count));
    weights_.resize(weights_.size() + std::size_t(count));
    firstColumnFrom_.resize(firstColumnFrom_.size() + std::size_t(texture.width()) + 3);
}

StampColumns StampColumnTable::operator[](std::size_t stamp) {
    std::atomic_ref<std::uint8_t> state(states_[stamp]);
    // A found stamp costs one acquire load, which also makes find's writes visible here.
    if (state.load(std::memory_order_acquire) != kFound) {
        std::uint8_t expected = kNotFound;
        // Only the thread that moves the state from kNotFound to kFinding runs find. Its release
        // store of kFound pairs with the other threads' acquire loads, so they see the finished
        // buffers.
        if (state.compare_exchange_strong(expected, kFinding, std::memory_order_acquire)) {
            find(stamps_[stamp]);
            state.store(kFound, std::memory_order_release);
        } else {
            // Another thread is finding them: a few hundred columns, about a microsecond.
            while (state.load(std::memory_order_acquire) != kFound) std::this_thread::yield();
        }
    }
    const Stamp& found = stamps_[stamp];
    return {indices_.data() + found.span, weights_.data() + found.span,
            firstColumnFrom_.data() + found.firstColumn, found.count};
}

void StampColumnTable::find(const Stamp& stamp) {
    int* indices = indices_.data() + stamp.span;
    float* weights = weights_.data() + stamp.span;
    spanColumns(*stamp.texture, stamp.x0, stamp.centreX, stamp.inverse, stamp.count, indices,
                weights);
    // Texel indices never decrease from one column to the next.
    int* firstColumnFrom = firstColumnFrom_.data() + stamp.firstColumn;
    int column = 0;
    // One pass over texels and columns together. With width 3 and indices 0, 0, 1, 3, texels 0 to
    // 5 get 0, 2, 3, 3, 4, 4; entries past the last index get count.
    for (int texel = 0; texel < stamp.texture->width() + 3; ++texel) {
        while (column < stamp.count && indices[column] < texel) ++column;
        firstColumnFrom[texel] = column;
    }
}

void StampSampler::begin(const Texture& texture, StampColumns columns) {
    texture_ = &texture;
    columns_ = columns;
    // No padded row is -1, so the next request resamples both rows, whatever they held before.
    top_.textureRow = -1;
    bottom_.textureRow = -1;
}

IndexRange StampSampler::rowColumns(int textureRow) const {
    const IndexRange painted = texture_->paintedTexels(textureRow);
    if (painted.first >= painted.end) return {};
    // This keeps columns whose left or right texel is painted: index painted.first - 1 still
    // reaches painted.first, and firstColumnFrom[painted.end] is the first column wholly past
    // them. With painted {2, 4} and the table above, that is columns 2 and 3.
    return {columns_.firstColumnFrom[std::max(painted.first - 1, 0)],
            columns_.firstColumnFrom[painted.end]};
}

IndexRange StampSampler::paintedColumns(int textureRow) const {
    const IndexRange top = rowColumns(textureRow);
    const IndexRange bottom = rowColumns(textureRow + 1);
    // An empty range is skipped, so its first of 0 cannot widen the other.
    if (top.first >= top.end) return bottom;
    if (bottom.first >= bottom.end) return top;
    return {std::min(top.first, bottom.first), std::max(top.end, bottom.end)};
}

void StampSampler::sampleRow(int textureRow, SampledRow& row) const {
    // An empty range comes back as {0, 0}, so the fills below zero the whole row and nothing is
    // interpolated.
    const IndexRange painted = rowColumns(textureRow);
    const int count = columns_.count;
    row.textureRow = textureRow;
    // Planes lie count floats apart; the trailing kReadablePast floats give wide loads room past
    // the last plane.
    row.values.resize(std::size_t(texture_->planeCount()) * std::size_t(count) +
                      TexelRows::kReadablePast);
    for (int plane = 0; plane < texture_->planeCount(); ++plane) {
        const float* texels = texture_->planeRow(plane, textureRow);
        float* values = row.values.data() + std::size_t(plane) * std::size_t(count);
        std::fill_n(values, painted.first, 0.0f);
        std::fill(values + std::max(painted.first, painted.end), values + count, 0.0f);
        interpolateColumns(texels, columns_, painted, values);
    }
}

void StampSampler::sample(int textureRow) {
    if (bottom_.textureRow != textureRow + 1) {
        // Stamp rows run downward over the texture: the top row of one becomes the bottom
        // row of the next.
        if (top_.textureRow == textureRow + 1) {
            // With top 5 and bottom 6 cached, a call for row 4 swaps them, so bottom holds 5, and
            // only row 4 is sampled, into the old bottom's buffer.
            std::swap(top_, bottom_);
        } else {
            sampleRow(textureRow + 1, bottom_);
        }
    }
    if (top_.textureRow != textureRow) sampleRow(textureRow, top_);
}

}  // namespace tintwell::platform::softgl

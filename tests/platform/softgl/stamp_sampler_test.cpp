/*
 * Checks StampSampler against a direct computation of the same texel interpolation. A
 * StampColumnTable entry maps one stamp's pixel columns onto a random texture. A sampler begun
 * with that entry then yields each texture row's sampled values per plane. Every value must match,
 * bit for bit, the left texel interpolated toward its right neighbour at the span weight, or zero
 * where neither texel is painted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/softgl/stamp_sampler.h"

namespace tintwell::platform::softgl {
namespace {

// A texture of random texels, grey (one plane) or coloured (four).
Texture randomTexture(int width, int height, bool grey, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // About a third of texels get zero alpha, so rows hold transparent runs between painted
        // ones.
        const int alpha = byte(random) % 3 == 0 ? 0 : byte(random);
        for (int c = 0; c < 4; ++c)
            rgba[i + c] = std::uint8_t(grey ? alpha : byte(random) % (alpha + 1));
        // The loop wrote the fourth channel too; it is replaced by alpha here.
        rgba[i + 3] = std::uint8_t(alpha);
    }
    return Texture(width, height, rgba.data());
}

// The sampled rows hold, at each painted column, the texel row interpolated as a sampler does:
// left texel + (right - left) x weight, bit for bit, whatever way the columns are gathered
// (stamps wider and narrower than the texture, at fractional centres), and zero elsewhere.
TEST(StampSampler, SampledRowsInterpolateEachColumnsTexels) {
    struct Case {
        const char* name;
        int textureWidth;
        bool grey;
        int stampSize;
    };
    const Case cases[] = {{"grey tip, stamp as wide", 128, true, 130},
                          {"grey tip, wide stamp", 128, true, 324},
                          {"grey tip, stamp half as wide", 128, true, 70},
                          {"grey tip, stamp a third as wide", 128, true, 40},
                          {"coloured texture, narrow stamp", 128, false, 20},
                          {"grey tip, small stamp", 128, true, 13},
                          {"coloured texture", 40, false, 57}};
    std::mt19937 random(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture texture = randomTexture(c.textureWidth, 16, c.grey, random);
        // A fractional centre keeps column centres off exact texel positions, so the weights are
        // non-trivial.
        const float centreX = 200.37f;
        // One stamp width maps to one texture width: a pixel offset times this gives a distance in
        // texture units.
        const float inverse = 1.0f / float(c.stampSize);
        // For a stamp of 13: int(200.37) = 200, minus 6 gives 194, so the columns run from 194 to
        // 206.
        const int x0 = int(centreX) - c.stampSize / 2;
        StampColumnTable table;
        table.add(texture, x0, x0 + c.stampSize, centreX, inverse);
        StampSampler sampler;
        sampler.begin(texture, table[0]);
        // The loop runs up to and including height, so one row index past the last is checked as
        // well.
        for (int row = 0; row <= texture.height(); ++row) {
            const TexelRows rows = sampler.sampleRows(row, 0.5f);
            const IndexRange top = texture.paintedTexels(row);
            for (int plane = 0; plane < texture.planeCount(); ++plane) {
                const float* texels = texture.planeRow(plane, row);
                for (int column = 0; column < c.stampSize; ++column) {
                    const TexelSpan span = texture.horizontalSpan(
                        0.5f + ((float(x0 + column) + 0.5f) - centreX) * inverse);
                    // A column counts as painted when either of its two texels, index or index +
                    // 1, lies inside the row's painted range [first, end).
                    const bool painted = span.index + 1 >= top.first && span.index < top.end;
                    const float expected =
                        painted
                            ? Texture::lerp(texels[span.index], texels[span.index + 1], span.weight)
                            : 0.0f;
                    const float sampled =
                        rows.top[std::size_t(plane) * rows.planeStride + std::size_t(column)];
                    // Bits are compared so that any rounding difference or signed zero from
                    // another formula fails.
                    ASSERT_EQ(std::memcmp(&sampled, &expected, sizeof sampled), 0)
                        << "row " << row << ", plane " << plane << ", column " << column;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tintwell::platform::softgl

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/softgl/texture.h"
#include "platform/softgl/unwritten_vector.h"

namespace tintwell::platform::softgl {

// Where each column of one stamp samples the texture, and per padded texel index the first
// column whose span starts at it or after it.
struct StampColumns {
    // Per column, the padded index of the texel to its left and the weight of the next one.
    const int* indices = nullptr;
    const float* weights = nullptr;
    const int* firstColumnFrom = nullptr;
    int count = 0;
};

// The columns of the stamps drawn by one finish, found once per stamp rather than in every
// band of rows the stamp crosses, by the first band to need them: the bands drawn on each core
// share the work. Flat buffers, reused from one finish to the next.
class StampColumnTable {
  public:
    void clear();
    // Appends a stamp covering columns x0 <= x < x1 (none when x0 >= x1), centred at centreX,
    // inverse being 1 / its size. texture is read when the stamp's columns are first asked for.
    void add(const Texture& texture, int x0, int x1, float centreX, float inverse);
    // Finds the stamp's columns unless done; threads may ask at once, a stamp being found once.
    StampColumns operator[](std::size_t stamp);

  private:
    struct Stamp {
        const Texture* texture = nullptr;
        int x0 = 0;
        int count = 0;
        float centreX = 0;
        float inverse = 0;
        std::size_t span = 0;
        std::size_t firstColumn = 0;
    };
    enum State : std::uint8_t { kNotFound, kFinding, kFound };

    void find(const Stamp& stamp);

    // Written by find, not when a stamp is added.
    UnwrittenVector<int> indices_;
    UnwrittenVector<float> weights_;
    UnwrittenVector<int> firstColumnFrom_;
    std::vector<Stamp> stamps_;
    // Per stamp, read and written atomically.
    std::vector<std::uint8_t> states_;
};

// The texels of one stamp row, from column first on: per plane of the texture, its rows
// above and below the stamp row sampled at the stamp's columns, and the weight between them.
struct TexelRows {
    // Values readable past the last column of each plane, for wide loads.
    static constexpr int kReadablePast = 15;

    const float* top = nullptr;
    const float* bottom = nullptr;
    // From one plane to the next in top and in bottom.
    std::size_t planeStride = 0;
    int planes = 1;
    float weight = 0;

    TexelRows from(int first) const {
        return {top + first, bottom + first, planeStride, planes, weight};
    }
};

// A texture sampled bilinearly at the pixels one point sprite covers: each texture row is
// interpolated across the stamp's columns once, only where it is painted; a stamp row then
// interpolates between two such rows, as the sampler would (the same operations in the same
// order). Reused from stamp to stamp, so its buffers stop growing.
class StampSampler {
  public:
    void begin(const Texture& texture, StampColumns columns);

    // The stamp columns (from 0) where the texture rows textureRow and textureRow + 1 are not
    // both transparent: outside them every sample is exactly zero.
    IndexRange paintedColumns(int textureRow) const;
    // The stamp row between the texture rows textureRow and textureRow + 1, weight being
    // how far it lies towards the second.
    TexelRows sampleRows(int textureRow, float weight) {
        if (top_.textureRow != textureRow || bottom_.textureRow != textureRow + 1) {
            sample(textureRow);
        }
        return {top_.values.data(), bottom_.values.data(), std::size_t(columns_.count),
                texture_->planeCount(), weight};
    }

  private:
    // One texture row interpolated horizontally at the stamp's columns, plane after plane.
    struct SampledRow {
        int textureRow = -1;
        std::vector<float> values;
    };

    IndexRange rowColumns(int textureRow) const;
    void sample(int textureRow);
    void sampleRow(int textureRow, SampledRow& row) const;

    const Texture* texture_ = nullptr;
    StampColumns columns_;
    SampledRow top_;
    SampledRow bottom_;
};

}  // namespace tintwell::platform::softgl

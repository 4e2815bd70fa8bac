#pragma once

#include <vector>

#include "platform/softgl/texture.h"

namespace tintwell::platform::softgl {

// A texture sampled bilinearly at the pixels one point sprite covers: each column's texel
// span is found once per stamp and each texture row interpolated across the columns once,
// only where it is painted; a stamp row then interpolates between two such rows, as the
// sampler would (the same operations in the same order). Reused from stamp to stamp, so its
// buffers stop growing.
class StampSampler {
  public:
    // A stamp covering columns x0 <= x < x1, centred at centreX, inverse being 1 / its size.
    void begin(const Texture& texture, int x0, int x1, float centreX, float inverse);

    // The stamp columns (from 0) where the texture rows textureRow and textureRow + 1 are not
    // both transparent: outside them every sample is exactly zero.
    IndexRange paintedColumns(int textureRow) const;
    // Makes top() and bottom() the texture rows textureRow and textureRow + 1.
    void sampleRows(int textureRow);
    const Lanes* top() const { return top_.texels.data(); }
    const Lanes* bottom() const { return bottom_.texels.data(); }

  private:
    // One texture row interpolated horizontally at the stamp's columns.
    struct SampledRow {
        int textureRow = -1;
        std::vector<Lanes> texels;
    };

    IndexRange rowColumns(int textureRow) const;
    void sampleRow(int textureRow, SampledRow& row) const;

    const Texture* texture_ = nullptr;
    std::vector<TexelSpan> columns_;
    // Per padded texel index, the first column whose span starts at it or after it.
    std::vector<int> firstColumnFrom_;
    SampledRow top_;
    SampledRow bottom_;
};

}  // namespace tintwell::platform::softgl

#include "platform/softgl/stamp_sampler.h"

#include <algorithm>

namespace tintwell::platform::softgl {

void StampSampler::begin(const Texture& texture, int x0, int x1, float centreX, float inverse) {
    texture_ = &texture;
    columns_.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        columns_[std::size_t(x - x0)] =
            texture.horizontalSpan(0.5f + ((float(x) + 0.5f) - centreX) * inverse);
    }
    // Texel indices never decrease from one column to the next.
    firstColumnFrom_.resize(std::size_t(texture.width()) + 3);
    int column = 0;
    for (int texel = 0; texel < int(firstColumnFrom_.size()); ++texel) {
        while (column < x1 - x0 && columns_[std::size_t(column)].index < texel) ++column;
        firstColumnFrom_[std::size_t(texel)] = column;
    }
    top_.textureRow = -1;
    bottom_.textureRow = -1;
}

IndexRange StampSampler::rowColumns(int textureRow) const {
    const IndexRange painted = texture_->paintedTexels(textureRow);
    if (painted.first >= painted.end) return {};
    return {firstColumnFrom_[std::size_t(std::max(painted.first - 1, 0))],
            firstColumnFrom_[std::size_t(painted.end)]};
}

IndexRange StampSampler::paintedColumns(int textureRow) const {
    const IndexRange top = rowColumns(textureRow);
    const IndexRange bottom = rowColumns(textureRow + 1);
    if (top.first >= top.end) return bottom;
    if (bottom.first >= bottom.end) return top;
    return {std::min(top.first, bottom.first), std::max(top.end, bottom.end)};
}

void StampSampler::sampleRow(int textureRow, SampledRow& row) const {
    const Lanes* texels = texture_->row(textureRow);
    const IndexRange painted = rowColumns(textureRow);
    row.textureRow = textureRow;
    row.texels.resize(columns_.size());
    std::fill_n(row.texels.begin(), painted.first, Lanes{});
    std::fill(row.texels.begin() + std::max(painted.first, painted.end), row.texels.end(), Lanes{});
    for (int i = painted.first; i < painted.end; ++i) {
        const TexelSpan& h = columns_[std::size_t(i)];
        row.texels[std::size_t(i)] = Texture::lerp(texels[h.index], texels[h.index + 1], h.weight);
    }
}

void StampSampler::sampleRows(int textureRow) {
    if (bottom_.textureRow != textureRow + 1) {
        // Stamp rows run downward over the texture: the top row of one becomes the bottom
        // row of the next.
        if (top_.textureRow == textureRow + 1) {
            std::swap(top_, bottom_);
        } else {
            sampleRow(textureRow + 1, bottom_);
        }
    }
    if (top_.textureRow != textureRow) sampleRow(textureRow, top_);
}

}  // namespace tintwell::platform::softgl

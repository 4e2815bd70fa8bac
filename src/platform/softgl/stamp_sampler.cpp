#include "platform/softgl/stamp_sampler.h"

#include <algorithm>

namespace tintwell::platform::softgl {

void StampColumnTable::clear() {
    spans_.clear();
    firstColumnFrom_.clear();
    starts_.clear();
}

void StampColumnTable::add(const Texture& texture, int x0, int x1, float centreX, float inverse) {
    const int count = std::max(0, x1 - x0);
    starts_.push_back({spans_.size(), firstColumnFrom_.size(), count});
    if (count == 0) return;
    const std::size_t firstSpan = spans_.size();
    for (int x = x0; x < x1; ++x) {
        spans_.push_back(texture.horizontalSpan(0.5f + ((float(x) + 0.5f) - centreX) * inverse));
    }
    // Texel indices never decrease from one column to the next.
    const TexelSpan* spans = spans_.data() + firstSpan;
    int column = 0;
    for (int texel = 0; texel < texture.width() + 3; ++texel) {
        while (column < count && spans[column].index < texel) ++column;
        firstColumnFrom_.push_back(column);
    }
}

StampColumns StampColumnTable::operator[](std::size_t stamp) const {
    const Start& start = starts_[stamp];
    return {spans_.data() + start.span, firstColumnFrom_.data() + start.firstColumn, start.count};
}

void StampSampler::begin(const Texture& texture, StampColumns columns) {
    texture_ = &texture;
    columns_ = columns;
    top_.textureRow = -1;
    bottom_.textureRow = -1;
}

IndexRange StampSampler::rowColumns(int textureRow) const {
    const IndexRange painted = texture_->paintedTexels(textureRow);
    if (painted.first >= painted.end) return {};
    return {columns_.firstColumnFrom[std::max(painted.first - 1, 0)],
            columns_.firstColumnFrom[painted.end]};
}

IndexRange StampSampler::paintedColumns(int textureRow) const {
    const IndexRange top = rowColumns(textureRow);
    const IndexRange bottom = rowColumns(textureRow + 1);
    if (top.first >= top.end) return bottom;
    if (bottom.first >= bottom.end) return top;
    return {std::min(top.first, bottom.first), std::max(top.end, bottom.end)};
}

void StampSampler::sampleRow(int textureRow, SampledRow& row) const {
    const IndexRange painted = rowColumns(textureRow);
    const int count = columns_.count;
    row.textureRow = textureRow;
    row.values.resize(std::size_t(texture_->planeCount()) * std::size_t(count) +
                      TexelRows::kReadablePast);
    for (int plane = 0; plane < texture_->planeCount(); ++plane) {
        const float* texels = texture_->planeRow(plane, textureRow);
        float* values = row.values.data() + std::size_t(plane) * std::size_t(count);
        std::fill_n(values, painted.first, 0.0f);
        std::fill(values + std::max(painted.first, painted.end), values + count, 0.0f);
        for (int i = painted.first; i < painted.end; ++i) {
            const TexelSpan& h = columns_.spans[i];
            values[i] = Texture::lerp(texels[h.index], texels[h.index + 1], h.weight);
        }
    }
}

void StampSampler::sample(int textureRow) {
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

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/softgl/texture.h"

namespace tintwell::platform::softgl {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

// A rectangle of pixels, x0 <= x < x1 and y0 <= y < y1 (rows bottom-up); empty when either
// range is.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The fixed-function GL subset the stroke canvases use, in software: an RGBA framebuffer,
// one bound texture modulated by the current colour, a blend function, textured point
// sprites and read-back. Channels are floats, so hundreds of overlapping soft stamps
// accumulate without the banding of an 8-bit buffer; each blend still clamps to 0..1 as a
// fixed-point buffer does. Rows run bottom-up, as in GL window coordinates.
//
// Changes are tracked per tile of kTileSize x kTileSize pixels (the last column and row of
// tiles cut short), numbered row by row from the bottom left.
class Context {
  public:
    static constexpr int kTileSize = 32;

    // The drawable's size in pixels; a new size starts transparent black. A size whose
    // pixels cannot be allocated leaves no drawable (0 x 0).
    void setDrawableSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void setClearColor(Rgba color) { clearColor_ = color; }
    void clear();

    void setColor(Rgba color) { color_ = color; }
    Rgba color() const { return color_; }
    void setBlendFunc(BlendFactor source, BlendFactor destination);
    BlendFactor sourceFactor() const { return source_; }
    BlendFactor destinationFactor() const { return destination_; }
    void setPointSize(float size) { pointSize_ = size; }
    float pointSize() const { return pointSize_; }
    // Maps vertex coordinates to window pixels like an orthographic projection of
    // (0..viewWidth, 0..viewHeight) onto the drawable.
    void setProjection(double viewWidth, double viewHeight);
    // Null unbinds; drawing without a texture draws nothing.
    void bindTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<const Texture>& boundTexture() const { return texture_; }

    // One point sprite per vertex (x, y pairs, tightly packed), pointSize pixels across and
    // centred on the vertex, coloured by texture x current colour.
    void drawPoints(const float* vertices, int count);

    Rgba pixel(int x, int y) const { return pixels_[index(x, y)]; }
    const std::vector<Rgba>& pixels() const { return pixels_; }

    int tileCount() const { return int(changedTiles_.size()); }
    PixelRect tileRect(int tile) const;
    // Copies a tile's pixels out of or into the framebuffer, rows bottom-up, each as wide as
    // the tile.
    void readTile(int tile, Rgba* out) const;
    void writeTile(int tile, const Rgba* pixels);
    // Sets a tile's pixels to transparent black.
    void clearTile(int tile);
    // Whether every pixel of a tile is transparent black, or every one opaque black
    // (compared by value).
    enum class TileFill : std::uint8_t { Mixed, Clear, Black };
    TileFill tileFill(int tile) const;

    // The tiles holding a pixel whose value changed since the last call (by drawing,
    // clearing, resizing or writing tiles), ascending; then starts a new record.
    std::vector<int> takeChangedTiles();

  private:
    // The value, if any, that the stamps of a draw leave as it is whatever the texel: they
    // skip the tiles that hold nothing else.
    enum class Unchanged { None, Clear, Black };
    // A tile's pixels that are not transparent black and those that are not opaque black,
    // compared by value.
    struct TileCounts {
        int notClear = 0;
        int notBlack = 0;
    };
    // One row of the bound texture interpolated horizontally at the columns a stamp covers.
    struct SampledRow {
        int textureRow = -1;
        std::vector<Lanes> texels;
    };

    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + x; }
    template <BlendFactor S, BlendFactor D>
    void drawPointsBlended(const float* vertices, int count);
    template <BlendFactor S>
    void drawPointsWithSource(const float* vertices, int count);
    template <BlendFactor S, BlendFactor D>
    void stamp(const Texture& texture, float centreX, float centreY, Unchanged unchanged);
    bool keeps(Unchanged unchanged, std::size_t tile) const;
    const TileCounts& counts(std::size_t tile) const;
    bool keepsAllTiles(Unchanged unchanged, const PixelRect& rect) const;
    // The stamp columns whose two texels of a texture row are not both transparent.
    IndexRange paintedColumns(const Texture& texture, int textureRow) const;
    // Fills columns_ for a stamp and firstColumnFrom_ from it.
    void spanColumns(const Texture& texture, int x0, int x1, float centreX, float inverse);
    void sampleRow(const Texture& texture, int textureRow, SampledRow& row) const;
    // Makes top_ and bottom_ the texture rows textureRow and textureRow + 1.
    void sampleRows(const Texture& texture, int textureRow);
    void clearTo(Rgba color);
    void markChanged(std::size_t tile);
    void markAllChanged();

    int width_ = 0;
    int height_ = 0;
    int tileColumns_ = 0;
    std::vector<Rgba> pixels_;
    Rgba clearColor_;
    Rgba color_{1, 1, 1, 1};
    BlendFactor source_ = BlendFactor::One;
    BlendFactor destination_ = BlendFactor::Zero;
    float pointSize_ = 1;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::shared_ptr<const Texture> texture_;
    // Per tile: changed since the last takeChangedTiles, and its counts. The stamps that skip
    // tiles keep the counts of what they change; after any other change a tile is counted
    // again when asked.
    std::vector<std::uint8_t> changedTiles_;
    mutable std::vector<std::optional<TileCounts>> counts_;
    // Per-stamp scratch: the texel span of each covered column and the two texture rows the
    // current stamp row is interpolated between (reused while the rows stay the same).
    std::vector<TexelSpan> columns_;
    // Per padded texel index, the first column whose span starts at it or after it.
    std::vector<int> firstColumnFrom_;
    SampledRow top_;
    SampledRow bottom_;
};

}  // namespace tintwell::platform::softgl

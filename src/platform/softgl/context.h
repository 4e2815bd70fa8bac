#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/softgl/blend_row.h"
#include "platform/softgl/blend_stamp_rows.h"
#include "platform/softgl/huge_page_allocator.h"
#include "platform/softgl/stamp_sampler.h"
#include "platform/softgl/texture.h"

namespace tintwell::platform::softgl {

// A rectangle of pixels, x0 <= x < x1 and y0 <= y < y1 (rows bottom-up); empty when either
// range is.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    // Of a rect that is not empty.
    int area() const { return (x1 - x0) * (y1 - y0); }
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
    // The same, drawn by the next finish(): queued points keep the state they were queued
    // with, and finish() draws them all as successive drawPoints calls would, band of rows by
    // band of rows (on both cores when there is enough work), so each band stays in the cache
    // for every stamp that covers it. Queued points are drawn before pixels are cleared,
    // written or resized; reading pixels asks for finish() first.
    void queuePoints(const float* vertices, int count);
    // Calls readBand(band) for every band of rows holding one row of tiles, bottom first, from
    // the thread drawing that band: after the points queued before have been drawn there and
    // before those queued after, while their pixels are still in its cache. readBand may read
    // the band's tiles and take their changes, and touch nothing else of this context.
    void queueReadBack(std::function<void(int band)> readBand);
    void finish();

    Rgba pixel(int x, int y) const { return pixels_[index(x, y)]; }
    using Pixels = std::vector<Rgba, HugePageAllocator<Rgba>>;
    const Pixels& pixels() const { return pixels_; }

    int tileCount() const { return int(changedTiles_.size()); }
    // Tiles per row of tiles, and rows of tiles: a band of rows holds one row of tiles.
    int tileColumns() const { return tileColumns_; }
    int bandCount() const { return (height_ + kTileSize - 1) / kTileSize; }
    PixelRect tileRect(int tile) const;
    // Whether every pixel of a tile is transparent black, or every one opaque black
    // (compared by value).
    enum class TileFill : std::uint8_t { Mixed, Clear, Black };
    // Copies a tile's pixels out of the framebuffer, rows bottom-up, each as wide as the tile,
    // and answers its fill; out holds the pixels only when the fill is Mixed (a tile known to
    // be clear or black is not copied, one of unknown fill is counted while copied).
    TileFill readTile(int tile, Rgba* out) const;
    void writeTile(int tile, const Rgba* pixels);
    // Sets a tile's pixels to transparent black.
    void clearTile(int tile);

    // The tiles holding a pixel whose value changed since the last call (by drawing,
    // clearing, resizing or writing tiles), ascending; then starts a new record.
    std::vector<int> takeChangedTiles();
    // Whether a tile changed since the last call for it, on a record of its own kept apart
    // from takeChangedTiles; then starts a new one. Reads no queued points.
    bool takeTileChange(int tile);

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
    // Points queued with one state, by one or more consecutive calls; their centres in window
    // pixels are centres_[first, end).
    struct QueuedDraw {
        std::shared_ptr<const Texture> texture;
        Lanes colour;
        BlendFactor source;
        BlendFactor destination;
        float pointSize;
        Unchanged unchanged;
        std::size_t first;
        std::size_t end;

        bool sameState(const QueuedDraw& other) const;
    };
    // A read-back runs once the first afterDraws queued draws are drawn.
    struct QueuedReadBack {
        std::size_t afterDraws;
        std::function<void(int band)> readBand;
    };
    // The records a tile's change goes into: the one takeChangedTiles takes for every tile at
    // once, and the one takeTileChange takes tile by tile.
    enum ChangeRecord : std::uint8_t { kTakenAll = 1, kTakenOne = 2, kAllRecords = 3 };
    struct Centre {
        float x;
        float y;
    };
    // A stamp's pixels in the rows of a band, and the first tile of the band's row of tiles.
    struct StampInBand {
        Centre centre;
        PixelRect rows;
        std::size_t tileRow;
    };
    // Stamps drawn together row by row, each with its own sampler.
    static constexpr std::size_t kStampGroup = 8;
    // Where row y of a stamp samples the texture, and the stamp's columns (from its first) the
    // row may change.
    struct StampRowSpan {
        TexelSpan v;
        IndexRange painted;
    };
    // A stamp's row spans in a band, from its first row there.
    using RowSpans = std::array<StampRowSpan, kTileSize>;
    // Per stamp of a group drawn on one thread: its sampler, its row spans in the band, and
    // its texels in the row being blended, whole and cut to a chunk of the row. Kept from row
    // to row: made anew, the texels' arrays would be zeroed for every row.
    struct StampSlots {
        std::array<StampSampler, kStampGroup> samplers;
        std::array<RowSpans, kStampGroup> spans;
        std::array<StampRowTexels, kStampGroup> rows;
        std::array<StampRowTexels, kStampGroup> inChunk;
    };

    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + x; }
    static Unchanged unchangedBy(BlendFactor source, BlendFactor destination, Rgba color);
    // Draws the queued points over the rows of one band of tiles and runs the read-backs
    // between them.
    void drawBand(int band, StampSlots& slots);
    // Draws one queued draw over the rows y0 <= y < y1 of a band.
    void drawInBand(const QueuedDraw& draw, int y0, int y1, StampSlots& slots);
    template <BlendFactor S>
    void drawBandWithSource(const QueuedDraw& draw, int y0, int y1, StampSlots& slots);
    template <BlendFactor S, BlendFactor D>
    void drawBandBlended(const QueuedDraw& draw, int y0, int y1, StampSlots& slots);
    // The pixels of the drawable a stamp covers.
    PixelRect stampRect(Centre centre, float size) const;
    std::optional<StampInBand> stampInBand(const QueuedDraw& draw, std::size_t stamp, int y0,
                                           int y1) const;
    template <BlendFactor D>
    static StampRowSpan stampRowSpan(const QueuedDraw& draw, const StampInBand& stamp, int y,
                                     const StampSampler& sampler);
    // Row y of each stamp of a group that covers it, for stamps that skip no tile.
    template <BlendFactor S, BlendFactor D>
    void blendStampsInRow(const QueuedDraw& draw, std::span<const StampInBand> stamps, int y,
                          StampSlots& slots);
    // Row y of a stamp that skips the tiles it cannot change.
    template <BlendFactor S, BlendFactor D>
    void stampRow(const QueuedDraw& draw, const StampInBand& stamp, const StampRowSpan& span, int y,
                  StampSampler& sampler);
    bool keeps(Unchanged unchanged, std::size_t tile) const;
    const TileCounts& counts(std::size_t tile) const;
    static TileFill tileFill(const TileCounts& tileCounts);
    void clearTo(Rgba color);
    void markChanged(std::size_t tile);
    void markAllChanged();

    int width_ = 0;
    int height_ = 0;
    int tileColumns_ = 0;
    Pixels pixels_;
    Rgba clearColor_;
    Rgba color_{1, 1, 1, 1};
    BlendFactor source_ = BlendFactor::One;
    BlendFactor destination_ = BlendFactor::Zero;
    float pointSize_ = 1;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::shared_ptr<const Texture> texture_;
    std::vector<QueuedDraw> queued_;
    std::vector<QueuedReadBack> readBacks_;
    std::vector<Centre> centres_;
    // Entries the queued stamps' columns will take in stampColumns_ (an upper bound).
    std::size_t queuedColumns_ = 0;
    // Per queued stamp, filled by finish before the bands are drawn: every band looks at
    // every stamp.
    std::vector<PixelRect> stampRects_;
    StampColumnTable stampColumns_;
    // Per tile: the change records it changed in (ChangeRecord bits), and its counts. The
    // stamps that skip tiles keep the counts of what they change; after any other change a tile
    // is counted again when asked. Each is only touched by the band holding the tile.
    std::vector<std::uint8_t> changedTiles_;
    mutable std::vector<std::optional<TileCounts>> counts_;
    // The slots of bands drawn on this thread.
    StampSlots slots_;
};

}  // namespace tintwell::platform::softgl

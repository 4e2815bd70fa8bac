#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "paint/ak_paint_view_for_hidden_drawing.h"
#include "platform/softgl/tile_mirror.h"

namespace tintwell::compose {

using platform::Image;
using platform::Size;

// A hidden canvas that keeps, besides the raster of the point list it rendered last, a
// version of the raster at every stroke start it passed and where an undo left it, as
// shared tiles (a version costs the tiles its stroke changed, held compact where they have few
// values). The next render starts from the raster or the version holding most of the list's
// beginning and stamps the rest: an appended segment stamps only itself, an undo or a redo at
// any depth stamps nothing. Past a cap on their memory the versions far from the raster are
// thinned out, and a render that needs a dropped one stamps from the nearest version kept
// before it. The snapshot always equals a full replay of the list, bit for bit.
class MaskCanvasCache {
  public:
    // 256 MB: about 16,000 tiles of 32 x 32 pixels, twenty times the raster of a 1000 x 750
    // canvas; room, held compact, for a version at every stroke of 10,000 tinted segments
    // painted with the largest brush.
    static constexpr std::size_t kDefaultStoreCap = std::size_t(256) << 20;

    // Versions kept at most, whatever their memory: choosing which to drop looks at each.
    static constexpr std::size_t kMaxVersions = 1024;

    explicit MaskCanvasCache(std::size_t storeCap = kDefaultStoreCap) : storeCap_(storeCap) {}

    // The list's snapshot on white at frameSize; empty when the canvas has no pixels or
    // memory runs out. strokeStarts: indices into points where a stroke begins, ascending;
    // the places worth a version.
    Image render(const paint::PaintStepListRef& points,
                 const std::vector<std::size_t>& strokeStarts, Size frameSize);

    // What the last render changed: the snapshot it started from and the part of the new one
    // (pixels, rows top first) outside which both are equal. before is empty when the
    // snapshot was made anew.
    struct SnapshotChange {
        Image before;
        cv::Rect rect;
    };
    const SnapshotChange& lastChange() const { return lastChange_; }

    // Steps stamped by the last render (for tests and benchmarks).
    std::size_t stepsStampedLastRender() const { return stepsStamped_; }
    // The memory the versions take: their tiles and their tables of tiles (the mirror's spare
    // pixels, a few MB at most, come besides).
    std::size_t storeBytes() const;
    // The record counts at which a version is kept, ascending.
    std::vector<std::size_t> versionCounts() const;
    const paint::AKPaintViewForHiddenDrawing& canvas() const { return canvas_; }

  private:
    Image renderCached(const paint::PaintStepListRef& points,
                       const std::vector<std::size_t>& strokeStarts, Size frameSize);
    // Makes the canvas hold the longest beginning of the list it can without stamping;
    // answers its record count.
    std::size_t resume(std::size_t commonPrefix);
    void stampUpTo(const paint::PaintStepListRef& points, std::size_t end);
    void takeChangedTiles();
    // Keeps the raster as the version after count records.
    void keepVersion(std::size_t count);
    // Keeps version as the one after count records, thinning the versions out past the cap.
    void keep(std::size_t count, platform::softgl::TileMirror::Version version);
    void thinOutVersions();
    void forgetRasters();

    std::size_t storeCap_;
    paint::AKPaintViewForHiddenDrawing canvas_;
    platform::softgl::TileMirror mirror_;
    // Values of the records the versions follow: those of the raster, then those a later
    // version holds beyond them (strokes undone).
    std::vector<paint::AKPaintStep> timeline_;
    // How many records of timeline_ the raster holds.
    std::size_t rendered_ = 0;
    bool rasterValid_ = false;
    // By record count: the raster after that many records of timeline_.
    std::map<std::size_t, platform::softgl::TileMirror::Version> versions_;
    // Tiles changed since the snapshot was made.
    std::vector<int> changedTiles_;
    Image snapshot_;
    SnapshotChange lastChange_;
    std::size_t stepsStamped_ = 0;
};

}  // namespace tintwell::compose

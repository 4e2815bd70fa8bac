#include "compose/mask_canvas_cache.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace tintwell::compose {

Image MaskCanvasCache::render(const paint::PaintStepListRef& points,
                              const std::vector<std::size_t>& strokeStarts, Size frameSize) {
    try {
        return renderCached(points, strokeStarts, frameSize);
    } catch (const std::bad_alloc&) {
    } catch (const cv::Exception&) {
    }
    // Out of memory part way: nothing cached can be trusted.
    forgetRasters();
    return {};
}

void MaskCanvasCache::forgetRasters() {
    rasterValid_ = false;
    versions_.clear();
    timeline_.clear();
    rendered_ = 0;
    changedTiles_.clear();
    snapshot_ = {};
    lastChange_ = {};
}

std::size_t MaskCanvasCache::storeBytes() const {
    const std::size_t tableBytes = std::size_t(canvas_.glContext().tileCount()) *
                                   sizeof(platform::softgl::TileMirror::Version::value_type);
    return mirror_.tileBytes() + versions_.size() * tableBytes;
}

std::vector<std::size_t> MaskCanvasCache::versionCounts() const {
    std::vector<std::size_t> counts;
    for (const auto& [count, version] : versions_) counts.push_back(count);
    return counts;
}

Image MaskCanvasCache::renderCached(const paint::PaintStepListRef& points,
                                    const std::vector<std::size_t>& strokeStarts, Size frameSize) {
    const paint::PaintStepList empty;
    const paint::PaintStepList& list = points ? *points : empty;
    if (frameSize != canvas_.frameSize()) {
        canvas_.setFrameSize(frameSize);
        forgetRasters();
    }
    if (!rasterValid_) {
        canvas_.restoreDrawedPoints(nullptr, true);
        mirror_.reset(canvas_.glContext());
        versions_.emplace(0, mirror_.capture(canvas_.glContext()));
        rasterValid_ = true;
    }
    std::size_t commonPrefix = 0;
    const std::size_t limit = std::min(timeline_.size(), list.size());
    while (commonPrefix < limit && timeline_[commonPrefix] == *list[commonPrefix]) {
        ++commonPrefix;
    }
    // A list that parts from the timeline ends the versions past the parting.
    if (commonPrefix < list.size() && commonPrefix < timeline_.size()) {
        timeline_.erase(timeline_.begin() + std::ptrdiff_t(commonPrefix), timeline_.end());
        versions_.erase(versions_.upper_bound(commonPrefix), versions_.end());
    }
    const std::size_t firstStamped = resume(commonPrefix);
    // The stamps of every stroke and the captures between them are drawn together, band by
    // band, each band read back as it reaches a stroke start.
    std::vector<std::size_t> captured;
    for (const std::size_t start : strokeStarts) {
        if (start < rendered_ || start >= list.size() || versions_.contains(start)) continue;
        stampUpTo(points, start);
        mirror_.queueCapture(canvas_.glContext());
        captured.push_back(start);
    }
    stampUpTo(points, list.size());
    std::vector<platform::softgl::TileMirror::Version> versions =
        mirror_.takeCaptures(canvas_.glContext());
    for (std::size_t i = 0; i < captured.size(); ++i) keep(captured[i], std::move(versions[i]));
    // Grown once for a whole history, not through every doubling on the way.
    if (list.size() > timeline_.capacity()) {
        timeline_.reserve(std::max(list.size(), 2 * timeline_.capacity()));
    }
    for (std::size_t i = timeline_.size(); i < list.size(); ++i) timeline_.push_back(*list[i]);
    stepsStamped_ = list.size() - firstStamped;

    takeChangedTiles();
    std::sort(changedTiles_.begin(), changedTiles_.end());
    changedTiles_.erase(std::unique(changedTiles_.begin(), changedTiles_.end()),
                        changedTiles_.end());
    lastChange_ = {snapshot_, canvas_.snapshotRect(changedTiles_)};
    snapshot_ = canvas_.snapshotWithWhiteBg(snapshot_, changedTiles_);
    changedTiles_.clear();
    return snapshot_;
}

std::size_t MaskCanvasCache::resume(std::size_t commonPrefix) {
    // Version 0, the cleared canvas, is always kept.
    auto best = [this, commonPrefix] { return std::prev(versions_.upper_bound(commonPrefix)); };
    if (rendered_ <= commonPrefix && rendered_ >= best()->first) return rendered_;
    // The raster is kept while the timeline still holds its records: a redo returns to it.
    // Keeping it may thin the versions out, so the one to restore is chosen after.
    if (rendered_ <= timeline_.size()) keepVersion(rendered_);
    const auto restored = best();
    mirror_.restore(restored->second, canvas_.glContext());
    const std::vector<int> written = canvas_.glContext().takeChangedTiles();
    changedTiles_.insert(changedTiles_.end(), written.begin(), written.end());
    rendered_ = restored->first;
    return rendered_;
}

void MaskCanvasCache::stampUpTo(const paint::PaintStepListRef& points, std::size_t end) {
    canvas_.queueDrawedPoints(points, rendered_, end);
    rendered_ = end;
}

// The tiles stamping changed: the snapshot flattens them again.
void MaskCanvasCache::takeChangedTiles() {
    const std::vector<int> changed = canvas_.glContext().takeChangedTiles();
    changedTiles_.insert(changedTiles_.end(), changed.begin(), changed.end());
}

void MaskCanvasCache::keepVersion(std::size_t count) {
    if (!versions_.contains(count)) keep(count, mirror_.capture(canvas_.glContext()));
}

void MaskCanvasCache::keep(std::size_t count, platform::softgl::TileMirror::Version version) {
    versions_.emplace(count, std::move(version));
    thinOutVersions();
}

// Past the cap the version whose loss costs least goes, again and again: the one farthest from
// the raster for the records a render would stamp to cross the gap it leaves. What stays
// is dense around the raster, where the next undo or redo goes, and sparser further away.
// The cleared canvas always stays.
void MaskCanvasCache::thinOutVersions() {
    while ((storeBytes() > storeCap_ || versions_.size() > kMaxVersions) && versions_.size() > 2) {
        auto dropped = versions_.end();
        double droppedScore = -1;
        for (auto version = std::next(versions_.begin()); version != versions_.end(); ++version) {
            const std::size_t count = version->first;
            const auto next = std::next(version);
            const std::size_t gap =
                (next == versions_.end() ? count : next->first) - std::prev(version)->first;
            const std::size_t distance = count > rendered_ ? count - rendered_ : rendered_ - count;
            const double score = double(distance + 1) / double(gap);
            if (score > droppedScore) {
                droppedScore = score;
                dropped = version;
            }
        }
        versions_.erase(dropped);
    }
}

}  // namespace tintwell::compose

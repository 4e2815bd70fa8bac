#include "compose/mask_canvas_cache.h"

#include <algorithm>

namespace tintwell::compose {

Image MaskCanvasCache::render(const paint::PaintStepListRef& points,
                              const std::vector<std::size_t>& strokeStarts, Size frameSize) {
    const paint::PaintStepList empty;
    const paint::PaintStepList& list = points ? *points : empty;
    if (frameSize != canvas_.frameSize()) {
        canvas_.setFrameSize(frameSize);
        rasterValid_ = false;
        checkpoints_.clear();
        snapshot_ = {};
    }
    std::size_t commonPrefix = 0;
    if (rasterValid_) {
        const std::size_t limit = std::min(rendered_.size(), list.size());
        while (commonPrefix < limit && rendered_[commonPrefix] == *list[commonPrefix]) {
            ++commonPrefix;
        }
    }
    std::size_t next = startingPoint(list, commonPrefix);
    const std::size_t firstStamped = next;
    for (const std::size_t start : strokeStarts) {
        if (start < next || start >= list.size()) continue;
        canvas_.continueDrawedPoints(points, next, start);
        next = start;
        saveCheckpoint(start);
    }
    canvas_.continueDrawedPoints(points, next, list.size());
    stepsStamped_ = list.size() - firstStamped;

    rendered_.erase(rendered_.begin() + std::ptrdiff_t(std::min(firstStamped, rendered_.size())),
                    rendered_.end());
    for (std::size_t i = firstStamped; i < list.size(); ++i) rendered_.push_back(*list[i]);
    rasterValid_ = true;
    snapshot_ = canvas_.snapshotWithWhiteBg(snapshot_, canvas_.glContext().takeChangedRect());
    return snapshot_;
}

// Where stamping resumes: after the raster's own steps when they are all still in the list,
// else at the newest checkpoint inside the common prefix, else at a cleared canvas.
std::size_t MaskCanvasCache::startingPoint(const paint::PaintStepList& points,
                                           std::size_t commonPrefix) {
    if (rasterValid_ && commonPrefix == rendered_.size()) return commonPrefix;
    while (!checkpoints_.empty() && checkpoints_.back().count > commonPrefix) {
        checkpoints_.pop_back();
    }
    if (!checkpoints_.empty()) {
        canvas_.glContext().setPixels(checkpoints_.back().pixels);
        return checkpoints_.back().count;
    }
    canvas_.restoreDrawedPoints(nullptr, true);
    return 0;
}

void MaskCanvasCache::saveCheckpoint(std::size_t count) {
    if (!checkpoints_.empty() && checkpoints_.back().count >= count) return;
    if (checkpoints_.size() == kMaxCheckpoints) checkpoints_.pop_front();
    checkpoints_.push_back({count, canvas_.glContext().pixels()});
}

}  // namespace tintwell::compose

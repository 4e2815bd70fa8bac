#include "compose/mask_canvas_cache.h"

#include <algorithm>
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
    checkpoints_.clear();
    setAsideSteps_.clear();
    setAsidePixels_.clear();
    snapshot_ = {};
}

Image MaskCanvasCache::renderCached(const paint::PaintStepListRef& points,
                                    const std::vector<std::size_t>& strokeStarts, Size frameSize) {
    const paint::PaintStepList empty;
    const paint::PaintStepList& list = points ? *points : empty;
    if (frameSize != canvas_.frameSize()) {
        canvas_.setFrameSize(frameSize);
        forgetRasters();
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
    // Only the newest stroke starts keep their checkpoints: copying the older ones on the
    // way would be wasted.
    std::vector<std::size_t> worthKeeping;
    for (const std::size_t start : strokeStarts) {
        if (start >= next && start < list.size()) worthKeeping.push_back(start);
    }
    if (worthKeeping.size() > kMaxCheckpoints) {
        worthKeeping.erase(worthKeeping.begin(),
                           worthKeeping.end() - std::ptrdiff_t(kMaxCheckpoints));
    }
    for (const std::size_t start : worthKeeping) {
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
    snapshot_ = canvas_.snapshotWithWhiteBg(snapshot_, canvas_.glContext().takeChangedTiles());
    return snapshot_;
}

// Where stamping resumes: at the raster that holds most of the list's beginning, among the
// current one (when all its steps are still in the list), the set-aside one and the newest
// checkpoint inside the common prefix; else at a cleared canvas. rendered_ then describes
// the raster up to the returned index.
std::size_t MaskCanvasCache::startingPoint(const paint::PaintStepList& points,
                                           std::size_t commonPrefix) {
    const bool resumable = rasterValid_ && commonPrefix == rendered_.size();
    while (!checkpoints_.empty() && checkpoints_.back().count > commonPrefix) {
        checkpoints_.pop_back();
    }
    const std::size_t checkpointed = checkpoints_.empty() ? 0 : checkpoints_.back().count;
    const std::size_t best = resumable ? commonPrefix : checkpointed;
    if (setAsideSteps_.size() > best) {
        if (setAsideRasterFits(points) && canvas_.glContext().swapPixels(setAsidePixels_)) {
            // Typically a redo. The raster it replaces is set aside in turn.
            std::swap(rendered_, setAsideSteps_);
            if (!rasterValid_) setAsideSteps_.clear();
            return rendered_.size();
        }
        // A list that grew past it without fitting never fits again by appending.
        if (points.size() >= setAsideSteps_.size()) setAsideSteps_.clear();
    }
    if (resumable) return commonPrefix;
    if (rasterValid_) {
        // Exchanged, not copied: the checkpoint below overwrites the canvas anyway.
        setAsidePixels_.resize(canvas_.glContext().pixels().size());
        canvas_.glContext().swapPixels(setAsidePixels_);
        setAsideSteps_ = rendered_;
    }
    if (!checkpoints_.empty()) {
        canvas_.glContext().setPixels(checkpoints_.back().pixels);
        return checkpoints_.back().count;
    }
    canvas_.restoreDrawedPoints(nullptr, true);
    return 0;
}

bool MaskCanvasCache::setAsideRasterFits(const paint::PaintStepList& points) const {
    if (setAsideSteps_.size() > points.size()) return false;
    for (std::size_t i = 0; i < setAsideSteps_.size(); ++i) {
        if (!(setAsideSteps_[i] == *points[i])) return false;
    }
    return true;
}

void MaskCanvasCache::saveCheckpoint(std::size_t count) {
    if (!checkpoints_.empty() && checkpoints_.back().count >= count) return;
    Checkpoint checkpoint;
    if (checkpoints_.size() == kMaxCheckpoints) {
        // The oldest one's buffer is reused: a fresh one would first fault in every page.
        checkpoint = std::move(checkpoints_.front());
        checkpoints_.pop_front();
    }
    checkpoint.count = count;
    checkpoint.pixels = canvas_.glContext().pixels();
    checkpoints_.push_back(std::move(checkpoint));
}

}  // namespace tintwell::compose

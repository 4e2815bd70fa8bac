#pragma once

#include <filesystem>

#include "platform/geometry.h"

namespace tintwell::paint {

class StrokeCanvas;

// A scroll-wheel event as the canvas passes it on: the vertical scrolling delta in points.
struct ScrollWheelEvent {
    double scrollingDeltaY = 0;
};

// What the on-screen canvas tells the editing screen. Every operation has an empty default,
// so a delegate answers only what it cares about.
class AkPaintviewDelegate {
  public:
    virtual ~AkPaintviewDelegate() = default;

    // The recorded strokes changed (drag, release, undo, redo).
    virtual void brushDrawedRegionUpdate() {}
    // A pan drag: the pointer's offset from where the drag started.
    virtual void mouseDragWithDelta(platform::Point delta) {}
    virtual void scrollWheel(const ScrollWheelEvent& event, StrokeCanvas& view) {}
    // Declared for the screen's other scroll sources; the canvas never sends it.
    virtual void scrollWheel(const ScrollWheelEvent& event, StrokeCanvas& view,
                             platform::Point delta) {}
    virtual void photoDraggedWithPath(const std::filesystem::path& path) {}
};

}  // namespace tintwell::paint

#pragma once

namespace tintwell::ui {

// What a hover-reporting button tells its delegate (the editing screen). Both operations are
// optional: their defaults do nothing.
class MouseEventButtonDelegate {
  public:
    virtual ~MouseEventButtonDelegate() = default;
    virtual void mouseHoverOnButton() {}
    virtual void mouseExitedFromButton() {}
};

// The highlighted buttons report the same two operations.
using HighlightButtonDelegate = MouseEventButtonDelegate;

}  // namespace tintwell::ui

/*
 * Passes the hover changes that IMGButton reports on to the delegate, as a hover or an exit.
 */
#include "ui/controls/mouse_event_button.h"

namespace tintwell::ui {

MouseEventButton::MouseEventButton(QWidget* parent) : IMGButton(parent) {}

void MouseEventButton::hoverChanged(bool entered) {
    // Without a delegate the change is dropped.
    if (!delegate_) return;
    if (entered) {
        delegate_->mouseHoverOnButton();
    } else {
        delegate_->mouseExitedFromButton();
    }
}

}  // namespace tintwell::ui

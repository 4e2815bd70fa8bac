#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/controls/mouse_event_button_delegate.h"

namespace tintwell::ui {

// The hover preview of the "PREVIEW" button: while the pointer rests on it the unedited
// working image (the view under the edited one) shows instead of the edited image. Nothing is
// drawn again; only the two stacked views swap. Make it the button's delegate.
class HoverPreview : public MouseEventButtonDelegate {
  public:
    HoverPreview(QWidget* imgvwBeforeBokesh, QWidget* imgvwAfterBokesh);

    void mouseHoverOnButton() override;
    void mouseExitedFromButton() override;

  private:
    void showBefore(bool before);

    QPointer<QWidget> before_;
    QPointer<QWidget> after_;
};

}  // namespace tintwell::ui

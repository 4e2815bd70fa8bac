#pragma once

#include "ui/controls/img_button.h"
#include "ui/controls/mouse_event_button_delegate.h"

namespace tintwell::ui {

// An IMGButton that also tells its delegate when the pointer enters it (only while enabled)
// and leaves it (always, so that whatever the hover started is ended even when the button was
// disabled meanwhile). The delegate is not owned and must outlive the button or be cleared.
class MouseEventButton : public IMGButton {
    Q_OBJECT

  public:
    explicit MouseEventButton(QWidget* parent = nullptr);

    MouseEventButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(MouseEventButtonDelegate* delegate) { delegate_ = delegate; }

  protected:
    void hoverChanged(bool entered) override;

  private:
    MouseEventButtonDelegate* delegate_ = nullptr;
};

}  // namespace tintwell::ui

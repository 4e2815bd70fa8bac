#pragma once

#include <QLineEdit>

namespace tintwell::ui {

class CustomTextField;

// Arrow keys released in a CustomTextField; both optional.
class CustomTextFieldDelegate {
  public:
    virtual ~CustomTextFieldDelegate() = default;
    // Right or up arrow.
    virtual void upArrowKeyOnTextField(CustomTextField* field) {}
    // Left or down arrow.
    virtual void downArrowKeyOnTextField(CustomTextField* field) {}
};

// The value fields of the panels: rounded (radius 8), a fine (60, 60, 60) border on
// (90, 90, 90), one line centred vertically, selected text on dark grey.
class CustomTextField : public QLineEdit {
    Q_OBJECT

  public:
    explicit CustomTextField(QWidget* parent = nullptr);

    CustomTextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(CustomTextFieldDelegate* delegate) { delegate_ = delegate; }

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    CustomTextFieldDelegate* delegate_ = nullptr;
};

}  // namespace tintwell::ui

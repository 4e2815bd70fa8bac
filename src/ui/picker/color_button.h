#pragma once

#include <QPushButton>

#include "platform/color.h"

namespace tintwell::ui {

class ColorButton;

// Told of a single click on a swatch.
class ColorBtnDelegate {
  public:
    virtual ~ColorBtnDelegate() = default;
    virtual void mouseDownOnPointWithEvent(QMouseEvent* event, ColorButton* button) = 0;
};

// A square swatch filled with its colour. A single click (not a double click) tells the
// delegate; the button sends no clicked() of its own.
class ColorButton : public QPushButton {
    Q_OBJECT

  public:
    explicit ColorButton(QWidget* parent = nullptr);

    platform::Color bgColorNormal() const { return bgColorNormal_; }
    void setBgColorNormal(const platform::Color& colour);
    // Kept with the swatch; swatches are drawn without a border.
    platform::Color borderColorNormal() const { return borderColorNormal_; }
    void setBorderColorNormal(const platform::Color& colour) { borderColorNormal_ = colour; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    ColorBtnDelegate* delegate() const { return delegate_; }
    void setDelegate(ColorBtnDelegate* delegate) { delegate_ = delegate; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    platform::Color bgColorNormal_;
    platform::Color borderColorNormal_;
    int tag_ = 0;
    ColorBtnDelegate* delegate_ = nullptr;
};

}  // namespace tintwell::ui

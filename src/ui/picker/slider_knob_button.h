#pragma once

#include <QPushButton>

namespace tintwell::ui {

class SliderKnobButton;

// Told of the knob's press, drags and release, with pointer positions in the events.
class SliderKnobDelegate {
  public:
    virtual ~SliderKnobDelegate() = default;
    virtual void mouseDownOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) = 0;
    virtual void mouseDragOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) = 0;
    virtual void mouseUpOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) = 0;
};

// The knob of the shade slider: its picture on a clear background; the pointer's press,
// drags and release go to the delegate, which moves it.
class SliderKnobButton : public QPushButton {
    Q_OBJECT

  public:
    explicit SliderKnobButton(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setImage(const QPixmap& image);

    SliderKnobDelegate* delegate() const { return delegate_; }
    void setDelegate(SliderKnobDelegate* delegate) { delegate_ = delegate; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap image_;
    int tag_ = 0;
    bool isPressed_ = false;
    SliderKnobDelegate* delegate_ = nullptr;
};

}  // namespace tintwell::ui

#pragma once

#include <QScrollArea>

class QWheelEvent;

namespace tintwell::ui {

// Scroll-wheel events the scroll view around the canvas passes on (the editing screen zooms).
class CustomScrollviewDelegate {
  public:
    virtual ~CustomScrollviewDelegate() = default;
    virtual void scrollWheel(QWheelEvent* event, QWidget* view) {}
};

// The vertical scrolling delta of a wheel event: pixels where the device reports them
// (touchpads), else wheel notches, one per 15 degrees.
double scrollingDeltaY(const QWheelEvent& event);

// A delta that zooms: truncated to a whole number, not 0 and within -29..29; larger ones
// are flings that would zoom far past what the user meant.
bool isZoomScrollDelta(double deltaY);

// The scroll view around the canvas. It never scrolls by itself: pinch gestures are swallowed
// and zooming wheel events go to the delegate once zooming is enabled.
class CustomScrollViewCursor : public QScrollArea {
    Q_OBJECT

  public:
    explicit CustomScrollViewCursor(QWidget* parent = nullptr);

    CustomScrollviewDelegate* delegate() const { return delegate_; }
    void setDelegate(CustomScrollviewDelegate* delegate) { delegate_ = delegate; }
    bool enableZoom() const { return enableZoom_; }
    void setEnableZoom(bool enable) { enableZoom_ = enable; }

  protected:
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    CustomScrollviewDelegate* delegate_ = nullptr;
    bool enableZoom_ = false;
};

}  // namespace tintwell::ui

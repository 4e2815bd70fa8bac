#pragma once

#include <QWidget>

class QMouseEvent;
class QWheelEvent;

namespace tintwell::ui {

class MouseDownView;

// Every operation is optional: the default does nothing.
class MouseDownViewDelegate {
  public:
    virtual void mouseDown(QMouseEvent* event, MouseDownView* view) {}
    virtual void mouseDoubbleClicked(QMouseEvent* event, MouseDownView* view) {}
    virtual void mouseDragged(QMouseEvent* event, MouseDownView* view) {}
    virtual void mouseUp(QMouseEvent* event, MouseDownView* view) {}
    virtual void mouseExited(QEvent* event, MouseDownView* view) {}
    virtual void scrollWheel(QWheelEvent* event, MouseDownView* view) {}
    virtual void rightMouseDown(QMouseEvent* event) {}

  protected:
    ~MouseDownViewDelegate() = default;
};

// A background view that hands its mouse events to a delegate (the window controller uses it
// to let the user drag a frameless window) and swallows key presses.
class MouseDownView : public QWidget {
    Q_OBJECT

  public:
    explicit MouseDownView(QWidget* parent = nullptr);

    MouseDownViewDelegate* delegate = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tintwell::ui

/*
 * Puts eight thin child widgets along the edges and corners of a frameless window and turns a left
 * press on one of them into a resize. Each ResizeGrip first asks the window's platform window to
 * start a system resize. Only when that is refused, or there is no window handle, does it follow
 * the drag itself, computing each frame with resizedFrame from the frame and pointer position at
 * the press. WindowResizeGrips owns the placement: its event filter on the window lays the grips
 * out again on resize, show and child additions, and setEnabled hides or shows all of them.
 */
#include "ui/shell/window_resize_grips.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tintwell::ui {

// One edge or corner of the border.
class ResizeGrip : public QWidget {
  public:
    ResizeGrip(QWidget* window, Qt::Edges edges) : QWidget(window), edges_(edges) {
        // A single side edge gets a horizontal or vertical arrow, the top-left and bottom-right
        // corners the falling diagonal, and the other two corners the rising diagonal.
        const bool horizontal = edges == Qt::LeftEdge || edges == Qt::RightEdge;
        const bool vertical = edges == Qt::TopEdge || edges == Qt::BottomEdge;
        const bool falling =
            edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        setCursor(horizontal ? Qt::SizeHorCursor
                  : vertical ? Qt::SizeVerCursor
                  : falling  ? Qt::SizeFDiagCursor
                             : Qt::SizeBDiagCursor);
    }

    Qt::Edges edges() const { return edges_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        QWidget* frame = window();
        // The window manager's own resize keeps the desktop's snapping and limits; without
        // one (a bare X server) the grip moves the edges itself.
        ownResize_ = !frame->windowHandle() || !frame->windowHandle()->startSystemResize(edges_);
        // The press point and starting frame are stored even when the system resize took over;
        // ownResize_ is then false, so mouseMoveEvent ignores the moves.
        pressedAt_ = event->globalPosition().toPoint();
        startFrame_ = frame->geometry();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // Moves are followed only while the left button is still held during a resize this grip
        // runs itself.
        if (!ownResize_ || !(event->buttons() & Qt::LeftButton)) return;
        QWidget* frame = window();
        frame->setGeometry(WindowResizeGrips::resizedFrame(
            startFrame_, edges_, event->globalPosition().toPoint() - pressedAt_,
            frame->minimumSize(), frame->maximumSize()));
    }

    // Any release ends the grip's own resize.
    void mouseReleaseEvent(QMouseEvent*) override { ownResize_ = false; }

  private:
    Qt::Edges edges_;
    bool ownResize_ = false;
    QPoint pressedAt_;
    QRect startFrame_;
};

WindowResizeGrips::WindowResizeGrips(QWidget* window) : QObject(window), window_(window) {
    const Qt::Edges edges[] = {Qt::LeftEdge,
                               Qt::RightEdge,
                               Qt::TopEdge,
                               Qt::BottomEdge,
                               Qt::TopEdge | Qt::LeftEdge,
                               Qt::TopEdge | Qt::RightEdge,
                               Qt::BottomEdge | Qt::LeftEdge,
                               Qt::BottomEdge | Qt::RightEdge};
    // The eight slots of grips_ pair one to one with the eight edge sets listed above.
    for (std::size_t i = 0; i < grips_.size(); ++i) {
        // Each grip is a child of the window, so Qt deletes the grips with it.
        grips_[i] = new ResizeGrip(window, edges[i]);
        // Children added to a shown window stay hidden unless shown.
        grips_[i]->show();
    }
    // The filter keeps the grips fitted to the window's later sizes and above widgets added later.
    window->installEventFilter(this);
    placeGrips();
}

QRect WindowResizeGrips::resizedFrame(const QRect& start, Qt::Edges edges, QPoint offset,
                                      QSize minimum, QSize maximum) {
    // std::clamp keeps each new span between the window's minimum and maximum.
    auto clampedSpan = [](int span, int low, int high) { return std::clamp(span, low, high); };
    QRect frame = start;
    if (edges & Qt::RightEdge) {
        // Dragging the right edge by +30 on an 800 wide frame gives width 830, with the left edge
        // unchanged.
        frame.setWidth(clampedSpan(start.width() + offset.x(), minimum.width(), maximum.width()));
    }
    if (edges & Qt::BottomEdge) {
        frame.setHeight(
            clampedSpan(start.height() + offset.y(), minimum.height(), maximum.height()));
    }
    // The opposite edge stays where it was.
    if (edges & Qt::LeftEdge) {
        const int width = clampedSpan(start.width() - offset.x(), minimum.width(), maximum.width());
        // The right edge stays fixed: for a frame at x 100, width 800 (right 899) and offset -50,
        // the width is 850 and the left edge is 900 - 850 = 50. With offset +500 the width clamps
        // to a minimum of 400, and the left edge stops at 500.
        frame.setLeft(start.right() + 1 - width);
    }
    if (edges & Qt::TopEdge) {
        const int height =
            clampedSpan(start.height() - offset.y(), minimum.height(), maximum.height());
        frame.setTop(start.bottom() + 1 - height);
    }
    return frame;
}

void WindowResizeGrips::setEnabled(bool enabled) {
    enabled_ = enabled;
    for (ResizeGrip* grip : grips_) grip->setVisible(enabled);
    if (enabled) placeGrips();
}

bool WindowResizeGrips::eventFilter(QObject* watched, QEvent* event) {
    // Also on child additions: grips stay above whatever the window gets later.
    if (watched == window_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded ||
         event->type() == QEvent::Show)) {
        placeGrips();
    }
    return QObject::eventFilter(watched, event);
}

void WindowResizeGrips::placeGrips() {
    // window_ is a QPointer, so it becomes null once the window is destroyed, and disabled grips
    // are not moved.
    if (!window_ || !enabled_) return;
    const int w = window_->width();
    const int h = window_->height();
    const int t = kThickness;
    // Each corner grip runs 3 × 5 = 15 points along its edge and 5 deep; the side grips fill the
    // rest of each edge.
    const int corner = 3 * t;
    for (ResizeGrip* grip : grips_) {
        const Qt::Edges edges = grip->edges();
        QRect frame;
        // For a 1000 × 700 window the left grip is 5 wide and 670 tall, starting 15 points down.
        if (edges == Qt::LeftEdge) frame = {0, corner, t, h - 2 * corner};
        if (edges == Qt::RightEdge) frame = {w - t, corner, t, h - 2 * corner};
        if (edges == Qt::TopEdge) frame = {corner, 0, w - 2 * corner, t};
        if (edges == Qt::BottomEdge) frame = {corner, h - t, w - 2 * corner, t};
        if (edges == (Qt::TopEdge | Qt::LeftEdge)) frame = {0, 0, corner, t};
        if (edges == (Qt::TopEdge | Qt::RightEdge)) frame = {w - corner, 0, corner, t};
        if (edges == (Qt::BottomEdge | Qt::LeftEdge)) frame = {0, h - t, corner, t};
        if (edges == (Qt::BottomEdge | Qt::RightEdge)) frame = {w - corner, h - t, corner, t};
        grip->setGeometry(frame);
        // Raising keeps a grip above siblings added later, which would otherwise take its presses.
        grip->raise();
    }
}

}  // namespace tintwell::ui

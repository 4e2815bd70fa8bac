#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace tintwell::ui {

// A borderless window with a see-through outside: its background is a rounded rectangle
// (radius 10), and a drag on the background moves the window. Children should keep a few
// points from the corners; only the background is rounded.
class RoundedWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

  public:
    static constexpr qreal kCornerRadius = 10;

    explicit RoundedWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor backgroundColor_{30, 31, 34};
    QPoint dragOffset_;
    bool isDragging_ = false;
};

}  // namespace tintwell::ui

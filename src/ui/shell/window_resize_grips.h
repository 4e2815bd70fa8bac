#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <array>

class QWidget;

namespace tintwell::ui {

class ResizeGrip;

// Lets the user resize a frameless window by its edges and corners: thin invisible grips along
// the window's border hand a press to the window manager's own resize, or, where it offers
// none, resize the window themselves within its minimum and maximum size.
class WindowResizeGrips : public QObject {
    Q_OBJECT

  public:
    // Grips are this many points deep into the window.
    static constexpr int kThickness = 5;

    explicit WindowResizeGrips(QWidget* window);

    // The frame a window resized by dragging the edges from start by offset gets.
    static QRect resizedFrame(const QRect& start, Qt::Edges edges, QPoint offset, QSize minimum,
                              QSize maximum);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeGrips();

    QPointer<QWidget> window_;
    std::array<ResizeGrip*, 8> grips_{};
    bool enabled_ = true;
};

}  // namespace tintwell::ui

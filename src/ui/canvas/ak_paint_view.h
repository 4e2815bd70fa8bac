#pragma once

#include <QWidget>

#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"

namespace tintwell::ui {

// The stroke canvas over the photo on the editing screen. Pointer input goes through its
// StrokeRecorder; each repaint stamps the session's newest step on top of what is already
// there and shows the canvas pixels at the view's opacity.
class AKPaintView : public QWidget, public paint::StrokeCanvas {
    Q_OBJECT

  public:
    explicit AKPaintView(QWidget* parent = nullptr);

    // The canvas frame in points (QWidget's frame size is the window frame's).
    using paint::StrokeCanvas::frameSize;

    // The view's opacity; the editing screen shows the canvas at 0.6.
    void setAlphaValue(double alpha);
    double alphaValue() const { return alphaValue_; }
    // View coordinates run top-down, as the stroke points assume.
    bool isFlipped() const { return true; }

    paint::StrokeRecorder& strokeRecorder() { return recorder_; }
    const paint::StrokeRecorder& strokeRecorder() const { return recorder_; }
    void setDelegate(paint::AkPaintviewDelegate* delegate) { recorder_.setDelegate(delegate); }
    void setBrushColorType(paint::BrushStrokeMode mode) { recorder_.setBrushColorType(mode); }
    paint::BrushStrokeMode brushColorType() const { return recorder_.brushColorType(); }
    void btnUndoTapped() { recorder_.btnUndoTapped(); }
    void btnRedoTapped() { recorder_.btnRedoTapped(); }
    void resetAllPointasArray() { recorder_.resetAllPointasArray(); }
    const paint::StrokeList& arrAllPoints() const { return recorder_.arrAllPoints(); }
    const paint::StrokeList& arrRedoPoints() const { return recorder_.arrRedoPoints(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage framebufferImage() const;

    paint::StrokeRecorder recorder_;
    double alphaValue_ = 1.0;
};

}  // namespace tintwell::ui

#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"

class QWheelEvent;

namespace tintwell::ui {

// The stroke canvas over the photo on the editing screen. Pointer input goes through its
// StrokeRecorder; each repaint stamps the session's newest step on top of what is already
// there and shows the canvas pixels at the view's opacity. It also passes zooming scroll
// gestures and dropped photos to its delegate and picks the pointer's cursor.
class AKPaintView : public QWidget, public paint::StrokeCanvas {
    Q_OBJECT

  public:
    // What the cursor choice asks of the application at each check.
    struct CursorConditions {
        bool isAppActive = true;
        bool isUiDisabled = false;
        bool isCompareWinOpen = false;
    };
    enum class CursorChoice { Unchanged, Arrow, OpenHand, Brush };

    // How often the cursor under the pointer is chosen again.
    static constexpr int kCursorCheckMilliseconds = 100;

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

    // Scroll gestures reach the delegate only while this is set; the canvas sets it itself
    // once it is ready.
    bool enableZoom() const { return enableZoom_; }
    void setEnableZoom(bool enable) { enableZoom_ = enable; }

    // The brush cursor picture for the current stamp size s: (s + 1) points square, a faint
    // white disc with a white rim and a dark inner rim, a white cross and a yellow ring of
    // half the size at the centre.
    void updateBrushImage();
    const QImage& brushImageUpdated() const { return brushImageUpdated_; }

    void setCursorConditions(std::function<CursorConditions()> query) {
        cursorConditions_ = std::move(query);
    }
    // Starts the repeating cursor check (the canvas does so itself when it is made).
    void checkMouseCursor();
    bool isCheckingMouseCursor() const { return mouseTimer_.isActive(); }
    // Sets the cursor for the pointer's current position.
    void checkMouseAfterDelay();
    // The cursor for a pointer at location (view coordinates).
    CursorChoice cursorChoiceAt(QPoint location) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The canvas pixels as the view shows them, brought up to date only where they changed:
    // a repaint of an unchanged canvas (anything moving over it) converts nothing.
    void refreshShownPixels();
    void copyToShownPixels(const platform::softgl::PixelRect& rect);

    paint::StrokeRecorder recorder_;
    double alphaValue_ = 1.0;
    QImage shownPixels_;
    bool enableZoom_ = false;
    QImage brushImageUpdated_;
    std::function<CursorConditions()> cursorConditions_;
    QTimer mouseTimer_;
    CursorChoice cursorShown_ = CursorChoice::Unchanged;
};

}  // namespace tintwell::ui

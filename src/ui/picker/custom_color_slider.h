#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "platform/color.h"
#include "ui/picker/slider_knob_button.h"

namespace tintwell::ui {

// Told of the colour under the knob once the knob was dragged or the track clicked.
class ColorSliderDelegate {
  public:
    virtual ~ColorSliderDelegate() = default;
    // Nothing when there was no colour to read.
    virtual void colorSliderChanged(const std::optional<platform::Color>& colour) = 0;
};

// The shade slider of the recolour picker: a track from black through its base colour (at
// the middle) to white, and a knob. The colour reported is read from a picture of the track
// at the knob's centre, so what the user sees is what the brush gets. Every new base colour
// puts the knob back at the middle, where it reads the base colour itself.
class CustomColorSlider : public QWidget, public SliderKnobDelegate {
    Q_OBJECT

  public:
    static constexpr int kKnobWidth = 10;

    explicit CustomColorSlider(QWidget* parent = nullptr);

    ColorSliderDelegate* delegate() const { return delegate_; }
    void setDelegate(ColorSliderDelegate* delegate) { delegate_ = delegate; }

    // The base colour; palette entry 1 until one is given.
    platform::Color bgColorNormal() const;
    // A new base colour: the knob goes back to the middle and the picture is made again.
    void changecolor(const platform::Color& colour);
    void addKnobButton();
    // Makes the picture of the track unless there is one.
    void setGradientColorImage();
    // Reads the colour under the knob's centre and tells the delegate.
    void updateColorOnsliderMove();

    SliderKnobButton* btn() const { return btn_; }
    bool isKnobAdded() const { return isKnobAdded_; }
    const QImage& gradientColorImage() const { return gradientColorImage_; }

    void mouseDownOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) override;
    void mouseDragOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) override;
    void mouseUpOnPointWithEvent(QMouseEvent* event, SliderKnobButton* button) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void drawTrack(QPainter& painter) const;
    // Where a pointer event is, in this slider's coordinates.
    QPointF locationInSlider(const QMouseEvent* event) const;

    std::optional<platform::Color> bgColorNormal_;
    QImage gradientColorImage_;
    QPointer<SliderKnobButton> btn_;
    bool isKnobAdded_ = false;
    QPointF lastDragPointOnBtn_;
    ColorSliderDelegate* delegate_ = nullptr;
};

}  // namespace tintwell::ui

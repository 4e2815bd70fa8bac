#pragma once

#include <QSlider>

namespace tintwell::ui {

// A horizontal adjustment slider drawn by GradientSliderCell, its track's colours chosen by
// its tag. Its value is a float that text fields may set to any number within the range (12.7
// stays 12.7); the integer position of QSlider follows it rounded, and a drag or a click on
// the track sets whole numbers. A press anywhere on the track moves the knob there and starts
// a drag; user moves are reported by sliderMoved. The wheel is left to the scrolling panel
// around, so that scrolling the panel never changes a setting.
class GradientSlider : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)

  public:
    explicit GradientSlider(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag);

    double doubleValue() const { return value_; }
    // Clamped to the range.
    void setDoubleValue(double value);

  protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void moveKnobTo(double x);
    double fraction() const;

    int tag_ = 0;
    double value_ = 0;
    bool isSettingDoubleValue_ = false;
};

}  // namespace tintwell::ui

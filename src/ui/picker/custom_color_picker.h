#pragma once

#include <QColorDialog>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "ui/picker/color_button.h"
#include "ui/picker/custom_color_slider.h"

class QLabel;

namespace tintwell::ui {

class ColorWell;

// Told of every colour the user chooses in the picker.
class ColorPcikerDelegate {
  public:
    virtual ~ColorPcikerDelegate() = default;
    virtual void colorChanged(const platform::Color& colour) = 0;
};

// The recolour panel: a row of twelve fixed swatches and a colour well that opens the colour
// panel, a row of the eight most recently used colours, and a shade slider from black through
// the current colour to white. Every choice goes to the delegate; a chosen colour joins the
// recent row only once a stroke has used it (updateRecentcolorOnBrushDraw).
class CustomColorPicker : public QWidget, public ColorBtnDelegate, public ColorSliderDelegate {
    Q_OBJECT

  public:
    static constexpr int kRecentCount = 8;
    static constexpr int kSwatchTagBase = 500;
    static constexpr int kRowHeight = 25;

    // The fixed swatches, in order.
    static const std::array<platform::Color, 12>& palette();

    explicit CustomColorPicker(QWidget* parent = nullptr);

    ColorPcikerDelegate* delegate() const { return delegate_; }
    void setDelegate(ColorPcikerDelegate* delegate) { delegate_ = delegate; }
    void setRecentTitle(const QString& title);

    // Builds both rows and chooses palette entry 1.
    void loadColorPanels();
    void loadRecentColorPanels();
    // Puts the colour first in the recent list: moved there when it is in the list already,
    // else added, the oldest dropping out.
    void updateRecentColorArray(const platform::Color& colour);
    // A recolour stroke used the chosen colour: it joins the recent list, once.
    void updateRecentcolorOnBrushDraw();
    // The shade slider takes its own base colour again (knob back in the middle).
    void changeColorSliderColor();
    void btnColorWellTapped();
    void colorPickerColorWellChanged();
    // Hides the colour panel (when another stroke mode is chosen, or a swatch or a shade).
    void hideColorPanel();

    void mouseDownOnPointWithEvent(QMouseEvent* event, ColorButton* button) override;
    void colorSliderChanged(const std::optional<platform::Color>& colour) override;

    QWidget* vwDefaultColors() const { return vwDefaultColors_; }
    QWidget* vwRecentColors() const { return vwRecentColors_; }
    ColorWell* bgColorWell() const { return bgColorWell_; }
    CustomColorSlider* colorSlider() const { return colorSlider_; }
    // Made at the first use of the colour well.
    QColorDialog* colorPanel() const { return colorPanel_; }
    const std::vector<platform::Color>& arrRecentcolors() const { return arrRecentcolors_; }
    bool isColorChanged() const { return isColorChanged_; }
    const std::optional<platform::Color>& selectedColor() const { return selectedColor_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutRows();
    // A colour the user took from a swatch or the colour panel.
    void choose(const platform::Color& colour);
    ColorButton* makeSwatch(QWidget* row, int index, int left, const platform::Color& colour);

    QWidget* vwDefaultColors_;
    QWidget* vwRecentColors_;
    QLabel* lblRecent_;
    ColorWell* bgColorWell_;
    CustomColorSlider* colorSlider_;
    QPointer<QColorDialog> colorPanel_;
    std::vector<platform::Color> arrRecentcolors_;
    bool isColorChanged_ = false;
    std::optional<platform::Color> selectedColor_;
    ColorPcikerDelegate* delegate_ = nullptr;
};

}  // namespace tintwell::ui

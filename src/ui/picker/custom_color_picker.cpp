/*
 * Builds and runs the recolour picker's widgets: two swatch rows, a colour well with its colour
 * panel, and the shade slider. Every choice goes through choose, which tells the delegate, gives
 * the slider a new base and marks the colour as pending. A slider move tells the delegate without
 * changing the base. The recent list is a vector of eight colours, rebuilt as swatches whenever it
 * changes, and loadColorPanels must run before the rows have any swatches.
 */
#include "ui/picker/custom_color_picker.h"

#include <QColorDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/picker/color_well.h"
#include "ui/picker/picker_color.h"

namespace tintwell::ui {

namespace {

constexpr platform::Color rgb255(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0, 1};
}

constexpr int kSwatchSize = 17;
constexpr int kSwatchPitch = 18;
// Twelve swatches of 17 at an 18 pitch start at 6, so the last ends at 6 + 18·11 + 17 = 221,
// inside 12 + 204 + 10 = 226.
constexpr int kDefaultRowWidth = 12 + kSwatchSize * 12 + 10;
constexpr int kWellWidth = 40;
constexpr int kRowGap = 8;
constexpr int kSliderHeight = 20;

// For eight recent swatches the width is 8 + 136 + 6 = 150, and the last swatch, at 3 + 18·7 =
// 129, ends at 146.
int recentRowWidth(int count) { return count + kSwatchSize * count + 6; }

// The swatches of a row are its only buttons.
void removeSwatches(QWidget* row) {
    for (ColorButton* swatch : row->findChildren<ColorButton*>(Qt::FindDirectChildrenOnly)) {
        delete swatch;
    }
}

}  // namespace

const std::array<platform::Color, 12>& CustomColorPicker::palette() {
    // 102 / 255 is 0.4 exactly: entries 6 and 12 need no exception.
    static constexpr std::array<platform::Color, 12> colours = {
        rgb255(83, 175, 219), rgb255(66, 125, 246),  rgb255(92, 66, 185),  rgb255(158, 82, 194),
        rgb255(182, 78, 114), rgb255(234, 102, 63),  rgb255(236, 137, 64), rgb255(243, 187, 77),
        rgb255(245, 209, 84), rgb255(226, 235, 111), rgb255(186, 193, 92), rgb255(147, 193, 102)};
    return colours;
}

CustomColorPicker::CustomColorPicker(QWidget* parent)
    : QWidget(parent),
      vwDefaultColors_(new QWidget(this)),
      vwRecentColors_(new QWidget(this)),
      lblRecent_(new QLabel(this)),
      bgColorWell_(new ColorWell(this)),
      colorSlider_(new CustomColorSlider(this)) {
    vwDefaultColors_->setObjectName(QStringLiteral("vwDefaultColors"));
    vwRecentColors_->setObjectName(QStringLiteral("vwRecentColors"));
    bgColorWell_->setObjectName(QStringLiteral("bgColorWell"));
    colorSlider_->setObjectName(QStringLiteral("colorSlider"));
    for (QWidget* row : {vwDefaultColors_, vwRecentColors_}) {
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("background-color: #111214; border-radius: 5px;"));
    }
    lblRecent_->setProperty("class", QStringLiteral("caption"));
    connect(bgColorWell_, &QPushButton::clicked, this, &CustomColorPicker::btnColorWellTapped);
}

void CustomColorPicker::setRecentTitle(const QString& title) { lblRecent_->setText(title); }

void CustomColorPicker::resizeEvent(QResizeEvent*) { layoutRows(); }

void CustomColorPicker::layoutRows() {
    vwDefaultColors_->setGeometry(0, 0, kDefaultRowWidth, kRowHeight);
    bgColorWell_->setGeometry(width() - kWellWidth, 0, kWellWidth, kRowHeight);
    // The recent row ends where the swatch row ends; its caption sits before it.
    const int recentWidth = recentRowWidth(int(arrRecentcolors_.size()));
    const int recentTop = kRowHeight + kRowGap;
    // With widths of 226 and 150, the recent row starts at x 76 and the caption gets 70.
    vwRecentColors_->setGeometry(kDefaultRowWidth - recentWidth, recentTop, recentWidth,
                                 kRowHeight);
    lblRecent_->setGeometry(0, recentTop, kDefaultRowWidth - recentWidth - 6, kRowHeight);
    // The slider is the third row: y = 2 × 33 = 66.
    colorSlider_->setGeometry(0, 2 * (kRowHeight + kRowGap), width(), kSliderHeight);
}

ColorButton* CustomColorPicker::makeSwatch(QWidget* row, int index, int left,
                                           const platform::Color& colour) {
    auto* swatch = new ColorButton(row);
    // row->height() must already be set. A 25-high row gives a swatch 17 high at top 4, square
    // with its width.
    swatch->setGeometry(left + kSwatchPitch * index, 4, kSwatchSize, row->height() - 8);
    // Tags count from 500 by position in the row, so both rows use the same tags.
    swatch->setTag(kSwatchTagBase + index);
    swatch->setBgColorNormal(colour);
    swatch->setBorderColorNormal(platform::Color::whiteColor());
    swatch->setDelegate(this);
    swatch->show();
    return swatch;
}

void CustomColorPicker::loadColorPanels() {
    colorSlider_->setDelegate(this);
    // Runs before the swatches are made, so that their rows already have their height.
    layoutRows();
    removeSwatches(vwDefaultColors_);
    for (int i = 0; i < int(palette().size()); ++i)
        makeSwatch(vwDefaultColors_, i, 6, palette()[std::size_t(i)]);
    // The recent list starts as the first eight palette entries.
    arrRecentcolors_.assign(palette().begin(), palette().begin() + kRecentCount);
    loadRecentColorPanels();
    if (delegate_) delegate_->colorChanged(palette().front());
    // Entry 1 is already first in the list, so this only rebuilds the recent swatches.
    updateRecentColorArray(palette().front());
}

void CustomColorPicker::loadRecentColorPanels() {
    removeSwatches(vwRecentColors_);
    // Resized first, because each swatch reads the row's height.
    vwRecentColors_->resize(recentRowWidth(int(arrRecentcolors_.size())), kRowHeight);
    for (int i = 0; i < int(arrRecentcolors_.size()); ++i) {
        makeSwatch(vwRecentColors_, i, 3, arrRecentcolors_[std::size_t(i)]);
    }
}

void CustomColorPicker::updateRecentColorArray(const platform::Color& colour) {
    const auto found = std::find(arrRecentcolors_.begin(), arrRecentcolors_.end(), colour);
    if (found != arrRecentcolors_.end()) {
        // Moves the found colour to the front and shifts those before it back: [a, b, c, d] with c
        // becomes [c, a, b, d]. The size stays the same.
        std::rotate(arrRecentcolors_.begin(), found, found + 1);
    } else {
        arrRecentcolors_.insert(arrRecentcolors_.begin(), colour);
        arrRecentcolors_.pop_back();
    }
    loadRecentColorPanels();
}

void CustomColorPicker::updateRecentcolorOnBrushDraw() {
    // Only a colour chosen since the last stroke counts. The flag is cleared so that later strokes
    // with the same colour do not move it again.
    if (!isColorChanged_ || !selectedColor_) return;
    updateRecentColorArray(*selectedColor_);
    isColorChanged_ = false;
}

void CustomColorPicker::changeColorSliderColor() {
    colorSlider_->changecolor(colorSlider_->bgColorNormal());
}

void CustomColorPicker::btnColorWellTapped() {
    // colorPanel_ is a QPointer, so a panel destroyed elsewhere reads null and is made again here.
    if (!colorPanel_) {
        // One panel for the picker, not modal: the colour changes while it is open.
        colorPanel_ = new QColorDialog(this);
        // With no buttons, every change arrives through currentColorChanged.
        colorPanel_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        connect(colorPanel_, &QColorDialog::currentColorChanged, this,
                [this](const QColor& colour) {
                    bgColorWell_->setColor(colour);
                    colorPickerColorWellChanged();
                });
    }
    {
        // Opening the panel on the well's colour is not a choice.
        const QSignalBlocker quiet(colorPanel_);
        colorPanel_->setCurrentColor(bgColorWell_->color());
    }
    colorPanel_->show();
    colorPanel_->raise();
    colorPanel_->activateWindow();
}

void CustomColorPicker::colorPickerColorWellChanged() {
    choose(fromQColor(bgColorWell_->color()));
    if (colorPanel_) colorPanel_->raise();
}

void CustomColorPicker::hideColorPanel() {
    if (colorPanel_) colorPanel_->hide();
}

void CustomColorPicker::mouseDownOnPointWithEvent(QMouseEvent*, ColorButton* button) {
    // A swatch click hides the colour panel, then chooses the swatch's colour, which also resets
    // the slider's base.
    hideColorPanel();
    choose(button->bgColorNormal());
}

void CustomColorPicker::colorSliderChanged(const std::optional<platform::Color>& colour) {
    if (!colour) return;
    hideColorPanel();
    if (delegate_) delegate_->colorChanged(*colour);
    // The slider keeps its base: the shades stay those of the colour it was given.
    isColorChanged_ = true;
    selectedColor_ = *colour;
}

void CustomColorPicker::choose(const platform::Color& colour) {
    if (delegate_) delegate_->colorChanged(colour);
    // Unlike a slider move, a choice resets the slider: it gets a new base and the knob goes back
    // to the middle.
    colorSlider_->changecolor(colour);
    isColorChanged_ = true;
    selectedColor_ = colour;
}

}  // namespace tintwell::ui

/*
 * Sets up the brush diameter and hardness sliders and their value fields, and passes their values
 * to the paint control and the paint view. Slider moves are applied only while the painting tool
 * is active, and the field is updated to match. Typed values wait for a pause in typing, are
 * clamped to the brush range, and are applied with the slider's own signal blocked, so each change
 * is applied once.
 */
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "adjust/saved_sliders_settings.h"
#include "paint/brush_sliders.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

// A typed value is taken this long after the last keystroke.
constexpr int kFieldEditMilliseconds = 500;

}  // namespace

void MainScreenViewController::setupBrushControls() {
    const std::pair<QSlider*, paint::SliderRange> sliders[] = {
        {ui_->sliderBrushDiameter, paint::kBrushDiameterSlider},
        {ui_->sliderBrushHardness, paint::kBrushHardnessSlider}};
    for (const auto& [slider, range] : sliders) {
        // Blocks valueChanged during setup, so the handlers do not run before the paint control is
        // ready.
        const QSignalBlocker quiet(slider);
        slider->setRange(int(range.minimum), int(range.maximum));
        slider->setValue(int(range.resetValue));
    }
    connect(ui_->sliderBrushDiameter, &QSlider::valueChanged, this,
            &MainScreenViewController::hadleSliderBrushDiameter);
    connect(ui_->sliderBrushHardness, &QSlider::valueChanged, this,
            &MainScreenViewController::hadleSliderBrushHardness);
    const std::pair<QLineEdit*, QTimer*> fields[] = {
        {ui_->txtBrushDiameter, &brushDiameterFieldTimer_},
        {ui_->txtBrushHardness, &brushHardnessFieldTimer_}};
    for (const auto& [field, timer] : fields) {
        // Each field starts with its slider's reset value.
        field->setText(QString::number(sliderForBrushField(field)->value()));
        timer->setSingleShot(true);
        timer->setInterval(kFieldEditMilliseconds);
        // Each keystroke restarts the single-shot timer, so only the last text is read.
        connect(field, &QLineEdit::textEdited, timer, qOverload<>(&QTimer::start));
        connect(timer, &QTimer::timeout, this,
                [this, field = field] { changeBrushSliderValueAfterTextEdit(field); });
    }
}

float MainScreenViewController::sliderBrushHardness() const {
    // Whole values only: the brush tips are numbered 0 to 100.
    return float(std::round(ui_->sliderBrushHardness->value()) / 100.0);
}

void MainScreenViewController::applyBrushSliders() {
    paintControl_.setHardness(sliderBrushHardness());
    paintControl_.setLineWidth(float(2 * ui_->sliderBrushDiameter->value()));
    ui_->paintView->updateBrushImage();
}

void MainScreenViewController::hadleSliderBrushDiameter() {
    // With another tool active the move is ignored and the field keeps its old text.
    if (toolType_ != adjust::kPaintingToolType) return;
    const int diameter = ui_->sliderBrushDiameter->value();
    paintControl_.setLineWidth(float(2 * diameter));
    ui_->txtBrushDiameter->setText(QString::number(diameter));
    ui_->paintView->updateBrushImage();
}

void MainScreenViewController::hadleSliderBrushHardness() {
    if (toolType_ != adjust::kPaintingToolType) return;
    const float hardness = sliderBrushHardness();
    paintControl_.setHardness(hardness);
    ui_->paintView->setHardness(hardness);
    ui_->paintView->updateBrushImage();
    ui_->txtBrushHardness->setText(QString::number(ui_->sliderBrushHardness->value()));
}

QSlider* MainScreenViewController::sliderForBrushField(QLineEdit* field) const {
    if (field == ui_->txtBrushDiameter) return ui_->sliderBrushDiameter;
    if (field == ui_->txtBrushHardness) return ui_->sliderBrushHardness;
    return nullptr;
}

void MainScreenViewController::changeBrushSliderValueAfterTextEdit(QLineEdit* field) {
    QSlider* slider = sliderForBrushField(field);
    if (!slider) return;
    // Any slider other than the diameter slider takes the hardness range.
    const paint::SliderRange& range = slider == ui_->sliderBrushDiameter
                                          ? paint::kBrushDiameterSlider
                                          : paint::kBrushHardnessSlider;
    // Text that is not a number reads as 0, and is then taken into the range.
    bool isNumber = false;
    const double typed = field->text().toDouble(&isNumber);
    {
        const QSignalBlocker quiet(slider);
        // The clamped value is rounded to whole units; with the signal blocked the slider handler
        // does not run, and applyBrushSliders below does its work.
        slider->setValue(int(std::lround(range.clamp(isNumber ? typed : 0))));
    }
    field->setText(QString::number(slider->value()));
    applyBrushSliders();
}

void MainScreenViewController::stepBrushDiameter(int direction) {
    QSlider* slider = ui_->sliderBrushDiameter;
    // About a tenth of the size per step, so that small brushes stay finely adjustable.
    const int step = std::max(1, int(std::lround(slider->value() / 10.0)));
    slider->setValue(slider->value() + (direction < 0 ? -step : step));
}

}  // namespace tintwell::ui

/*
 * Ties each adjustment and brush settings field to its slider and value field, and keeps the
 * sliders, the typed values and the saved per-tool settings in step. Each helper rebuilds the
 * bindings from the generated UI, so every loop walks the same list in the same order. User moves
 * on a background or foreground slider mark the photo as changed and request a new preview. Typed
 * values are read once, after a pause in typing, then clamped to the slider's range and written
 * back rounded. Resets and saved records set the sliders directly, and the fields are then
 * refreshed from them.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <vector>

#include "adjust/settings_fields.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/controls/gradient_slider.h"
#include "ui/controls/highlighted_button.h"
#include "ui/controls/only_decimal_number_formatter.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

using adjust::SettingsField;
using adjust::SliderPanel;

// A settings field with the slider and the value field that show it.
struct SliderBinding {
    // Refers into the table findSettingsField looks in; its range, panel and member pointer drive
    // every loop below.
    const SettingsField& field;
    QSlider* slider;
    QLineEdit* text;
};

// In the order an edited field is looked for.
std::vector<SliderBinding> sliderBindings(const Ui::MainScreenViewController& ui) {
    // Each name must be one findSettingsField knows, since its result is dereferenced without a
    // check.
    const std::pair<const char*, std::pair<QSlider*, QLineEdit*>> named[] = {
        {"brushDiameter", {ui.sliderBrushDiameter, ui.txtBrushDiameter}},
        {"brushHardness", {ui.sliderBrushHardness, ui.txtBrushHardness}},
        {"blurAmount", {ui.sliderBlurAmount, ui.txtBlurAmount}},
        {"contrastAmount", {ui.sliderContrast, ui.txtContrast}},
        {"saturationAmount", {ui.sliderSaturationAmount, ui.txtSaturationAmount}},
        {"brightnessAmount", {ui.sliderBrightness, ui.txtBrightness}},
        {"inFocusBrightness", {ui.sliderInFocusBrightness, ui.txtInFocusBrightness}},
        {"inFocusContrast", {ui.sliderInFocusContrast, ui.txtInFocusContrast}},
        {"inFocusBlur", {ui.sliderInFocusBlur, ui.txtInFocusBlur}},
        {"inFocusVividness", {ui.sliderInFocusVividness, ui.txtInFocusVividness}},
        {"inFocusHue", {ui.sliderInFocusHue, ui.txtInFocusHue}},
        {"inFocusClarity", {ui.sliderInFocusClarity, ui.txtInFocusClarity}},
    };
    std::vector<SliderBinding> bindings;
    for (const auto& [name, controls] : named) {
        bindings.push_back({*adjust::findSettingsField(name), controls.first, controls.second});
    }
    return bindings;
}

// The adjustment sliders keep fractional values typed into their fields; the brush sliders
// are whole numbers.
double sliderValue(const QSlider* slider) {
    // Only a GradientSlider holds a fractional value; a plain QSlider holds an int.
    if (const auto* gradient = qobject_cast<const GradientSlider*>(slider)) {
        return gradient->doubleValue();
    }
    return slider->value();
}

void setSliderValue(QSlider* slider, double value) {
    if (auto* gradient = qobject_cast<GradientSlider*>(slider)) {
        gradient->setDoubleValue(value);
    } else {
        // Rounds half away from zero, so 12.7 sets 13 and -2.5 sets -3.
        slider->setValue(int(std::lround(value)));
    }
}

// printf's rounding, so 12.7 shows as 13 whatever the locale.
QString wholeNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return QString::fromLatin1(text);
}

void showSliderValue(const QSlider* slider, QLineEdit* text) {
    text->setText(wholeNumber(sliderValue(slider)));
}

}  // namespace

// Must run after the UI is built and before any reset, because the bindings read the widgets in
// ui_.
void MainScreenViewController::setupAdjustmentControls() {
    Ui::MainScreenViewController& ui = *ui_;
    // One filter for every value field.
    numberFormatter_ = new OnlyDecimalNumberFormatter(this);
    for (const SliderBinding& binding : sliderBindings(ui)) {
        const paint::SliderRange& range = binding.field.range;
        // The range bounds are cast to int, so a fractional bound is cut toward zero.
        binding.slider->setRange(int(range.minimum), int(range.maximum));
        setSliderValue(binding.slider, range.resetValue);
        // The brush panel's slider and field actions are the brush controls' own.
        if (binding.field.panel == SliderPanel::brush) continue;
        binding.text->setValidator(numberFormatter_);
        QLineEdit* text = binding.text;
        // textEdited fires only for the user's typing, never for setText, so the fields rewritten
        // below do not start a new pass.
        connect(text, &QLineEdit::textEdited, this, [this, text] { controlTextDidChange(text); });
        // Background fields call the blur-region handler; every other non-brush field calls the
        // in-focus handler.
        const auto action = binding.field.panel == SliderPanel::background
                                ? &MainScreenViewController::handleSliderBlurRegion
                                : &MainScreenViewController::handleSliderInFocusRegion;
        QSlider* slider = binding.slider;
        // Only the user's moves are actions; resets and typed values set the slider quietly.
        connect(slider, &QSlider::valueChanged, this, [this, slider, action] {
            if (slider->isSliderDown()) (this->*action)();
        });
    }
    ui.txtEdgeBlurAmount->setValidator(numberFormatter_);
    connect(ui.btnResetSliders, &QPushButton::clicked, this,
            &MainScreenViewController::btnResetSliderSettingsTapped);
    connect(ui.btnResetSlidersBG, &QPushButton::clicked, this,
            &MainScreenViewController::btnResetSliderSettingsTapped);
    connect(ui.btnReset, &QPushButton::clicked, this, &MainScreenViewController::btnResetTapped);
    // Fills every field from the reset values set above.
    setAllTextsForSliders();
}

// Both panels share this path: mark the photo as changed, let the reset button follow, rewrite all
// fields from the sliders, then ask for a preview.
void MainScreenViewController::handleSliderBlurRegion() {
    isChangesMade_ = true;
    enableDisableReset();
    setAllTextsForSliders();
    requestAdjustedPreview();
}

void MainScreenViewController::handleSliderInFocusRegion() { handleSliderBlurRegion(); }

void MainScreenViewController::setAllTextsForSliders() {
    for (const SliderBinding& binding : sliderBindings(*ui_)) {
        showSliderValue(binding.slider, binding.text);
    }
    showSliderValue(ui_->sliderEdgeBlurAmount, ui_->txtEdgeBlurAmount);
}

// A hidden in-focus view means the background panel is the one showing, so only the visible panel
// is reset; the reset then counts as a change like a slider move.
void MainScreenViewController::btnResetSliderSettingsTapped() {
    if (ui_->vwInfocus->isHidden()) {
        resetBlurSliders();
    } else {
        resetInFocusSliders();
    }
    handleSliderBlurRegion();
}

// The brush panel comes first so that the brush settings are applied along with its sliders.
void MainScreenViewController::resetAllSlidersAndTextfields() {
    resetMaskingSliders();
    resetInFocusSliders();
    resetBlurSliders();
    setAllTextsForSliders();
}

namespace {

// Sets each slider of the one panel to its field's reset value and shows it in the field; sliders
// of other panels keep their values.
void resetPanel(const Ui::MainScreenViewController& ui, SliderPanel panel) {
    for (const SliderBinding& binding : sliderBindings(ui)) {
        if (binding.field.panel != panel) continue;
        setSliderValue(binding.slider, binding.field.range.resetValue);
        showSliderValue(binding.slider, binding.text);
    }
}

}  // namespace

void MainScreenViewController::resetBlurSliders() { resetPanel(*ui_, SliderPanel::background); }

void MainScreenViewController::resetInFocusSliders() { resetPanel(*ui_, SliderPanel::foreground); }

// The brush slider handlers return early unless the painting tool is active, so the brush values
// are applied here directly.
void MainScreenViewController::resetMaskingSliders() {
    resetPanel(*ui_, SliderPanel::brush);
    applyBrushSliders();
}

// Clears the painting and its points, resets the sliders, the grayscale segment, the effect and
// the stroke type, and only then clears the change flag.
void MainScreenViewController::btnResetTapped() {
    ui_->paintView->clearDrawing();
    ui_->paintView->resetAllPointasArray();
    resetAllSlidersAndTextfields();
    changeUiOnGrayScleModeChange(ui_->segmentGrayscale);
    btnEffectsTapped(ui_->btnNoneEffect);
    brushDrawedRegionUpdate();
    btnStrokeTypeTapped(ui_->btnNativePaint);
    isChangesMade_ = false;
    enableDisableReset();
    // Work started by the steps above may set the flag again meanwhile.
    QTimer::singleShot(int(kResetAfterDelaySeconds * 1000), this,
                       &MainScreenViewController::resetAfterDelay);
}

void MainScreenViewController::resetAfterDelay() {
    isChangesMade_ = false;
    enableDisableReset();
}

// Writes every bound slider, brush sliders included, through its field's member pointer into the
// record, so the record mirrors the sliders exactly.
adjust::CoreFilterObject MainScreenViewController::createPresetObjectFromSettingWithTitle(
    const std::string& title) const {
    adjust::CoreFilterObject record;
    record.strPresetTitle = title;
    // A date formatter without a style or a format writes nothing.
    record.dateString = std::string();
    // The edge blur slider has no binding, so it is read on its own.
    record.edgeblurAmount = float(sliderValue(ui_->sliderEdgeBlurAmount));
    for (const SliderBinding& binding : sliderBindings(*ui_)) {
        record.*binding.field.member = float(sliderValue(binding.slider));
    }
    record.grayScalemode = grayScaleMode_;
    return record;
}

void MainScreenViewController::updateCoreSettingObject() {
    updateCurrentCoreFilterObject(createPresetObjectFromSettingWithTitle(""));
}

void MainScreenViewController::updateCurrentCoreFilterObject(
    const adjust::CoreFilterObject& record) {
    // A negative tool type or one past the saved records leaves the records unchanged.
    if (toolType_ < 0 || std::size_t(toolType_) >= arrSavedSlidersSettingsObjects_.size()) return;
    arrSavedSlidersSettingsObjects_[std::size_t(toolType_)] = record;
}

// Restores the saved record of the current tool into the sliders; setting them does not count as a
// user move, so no preview is requested here.
void MainScreenViewController::updateSliderWithCurrentSavedSettingObject() {
    if (toolType_ < 0 || std::size_t(toolType_) >= arrSavedSlidersSettingsObjects_.size()) return;
    const adjust::CoreFilterObject& saved = arrSavedSlidersSettingsObjects_[std::size_t(toolType_)];
    setSliderValue(ui_->sliderEdgeBlurAmount, saved.edgeblurAmount);
    for (const SliderBinding& binding : sliderBindings(*ui_)) {
        setSliderValue(binding.slider, saved.*binding.field.member);
    }
    setAllTextsForSliders();
}

void MainScreenViewController::controlTextDidChange(QLineEdit* field) {
    // One pass per field, restarted by every keystroke: a pass rewrites the text rounded, and
    // a second pass would read that back into the slider (12.7 typed would end at 13).
    auto* pass =
        field->findChild<QTimer*>(QStringLiteral("textEditPass"), Qt::FindDirectChildrenOnly);
    if (!pass) {
        pass = new QTimer(field);
        pass->setObjectName(QStringLiteral("textEditPass"));
        pass->setSingleShot(true);
        pass->setInterval(int(kTextEditDelaySeconds * 1000));
        connect(pass, &QTimer::timeout, this,
                [this, field] { changeSliderValuesAfterTextEdit(field); });
    }
    pass->start();
}

// Finds the binding whose field was edited; a field with no binding changes nothing.
void MainScreenViewController::changeSliderValuesAfterTextEdit(QLineEdit* field) {
    for (const SliderBinding& binding : sliderBindings(*ui_)) {
        if (binding.text != field) continue;
        QSlider* slider = binding.slider;
        // A number still being typed ("-", ".") reads as 0, like an empty field.
        const double typed = OnlyDecimalNumberFormatter::numberValue(field->text()).value_or(0);
        double value = typed;
        // Clamps to the slider's own range: with a range of 0 to 100, 150 sets 100 and -5 sets 0.
        if (slider->minimum() > typed) {
            value = slider->minimum();
        } else if (typed > slider->maximum()) {
            value = slider->maximum();
        }
        // The slider is not down, so its valueChanged action is skipped and the preview is asked
        // for directly below.
        setSliderValue(slider, value);
        showSliderValue(slider, field);
        requestAdjustedPreview();
        return;
    }
}

// Replays a record as if its values were typed: nine significant digits keep the float's value,
// and each field then goes through the same clamp, rewrite and preview pass.
void MainScreenViewController::typeSettings(const adjust::CoreFilterObject& settings) {
    for (const SliderBinding& binding : sliderBindings(*ui_)) {
        if (binding.field.panel == SliderPanel::brush) continue;
        binding.text->setText(QString::number(double(settings.*binding.field.member), 'g', 9));
        changeSliderValuesAfterTextEdit(binding.text);
    }
    QPushButton* const segments[] = {ui_->segmentGrayscale, ui_->segmentSepia,
                                     ui_->segmentBluetone};
    // Only modes 0 to 2 pick a segment; any other value leaves the current segment as it is.
    if (settings.grayScalemode >= 0 && settings.grayScalemode < 3) {
        segmentGrayScaleTypeTapped(segments[settings.grayScalemode]);
    }
}

void MainScreenViewController::requestAdjustedPreview() {
    applyCustomEnhanceFilterOnPreviewImage();
}

}  // namespace tintwell::ui

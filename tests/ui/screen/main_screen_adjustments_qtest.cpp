// The adjustment panels of the editing screen: sliders and their value fields, the resets,
// the effect buttons and the grey-mode segments, driven through the real widgets.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "ui/controls/gradient_slider.h"
#include "ui/controls/highlighted_button.h"
#include "ui/controls/img_button.h"
#include "ui/picker/custom_color_picker.h"
#include "ui/picker/custom_color_slider.h"
#include "ui/screen/screen_fixture.h"

namespace tintwell::ui {
namespace {

// sRGB encoding of a linear value, to 8 bits.
double encoded(double linear) {
    // sRGB transfer: linear below 0.0031308, otherwise a 1/2.4 power curve. For example, 0.2125
    // gives 1.055 × 0.5245 − 0.055 ≈ 0.498, which times 255 is about 127.1.
    const double v =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    // Left unrounded, so the checks compare against it with a tolerance of 1 or 1.5 instead of
    // exact bytes.
    return v * 255;
}

// Pure red has a linear luma of 0.2125: the grey base of a red photo at full amount.
constexpr double kRedLuma = 0.2125;

// Each test starts from a 40×30 solid red photo, opened on the editing screen.
class ScreenAdjustments : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A failed ASSERT inside the base SetUp only returns from that function, so this stops the
        // photo from being opened on a screen that failed to start.
        if (HasFatalFailure()) return;
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        const std::string file = path("red.png");
        ASSERT_TRUE(red.save(QString::fromStdString(file), "PNG"));
        ASSERT_TRUE(openPhoto(file));
    }

    GradientSlider* slider(const char* name) { return outlet<GradientSlider>(name); }
    QLineEdit* field(const char* name) { return outlet<QLineEdit>(name); }

    // The saved settings are indexed by the current tool type; tests read them only after
    // settle().
    const adjust::CoreFilterObject& record() {
        return screen->arrSavedSlidersSettingsObjects().at(std::size_t(screen->toolType()));
    }

    // Takes the centre pixel of the shown result; tests treat channels 0, 1 and 2 as red, green
    // and blue.
    cv::Vec4b previewPixel() {
        const platform::Image& shown = screen->imgvwAfterBokesh()->image();
        EXPECT_FALSE(shown.empty());
        return shown.pixels().at<cv::Vec4b>(shown.pixelHeight() / 2, shown.pixelWidth() / 2);
    }

    void showBackgroundPanel() {
        outlet<QPushButton>("btnBackgroundColor")->click();
        QApplication::processEvents();
    }

    // Presses the slider's track at x, optionally drags through more places, and lets go.
    void drag(QWidget* track, std::initializer_list<int> xs) {
        // Events go at the track's vertical middle, mapped to global coordinates because sendMouse
        // is given global points.
        const int y = track->height() / 2;
        auto global = [&](int x) { return track->mapToGlobal(QPoint(x, y)); };
        // The move loop revisits the press point first. The release uses no buttons, as a real
        // release reports once the button is up.
        testing::sendMouse(track, QEvent::MouseButtonPress, global(*xs.begin()));
        for (int x : xs) testing::sendMouse(track, QEvent::MouseMove, global(x));
        testing::sendMouse(track, QEvent::MouseButtonRelease, global(*(xs.end() - 1)),
                           Qt::NoButton);
    }

    // A key pressed and let go, as the keyboard sends it.
    static void press(QWidget* into, int key, const QString& text = {}) {
        // Both halves are sent so that widgets acting on release see a full keystroke.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(into, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(into, &up);
    }

    void type(QLineEdit* into, const QString& text) {
        // Clearing through select-all and Delete goes through the field's own key handling, so the
        // validator and edit signals see it like typing.
        into->selectAll();
        press(into, Qt::Key_Delete);
        // The key code is the character's uppercase code point, matching Qt's letter key codes;
        // the text carries the character itself.
        for (const QChar c : text) press(into, c.toUpper().unicode(), QString(c));
    }
};

TEST_F(ScreenAdjustments, ASliderMoveSetsTheRecordTheFieldAndThePreview) {
    // Before any change, the centre shows red's grey base at full amount, about 127.
    EXPECT_NEAR(previewPixel()[0], encoded(kRedLuma), 1);
    showBackgroundPanel();
    GradientSlider* brightness = slider("sliderBrightness");
    // A single press at the track's last pixel puts the slider at the top of its travel, 200.
    drag(brightness, {brightness->width() - 1});
    EXPECT_EQ(brightness->doubleValue(), 200);
    EXPECT_EQ(field("txtBrightness")->text(), "200");
    EXPECT_TRUE(screen->isChangesMade());
    EXPECT_TRUE(outlet<HighlightedButton>("btnReset")->isEnabled());
    settle();
    EXPECT_EQ(record().brightnessAmount, 200);
    // Brightness 200 adds 0.2 to the linear grey.
    const cv::Vec4b pixel = previewPixel();
    // 0.2125 + 0.2 = 0.4125 linear encodes to about 172.
    EXPECT_NEAR(pixel[0], encoded(kRedLuma + 0.2), 1);
    // Equal red and blue channels show the result is still neutral grey.
    EXPECT_EQ(pixel[0], pixel[2]);
}

TEST_F(ScreenAdjustments, ADragThroughManyValuesEndsWithThePreviewOfTheLast) {
    showBackgroundPanel();
    GradientSlider* brightness = slider("sliderBrightness");
    const int width = brightness->width();
    // One hundred places from the right end back to three quarters of the travel.
    std::vector<int> places;
    // With width 200, i × 50 / 99 runs from 0 to 50, so places run from 199 down to 149.
    for (int i = 0; i < 100; ++i) places.push_back(width - 1 - i * (width / 4) / 99);
    const int y = brightness->height() / 2;
    testing::sendMouse(brightness, QEvent::MouseButtonPress,
                       brightness->mapToGlobal(QPoint(places.front(), y)));
    for (int x : places) {
        testing::sendMouse(brightness, QEvent::MouseMove, brightness->mapToGlobal(QPoint(x, y)));
    }
    testing::sendMouse(brightness, QEvent::MouseButtonRelease,
                       brightness->mapToGlobal(QPoint(places.back(), y)), Qt::NoButton);
    const double last = brightness->doubleValue();
    // The band brackets the value at about three quarters of the travel.
    EXPECT_GT(last, 80);
    EXPECT_LT(last, 120);
    settle();
    // The record must hold the final value, not one from an earlier move of the drag.
    EXPECT_EQ(record().brightnessAmount, float(last));
    // Brightness adds value / 1000 to the linear grey, so 100 adds 0.1.
    EXPECT_NEAR(previewPixel()[0], encoded(kRedLuma + last / 1000), 1);
}

// What a typed value turns into half a second later, in the field and in the slider.
struct TypedCase {
    const char* field;
    const char* slider;
    const char* typed;
    const char* shown;
    double sliderValue;
};

// The cases cover clamping to the top and bottom of the range, a fraction, the empty field and a
// value in range.
TEST_F(ScreenAdjustments, TypedValuesMoveTheSliderAfterHalfASecondClampedAndRounded) {
    const TypedCase cases[] = {
        {"txtBlurAmount", "sliderBlurAmount", "250", "100", 100},
        {"txtBlurAmount", "sliderBlurAmount", "12.7", "13", 12.7},
        {"txtBlurAmount", "sliderBlurAmount", "-5", "0", 0},
        {"txtInFocusHue", "sliderInFocusHue", "-80", "-50", -50},
        {"txtSaturationAmount", "sliderSaturationAmount", "", "0", 0},
        {"txtInFocusVividness", "sliderInFocusVividness", "70", "70", 70},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        GradientSlider* target = slider(c.slider);
        // The slider is parked at 30 so that a typed value applied at once would show in the next
        // check.
        target->setDoubleValue(30);
        type(field(c.field), QString::fromLatin1(c.typed));
        EXPECT_EQ(target->doubleValue(), 30) << "the slider waits";
        // 700 ms is past the half-second delay.
        QTest::qWait(700);
        EXPECT_EQ(field(c.field)->text(), c.shown);
        // The slider keeps 12.7 while the field shows 13. Empty becomes 0. Blur clamps to 0–100
        // and hue clamps to −50 at its low end.
        EXPECT_DOUBLE_EQ(target->doubleValue(), c.sliderValue);
    }
    // Neither setDoubleValue nor the delayed typed values may set the flag.
    EXPECT_FALSE(screen->isChangesMade()) << "typing leaves the changes flag alone";
    settle();
    // The last case's 70 is the value that must reach the saved record.
    EXPECT_FLOAT_EQ(record().inFocusVividness, 70);
}

TEST_F(ScreenAdjustments, TheFieldsRefuseWhatIsNotADecimalNumber) {
    QLineEdit* blur = field("txtBlurAmount");
    type(blur, "1a2");
    // The letter is refused and both digits are kept.
    EXPECT_EQ(blur->text(), "12");
}

TEST_F(ScreenAdjustments, EachPanelResetRestoresItsOwnSliders) {
    for (const char* name :
         {"sliderBlurAmount", "sliderBrightness", "sliderContrast", "sliderSaturationAmount",
          "sliderInFocusBrightness", "sliderInFocusContrast", "sliderInFocusBlur",
          "sliderInFocusVividness", "sliderInFocusHue", "sliderInFocusClarity"}) {
        // 7 differs from every default, 0, 50 and 100, so each reset is visible slider by slider.
        slider(name)->setDoubleValue(7);
    }
    // The foreground panel is the one shown: its reset leaves the background alone.
    outlet<QPushButton>("btnResetSliders")->click();
    EXPECT_TRUE(screen->isChangesMade());
    const std::pair<const char*, double> foreground[] = {
        {"sliderInFocusBrightness", 0}, {"sliderInFocusContrast", 0}, {"sliderInFocusBlur", 0},
        {"sliderInFocusVividness", 50}, {"sliderInFocusHue", 0},      {"sliderInFocusClarity", 0}};
    for (const auto& [name, value] : foreground) EXPECT_EQ(slider(name)->doubleValue(), value);
    EXPECT_EQ(field("txtInFocusVividness")->text(), "50");
    // The background blur is untouched by the foreground reset.
    EXPECT_EQ(slider("sliderBlurAmount")->doubleValue(), 7);

    showBackgroundPanel();
    outlet<QPushButton>("btnResetSlidersBG")->click();
    const std::pair<const char*, double> background[] = {{"sliderBlurAmount", 0},
                                                         {"sliderBrightness", 0},
                                                         {"sliderContrast", 0},
                                                         {"sliderSaturationAmount", 100}};
    for (const auto& [name, value] : background) EXPECT_EQ(slider(name)->doubleValue(), value);
    EXPECT_EQ(field("txtSaturationAmount")->text(), "100");
    settle();
    EXPECT_EQ(record().saturationAmount, 100);
    EXPECT_EQ(record().blurAmount, 0);
}

TEST_F(ScreenAdjustments, TheFullResetRestoresEverythingAndKeepsTheButtonDisabled) {
    showBackgroundPanel();
    // Three kinds of change, a slider, a grey mode and an effect, so the full reset must undo
    // each.
    slider("sliderBrightness")->setDoubleValue(120);
    outlet<QPushButton>("segmentSepia")->click();
    outlet<QPushButton>("btnSoftEffect")->click();
    ASSERT_TRUE(screen->isChangesMade());

    auto* reset = outlet<HighlightedButton>("btnReset");
    reset->click();
    EXPECT_EQ(slider("sliderBrightness")->doubleValue(), 0);
    EXPECT_EQ(field("txtBrightness")->text(), "0");
    EXPECT_EQ(screen->grayScaleMode(), 0);
    EXPECT_EQ(screen->selectedEffectObj().strPresetTitle, "None");
    EXPECT_FALSE(screen->isChangesMade());
    // After the full reset the button is disabled, since nothing is changed.
    EXPECT_FALSE(reset->isEnabled());
    // Waits past a second to check that nothing arriving later sets the flag again or re-enables
    // the button.
    QTest::qWait(1100);
    EXPECT_FALSE(screen->isChangesMade());
    EXPECT_FALSE(reset->isEnabled());
    settle();
    // The preview returns to red's plain grey base, about 127.
    EXPECT_NEAR(previewPixel()[0], encoded(kRedLuma), 1);
}

TEST_F(ScreenAdjustments, EffectButtonsSelectOnePresetAndOnlyNoneLeavesTheFlag) {
    const std::pair<const char*, const char*> effects[] = {{"btnSoftEffect", "Soft"},
                                                           {"btnDreamyEffect", "Dreamy"},
                                                           {"btnHardLightEffect", "Highlight"},
                                                           {"btnNoneEffect", "None"}};
    for (const auto& [name, title] : effects) {
        SCOPED_TRACE(name);
        // Cleared each round so that each click's own effect on the flag is seen.
        screen->setIsChangesMade(false);
        outlet<QPushButton>(name)->click();
        EXPECT_EQ(screen->selectedEffectObj().strPresetTitle, title);
        EXPECT_EQ(screen->isChangesMade(), std::string(title) != "None");
        for (const auto& [other, unused] : effects) {
            // The selected button gets one background colour and every other button another.
            const QColor expected =
                std::string(other) == name ? QColor(2, 147, 254) : QColor(11, 11, 24);
            EXPECT_EQ(outlet<IMGButton>(other)->layerBackgroundColor(), expected) << other;
        }
        settle();
    }
}

// Red through each grey mode at full amount: grey at its luma; sepia keeps the colour for its
// matrix, whose first column is (0.393, 0.349, 0.272); blue tone greys it, then overlays
// half-strength blue: R, G = 0.5 x 0.2125, B = 0.5 x 0.2125 + 0.5 x 0.425.
TEST_F(ScreenAdjustments, GreyModeSegmentsSwitchTheBase) {
    struct ModeCase {
        const char* segment;
        int mode;
        double red, green, blue;  // linear
    };
    // Grayscale comes last: it is the mode after opening, so clicking it first would not switch
    // anything.
    const ModeCase cases[] = {{"segmentSepia", 1, 0.393, 0.349, 0.272},
                              {"segmentBluetone", 2, 0.10625, 0.10625, 0.31875},
                              {"segmentGrayscale", 0, kRedLuma, kRedLuma, kRedLuma}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.segment);
        outlet<QPushButton>(c.segment)->click();
        EXPECT_EQ(screen->grayScaleMode(), c.mode);
        EXPECT_TRUE(screen->isChangesMade());
        settle();
        EXPECT_EQ(record().grayScalemode, c.mode);
        const cv::Vec4b pixel = previewPixel();
        // A wider tolerance of 1.5 allows for the extra rounding through the mode's colour step.
        EXPECT_NEAR(pixel[0], encoded(c.red), 1.5);
        EXPECT_NEAR(pixel[1], encoded(c.green), 1.5);
        EXPECT_NEAR(pixel[2], encoded(c.blue), 1.5);
    }
}

TEST_F(ScreenAdjustments, ChoosingAModeRebasesTheShadeOrClosesTheColourPanel) {
    CustomColorPicker* picker = screen->colorPicker();
    CustomColorSlider* slider = picker->colorSlider();
    outlet<QPushButton>("btnRecolorPaint")->click();
    // The knob's starting place after the first recolour click.
    const QPoint middle = slider->btn()->pos();
    slider->btn()->move(1, middle.y());
    outlet<QPushButton>("btnRecolorPaint")->click();
    // A second recolour click must put the moved knob back at that starting place.
    EXPECT_EQ(slider->btn()->pos(), middle) << "recolour again: the shade slider starts over";

    // Opens the colour panel through the well, as a click on it would.
    picker->btnColorWellTapped();
    ASSERT_NE(picker->colorPanel(), nullptr);
    EXPECT_TRUE(picker->colorPanel()->isVisible());
    outlet<QPushButton>("btnGrayscalePaint")->click();
    EXPECT_FALSE(picker->colorPanel()->isVisible()) << "another mode closes the colour panel";
}

}  // namespace
}  // namespace tintwell::ui

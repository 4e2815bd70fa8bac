// The recolour picker: what it reports, and how the recent row follows the strokes.
#include <gtest/gtest.h>

#include <vector>

#include "ui/picker/color_button.h"
#include "ui/picker/custom_color_picker.h"

namespace tintwell::ui {
namespace {

// Records every reported colour in order.
class Told : public ColorPcikerDelegate {
  public:
    void colorChanged(const platform::Color& colour) override { colours.push_back(colour); }
    std::vector<platform::Color> colours;
};

class Picker : public ::testing::Test {
  protected:
    void SetUp() override {
        picker.resize(300, 90);
        picker.show();
        picker.setDelegate(&told);
        // Called after setDelegate, so the colour reported while loading reaches told; the first
        // test expects exactly one such report.
        picker.loadColorPanels();
    }

    // Palette entry n, counted from 1.
    static platform::Color entry(int n) { return CustomColorPicker::palette()[std::size_t(n - 1)]; }

    // Finds the button whose tag is kSwatchTagBase + n - 1, which is palette entry n. If none
    // matches, the ASSERT ends only this helper and the test goes on.
    void clickSwatch(int n) {
        ColorButton* swatch = nullptr;
        for (auto* button : picker.vwDefaultColors()->findChildren<ColorButton*>()) {
            if (button->tag() == CustomColorPicker::kSwatchTagBase + n - 1) swatch = button;
        }
        ASSERT_NE(swatch, nullptr);
        // A null event, with the swatch given directly as the touched button.
        picker.mouseDownOnPointWithEvent(nullptr, swatch);
    }

    // Maps 1-based palette entries to colours, for comparing against the recent row.
    std::vector<platform::Color> recent(std::initializer_list<int> entries) {
        std::vector<platform::Color> colours;
        for (int n : entries) colours.push_back(entry(n));
        return colours;
    }

    Told told;
    CustomColorPicker picker;
};

TEST_F(Picker, StartsWithTheFirstSwatchReportedAndTheFirstEightRecent) {
    ASSERT_EQ(told.colours.size(), 1u);
    EXPECT_EQ(told.colours.front(), entry(1));
    // 83 / 255 and the two entries that are 0.4 exactly.
    EXPECT_DOUBLE_EQ(entry(1).red, 83 / 255.0);
    EXPECT_DOUBLE_EQ(entry(6).green, 0.4);
    EXPECT_DOUBLE_EQ(entry(12).blue, 0.4);
    // The recent row starts as palette entries 1 to 8, with a button for each.
    EXPECT_EQ(picker.arrRecentcolors(), recent({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(picker.vwRecentColors()->findChildren<ColorButton*>().size(), 8);
}

TEST_F(Picker, AChosenColourJoinsTheRecentRowOnlyOnceAStrokeUsedIt) {
    // Choosing a swatch reports it and tints the slider, but the recent row changes only on a
    // brush draw.
    clickSwatch(10);
    EXPECT_EQ(told.colours.back(), entry(10));
    EXPECT_EQ(picker.colorSlider()->bgColorNormal(), entry(10));
    EXPECT_EQ(picker.arrRecentcolors(), recent({1, 2, 3, 4, 5, 6, 7, 8})) << "not painted yet";

    picker.updateRecentcolorOnBrushDraw();
    // The new colour goes first and the eighth entry drops out, so the row keeps eight.
    EXPECT_EQ(picker.arrRecentcolors(), recent({10, 1, 2, 3, 4, 5, 6, 7})) << "oldest out";
    picker.updateRecentcolorOnBrushDraw();
    EXPECT_EQ(picker.arrRecentcolors(), recent({10, 1, 2, 3, 4, 5, 6, 7})) << "added once";
}

TEST_F(Picker, AColourAlreadyRecentMovesToTheFront) {
    clickSwatch(5);
    picker.updateRecentcolorOnBrushDraw();
    // Entry 5 moves from fifth place to the front, the rest keep their order, and no button is
    // added.
    EXPECT_EQ(picker.arrRecentcolors(), recent({5, 1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(picker.vwRecentColors()->findChildren<ColorButton*>().size(), 8);
}

TEST_F(Picker, TheShadeSliderGoesFromBlackThroughTheColourToWhite) {
    CustomColorSlider* slider = picker.colorSlider();
    std::vector<platform::Color> shades;
    picker.setDelegate(&told);
    // Three knob positions across the travel, which is the slider width minus the knob width: the
    // left end, the middle and the last position.
    for (int x : {1, (slider->width() - CustomColorSlider::kKnobWidth) / 2,
                  slider->width() - CustomColorSlider::kKnobWidth - 1}) {
        slider->btn()->move(x, 0);
        slider->updateColorOnsliderMove();
        shades.push_back(told.colours.back());
    }
    // Channels run from 0 to 1, so a sum below 0.2 is near black and a sum above 2.8 is near
    // white.
    EXPECT_LT(shades[0].red + shades[0].green + shades[0].blue, 0.2) << "near black";
    EXPECT_NEAR(shades[1].red, entry(1).red, 0.02) << "the base colour in the middle";
    EXPECT_NEAR(shades[1].blue, entry(1).blue, 0.02);
    EXPECT_GT(shades[2].red + shades[2].green + shades[2].blue, 2.8) << "near white";
    EXPECT_TRUE(picker.isColorChanged());
}

}  // namespace
}  // namespace tintwell::ui
